// The sort of the work files, the merge into the raw token index and verse lists, and the
// choice of the hot tokens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "builder/hot_token_codes.h"
#include "builder/late_stage_test_fixture.h"

namespace versara {
namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::Punct;
using testing::Strongs;
using testing::Word;
using testing::WorkToken;

// One 7-byte record of the merge's index.
struct IndexRecord {
  // Offset in Xref.Dat where the token's verse list starts. The list ends where the next record's
  // begins, so two records with equal offsets mean that the first has no verses.
  uint32_t xref;
  // The text length in its absolute value. The sign is negative as soon as one occurrence of the
  // word was written with its flag false: "The" with true, false, false gives -3, while "God" with
  // true, true gives 3.
  int length;
  // Offset of the text in Tokens.Dat, where the texts stand end to end without separators, so a
  // text can be cut out only with the length.
  uint32_t token;
  bool operator==(const IndexRecord&) const = default;
};
std::ostream& operator<<(std::ostream& os, const IndexRecord& r) {
  return os << "[" << r.xref << ", " << r.length << ", " << r.token << "]";
}

// Gives each test readers for the files the merge writes, and one call that takes tokens through
// the sort and into the merge. Tests of the merge's failures bypass that call and write the work
// files themselves.
class SortMergeTest : public testing::LateStageTest {
 protected:
  SortMergeTest() { UseVersion(testing::SmallModule()); }

  // Reads the 7-byte records: a three-byte verse list offset, a length as one signed byte, a
  // three-byte text offset. The cast to int8_t brings the sign back: a stored 0xF7 is read as -9.
  std::vector<IndexRecord> Index() const {
    Bytes b = ReadBytes("dst/XrefNdx.Dat");
    std::vector<IndexRecord> out;
    for (size_t i = 0; i + 7 <= b.size(); i += 7)
      out.push_back({bytes::Get24(&b[i]), int(int8_t(b[i + 3])), bytes::Get24(&b[i + 4])});
    return out;
  }
  // Cuts the frequency file into its 16-byte records: six hex digits, the text padded with blanks
  // to nine characters, and one byte that is "*" or blank.
  std::vector<std::string> HotTokenRecords() const {
    std::string s = dir.Read("work/HotToken");
    std::vector<std::string> out;
    for (size_t i = 0; i + 16 <= s.size(); i += 16) out.push_back(s.substr(i, 16));
    return out;
  }
  // Element s - 1 of the result belongs to Strong's number s, since the file has no entry for
  // number 0.
  std::vector<uint32_t> StrongsEntries() const {
    Bytes b = ReadBytes("dst/XrefNdxS.Dat");
    std::vector<uint32_t> out;
    for (size_t i = 0; i + 3 <= b.size(); i += 3) out.push_back(bytes::Get24(&b[i]));
    return out;
  }
  bool Merge(const std::vector<WorkToken>& tokens) {
    WriteSortWork(tokens);
    for (int n = 1; n <= sort_work::kFiles; ++n)
      if (!run.SortWorkFile(sort_work::FileName(run.working_folder, n), sort_work::RecordSize(n)))
        return false;
    // The sort logs two lines for each work file; dropping them lets the tests compare the log
    // with the merge's lines alone.
    run.log.clear();
    return run.Merge();
  }
};

// ---- Sort

TEST_F(SortMergeTest, SortsRecordsAsUnsignedBytesWithAStatusLinePerGap) {
  // The fixed seed gives the same records on every run. Values over the whole byte range matter
  // here: bytes from 0x80 up would land before the others if they were compared as signed.
  std::mt19937 rng(7);
  std::vector<std::string> records;
  for (int i = 0; i < 1000; ++i) {
    std::string r(9, ' ');
    for (char& c : r) c = char(rng() % 256);
    records.push_back(r);
  }
  std::string content;
  for (const auto& r : records) content += r;
  dir.Write("work/SORT.TMP", content + "xy");  // a trailing partial record stays as it is
  std::vector<std::string> statuses;
  // Drops the first nine characters of a status line, so that only the message behind them is
  // compared.
  run.on_status = [&](const std::string& s) { statuses.push_back(s.substr(9)); };

  const std::string path = run.working_folder + "SORT.TMP";
  ASSERT_TRUE(run.SortWorkFile(path, 9));

  std::sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
  });
  std::string sorted;
  for (const auto& r : records) sorted += r;
  EXPECT_EQ(dir.Read("work/SORT.TMP"), sorted + "xy");
  EXPECT_THAT(Log(),
              ElementsAre("Sort Starting - Record Size 9", "Sort Ending - Record Count - 1000"));
  std::vector<std::string> gaps;
  // Each gap is half the one before, rounded down: 1000 records start at 500, and 125 is followed
  // by 62.
  for (int g : {500, 250, 125, 62, 31, 15, 7, 3, 1})
    gaps.push_back(path + " - Sort Gap: " + std::to_string(g));
  EXPECT_EQ(statuses, gaps);
  // When the check after the sort finds a record out of order, SortWorkFile sets this flag but
  // still returns true, so the return value alone would not show it.
  EXPECT_FALSE(run.cancelled);
}

TEST_F(SortMergeTest, AMissingFileIsSortedSilently) {
  EXPECT_TRUE(run.SortWorkFile(run.working_folder + "SortWork.4", 10));
  EXPECT_TRUE(run.log.empty());
}

// A file of two records is put in order too: left as it was, the merge would stop at it
// with a sequence error.
TEST_F(SortMergeTest, AFileOfTwoRecordsIsSortedAndCounted) {
  // Three-letter words go to SortWork.3 in records of 9 bytes: the type, the text, four hex digits
  // for the verse and the flag. With two records the only gap is 1.
  WriteSortWork({Word("Zoo", 1, true), Word("Ant", 2, true)});
  ASSERT_TRUE(run.SortWorkFile(sort_work::FileName(run.working_folder, 3), 9));
  EXPECT_EQ(dir.Read("work/SortWork.3"),
            "1Ant00021"
            "1Zoo00011");
  EXPECT_THAT(Log(),
              ElementsAre("Sort Starting - Record Size 9", "Sort Ending - Record Count - 2"));
  run.log.clear();
  EXPECT_TRUE(run.Merge());
}

TEST_F(SortMergeTest, FewerThanTwoRecordsAreOnlyCounted) {
  // Seven bytes hold no whole record of nine, so the count is 0 and the file is neither read nor
  // rewritten.
  dir.Write("work/ONE.TMP", "zyxwvut");
  ASSERT_TRUE(run.SortWorkFile(run.working_folder + "ONE.TMP", 9));
  EXPECT_EQ(dir.Read("work/ONE.TMP"), "zyxwvut");
  EXPECT_THAT(Log(),
              ElementsAre("Sort Starting - Record Size 9", "Sort Ending - Record Count - 0"));
}

// ---- Merge

TEST_F(SortMergeTest, VersesFiveSixAndThreeHundredCodeAsDeltas) {
  // Verse 5 is written whole as 0x85 0x00: the low seven bits with 0x80 set, then the higher bits.
  // Verse 6 is the step 0x01, and its second occurrence adds nothing. The step of 294 to 300 does
  // not fit in seven bits, so 300 is written whole: 0x80 + 44, then 2 for 2 * 128.
  ASSERT_TRUE(Merge({Word("Light", 300, true), Word("Light", 5, true), Word("Light", 6, false),
                     Word("Light", 6, true)}));
  EXPECT_THAT(ReadBytes("dst/Xref.Dat"), ElementsAre(0x85, 0x00, 0x01, 0xAC, 0x02));
}

TEST_F(SortMergeTest, WritesTokensInKeyOrderWithTheirIndexAndFrequencyRecords) {
  ASSERT_TRUE(Merge({
      Word("The", 1, true),
      Word("God", 1, true),
      Punct("  ,", 1),
      Word("The", 2, false),
      Word("God", 3, true),
      Punct(" -(", 2),
      Punct("  ,", 3),
      Word("The", 3, false),
      Word("Beginning", 2, false),
  }));
  // Punctuation first (by bytes), then the words; the empty word closes the list.
  EXPECT_EQ(dir.Read("dst/Tokens.Dat"), "  , -(BeginningGodThe");
  // Verse lists: Beginning {2}, God {1, 3}, The {1, 2, 3}; punctuation has none.
  EXPECT_THAT(ReadBytes("dst/Xref.Dat"),
              ElementsAre(0x82, 0x00, 0x81, 0x00, 0x02, 0x81, 0x00, 0x01, 0x01));
  // The lists take 2, 3 and 4 bytes, which gives the offsets 0, 2, 5 and the end 9. Punctuation
  // writes no list and so shares offset 0 with "Beginning". The closing record holds both end
  // offsets, so the last real token has an end too.
  EXPECT_THAT(Index(),
              ElementsAre(IndexRecord{0, 3, 0}, IndexRecord{0, 3, 3}, IndexRecord{0, -9, 6},
                          IndexRecord{2, 3, 15}, IndexRecord{5, -3, 18}, IndexRecord{9, 0, 21}));
  // 0x100000 - (occurrences + 2); "*" for the word that was capitalised every time.
  EXPECT_THAT(HotTokenRecords(), ElementsAre("0FFFFC  ,       ", "0FFFFD -(       ",
                                             "0FFFFD"
                                             "Beginning ",
                                             "0FFFFC"
                                             "God      *",
                                             "0FFFFB"
                                             "The       ",
                                             "100000          "));
  // "In" counts the records read and "Out" the distinct tokens; the empty closing word is not
  // among them.
  EXPECT_THAT(Log(), ElementsAre("Merge Starting", "Merge Ended - In - 9, Out - 5, Strongs - 0"));
  for (int n = 1; n <= sort_work::kFiles; ++n)
    EXPECT_FALSE(Exists("work/SortWork." + std::to_string(n)));
  // A version without Strong's numbers has no Strong's index.
  EXPECT_FALSE(Exists("dst/XrefNdxS.Dat"));
}

TEST_F(SortMergeTest, LongTokensKeepTheirTextWithoutThePadding) {
  // Both texts are longer than ten characters, so their work records are padded with blanks. Only
  // that padding goes: the two leading blanks of the punctuation belong to its text.
  ASSERT_TRUE(Merge({Word("Mahershalalhashbaz", 4, true), Punct("  ..........", 4)}));
  EXPECT_EQ(dir.Read("dst/Tokens.Dat"), "  ..........Mahershalalhashbaz");
  EXPECT_THAT(Index(),
              ElementsAre(IndexRecord{0, 12, 0}, IndexRecord{0, 18, 12}, IndexRecord{2, 0, 30}));
  // Tokens of ten characters or more can never be hot tokens.
  EXPECT_THAT(HotTokenRecords(), ElementsAre("100000          "));
}

// Text before a book's first verse marker has verse 0, which no verse list may hold.
TEST_F(SortMergeTest, VerseZeroStaysOutOfTheVerseLists) {
  ASSERT_TRUE(Merge({Word("Preface", 0, true), Word("Preface", 3, true), Word("Title", 0, true)}));
  EXPECT_THAT(ReadBytes("dst/Xref.Dat"), ElementsAre(0x83, 0x00));
  // "Title" occurs in verse 0 alone. It keeps its text and record, but its offset equals the
  // closing one, which makes its list empty.
  EXPECT_THAT(Index(),
              ElementsAre(IndexRecord{0, 7, 0}, IndexRecord{2, 5, 7}, IndexRecord{2, 0, 12}));
}

TEST_F(SortMergeTest, AWordInSixteenThousandThreeHundredAndEightyThreeVersesGetsAnEmptyList) {
  std::vector<WorkToken> tokens;
  for (int v = 1; v <= 16383; ++v) tokens.push_back(Word("And", v, v % 2 == 0));
  for (int v = 1; v <= 16382; ++v) tokens.push_back(Word("Of", v, false));
  ASSERT_TRUE(Merge(tokens));
  std::vector<IndexRecord> index = Index();
  ASSERT_EQ(index.size(), 3u);
  EXPECT_EQ(index[0], (IndexRecord{0, -3, 0}));
  EXPECT_EQ(index[1].xref, 0u);  // "And" has an empty list, "Of" keeps its 16382 verses
  EXPECT_EQ(index[2].xref, ReadBytes("dst/Xref.Dat").size());
  // Verse 1 takes two bytes, and each of the 16381 verses after it is a step of 1 in one byte.
  EXPECT_EQ(index[2].xref, 2u + 16381u);
}

TEST_F(SortMergeTest, StrongsListsFillTheirIndexUpToEntry8850) {
  testing::FixtureModule m = testing::SmallModule();
  // The flag has to be set before the merge runs, so the version made by the fixture's constructor
  // is replaced here.
  m.flags |= version_flag::kStrongs;
  UseVersion(m);
  ASSERT_TRUE(Merge({Word("God", 1, true), Strongs(430, 1), Strongs(430, 2), Strongs(1254, 2)}));
  // The word list and the empty closing word come before the Strong's lists.
  Bytes xref = ReadBytes("dst/Xref.Dat");
  EXPECT_THAT(xref, ElementsAre(0x81, 0x00,        // God
                                0x81, 0x00, 0x01,  // 430
                                0x82, 0x00));      // 1254
  std::vector<uint32_t> entries = StrongsEntries();
  ASSERT_EQ(entries.size(), 8850u);
  // Entry s (from 1) is where the list of s starts; later numbers without a list share it.
  EXPECT_EQ(entries[0], 2u);
  // The list of s runs from entry s to entry s + 1: 430 has bytes 2 to 5 and 1254 has bytes 5 to
  // 7. A number without a list has the same value in both, as 431 has with 5.
  EXPECT_EQ(entries[429], 2u);
  EXPECT_EQ(entries[430], 5u);
  EXPECT_EQ(entries[1253], 5u);
  EXPECT_EQ(entries[1254], 7u);
  EXPECT_EQ(entries[8849], 7u);
  // Strong's numbers get no record in the word index and no text, so the closing word follows
  // "God" directly.
  EXPECT_THAT(Index(), ElementsAre(IndexRecord{0, 3, 0}, IndexRecord{2, 0, 3}));
  EXPECT_EQ(Log().back(), "Merge Ended - In - 4, Out - 1, Strongs - 2");
}

// The last numbers of the range have their lists closed too.
TEST_F(SortMergeTest, TheStrongsIndexRunsOnePastTheHighestNumber) {
  testing::FixtureModule m = testing::SmallModule();
  m.flags |= version_flag::kStrongs;
  UseVersion(m);
  ASSERT_TRUE(Merge({Strongs(8853, 4), Strongs(8850, 5)}));
  std::vector<uint32_t> entries = StrongsEntries();
  // 8853 numbers and one entry more, which gives the last list its end. Without a number above
  // 8850 the index stops at 8850 entries.
  ASSERT_EQ(entries.size(), 8854u);
  EXPECT_EQ(entries[8849], 0u);  // 8850
  EXPECT_EQ(entries[8850], 2u);  // 8851
  EXPECT_EQ(entries[8852], 2u);  // 8853
  EXPECT_EQ(entries[8853], 4u);  // its end
}

TEST_F(SortMergeTest, AVersionFlaggedForStrongsWithoutNumbersGetsAnIndexOfItsEnd) {
  testing::FixtureModule m = testing::SmallModule();
  m.flags |= version_flag::kStrongs;
  UseVersion(m);
  ASSERT_TRUE(Merge({Word("Word", 1, true)}));
  // The one word's list takes two bytes, so every entry points to offset 2, where the lists end.
  EXPECT_EQ(StrongsEntries(), std::vector<uint32_t>(8850, 2));
}

TEST_F(SortMergeTest, AnUnsortedInputStopsTheMergeAtTheSequenceError) {
  // Written without the sort, so SortWork.3 still begins with "Zoo" before "Ape". The message
  // names the record ahead of the drop.
  WriteSortWork({Word("Zoo", 1, true), Word("Ape", 1, true), Word("Ant", 2, true)});
  EXPECT_FALSE(run.Merge());
  EXPECT_EQ(Log().back(), "Sort Sequence Error at \"1Zoo\" Record No. 1");
}

TEST_F(SortMergeTest, AMissingWorkFileStopsTheMerge) {
  WriteSortWork({Word("Zoo", 1, true)});
  // No token here has seven letters, yet the merge needs the file to exist, unlike the sort, which
  // passes over a missing one.
  std::filesystem::remove(dir.path() / "work" / "SortWork.7");
  EXPECT_FALSE(run.Merge());
  EXPECT_EQ(Log().back(), "Unable to Open " + run.working_folder + "SortWork.7");
}

TEST_F(SortMergeTest, ShowsProgressEveryTenThousandRecords) {
  std::vector<WorkToken> tokens;
  for (int v = 1; v <= 20001; ++v) tokens.push_back(Word(v <= 15000 ? "And" : "Of", v, false));
  std::vector<std::string> statuses;
  run.on_status = [&](const std::string& s) { statuses.push_back(s.substr(9)); };
  ASSERT_TRUE(Merge(tokens));
  std::vector<std::string> progress;
  // The sort reports its gaps through the same callback, so only messages that begin with
  // "Processing" are kept.
  for (const auto& s : statuses)
    if (s.rfind("Processing", 0) == 0) progress.push_back(s);
  EXPECT_THAT(progress, ElementsAre("Processing Record No. 10000 \"And\"",
                                    "Processing Record No. 20000 \"Of\""));
}

// ---- HotTokens

class HotTokensTest : public SortMergeTest {
 protected:
  // Parses the record from disk, so the tests check what was saved and not what the run holds in
  // memory.
  VersionRecord Stored() const {
    Bytes b = ReadBytes("dst/Version.dat");
    std::array<uint8_t, kVersionRecordSize> bytes{};
    std::copy_n(b.begin(), bytes.size(), bytes.begin());
    return VersionRecord::Parse(bytes);
  }
};

TEST_F(HotTokensTest, FewerShortTokensThanSlotsAllBecomeHotFromTheEncodingOffset) {
  // "Everlasting" has eleven letters and is too long for a hot token. The other five tokens and
  // the empty one make six entries, for codes 5 to 10.
  WriteSortWork({Word("The", 1, false), Word("The", 2, false), Word("God", 1, true),
                 Punct("  ,", 1), Word("Beginning", 1, true), Word("Lord", 1, true),
                 Word("Lord", 2, false), Word("Everlasting", 2, true)});
  ASSERT_TRUE(SortAndMerge());
  EXPECT_FALSE(Exists("work/HotToken"));
  EXPECT_EQ(Log().back(), "HotTokens Ended");
  const VersionRecord r = Stored();
  // In text order of the entries: the empty token (nine blanks), "  ,", then the words.
  const std::vector<std::pair<std::string, uint8_t>> expected = {
      {"         ", 0x80}, {"  ,", 0x80},  {"Beginning", 0x80},
      {"God", 0x80},       {"Lord", 0x00}, {"The", 0x00},
  };
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(r.hot_texts[5 + k], expected[k].first) << k;
    EXPECT_EQ(r.hot_flags[5 + k], expected[k].second) << k;
  }
  // The codes of the text's controls, and the codes past the entries, keep what
  // MakeVersion wrote: length 0 and the "~" fill.
  const Bytes raw = ReadBytes("dst/Version.dat");
  // 3 and 4 lie below the first hot code, 11 is the first code after the six entries, and 127 is
  // the last code.
  for (int c : {3, 4, 11, 127}) {
    EXPECT_EQ(r.hot_texts[size_t(c)], "") << c;
    // The table starts at byte 147 with ten bytes a code: the length, then nine for the text. The
    // + 1 steps over the length.
    EXPECT_EQ(raw[147 + 10 * size_t(c) + 1], '~') << c;
  }
  // The bytes after a shorter text keep their fill too.
  EXPECT_EQ(std::string(raw.begin() + 147 + 10 * 8, raw.begin() + 157 + 10 * 8),
            std::string("\x03God~~~~~~", 10));
}

TEST_F(HotTokensTest, TheMostFrequentTokensTakeCodesFiveToOneHundredAndTwentySeven) {
  std::vector<WorkToken> tokens;
  // 130 words; word i occurs i + 1 times, so the 123 most frequent are w007 .. w129.
  for (int i = 0; i < 130; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "W%03d", i);
    // The number of verses sets the word's frequency: W000 occurs once and W129 130 times.
    for (int v = 1; v <= i + 1; ++v) tokens.push_back(Word(name, v, false));
  }
  WriteSortWork(tokens);
  ASSERT_TRUE(SortAndMerge());
  const VersionRecord r = Stored();
  EXPECT_EQ(HotTokenSlots(r), 123);
  // Frequency decides which words get in, but the codes follow the text order: W007, the rarest
  // word chosen, takes code 5, and W129 takes 127.
  for (int c = 5; c <= 127; ++c) {
    char name[8];
    std::snprintf(name, sizeof name, "W%03d", c + 2);
    EXPECT_EQ(r.hot_texts[size_t(c)], name) << c;
  }
  EXPECT_EQ(r.hot_texts[3], "");
  EXPECT_EQ(r.hot_texts[4], "");
}

TEST_F(HotTokensTest, AHigherEncodingOffsetMovesTheFirstHotCode) {
  testing::FixtureModule m = testing::SmallModule();
  m.encoding_offset = 100;
  UseVersion(m);
  std::vector<WorkToken> tokens;
  // All forty words are equally frequent, so the text order decides: W100 to W127 fill the 28
  // codes from 100 to 127, and W128 to W139 are left out.
  for (int i = 0; i < 40; ++i) tokens.push_back(Word("W" + std::to_string(100 + i), 1, false));
  WriteSortWork(tokens);
  ASSERT_TRUE(SortAndMerge());
  const VersionRecord r = Stored();
  EXPECT_EQ(HotTokenSlots(r), 28);
  EXPECT_EQ(r.hot_texts[99], "");
  EXPECT_EQ(r.hot_texts[100], "W100");
  EXPECT_EQ(r.hot_texts[127], "W127");
}

TEST_F(HotTokensTest, AMissingFrequencyFileIsReported) {
  const std::string path = run.working_folder + "HotToken";
  // Called without a merge before it, which would have written the frequency file.
  EXPECT_FALSE(run.HotTokens(path));
  EXPECT_THAT(Log(), ElementsAre("HotTokens Starting", "Unable to Open File " + path));
}

}  // namespace
}  // namespace versara
