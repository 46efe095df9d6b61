// Typed verse-list entries and their expansion into verse lists.
#include "store/refs/verse_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "store/refs/refs_test_fixture.h"

namespace versara {
namespace {

using testing::CanonTest;

TEST_F(CanonTest, EntriesExpandToTheirVerses) {
  refs().VerseToRef(1, 1);
  RangeList ranges;
  ASSERT_EQ(ParseVerseEntry(refs(), "Ge 1:1-3", ranges), 0);
  VerseList verses;
  EXPECT_EQ(ExpandRangeList(verses, ranges), 3);
  EXPECT_EQ(verses, (VerseList{1, 2, 3}));

  ASSERT_EQ(ParseVerseEntry(refs(), "Ex 2:3; Ge 3", ranges), 0);
  ExpandRangeList(verses, ranges);
  ASSERT_EQ(verses.size(), 3u + 1 + 24);
  EXPECT_EQ(verses[3], Ref("ex 2:3"));
  EXPECT_EQ(verses[4], Ref("ge 3:1"));
  EXPECT_EQ(verses.back(), Ref("ge 3:24"));

  // A whole book gives every verse of it.
  VerseList genesis;
  ASSERT_EQ(ParseVerseEntry(refs(), "Ge", ranges), 0);
  EXPECT_EQ(ExpandRangeList(genesis, ranges), 1533);
  EXPECT_EQ(genesis.back(), Ref("ge 50:26"));

  std::string offending;
  EXPECT_EQ(ParseVerseEntry(refs(), "Xx 1:1", ranges, &offending), 3);
  EXPECT_EQ(offending, "Xx 1 1");
}

TEST(ExpandRangeList, StopsAtTheCapacityAndSkipsVersionSwitches) {
  RangeList ranges;
  ranges.entries = {int16_t(kVersionSwitchBase + 2), 5, 0, 7, 31102, int16_t(-3)};
  VerseList verses;
  EXPECT_EQ(ExpandRangeList(verses, ranges), 4);
  EXPECT_EQ(verses, (VerseList{5, 6, 7, 31102}));

  ranges.entries = {1, 0, 31102};
  VerseList nearly_full(kVerseListCapacity - 2, 9);
  EXPECT_EQ(ExpandRangeList(nearly_full, ranges), 2);
  EXPECT_EQ(nearly_full.size(), size_t(kVerseListCapacity));
  EXPECT_EQ(nearly_full.back(), 2);

  VerseList all;
  EXPECT_EQ(ExpandRangeList(all, ranges), kVerseListCapacity);
  EXPECT_EQ(ExpandRangeList(all, ranges), 0);

  // Markers without both neighbours and backward ranges add nothing of their own.
  ranges.entries = {0, 4, 0, 2, 0};
  VerseList odd;
  ExpandRangeList(odd, ranges);
  EXPECT_EQ(odd, (VerseList{4, 2}));
}

}  // namespace
}  // namespace versara
