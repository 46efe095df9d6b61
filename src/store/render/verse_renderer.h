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

// Results of GetVerseText.
inline constexpr int kVerseTextOk = 0;
inline constexpr int kVerseTextInvalidVerse = 1;  // v is not a verse of the version; out empty
inline constexpr int kVerseTextCut = 999;         // the text did not fit and was cut

inline constexpr char kParagraphMark = 20;

class VerseRenderer {
 public:
  VerseRenderer(VersionRegistry& versions, References& refs, VerseDecoder& decoder,
                Replacements& replacements, ParagraphMap& paragraphs);

  // Whether the user's note set has a note on verse v (filled in by the notes store).
  std::function<bool(int v)> has_user_note;

  // Style 0 labels with the verse number, 1 and 2 with the short reference, 3 has neither
  // label nor paragraph mark. Applies the active replacement rows.
  int GetVerseText(int v, int style, std::string& out);  // 0, 1 or 999 (above)
  // The line of verse v as GetVerseText builds it, from the verse already decoded into the
  // decoder with its highlight marks as they are (the search display sets them first).
  int RenderDecodedVerse(int v, int style, std::string& out);
  // The word starting at token `index` into `word` (reused, so no allocation per word);
  // `index` moves past it. Highlighting follows IsMarked of the token's index.
  void NextWord(int& index, std::string& word);
  // Appends the words of the decoded verse to out (which holds the label); the line stays
  // below kVerseTextLimit characters.
  void BuildVerseText(std::string& out);
  bool IsParagraphStart(int v) const;

  // Whether the last BuildVerseText dropped words or its end mark to stay within the limit.
  bool last_cut() const { return cut_; }

 private:
  VersionRegistry& versions_;
  References& refs_;
  VerseDecoder& decoder_;
  Replacements& replacements_;
  ParagraphMap& paragraphs_;
  std::string word_;   // BuildVerseText's current word
  std::string label_;  // GetVerseText's label
  bool cut_ = false;

  bool IsLetterWord(const std::string& word) const;
  // Whether the token at index is punctuation that clings to the word before it.
  bool FollowedByTrailingPunctuation(int index) const;
};

}  // namespace versara
