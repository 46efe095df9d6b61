/*
 * Turns typed text into a range list and range lists into flat verse lists; the two steps share
 * only the RangeList, in which a 0 between two verses stands for those between them.
 */
#include "store/refs/verse_entry.h"

namespace versara {

namespace {

// A verse of some version; entries above are version switches.
bool IsListVerse(int v) {
  return v >= 1 && v <= kMaxVersionVerses;
}

}  // namespace

int ParseVerseEntry(References& refs, std::string_view text, RangeList& ranges,
                    std::string* offending) {
  ranges.entries.clear();
  std::string entry = "#";
  entry.append(text);
  int result = refs.ParseRefList(entry, ranges, offending);
  if (result == 0) ranges.kind = kVerseListKind;
  return result;
}

int ExpandRangeList(VerseList& list, const RangeList& ranges) {
  const std::vector<int16_t>& e = ranges.entries;
  int added = 0;
  auto append = [&](int v) {
    // Checked before each push, so a list that arrives partly filled still stops at the capacity.
    if (list.size() >= static_cast<size_t>(kVerseListCapacity)) return false;
    list.push_back(static_cast<int16_t>(v));
    ++added;
    return true;
  };
  for (size_t i = 0; i < e.size(); ++i) {
    int v = e[i];
    if (v == 0) {
      // Every verse strictly between the two neighbours of the 0.
      if (i == 0 || i + 1 >= e.size()) continue;
      int a = e[i - 1], b = e[i + 1];
      if (!IsListVerse(a) || !IsListVerse(b)) continue;
      // The ends are appended on their own passes: 5, 0, 7 adds only 6 here, and 4, 0, 2 adds
      // nothing.
      for (int w = a + 1; w < b; ++w)
        if (!append(w)) return added;
      continue;
    }
    if (!IsListVerse(v)) continue;
    if (!append(v)) return added;
  }
  return added;
}

}  // namespace versara
