// The word wheel (TWordWheel): the words of the version's index that sound like a word the
// index does not hold, and the substitution of the one chosen into the search text.
#pragma once

#include <string>
#include <vector>

#include "windows/model/window_services.h"

namespace versara {

struct WordWheelCaptions {
  std::string caption, prompt, ok, cancel, help;
};

inline constexpr int kWordWheelHelp = 46;
inline constexpr size_t kUnmatchedWordCapacity = 64;

class WordWheel {
 public:
  // The wheel over the engine's unmatched word (the version's code page) of the selected
  // version: its captions and candidates. Without candidates the word itself is offered.
  explicit WordWheel(WindowServices& services);

  const WordWheelCaptions& captions() const { return captions_; }
  // The sound-alikes in index order, as the list shows them (UTF-8).
  const std::vector<std::string>& candidates() const { return candidates_; }
  bool list_enabled() const { return !candidates_.empty(); }
  const std::string& unmatched_word() const { return unmatched_; }
  // The unmatched word as the caption shows it between "<" and ">" (UTF-8).
  std::string ShownWord() const;

  // OK with the chosen word (UTF-8): the unmatched word in `search_text` (the version's code
  // page) is replaced by it. The search dialog keeps the corrected text in the history once.
  // False when nothing was substituted (no word chosen, or the word is not in the text).
  bool Ok(std::string& search_text);

  std::string text;  // WWText, UTF-8

 private:
  WindowServices& services_;
  WordWheelCaptions captions_;
  std::string unmatched_;
  std::vector<std::string> candidates_;
};

// The search text with the word at `word` replaced by `chosen`: the first occurrence of the
// word that stands between delimiters of the query (blanks, the operators "#&*-@|~" or the
// ends), trimmed and cut to 80 characters. False when the word is not in the text.
bool ReplaceSearchWord(std::string& search_text, const std::string& word,
                       const std::string& chosen);

}  // namespace versara
