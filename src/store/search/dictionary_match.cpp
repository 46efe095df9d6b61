/*
 * Compares a term's pattern with a stored text byte by byte, folding the text as it is read, so no
 * folded copy is made. The caller must bring the pattern into the matching form beforehand; only
 * the text is folded here.
 */
#include "store/search/dictionary_match.h"

#include <cstdint>
#include <string>

namespace versara {

namespace {

// Character i of a text in the form its pattern has.
struct Keys {
  std::string_view text;
  bool hot;
  bool upper;  // suffix and infix patterns: everything in capitals
  bool fold;
  const CharTables& tables;

  uint8_t operator[](size_t i) const {
    const uint8_t c = uint8_t(text[i]);
    if (!fold) return c;
    // Comes before the blank rule, so suffix and infix searches put texts with a leading blank in
    // capitals too.
    if (upper) return tables.upper[c];
    // Punctuation (a leading blank) is compared as it is.
    if (text[0] == ' ') return c;
    // Lower case first, then a capital at the start: a hot "LORD" is read as "Lord" with the usual
    // case tables.
    if (hot) return i == 0 ? tables.upper[tables.lower[c]] : tables.lower[c];
    return i == 0 ? tables.upper[c] : c;
  }
};

// The caller sees to it that at + pattern.size() does not pass the end of the text.
bool MatchesAt(const Keys& keys, size_t at, std::string_view pattern) {
  for (size_t j = 0; j < pattern.size(); ++j)
    if (keys[at + j] != uint8_t(pattern[j])) return false;
  return true;
}

}  // namespace

bool TextMatches(std::string_view text, bool hot, std::string_view pattern, MatchHow how, bool fold,
                 const CharTables& tables) {
  const bool upper = how == MatchHow::kSuffix || how == MatchHow::kInfix;
  // Also keeps the unsigned subtraction for the suffix from wrapping below zero.
  if (text.size() < pattern.size()) return false;
  if (text.empty()) return pattern.empty() && how != MatchHow::kInfix;
  const Keys keys{text, hot, upper, fold, tables};
  switch (how) {
    case MatchHow::kExact:
      return text.size() == pattern.size() && MatchesAt(keys, 0, pattern);
    case MatchHow::kPrefix:
      return MatchesAt(keys, 0, pattern);
    case MatchHow::kSuffix:
      return MatchesAt(keys, text.size() - pattern.size(), pattern);
    case MatchHow::kInfix:
      for (size_t at = 0; at + pattern.size() <= text.size(); ++at)
        if (MatchesAt(keys, at, pattern)) return true;
      return false;
  }
  return false;
}

void UpperPattern(std::string_view term, bool fold, const CharTables& tables, std::string& out) {
  out.assign(term);
  if (!fold) return;
  // Through uint8_t, since a signed char above 127 would be a negative index.
  for (char& c : out) c = char(tables.upper[uint8_t(c)]);
}

}  // namespace versara
