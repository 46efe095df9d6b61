// Reference lists into range lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/refs/references.h"
#include "store/refs/refs_test_fixture.h"

namespace versara {
namespace {

using testing::CanonTest;
using Entries = std::vector<int16_t>;

// A single verse takes one entry and a range three, so the limits differ: single verses are
// refused once 998 entries are held, although kRangeListCapacity is 1000.
TEST(AddRange, SkipsRepeatsAndKeepsTheCapacity) {
  RangeList list;
  EXPECT_TRUE(References::AddRange(5, 5, list));
  EXPECT_TRUE(References::AddRange(5, 5, list));
  EXPECT_EQ(list.entries, (Entries{5}));
  EXPECT_TRUE(References::AddRange(5, 8, list));  // starts at the last entry
  EXPECT_EQ(list.entries, (Entries{5, 0, 8}));
  EXPECT_TRUE(References::AddRange(9, 2, list));  // a backward range keeps its start only
  EXPECT_EQ(list.entries, (Entries{5, 0, 8, 9}));

  RangeList full;
  // v has to grow on each pass: adding the last entry again returns true without growing the list,
  // so a constant v would loop forever.
  int v = 1;
  while (References::AddRange(v, v, full)) ++v;
  EXPECT_EQ(full.entries.size(), 998u);
  EXPECT_FALSE(References::AddRange(2000, 2000, full));

  // From 997 entries a range still fits, and its start, 0 and end fill the list to exactly 1000.
  RangeList ranges;
  for (int k = 1; k <= 997; ++k) ASSERT_TRUE(References::AddRange(k, k, ranges));
  EXPECT_TRUE(References::AddRange(2000, 2005, ranges));
  EXPECT_EQ(ranges.entries.size(), 1000u);
}

class RefListTest : public CanonTest {
 protected:
  // Parses with Genesis 1:1 (or the given verse) as the current reference.
  int Parse(std::string_view text, int context = 1) {
    // Called for its effect on current_ref, from which the parser fills in a missing book or
    // chapter; the returned text is not needed. Without it a case would start from wherever the
    // previous one ended.
    refs().VerseToRef(context, 1);
    // ParseRefList appends, so entries of an earlier call would otherwise show up in the next
    // comparison.
    list = RangeList{};
    offending.clear();
    return refs().ParseRefList(text, list, &offending);
  }
  RangeList list;
  std::string offending;
};

TEST_F(RefListTest, ListsOfVersesRangesAndChapters) {
  // The pairs also fix how ambiguous text is read. "Ge 5-7" means verses 5 to 7 of Genesis 1, not
  // chapters, while "Ex 2" covers the whole chapter. References before a # are dropped, and * or $
  // after a reference ends the reading with result 0.
  struct Case {
    const char* text;
    // Genesis 1 starts at absolute verse 1, so its verse numbers appear as they are: {1, 0, 3, 5}
    // is verses 1 to 3, then verse 5. The casts below are needed because braces refuse to narrow
    // an int to int16_t.
    Entries entries;
  } cases[] = {
      {"Ge 1:1-3, 5", {1, 0, 3, 5}},
      {"Ex 2", {int16_t(Ref("ex 2:1")), 0, int16_t(Ref("ex 2:25"))}},
      {"Jude 5", {int16_t(Ref("jude 1:5"))}},
      {"Ge 5-7", {5, 0, 7}},
      {"Ob 2", {int16_t(Ref("ob 1:2"))}},
      {"Ob 1:3", {int16_t(Ref("ob 1:3"))}},
      {"Ge 1:1; Ex 2:3", {1, int16_t(Ref("ex 2:3"))}},
      {"Ge 2.4", {int16_t(Ref("ge 2:4"))}},
      {"Ge 1:31-2:2", {31, 0, int16_t(Ref("ge 2:2"))}},
      {"Ge 1:1 - Ex 2", {1, 0, int16_t(Ref("ex 2:25"))}},
      {"Jude", {int16_t(Ref("jude 1:1")), 0, int16_t(Ref("jude 1:25"))}},
      {"Ge - Ex", {1, 0, int16_t(Ref("ex 40:38"))}},
      {"3", {3}},
      {"see Ex 3:4 #Ge 1:2, 4", {2, 4}},
      {"Ge 1:1 * Ex 2:3", {1}},
      {"Ge 1:1 $ Ex 2:3", {1}},
      {"\"Ge 1:1\", 'Ge 1:2'", {1, 2}},
      // Books written in several words; a numeral only numbers the book it stands beside.
      {"1 John 4:8", {int16_t(Ref("1jo 4:8"))}},
      {"1 Cor 13:4, 1 John 4:8", {int16_t(Ref("1co 13:4")), int16_t(Ref("1jo 4:8"))}},
      {"I Corinthians 13:4-7", {int16_t(Ref("1co 13:4")), 0, int16_t(Ref("1co 13:7"))}},
      {"Song of Solomon 2:1; 2 Samuel 7:12", {int16_t(Ref("so 2:1")), int16_t(Ref("2sa 7:12"))}},
      {"Ps 23:1,2; John 3:16",
       {int16_t(Ref("ps 23:1")), int16_t(Ref("ps 23:2")), int16_t(Ref("joh 3:16"))}},
      {"Ge 1:1 John 3:16", {1, int16_t(Ref("joh 3:16"))}},
      {"3 John 2; Phm 2", {int16_t(Ref("3jo 1:2")), int16_t(Ref("phm 1:2"))}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.text), 0) << c.text << ": " << offending;
    EXPECT_EQ(list.entries, c.entries) << c.text;
  }
}

TEST_F(RefListTest, ShortReferencesFollowTheCurrentReference) {
  // Psalm 23:1 serves as the base: "4-6" must give base + 3 to base + 5, the verse number less
  // one.
  int ps23 = Ref("ps 23:1");
  EXPECT_EQ(Parse("4-6", ps23), 0);
  EXPECT_EQ(list.entries, (Entries{int16_t(ps23 + 3), 0, int16_t(ps23 + 5)}));
  // A number alone is a verse of the current chapter; with a colon it is chapter and verse of the
  // current book.
  EXPECT_EQ(Parse("2, 24:1", ps23), 0);
  EXPECT_EQ(list.entries, (Entries{int16_t(ps23 + 1), int16_t(Ref("ps 24:1"))}));
}

TEST_F(RefListTest, ErrorsNameTheTextAtFault) {
  EXPECT_EQ(Parse("Ge Ex"), 2);
  EXPECT_EQ(offending, "Ge Ex");
  EXPECT_EQ(Parse("Ge 1:1 :"), 2);
  EXPECT_EQ(Parse("xx 1:1"), 3);
  // The text at fault comes back with its colon already turned into a blank.
  EXPECT_EQ(offending, "xx 1 1");
  EXPECT_EQ(Parse("Ge 1:99"), 3);
  // A number too large for an int must end in an error code, not in an exception or a wrapped
  // value.
  EXPECT_EQ(Parse("Ge 99999999999999999999:1"), 3);
  EXPECT_EQ(Parse("Ge 1:1 \\ Ex 2"), 4);
  // Nothing is kept on result 4, not even the Ge 1:1 that stood before the backslash.
  EXPECT_EQ(list.entries, (Entries{}));
  // Only a * with nothing but blanks before it gives 1.
  EXPECT_EQ(Parse("* a comment"), 1);
  EXPECT_EQ(Parse(" *"), 1);
  // For separators standing alone the test asks only for an error and leaves the code open.
  EXPECT_NE(Parse("-"), 0);
  EXPECT_NE(Parse(":"), 0);
  EXPECT_NE(Parse("/"), 0);
}

// Topic and note lines keep every reference they can read and say which they passed over.
TEST_F(RefListTest, ReferenceLinesPassOverWhatNamesNoVerse) {
  using Texts = std::vector<std::string>;
  const int16_t ge2 = 2, ex3_19 = int16_t(Ref("ex 3:19")), joh = int16_t(Ref("joh 2:11"));
  struct Case {
    const char* line;
    Entries entries;
    // Skipped texts are completed from the current reference, so "29" after Ex 3:19 is reported as
    // "Ex 3:29". A range is passed over whole: Ex 3:19-29 adds nothing although its start exists.
    Texts skipped;
  } cases[] = {
      {"#Ex 3:19, 29; 4:2-9",
       {ex3_19, int16_t(Ref("ex 4:2")), 0, int16_t(Ref("ex 4:9"))},
       {"Ex 3:29"}},
      {"#Mr 18:42, 43; Joh 2:11", {joh}, {"Mr 18:42", "Mr 18:43"}},
      {"#Col 8:16; Ge 1:2", {ge2}, {"Col 8:16"}},
      {"#Ex 3:19-29; Ge 1:2", {ge2}, {"Ex 3:19 - Ex 3:29"}},
      {"#Ex 3:29-31; Ge 1:2", {ge2}, {"Ex 3:29 - Ex 3:31"}},
      {"#Ex 45; Ge 1:2", {ge2}, {"Ex 45"}},
      {"#Xx 1:1; Ge 1:2", {ge2}, {"Xx 1:1"}},
      {"#Ge 1:2 see Ex 3:19", {ge2, ex3_19}, {"see"}},
      {"#Ge 1:2; /nope Ex 3:19", {ge2, ex3_19}, {"/nope"}},
      {"#Ge 1:2, 3", {ge2, 3}, {}},
  };
  for (const Case& c : cases) {
    // ParseRefLine is called directly here, so the reset that Parse does has to be repeated.
    refs().VerseToRef(1, 1);
    RangeList lenient;
    Texts skipped;
    EXPECT_EQ(refs().ParseRefLine(c.line, lenient, skipped), 0) << c.line;
    EXPECT_EQ(lenient.entries, c.entries) << c.line;
    EXPECT_EQ(skipped, c.skipped) << c.line;
    // The strict reading still refuses the line.
    if (!c.skipped.empty()) {
      EXPECT_NE(Parse(c.line), 0) << c.line;
    }
  }
  RangeList comment;
  Texts skipped;
  EXPECT_EQ(refs().ParseRefLine("* a comment", comment, skipped), 1);
  EXPECT_EQ(refs().ParseRefLine("#Ge 1:1 \\ Ex 2", comment, skipped), 4);
}

TEST_F(RefListTest, FullListsStopWithResultThree) {
  std::string text;
  // Odd verses from 1 to 2399 make 1200 separate references, more than a list holds.
  for (int v = 1; v <= 2400; v += 2) text += refs().VerseToRef(v, 0) + "; ";
  EXPECT_EQ(Parse(text), 3);
  EXPECT_EQ(list.entries.size(), 998u);
  // The 998th odd number is 2 * 998 - 1 = 1995; the reference after it is the one refused.
  EXPECT_EQ(list.entries.back(), 1995);
  // Read leniently, a full list is no reference to pass over: it ends the line.
  RangeList lenient;
  std::vector<std::string> skipped;
  refs().VerseToRef(1, 1);
  EXPECT_EQ(refs().ParseRefLine(text, lenient, skipped), 3);
  EXPECT_EQ(lenient.entries, list.entries);
}

TEST_F(RefListTest, VersionSwitchesGoThroughTheCallback) {
  std::vector<std::string> asked;
  refs().select_version = [&](std::string_view name, int& index) {
    asked.emplace_back(name);
    index = 4;
    return name == "web";
  };
  EXPECT_EQ(Parse("notes /web #Ge 1:1"), 0);
  // The switch precedes the # and is still obeyed, while the word "notes" is dropped.
  EXPECT_EQ(list.entries, (Entries{int16_t(kVersionSwitchBase + 4), 1}));
  EXPECT_EQ(asked, (std::vector<std::string>{"web"}));
  EXPECT_EQ(Parse("/asv Ge 1:1"), 3);
  // The name is reported without its slash.
  EXPECT_EQ(offending, "asv");
  // With no callback set, even a name accepted before gives result 3.
  refs().select_version = nullptr;
  EXPECT_EQ(Parse("/web Ge 1:1"), 3);
}

}  // namespace
}  // namespace versara
