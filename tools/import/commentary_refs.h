// Verse references of commentary exports that do not use the OSIS form: book abbreviations
// and "chapter:verse" places separated by blanks ("mt 19:4-6", "lu 17:26-29 lu 17:32",
// "de 28:1-de 30:20", "ge 1"), with a place alone continuing the book before it. The
// abbreviations are the built-in ones in any letter case ("joh", "1co", "Ro"), the names and
// OSIS ids the importers know ("Gen", "Rev", "Jonah") and a few others seen in the exports
// ("Is", "Psa", "1Jn").
#pragma once

#include <string_view>
#include <vector>

#include "import/topic_refs.h"

namespace versara::import {

// The canon index of an abbreviation or name; -1 when there is none.
int FindBookAbbreviation(std::string_view name);

// The references of one such value; `book` (-1: none) is the book of a place that names
// none. False, with nothing appended, when any part of it cannot be read (an unknown book,
// a backward range, a place that is no number).
bool ParseAbbreviatedRefs(std::string_view text, int book, std::vector<VerseRef>& refs);

}  // namespace versara::import
