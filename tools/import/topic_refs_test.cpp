// Reference lists: what the importers write is what the store's reference-list parser reads.
#include "import/topic_refs.h"

#include <gtest/gtest.h>

#include "import/commentary_canon.h"
#include "store/resources/resources_test_fixture.h"

namespace versara::import {
namespace {

VerseRef Ref(std::string_view osis) {
  VerseRef ref;
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value; a bad string is reported and the test goes on.
  EXPECT_TRUE(ParseOsisRef(osis, ref)) << osis;
  return ref;
}

TEST(OsisRefTest, ReadsVersesRangesAndChapters) {
  const VerseRef verse = Ref("1Chr.6.3");
  // Books count from 0, so 1 Chronicles, the thirteenth, is 12.
  EXPECT_EQ(verse.book, 12);
  EXPECT_EQ(verse.chapter, 6);
  EXPECT_EQ(verse.verse, 3);
  EXPECT_EQ(verse.end_chapter, 0);
  const VerseRef range = Ref("Exod.6.16-Exod.7.2");
  EXPECT_EQ(range.end_chapter, 7);
  EXPECT_EQ(range.end_verse, 2);
  EXPECT_EQ(Ref("Exod.24").verse, 0);
  // A range of one verse must come back as a plain verse.
  EXPECT_EQ(Ref("Gen.1.1-Gen.1.1").end_chapter, 0);
  VerseRef ref;
  // Each string breaks one rule: a book outside the canon, a range running backwards or into
  // another book, a range of whole chapters, a missing or non-numeric part, a zero, or a number of
  // four digits.
  for (const char* bad : {"Wis.2.3", "PrAzar.1.2", "Jer.50.1-Jer.3.8", "Gen.1.1-Exod.1.1",
                          "Gen.28-Gen.29", "Gen", "Gen.x.1", "Gen.1.", "Gen.0.1", "Gen.1.1000"})
    EXPECT_FALSE(ParseOsisRef(bad, ref)) << bad;
}

TEST(RefListWriterTest, WritesTheShortFormsTheParserReads) {
  // The order sets up each form in turn: a verse after a verse, a new chapter, a new book, a whole
  // chapter before a verse of the same book, and a verse in the chapter where a range ended.
  RefListWriter list;
  for (const char* osis : {"Josh.21.4", "Josh.21.10", "1Chr.6.2", "1Chr.6.3", "1Chr.23.13",
                           "Exod.28", "Exod.29", "Exod.29.9-Exod.29.12", "Exod.29.14",
                           "Exod.30.1-Exod.31.2", "Exod.31.5", "Jude.1.12", "Jude.1.21"})
    list.Add(Ref(osis));
  EXPECT_EQ(list.Text(),
            "Jos 21:4, 10; 1Ch 6:2, 3; 23:13; Ex 28; Ex 29; Ex 29:9-12, 14; 30:1-31:2, 5; "
            "Jude 1:12, 21");
  // Every line names its book first.
  const std::vector<std::string> lines = list.Lines(30);
  // Several lines are required, or the checks below would never meet a reference that was moved to
  // a new line.
  ASSERT_GE(lines.size(), 3u);
  for (const std::string& line : lines) {
    // The next check tells a book from a number: "1Ch" has a letter after its digit, while a line
    // starting with "23:13" would fail on the 3.
    EXPECT_LE(line.size(), 30u);
    EXPECT_TRUE(line[0] >= 'A' || (line[0] >= '1' && line[0] <= '3' && line[1] >= 'A')) << line;
  }
}

TEST(PlainRefsTest, ReadsReferencesWrittenAsText) {
  std::vector<VerseRef> refs;
  const std::u32string text = U"13:3-5,13,14; 2 Kings";
  // The chapter passed in is 16, but "13:3-5" replaces it, so the later 13 and 14 are verses of
  // chapter 13.
  const size_t end = ReadPlainRefs(text, 0, 6, 16, refs);
  EXPECT_EQ(std::u32string(text.substr(end)), U"; 2 Kings");
  ASSERT_EQ(refs.size(), 3u);
  EXPECT_EQ(refs[0].chapter, 13);
  EXPECT_EQ(refs[0].end_verse, 5);
  EXPECT_EQ(refs[2].verse, 14);
  refs.clear();
  // With chapter 2 as context, 40 could be a verse; the word after it rules that out, and the
  // start position comes back.
  EXPECT_EQ(ReadPlainRefs(U"40 days", 0, 1, 2, refs), 0u);
  EXPECT_TRUE(refs.empty());
}

class RefListParseTest : public testing::ResourceTest {};

TEST_F(RefListParseTest, TheStoreReadsTheWrittenListBackAsTheSameVerses) {
  ASSERT_EQ(selected, 0);
  const char* osis[] = {"Gen.1.1",   "Gen.1.3",    "Gen.2.4-Gen.2.7", "Gen.3.1-Gen.4.2",
                        "Gen.4.5",   "Exod.24",    "Exod.25",         "Lev.10.8-Lev.10.10",
                        "Obad.1",    "Obad.1.4",   "Jude.1.5",        "Jude.1.12-Jude.1.14",
                        "Phlm.1.21", "2John.1.12", "Ps.119.176",      "Rev.22.21"};
  RefListWriter list;
  std::vector<int16_t> expected;
  for (const char* o : osis) {
    const VerseRef ref = Ref(o);
    list.Add(ref);
    // A whole chapter is expected as the range from its verse 1 to its last verse.
    const int first = CanonVerse(ref.book, ref.chapter, ref.verse == 0 ? 1 : ref.verse);
    int last = first;
    if (ref.verse == 0)
      last = CanonVerse(ref.book, ref.chapter, CanonVersesIn(ref.book, ref.chapter));
    if (ref.end_chapter > 0) last = CanonVerse(ref.book, ref.end_chapter, ref.end_verse);
    if (expected.empty() || expected.back() != first) expected.push_back(int16_t(first));
    // A range is expected as three entries, first, 0, last; a single verse is one entry.
    if (last > first) {
      expected.push_back(0);
      expected.push_back(int16_t(last));
    }
  }
  // Width 1000 keeps the list on one line and 40 breaks it. `parsed` gathers all lines of one
  // width, so both must give the same entries.
  for (size_t width : {size_t(1000), size_t(40)}) {
    RangeList parsed;
    for (const std::string& line : list.Lines(width)) {
      refs.VerseToRef(1, 1);
      ASSERT_EQ(refs.ParseRefList("#" + line, parsed), 0) << line;
    }
    EXPECT_EQ(parsed.entries, expected) << list.Text();
  }
}

}  // namespace
}  // namespace versara::import
