// The 66 books of the common canon as the importers name them: the built-in abbreviation
// (the book's source file name), the name written to Version.Inp, and the OSIS book id.
#pragma once

#include <string>
#include <string_view>

#include "store/core/verse_limits.h"

namespace versara::import {

inline constexpr int kFirstNewTestamentBook = 39;  // Matthew

struct CanonBook {
  const char* input_name;  // Version.Inp name: "%" for a blank, at most 15 characters
  const char* osis;        // OSIS book id
};

const CanonBook& CanonBookAt(int index);
// The built-in abbreviation of a book ("Ge", "1Sa", "Jude"), without trailing blanks.
std::string CanonAbbreviation(int index);

// The canon index (0..65) of a book name as exports spell it: the names of SWORD's English
// locale ("I Samuel", "Psalms", "Revelation of John"), the Version.Inp names, OSIS ids
// ("1Sam", "Rev") and a few common alternatives ("1 Samuel", "Psalm", "Song of Songs",
// "Revelation"). Letter case, blanks and "%" do not matter. -1 for any other book.
int FindCanonBook(std::string_view name);

}  // namespace versara::import
