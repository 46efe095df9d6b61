// How a search term is compared with the texts of dictionary and hot tokens, through the
// version's case tables unless the version has case-sensitive searches.
#pragma once

#include <string_view>

#include "store/versions/char_tables.h"

namespace versara {

enum class MatchHow { kExact, kPrefix, kSuffix, kInfix };

// Exact and prefix terms are compared as the dictionary is sorted: the pattern is the
// term's folded form (ModuleReader::FoldWord), the text's first character in capitals and
// the rest as stored. Suffix and infix terms are compared wholly in capitals: the pattern
// is the term in capitals (UpperPattern). `hot` texts are stored as the builder wrote them
// and are folded like the term. With fold false (case-sensitive searches) texts are
// compared as they are.
bool TextMatches(std::string_view text, bool hot, std::string_view pattern, MatchHow how, bool fold,
                 const CharTables& tables);

// The term in capitals through the version's table (unchanged without fold).
void UpperPattern(std::string_view term, bool fold, const CharTables& tables, std::string& out);

}  // namespace versara
