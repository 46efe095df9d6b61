/*
 * Checks the verse-list functions and the search work area against std::set arithmetic on random
 * lists, with small fixed lists for the borders. The seeds are fixed, so a failure comes back on
 * the next run. Unite and Near leave marks in the group list they are given, so the passes that
 * only read the group come first and Near gets a fresh copy each time.
 */
#include "store/search/verse_list_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>

namespace versara {
namespace {

using List = std::vector<int16_t>;

// Drawing into a set gives the ascending, distinct verses the functions require. `size` must not
// exceed `top`, or the loop never ends, and `top` must fit into a signed 16-bit value.
List RandomList(std::mt19937& random, int size, int top) {
  std::uniform_int_distribution<int> verse(1, top);
  std::set<int16_t> verses;
  while (int(verses.size()) < size) verses.insert(int16_t(verse(random)));
  return List(verses.begin(), verses.end());
}

// The reference result: verses of a within distance of b, and of b within distance of a.
List NearReference(const List& a, const List& b, int distance) {
  // The set drops a verse that both loops contribute and restores the order. With a = {10} and b =
  // {12}, distance 3 gives {10, 12} and distance 1 gives nothing.
  std::set<int16_t> out;
  auto near = [&](int v, const List& other) {
    return std::any_of(other.begin(), other.end(),
                       [&](int o) { return std::abs(o - v) <= distance; });
  };
  for (int16_t v : a)
    if (near(v, b)) out.insert(v);
  for (int16_t v : b)
    if (near(v, a)) out.insert(v);
  return List(out.begin(), out.end());
}

TEST(VerseListOpsTest, CombinationsMatchSetArithmetic) {
  std::mt19937 random(7);
  // Sizes on both sides of the ratio at which lists are looked up instead of walked.
  const int sizes[] = {0, 1, 3, 40, 700, 5000};
  for (int n : sizes) {
    for (int m : sizes) {
      const List a = RandomList(random, n, 8000);
      const List b = RandomList(random, m, 8000);
      List expected;
      VerseList result = a;
      List group = b;
      Intersect(result, group);
      std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(expected));
      EXPECT_EQ(result, expected) << n << " & " << m;

      result = a;
      expected.clear();
      Subtract(result, group);
      std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(expected));
      EXPECT_EQ(result, expected) << n << " ~ " << m;

      result = a;
      // Unite needs the room beforehand; Intersect and Subtract above only shrink the list.
      result.reserve(kMaxVersionVerses);
      expected.clear();
      ASSERT_TRUE(Unite(result, group));
      std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(expected));
      EXPECT_EQ(result, expected) << n << " | " << m;

      for (int distance : {1, 3, 50}) {
        result = a;
        group = b;
        ASSERT_TRUE(Near(result, group, distance));
        EXPECT_EQ(result, NearReference(a, b, distance)) << n << " @" << distance << " " << m;
      }
    }
  }
}

TEST(VerseListOpsTest, TheWorkAreaUnitesManyLists) {
  std::mt19937 random(11);
  SearchWorkArea area;
  std::set<int16_t> all;
  for (int i = 0; i < 60; ++i) {
    // The lengths run 1, 38, 75 and so on, wrapping below 901. The first eleven lists hold at most
    // 2046 verses, just under kDenseFrom, so both merging and marking are exercised.
    List verses = RandomList(random, i * 37 % 900 + 1, 31102);
    all.insert(verses.begin(), verses.end());
    ASSERT_TRUE(area.Unite(verses));
  }
  // Past kDenseFrom verses the area holds one mark per verse until it is finished.
  area.Finish();
  EXPECT_EQ(List(area.list().begin(), area.list().end()), List(all.begin(), all.end()));
  // The group keeps what another list also holds.
  List other = RandomList(random, 2000, 31102);
  // MarkCommon only flips signs, so the list must not be read as verses until KeepMarked has
  // packed it.
  MarkCommon(area.list(), other);
  area.KeepMarked();
  List expected;
  std::set_intersection(all.begin(), all.end(), other.begin(), other.end(),
                        std::back_inserter(expected));
  EXPECT_EQ(List(area.list().begin(), area.list().end()), expected);

  // Every verse of the largest version fills the area.
  area.Fill(1, kMaxVersionVerses);
  EXPECT_EQ(area.size(), size_t(kMaxVersionVerses));
  EXPECT_EQ(area.list().front(), 1);
  EXPECT_EQ(area.list().back(), kMaxVersionVerses);
  List more{1, 5};
  EXPECT_TRUE(area.Unite(more));
  area.Finish();
  EXPECT_EQ(area.size(), size_t(kMaxVersionVerses));
  EXPECT_EQ(area.list()[4], 5);

  // Below kDenseFrom lists are merged; a full area refuses what does not fit.
  area.Reset();
  List small{2, 9};
  EXPECT_TRUE(area.Unite(small));
  area.Finish();
  EXPECT_EQ(List(area.list().begin(), area.list().end()), (List{2, 9}));
  area.Reset();
  EXPECT_EQ(area.size(), 0u);
  area.Fill(5, 4);
  EXPECT_EQ(area.size(), 0u);
}

TEST(VerseListOpsTest, CutToRange) {
  List verses{1, 4, 9, 12, 30};
  // The cut is a view into `verses`, copied here only to compare it. Both bounds belong to the
  // range: 4..12 keeps 4 and 12.
  auto cut = [&](int from, int to) {
    std::span<int16_t> part = CutToRange(verses, from, to);
    return List(part.begin(), part.end());
  };
  EXPECT_EQ(cut(4, 12), (List{4, 9, 12}));
  EXPECT_EQ(cut(5, 11), List{9});
  EXPECT_EQ(cut(31, 40), List{});
  EXPECT_EQ(cut(9, 8), List{});
  EXPECT_EQ(cut(1, 31102), verses);
}

TEST(VerseListOpsTest, TheListSortOrdersAndKeepsRepeats) {
  VerseList list{5, 3, 5, 1};
  SortVerseList(list);
  EXPECT_EQ(list, (VerseList{1, 3, 5, 5}));
  std::mt19937 random(3);
  std::uniform_int_distribution<int> verse(1, 31102);
  // Lengths 0 and 1 leave nothing to sort; 17 halves to the gaps 8, 4, 2, 1. The draws are not
  // made distinct, so longer lists may hold repeats.
  for (int n : {0, 1, 2, 17, 1000}) {
    VerseList many;
    for (int i = 0; i < n; ++i) many.push_back(int16_t(verse(random)));
    VerseList expected = many;
    std::sort(expected.begin(), expected.end());
    SortVerseList(many);
    EXPECT_EQ(many, expected);
  }
}

}  // namespace
}  // namespace versara
