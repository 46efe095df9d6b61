// OPTJOIN: the block-coded token index and front-coded tokens, read back by the module
// reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/late_stage_test_fixture.h"

namespace versara {
namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAre;
using testing::Strongs;
using testing::Word;
using testing::WorkToken;

class OptJoinTest : public testing::LateStageTest {
 protected:
  OptJoinTest() { UseVersion(testing::SmallModule()); }

  void UseCaseSensitiveVersion() {
    testing::FixtureModule m = testing::SmallModule();
    m.case_sensitive = true;
    UseVersion(m);
  }
  // The text files the store needs to open the module (every verse empty).
  void WriteEmptyText() {
    dir.WriteBytes("dst/Text.Dat", {});
    dir.WriteBytes(
        "dst/TextNdx.Dat",
        testing::PackValues(std::vector<uint32_t>(size_t(run.record.number_of_verses) + 1, 0), 35));
  }
  // Merge outputs of n four-letter tokens "aaaa", "aaab", ... with empty verse lists.
  void WriteMergeIndex(int n) {
    Bytes index;
    std::string tokens;
    for (int i = 0; i <= n; ++i) {
      uint8_t r[7] = {};
      bytes::Put24(r + 4, uint32_t(tokens.size()));
      r[3] = i < n ? 4 : 0;
      index.insert(index.end(), r, r + 7);
      if (i == n) break;
      std::string t(4, 'a');
      for (int k = 3, v = i; k >= 0; --k, v /= 26) t[size_t(k)] = char('a' + v % 26);
      tokens += t;
    }
    dir.WriteBytes("dst/XrefNdx.Dat", index);
    dir.Write("dst/Tokens.Dat", tokens);
  }
};

TEST_F(OptJoinTest, ConsecutiveTokensStoreOnlyTheirSuffixes) {
  UseCaseSensitiveVersion();
  ASSERT_TRUE(
      BuildIndex({Word("abide", 1, false), Word("abode", 2, false), Word("about", 3, false)}));
  EXPECT_EQ(dir.Read(FindName("dst/tokens.dat")), "abideodeut");
  Bytes ndx = ReadBytes("dst/xrefndx.dat");
  ASSERT_EQ(ndx.size(), 2u * (35 + 51));
  EXPECT_THAT(Bytes(ndx.begin(), ndx.begin() + 7), ElementsAre(2, 35, 51, 3, 0, 5, 0));
  EXPECT_THAT(Bytes(ndx.begin() + 35, ndx.begin() + 38), ElementsAre(1, 51, 0));
  const uint8_t* record = &ndx[86];
  EXPECT_EQ(bytes::Get24(record), 0u);
  EXPECT_THAT(Bytes(record + 3, record + 7), ElementsAre(0x05, 0x43, 0x62, 0x00));
  // The verse lists: two bytes each, from xref.dat offset 0.
  IndexEntry about = ModuleReader::DecodePackedBlock(record + 35, 51, 2);
  EXPECT_EQ(about.offset, 4u);
  EXPECT_EQ(about.length, 2u);

  for (const char* file : {"IXA.DAT", "IXB.DAT", "IXC.DAT", "IXA.OPT", "IXC.OPT", "IXE.OPT"})
    EXPECT_FALSE(Exists(std::string("work/") + file)) << file;
  EXPECT_FALSE(Exists("dst/XrefNdx.New"));
  EXPECT_FALSE(Exists("dst/TOKENS.OPT"));

  WriteEmptyText();
  ASSERT_EQ(OpenBuilt(), 0);
  EXPECT_EQ(store.reader.ReadToken(2).text, "abode");
  EXPECT_EQ(store.reader.FindToken("about"), 3);
  EXPECT_THAT(TokenVerses("abode"), ElementsAre(2));
}

// Every record starts from the empty word, so the first token of a record has no prefix.
TEST_F(OptJoinTest, EachRecordOfThirtyTwoTokensStartsAfreshAndTheReaderFindsEveryToken) {
  std::vector<WorkToken> tokens;
  std::vector<std::string> words;
  for (int i = 0; i < 70; ++i) {
    std::string w = "Abcdefgh" + std::string(1, char('a' + i / 26)) + char('a' + i % 26);
    words.push_back(w);
    // Every third word is capitalised wherever it occurs.
    tokens.push_back(Word(w, 1 + i % 14, i % 3 == 0));
    tokens.push_back(Word(w, 1 + (i + 5) % 14, i % 3 == 0));
  }
  ASSERT_TRUE(BuildIndex(tokens));
  Bytes ndx = ReadBytes("dst/xrefndx.dat");
  ASSERT_EQ(ndx.size(), 4u * 86);
  EXPECT_EQ(bytes::Get16(&ndx[3]), 70);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(ndx[size_t(86 * r + 3)] >> 5, 0) << r;
  // Stored with a small first letter unless capitalised at every occurrence, and the prefix
  // is counted on the stored form, seven characters at most.
  const std::string stored = dir.Read(FindName("dst/tokens.dat"));
  EXPECT_EQ(stored.substr(0, 23),
            "Abcdefghaa"
            "abcdefghab"
            "hac");
  EXPECT_THAT(Bytes(ndx.begin() + 86 + 3, ndx.begin() + 86 + 7),
              ElementsAre(10, 10, 7 * 32 + 3, 10));

  WriteEmptyText();
  ASSERT_EQ(OpenBuilt(), 0);
  for (int i = 0; i < 70; ++i) {
    TokenRecord t = store.reader.ReadToken(i + 1);
    EXPECT_EQ(t.signed_length, i % 3 == 0 ? -10 : 10) << i;
    EXPECT_EQ(store.reader.FindToken(words[size_t(i)]), i + 1) << i;
    std::vector<int> expected = {1 + i % 14, 1 + (i + 5) % 14};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TokenVerses(words[size_t(i)]), expected) << i;
  }
  // The work size covers the largest suffix area of a record.
  // The work size covers the largest suffix area of a record: 250 bytes in the first two.
  EXPECT_EQ(bytes::Get16(&ndx[5]), 125);
}

TEST_F(OptJoinTest, TheStrongsIndexIsPackedAndReadable) {
  testing::FixtureModule m = testing::SmallModule();
  m.flags |= version_flag::kStrongs;
  UseVersion(m);
  ASSERT_TRUE(
      BuildIndex({Word("God", 1, true), Strongs(430, 1), Strongs(430, 3), Strongs(8853, 2)}));
  Bytes s = ReadBytes("dst/xrefndxs.dat");
  ASSERT_GE(s.size(), 35u);
  EXPECT_EQ(s[0], 1);
  EXPECT_FALSE(Exists("dst/XREFNDXS.OPT"));
  WriteEmptyText();
  ASSERT_EQ(OpenBuilt(), 0);
  std::vector<int16_t> verses;
  EXPECT_EQ(store.reader.StrongsVerses(430, verses), 0);
  EXPECT_THAT(verses, ElementsAre(1, 3));
  EXPECT_EQ(store.reader.StrongsVerses(8853, verses), 0);
  EXPECT_THAT(verses, ElementsAre(2));
  EXPECT_EQ(store.reader.StrongsVerses(8852, verses), 0);
  EXPECT_TRUE(verses.empty());
  EXPECT_THAT(TokenVerses("God"), ElementsAre(1));
}

TEST_F(OptJoinTest, SixtyFiveThousandFiveHundredAndThirtySixTokensAreRefused) {
  UseCaseSensitiveVersion();
  WriteMergeIndex(65536);
  EXPECT_FALSE(run.OptJoin());
  EXPECT_EQ(Log().back(), "XrefNdx file > 64K - 65536");

  run.log.clear();
  WriteMergeIndex(65535);
  ASSERT_TRUE(run.OptJoin());
  Bytes ndx = ReadBytes("dst/xrefndx.dat");
  EXPECT_EQ(bytes::Get16(&ndx[3]), 65535);
  EXPECT_EQ(ndx.size(), (65535u / 32 + 2) * 86);
  dir.Write("dst/Xref.Dat", "");
  WriteEmptyText();
  ASSERT_EQ(OpenBuilt(), 0);
  for (auto [n, text] : std::vector<std::pair<int, std::string>>{
           {1, "aaaa"}, {32, "aabf"}, {33, "aabg"}, {65535, "dsyo"}}) {
    EXPECT_EQ(store.reader.ReadToken(n).text, text) << n;
    EXPECT_EQ(store.reader.FindToken(text), n) << n;
  }
}

TEST_F(OptJoinTest, LogsEachStepOfTheOptimisation) {
  ASSERT_TRUE(BuildIndex({Word("Light", 1, true), Word("Darkness", 2, false)}));
  std::vector<std::string> log = Log();
  auto from = std::find(log.begin(), log.end(), "HotTokens Ended");
  ASSERT_NE(from, log.end());
  EXPECT_THAT(std::vector<std::string>(from + 1, log.end()),
              ElementsAre("Opt 12 - Count - 3, Spread - 2 File " + run.working_folder + "IXA.DAT",
                          "Opt 08 - Count - 3, Spread - 8 File " + run.working_folder + "IXC.DAT",
                          "Optimizing Tokens", "Optimizing Tokens - Finished"));
}

TEST_F(OptJoinTest, AMissingMergeIndexIsReported) {
  EXPECT_FALSE(run.OptJoin());
  EXPECT_THAT(Log(), ElementsAre("Unable to Open file XrefNdx.Dat"));
}

}  // namespace
}  // namespace versara
