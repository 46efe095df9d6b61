// A decoded verse as a finished line of text: words with their punctuation, the verse label,
// paragraph mark, Greek and Hebrew runs, highlight marks, then ApplyMarkup.
#pragma once

#include <functional>
#include <string>

#include "store/render/paragraph_map.h"
#include "store/render/replacements.h"
#include "store/text/verse_decoder.h"

namespace versara {

inline constexpr size_t kVerseTextLimit = 4096;

class VerseRenderer {
 public:
  VerseRenderer(VersionRegistry& versions, References& refs, VerseDecoder& decoder,
                Replacements& replacements, ParagraphMap& paragraphs);

  // Whether the user's note set has a note on verse v (filled in by the notes store).
  std::function<bool(int v)> has_user_note;

  int GetVerseText(int v, int style, std::string& out);  // 0, or 999 when it did not fit
  // The word starting at token `index` into `word` (reused, so no allocation per word);
  // `index` moves past it.
  void NextWord(int& index, std::string& word);
  void BuildVerseText(std::string& out);
  bool IsParagraphStart(int v) const;

 private:
  VersionRegistry& versions_;
  References& refs_;
  VerseDecoder& decoder_;
  Replacements& replacements_;
  ParagraphMap& paragraphs_;
};

}  // namespace versara
