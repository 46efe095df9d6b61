// The sound-alike code of a word, with which the word wheel offers dictionary words that
// sound like a word the index does not hold.
#pragma once

#include <cstdint>
#include <string_view>

#include "store/versions/char_tables.h"

namespace versara {

// The letter's place in the alphabet (a = 1) followed by three class digits of 3 bits:
// 1 "bfpv", 2 "cgjkqszx", 3 "dt", 4 "l", 5 "mn", 6 "r"; vowels, "h", "w", "y", "'", ":",
// "-" and blanks separate. A digit is taken when it differs from the class of the character
// before it; missing digits count as 0. Leading characters other than the letters A..Z and
// a..z are skipped, the rest is lower-cased through the version's table. 0 when the word
// has no such letter.
uint16_t Soundex(std::string_view word, const CharTables& tables);

}  // namespace versara
