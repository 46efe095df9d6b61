// Ranges of numbers and verses, and the search range.
#include <gtest/gtest.h>

#include <string>

#include "store/refs/references.h"
#include "store/refs/refs_test_fixture.h"

namespace versara {
namespace {

using testing::CanonTest;

// Runs tables of typed ranges through ParseRange and compares the code, both bounds and the
// prefix, then tests the search range built on top of it. Types 0 to 3 read plain numbers, and the
// other types tested read verses. The search range test works on one shared range step by step, so
// its order matters: later expectations depend on what earlier calls left behind.
struct RangeCase {
  const char* text;
  int code;
  int from;
  int to;
  // One less than the hundred-thousands digit, so 2716 and 106000 both give 0 and 201000 gives 1.
  int prefix = 0;
};

class RangeTest : public CanonTest {
 protected:
  void Check(int type, const RangeCase& c) {
    RangeResult r = refs().ParseRange(c.text, type);
    EXPECT_EQ(r.code, c.code) << type << " '" << c.text << "'";
    // A failing case with both bounds 0 leaves them unchecked; a failing case with other bounds
    // pins what the result still carries.
    if (c.code == 0 || c.from != 0 || c.to != 0) {
      EXPECT_EQ(r.from, c.from) << type << " '" << c.text << "'";
      EXPECT_EQ(r.to, c.to) << type << " '" << c.text << "'";
    }
    EXPECT_EQ(r.prefix, c.prefix) << type << " '" << c.text << "'";
  }
};

TEST_F(RangeTest, VerseRangesCompleteChaptersAndBooks) {
  int ge3 = Ref("ge 3:1"), ge3_end = Ref("ge 3:24"), ge5_end = Ref("ge 5:32");
  int mal = Ref("mal 1:1"), mt_end = Ref("mt 28:20");
  // Any type outside 0 to 3 takes the verse path, so the three must agree.
  for (int type : {4, 5, 6}) {
    // A lone number after the dash is a chapter: "ge 3:5 - 7" becomes "ge 7" and ends one verse
    // before Ge 8:1, at 7:24. An empty end, as in "ge 3 -", leaves just the book and so runs to
    // 50:26. Code 1 blames the start, 2 the end, and 4 a reversed range, which keeps both bounds.
    RangeCase cases[] = {
        {"ge 3", 0, ge3, ge3_end},
        {"ge 3 - 5", 0, ge3, ge5_end},
        {"mal - mt", 0, mal, mt_end},
        {"ge - re", 0, 1, 31102},
        {"ge", 0, 1, Ref("ge 50:26")},
        {"ge 3:5 - 3:7", 0, Ref("ge 3:5"), Ref("ge 3:7")},
        {"ge.3.5 - 3.7", 0, Ref("ge 3:5"), Ref("ge 3:7")},
        {"ge 3:5 - 7", 0, Ref("ge 3:5"), Ref("ge 7:24")},
        {"ge 3:5", 0, Ref("ge 3:5"), Ref("ge 3:5")},
        {"ge:3", 0, ge3, ge3_end},
        {"ge 3 5 - 7", 0, Ref("ge 3:5"), Ref("ge 7:24")},
        {"ge 50 - ex", 0, Ref("ge 50:1"), Ref("ex 40:38")},
        {"ge 3 -", 0, ge3, Ref("ge 50:26")},
        {"re 22", 0, Ref("re 22:1"), 31102},
        {"mt 1:1 - re", 0, 23146, 31102},
        {"jude", 0, Ref("jude 1:1"), Ref("jude 1:25")},
        {"jude 1", 0, Ref("jude 1:1"), Ref("jude 1:25")},
        {"jude 5", 0, Ref("jude 1:5"), Ref("jude 1:5")},
        {"jude 3 - 25", 0, Ref("jude 1:3"), Ref("jude 1:25")},
        {"ob 2", 0, Ref("ob 1:2"), Ref("ob 1:2")},
        {"1 John 3 - 5", 0, Ref("1jo 3:1"), Ref("1jo 5:21")},
        {"1 Cor 13:4 - 13:7", 0, Ref("1co 13:4"), Ref("1co 13:7")},
        {"Song of Solomon 2 - 3", 0, Ref("so 2:1"), Ref("so 3:11")},
        {"ge 1:1 - 2 Samuel", 0, 1, Ref("2sa 24:25")},
        {"xx 3", 1, 0, 0},
        {"", 1, 0, 0},
        {"-", 1, 0, 0},
        {"ge 51", 1, 0, 0},
        {"ge 1:1 - xx", 2, 0, 0},
        {"ge 1:1 - 51", 2, 0, 0},
        {"ge 1:1 - 99999999999999999999", 2, 0, 0},
        {"ex 3 - ge 2", 4, Ref("ex 3:1"), Ref("ge 2:25")},
        {"ge 3:7 - 3:5", 4, Ref("ge 3:7"), Ref("ge 3:5")},
    };
    for (const RangeCase& c : cases) Check(type, c);
  }
}

TEST_F(RangeTest, StrongsRanges) {
  for (int type : {0, 1}) {
    // Negative bounds are Hebrew numbers. In "0203250" the leading zero is noted before the prefix
    // is cut off, so 3250 is still read as Hebrew, with prefix 1. Without the zero, 3250 falls in
    // the unused Greek gap and gives 9. In "2716 - 2717" only the end is invalid, hence 10. "5 -
    // -3" splits at the first dash, leaving -3 as the end.
    RangeCase cases[] = {
        {"2716", 0, 2716, 2716},
        {"1 - 5999", 0, 1, 5999},
        {"03250 - 03260", 0, -3250, -3260},
        {"03250 - 3260", 0, -3250, -3260},  // the start's leading zero makes both Hebrew
        {"6000", 0, -6000, -6000},
        {"01 - 08853", 0, -1, -8853},
        {"103250 - 103260", 9, 3250, 3260, 0},  // Greek 3250 of the first lexicon
        {"106000 - 106010", 0, -6000, -6010, 0},
        {"201000 - 201010", 0, 1000, 1010, 1},
        {"0203250 - 0203260", 0, -3250, -3260, 1},
        {"2717", 9, 2717, 2717},
        {"3250", 9, 3250, 3250},
        {"8854", 9, 8854, 8854},
        {"2716 - 2717", 10, 2716, 2717},
        {"abc", 5, -1, -2},
        {"", 5, -1, -2},
        {"-", 5, -1, -2},
        {"1 - x", 6, -1, -2},
        {"99999999999999999999", 5, -1, -2},
        {"5 - 3", 8, 5, 3},
        {"5 - -3", 8, 5, -3},
    };
    for (const RangeCase& c : cases) Check(type, c);
  }
}

TEST_F(RangeTest, TopicAndPictureRanges) {
  // Topic prefixes reach 499999, so 432767 is topic 32767 with prefix 3. 500000 lies beyond them,
  // stays whole and fails the limit of 32767.
  RangeCase topics[] = {
      {"150 - 200", 0, 150, 200, 0},
      {"300100 - 300200", 0, 100, 200, 2},
      {"400000 - 432767", 0, 0, 32767, 3},
      {"0 - 32767", 0, 0, 32767},
      {"40000", 10, 40000, 40000},
      {"500000", 10, 500000, 500000},
      {"x - 4", 5, -1, -2},
  };
  for (const RangeCase& c : topics) Check(2, c);
  // Picture prefixes stop at 299999, and a number too high is lowered to 1999 instead of refused:
  // 102500 loses its prefix, then 2500 becomes 1999.
  RangeCase pictures[] = {
      {"0 - 999", 0, 0, 999},
      {"1500 - 2500", 0, 1500, 1999},
      {"200010 - 200020", 0, 10, 20, 1},
      {"100500 - 102500", 0, 500, 1999, 0},
      {"7 - 6", 8, 7, 6},
  };
  for (const RangeCase& c : pictures) Check(3, c);
}

TEST_F(CanonTest, SearchRangeFromWordsAndRanges) {
  SearchRange& range = search_range();
  ASSERT_TRUE(refs().SetSearchRange("ge - re"));
  EXPECT_EQ(range.from, 1);
  EXPECT_EQ(range.to, 31102);
  EXPECT_EQ(range.text, "Ge 1:1 - Re 22:21");
  ASSERT_TRUE(refs().SetSearchRange("NT"));
  EXPECT_EQ(range.from, 23146);
  EXPECT_EQ(range.text, "Mt 1:1 - Re 22:21");
  // A single word that begins a range word selects that range, so "o" is enough for the Old
  // Testament, which ends one verse before Mt 1:1 at 23146.
  ASSERT_TRUE(refs().SetSearchRange("o"));
  EXPECT_EQ(range.from, 1);
  EXPECT_EQ(range.to, 23145);
  EXPECT_EQ(range.text, "Ge 1:1 - Mal 4:6");
  ASSERT_TRUE(refs().SetSearchRange("al"));
  EXPECT_EQ(range.to, 31102);
  // Two words are never matched against the range words; this goes through ParseRange.
  ASSERT_TRUE(refs().SetSearchRange("ps 23"));
  EXPECT_EQ(range.text, "Ps 23:1 - Ps 23:6");

  // A failed range leaves the last one in place.
  EXPECT_FALSE(refs().SetSearchRange("xx"));
  EXPECT_FALSE(refs().SetSearchRange("ex 3 - ge 2"));
  // Empty text holds no word to match, so it is parsed as a range and fails with code 1.
  EXPECT_FALSE(refs().SetSearchRange(""));
  EXPECT_EQ(range.text, "Ps 23:1 - Ps 23:6");

  // The range words come from the message file of the user's language.
  refs().range_words = {"Ganz", "AT", "NT"};
  // The position in range_words decides the meaning, not the spelling: the second entry is the Old
  // Testament.
  ASSERT_TRUE(refs().SetSearchRange("at"));
  EXPECT_EQ(range.to, 23145);
  ASSERT_TRUE(refs().SetSearchRange("ga"));
  EXPECT_EQ(range.to, 31102);
  ASSERT_TRUE(refs().SetSearchRange("ge"));  // no range word begins with it: Genesis
  EXPECT_EQ(range.text, "Ge 1:1 - Ge 50:26");
  refs().range_words = {"all", "ot", "nt"};

  // Versions of the Apocrypha search their own books whatever is typed.
  refs().default_version_name = [] { return std::string("APC"); };
  EXPECT_FALSE(refs().SetSearchRange("nt"));  // this canon has no 1Es
  // The name is asked for again at each call, so the typed text counts again as soon as it
  // changes.
  refs().default_version_name = [] { return std::string("KJV"); };
  EXPECT_TRUE(refs().SetSearchRange("nt"));
  refs().default_version_name = nullptr;
}

}  // namespace
}  // namespace versara
