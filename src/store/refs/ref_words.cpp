/*
 * Splits and tests words and reads numbers for the reference parsers, reporting failure through
 * empty or false results.
 */
#include "store/refs/ref_words.h"

#include <climits>

#include "store/core/text.h"

namespace versara::refs {

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !IsBlank(text[j])) ++j;
    // Trailing blanks leave j equal to i at the end of the text, which must not add an empty word.
    if (j > i) words.emplace_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

std::string NthWord(std::string_view text, size_t n) {
  // Splits the whole text on each call, so a loop over n should use SplitWords once instead.
  std::vector<std::string> words = SplitWords(text);
  return n < words.size() ? words[n] : std::string();
}

bool IsAllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string ReplaceChars(std::string_view s, std::string_view chars, char by) {
  std::string r(s);
  for (char& c : r)
    if (chars.find(c) != std::string_view::npos) c = by;
  return r;
}

bool ToInt(std::string_view s, int& value) {
  long v = 0;
  // The bounds matter where long is wider than int; on failure value keeps what it held.
  if (!text::ParseInt(s, v) || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace versara::refs
