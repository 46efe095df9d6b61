// A verse bitmap read back over a search range: the verses and their count at every place
// a range can start and end against the bytes of the bitmap.
#include "store/search/common_word_bitmaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace versara {
namespace {

TEST(CommonWordBitmapsTest, VersesAndCountsInEveryRange) {
  // Verses 1, 8, 9, 12..16, 20 and 23 of 23.
  const std::vector<int> holds = {1, 8, 9, 12, 13, 14, 15, 16, 20, 23};
  std::vector<uint8_t> row(3, 0);
  for (int v : holds) row[size_t(v - 1) / 8] |= uint8_t(0x80u >> ((v - 1) % 8));
  std::vector<int16_t> verses;
  for (int from = 0; from <= 25; ++from)
    for (int to = from - 1; to <= 26; ++to) {
      std::vector<int16_t> expected;
      for (int v : holds)
        if (v >= from && v <= to) expected.push_back(int16_t(v));
      CommonWordBitmaps::VersesIn(row, from, to, verses);
      EXPECT_EQ(verses, expected) << from << ".." << to;
      EXPECT_EQ(CommonWordBitmaps::CountIn(row, from, to), expected.size()) << from << ".." << to;
    }
}

}  // namespace
}  // namespace versara
