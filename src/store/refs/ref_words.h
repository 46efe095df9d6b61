// Word helpers shared by the reference parsers: splitting at blanks, digit tests and
// number reading that never throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versara::refs {

// Words separated by runs of blanks (space, tab, CR, LF); no empty words.
std::vector<std::string> SplitWords(std::string_view text);
// The n-th word (0-based), empty when there is none.
std::string NthWord(std::string_view text, size_t n);
// Non-empty and made of the digits 0..9 only.
bool IsAllDigits(std::string_view s);
// Every character of s is replaced by `by` where it occurs in `chars`.
std::string ReplaceChars(std::string_view s, std::string_view chars, char by);
// A whole integer (optional blanks and sign in front); false when s is no number or does
// not fit in an int.
bool ToInt(std::string_view s, int& value);

}  // namespace versara::refs
