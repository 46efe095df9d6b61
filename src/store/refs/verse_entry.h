// Typed verse-list entries: the text of an entry into a range list, and range lists into
// the flat verse lists that searches and the verse-list editor work on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/core/verse_limits.h"
#include "store/refs/references.h"

namespace versara {

// A verse list: absolute verse numbers in the list's order, at most kVerseListCapacity: as
// many as the largest version has verses (a version may have more than the canon).
using VerseList = std::vector<int16_t>;
inline constexpr int kVerseListCapacity = kMaxVersionVerses;
// The kind of a range list that is a list of verses.
inline constexpr int32_t kVerseListKind = 6;

// Reads "#" + text as a reference list, with the current reference as the context of
// abbreviated references. Returns ParseRefList's result (0 success, and the list's kind is
// kVerseListKind); on failure
// `offending`, when given, holds the text at fault.
int ParseVerseEntry(References& refs, std::string_view text, RangeList& ranges,
                    std::string* offending = nullptr);

// Appends the verses of a range list to a verse list, in order, stopping when the list
// holds kVerseListCapacity verses: v appends v, and a, 0, b appends a, a+1, ..., b.
// Version switches (kVersionSwitchBase + k) are no verses and are passed over; so are other
// entries outside 1..kMaxVersionVerses. Returns the number of verses appended.
int ExpandRangeList(VerseList& list, const RangeList& ranges);

}  // namespace versara
