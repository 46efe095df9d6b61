#include "store/search/term_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace versara {
namespace {

// The records of each value as a scan of the whole table finds them: every value up to 2100,
// and the values at and beside the ends of every range.
void ExpectSameAsScan(const TermTable& table) {
  TermLookup lookup;
  lookup.Build(table);
  std::vector<uint32_t> values;
  for (uint32_t value = 0; value <= 2100; ++value) values.push_back(value);
  for (int r = 0; r < table.size(); ++r) {
    for (int d = -1; d <= 1; ++d) {
      values.push_back(uint32_t(std::clamp(table[r].low + d, 0, 0xFFFF)));
      values.push_back(uint32_t(std::clamp(table[r].high + d, 0, 0xFFFF)));
    }
  }
  std::vector<int> found;
  for (uint32_t value : values) {
    found.clear();
    lookup.ForEachRecord(uint16_t(value), [&](int r) { found.push_back(r); });
    std::sort(found.begin(), found.end());
    std::vector<int> expected;
    for (int r = 0; r < table.size(); ++r)
      if (table[r].low <= value && value <= table[r].high) expected.push_back(r);
    ASSERT_EQ(found, expected) << "value " << value;
  }
  for (int r = 0; r < table.size(); ++r) {
    const TermSpan& t = table.terms()[size_t(lookup.TermOf(r))];
    EXPECT_TRUE(t.first <= r && r < t.end) << r;
  }
}

TermTable Table(const std::vector<SearchTerm>& records) {
  TermTable table;
  for (const SearchTerm& r : records) EXPECT_TRUE(table.Add(r));
  return table;
}

TEST(TermLookupTest, RangesThatNestOverlapAndTouchTheEnds) {
  ExpectSameAsScan(Table({}));
  ExpectSameAsScan(Table({
      {.low = 300, .high = 900, .group = 0, .word = 0},
      {.low = 5, .high = 5, .group = 0, .word = 0},  // a hot token of the same term
      {.low = 400, .high = 500, .group = 0, .word = 1},
      {.low = 500, .high = 500, .group = 1, .word = 0},
      {.low = 1, .high = 0, .group = 1, .word = 1, .kind = term_kind::kEveryVerse},
      {.low = 0, .high = 0, .group = 2, .word = 0},
      {.low = 0xFFFF, .high = 0xFFFF, .group = 2, .word = 1},
      {.low = 0, .high = 0xFFFF, .group = 3, .word = 0},
      {.low = 901, .high = 901, .group = 3, .word = 1},
  }));
}

TEST(TermLookupTest, AFullTableOfRandomRanges) {
  std::mt19937 random(4096);
  std::vector<SearchTerm> records;
  for (int r = 0; r < kTermTableCapacity; ++r) {
    SearchTerm t;
    t.group = uint16_t(r / 3);
    t.word = uint16_t(r % 3);
    t.low = uint16_t(random() % 2000);
    // Mostly single tokens, some prefix ranges, a few spanning almost everything.
    const int kind = int(random() % 10);
    t.high = kind < 6 ? t.low : uint16_t(t.low + (kind < 9 ? random() % 40 : random() % 60000));
    records.push_back(t);
  }
  ExpectSameAsScan(Table(records));
}

}  // namespace
}  // namespace versara
