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

  // One reference typed with blanks in its book name is that one verse.
  VerseList one;
  ASSERT_EQ(ParseVerseEntry(refs(), "1 John 4:8", ranges), 0);
  ExpandRangeList(one, ranges);
  EXPECT_EQ(one, (VerseList{int16_t(Ref("1jo 4:8"))}));
}

// A version with more verses than the canon: every verse can be listed, and the ends of
// books and of the version are its own.
TEST(VersionBeyondTheCanon, ListsReachItsLastVerses) {
  testing::RefsFixture f(testing::WebLikeModule());
  ASSERT_EQ(f.selected, 0);
  References& refs = f.refs;
  ASSERT_EQ(refs.NumberOfVerses(), 31104);
  EXPECT_TRUE(refs.IsValidVerse(31104));
  EXPECT_EQ(refs.ParseRef("Re 22:21"), 31104);
  EXPECT_EQ(refs.VerseToRef(31103, 1), "Revelation of J 22:20");
  // Its books are named as the public exports name them ("I Samuel"): both styles read back.
  for (int style : {0, 1})
    for (int v = 1; v <= 31104; ++v) ASSERT_EQ(refs.ParseRef(refs.VerseToRef(v, style)), v);

  struct Case {
    const char* entry;
    int first;
    int last;
    size_t count;
  } cases[] = {
      {"Re 22:20-21", 31103, 31104, 2},
      {"Re 22", refs.ParseRef("re 22:1"), 31104, 21},
      {"Re", refs.ParseRef("re 1:1"), 31104, 405},
      {"3Jo", refs.ParseRef("3jo 1:1"), refs.ParseRef("3jo 1:15"), 15},
      {"Mt - Re", 23146, 31104, 31104 - 23146 + 1},
  };
  for (const Case& c : cases) {
    refs.VerseToRef(1, 1);
    RangeList ranges;
    ASSERT_EQ(ParseVerseEntry(refs, c.entry, ranges), 0) << c.entry;
    VerseList verses;
    ExpandRangeList(verses, ranges);
    ASSERT_EQ(verses.size(), c.count) << c.entry;
    EXPECT_EQ(verses.front(), c.first) << c.entry;
    EXPECT_EQ(verses.back(), c.last) << c.entry;
  }

  // The search range "all" and "ge - re" end at the version's last verse.
  ASSERT_TRUE(refs.SetSearchRange("all"));
  EXPECT_EQ(f.range.to, 31104);
  ASSERT_TRUE(refs.SetSearchRange("ge - re"));
  EXPECT_EQ(f.range.to, 31104);
  EXPECT_EQ(f.range.text, "Ge 1:1 - Re 22:21");
  ASSERT_TRUE(refs.SetSearchRange("re 22:20 - 22:21"));
  EXPECT_EQ(f.range.from, 31103);
  // A range to the end, set in one version, ends at the end of each version searched.
  EXPECT_EQ(f.range.LastVerseIn(31102), 31102);
  EXPECT_EQ(f.range.LastVerseIn(31104), 31104);
  ASSERT_TRUE(refs.SetSearchRange("mt - jude"));
  EXPECT_EQ(f.range.LastVerseIn(31104), refs.ParseRef("jude 1:25"));
  EXPECT_EQ(f.range.LastVerseIn(30000), 30000);
}

TEST(ExpandRangeList, StopsAtTheCapacityAndSkipsVersionSwitches) {
  RangeList ranges;
  ranges.entries = {int16_t(kVersionSwitchBase + 2), 5, 0, 7, 31102, int16_t(-3)};
  VerseList verses;
  EXPECT_EQ(ExpandRangeList(verses, ranges), 4);
  EXPECT_EQ(verses, (VerseList{5, 6, 7, 31102}));

  ranges.entries = {1, 0, int16_t(kVerseListCapacity)};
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
