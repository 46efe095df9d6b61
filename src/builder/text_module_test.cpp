// Create Text Module and the text index: the codes of the verse texts, and whole small
// versions built from their book texts and read back through the store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "builder/late_stage_test_fixture.h"
#include "store/core/fatal_error.h"

namespace versara {
namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAre;
using testing::Punct;
using testing::Strongs;
using testing::Word;
using testing::WorkToken;

class TextModuleTest : public testing::LateStageTest {
 protected:
  TextModuleTest() { UseVersion(testing::SmallModule()); }

  void UseVersion(const testing::FixtureModule& m) { LateStageTest::UseVersion(m); }
  // A version of the small fixture with one change.
  template <typename F>
  void UseVersionWith(F change) {
    testing::FixtureModule m = testing::SmallModule();
    change(m);
    UseVersion(m);
  }

  void WriteBooks(std::string_view al, std::string_view be, std::string_view ga) {
    books_ = {{"Al", std::string(al)}, {"Be", std::string(be)}, {"Ga", std::string(ga)}};
    for (const auto& [abbrev, text] : books_) dir.Write("src/" + abbrev, text);
  }

  // The sort records of the books, made with the shared source rules as Tokenizing makes
  // them (without its checks).
  std::vector<WorkToken> BookTokens() {
    SourceRules rules(run.record, store.versions.state().tables);
    std::vector<WorkToken> out;
    for (const auto& [abbrev, text] : books_) {
      std::istringstream lines(text);
      std::string line;
      int verse = 0, exemption = 0;
      while (std::getline(lines, line)) {
        VerseMarker marker = rules.FindVerseMarker(line, abbrev, store.refs);
        if (marker.found) verse = marker.verse;
        SourceWords words(rules, line, marker.found, exemption);
        for (SourceWord w; words.Next(w);) {
          if (!w.prefix.empty()) out.push_back(Punct(w.prefix, verse));
          if (w.strongs) {
            if (SourceRules::StrongsValue(w.word) > 0)
              out.push_back(Strongs(SourceRules::StrongsValue(w.word), verse));
          } else if (!w.word.empty()) {
            out.push_back(Word(rules.FoldCase(w.word), verse, !rules.IsSmallLetter(w.word[0])));
          }
          if (!w.suffix.empty() && w.suffix.find('|') == std::string::npos)
            out.push_back(Punct(w.suffix, verse));
        }
      }
    }
    return out;
  }

  // Every stage from the sorts to the compressed text index.
  bool Build() {
    return BuildIndex(BookTokens()) && run.CreateTextModule() && run.CompressTextIndex();
  }
  // The stages up to the text module, with the text index left as written.
  bool BuildText() { return BuildIndex(BookTokens()) && run.CreateTextModule(); }

  // Verse v of the opened module as the study windows show it (no label, no markup rows).
  std::string Shown(int v) {
    std::string out;
    EXPECT_EQ(store.renderer.GetVerseText(v, 3, out), 0);
    return out;
  }
  // The codes of Text.Dat (one or two bytes each; huge versions 16 bits each).
  std::vector<int> Codes(bool huge = false) {
    Bytes b = ReadBytes("dst/Text.Dat");
    std::vector<int> out;
    for (size_t i = 0; i < b.size();) {
      if (huge) {
        out.push_back(bytes::Get16(&b[i]));
        i += 2;
      } else if (b[i] < 128) {
        out.push_back(b[i++]);
      } else {
        out.push_back((b[i] - 128) + b[i + 1] * 128);
        i += 2;
      }
    }
    return out;
  }
  // The offsets written to TextNdx.Dat before compression.
  std::vector<uint32_t> TextOffsets() {
    Bytes b = ReadBytes("dst/TextNdx.Dat");
    std::vector<uint32_t> out;
    for (size_t i = 0; i + 3 <= b.size(); i += 3) out.push_back(bytes::Get24(&b[i]));
    return out;
  }

  std::vector<std::pair<std::string, std::string>> books_;
};

constexpr const char* kAlpha =
    "1:1 In the beginning God created the heaven and the earth.\n"
    "1:2 And the earth was without form, and void; and darkness was upon\n"
    "the face of the deep.\n"
    "1:3 And God said, Let there be light: and there was light.\n"
    "2:1 The LORD is my shepherd; I shall not want.\n"
    "2:2 The Lord said, don't fear {Or, be afraid} the well-known things.\n";
constexpr const char* kBeta =
    "1:1 And Moses said, \"Who am I?\"\n"
    "1:2 Blessed| are| be| the meek: for they shall inherit the earth.\n"
    "1:3 And the LORD GOD spake unto my lord Moses,\n"
    "1:4 I AM THAT I AM, the everlasting Father (Isaiah 9:6).\n";
constexpr const char* kGamma =
    "1:1 In the beginning was the Word.\n"
    "1:2 And the Word was God.\n"
    "2:1 Jesus wept.\n"
    "2:2 Rejoice in the Lord alway: and again I say, Rejoice.\n"
    "2:3 Amen.\n";

// Built with every short token hot (encoding offset 5) and with almost none (offset 120),
// the module shows every verse as its source has it and finds its words.
class WholeVersionTest : public TextModuleTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeVersionTest, ShowsEveryVerseAsTheSourceWroteItAndFindsItsWords) {
  UseVersionWith([](testing::FixtureModule& m) { m.encoding_offset = uint16_t(GetParam()); });
  WriteBooks(kAlpha, kBeta, kGamma);
  ASSERT_TRUE(Build()) << ::testing::PrintToString(Log());
  ASSERT_EQ(OpenBuilt(), 0);
  const std::vector<std::string> expected = {
      "|| In the beginning God created the heaven and the earth. ||",
      "|| And the earth was without form, and void; and darkness was upon the face of the deep. ||",
      "|| And God said, Let there be light: and there was light. ||",
      "|| The LORD is my shepherd; I shall not want. ||",
      "|| The Lord said, don't fear the well-known things. ||",
      "|| And Moses said, \"Who am I?\" ||",
      "|| Blessed are the meek: for they shall inherit the earth. ||",
      "|| And the LORD GOD spake unto my lord Moses, ||",
      "|| I AM THAT I AM, the everlasting Father (Isaiah 9:6). ||",
      "|| In the beginning was the Word. ||",
      "|| And the Word was God. ||",
      "|| Jesus wept. ||",
      "|| Rejoice in the Lord alway: and again I say, Rejoice. ||",
      "|| Amen. ||",
  };
  for (int v = 1; v <= 14; ++v) EXPECT_EQ(Shown(v), expected[size_t(v - 1)]) << v;
  // Footnotes and variants, when the name shows them.
  ASSERT_EQ(store.versions.SetVOpt(0, 1, 1, 0), 0);
  EXPECT_EQ(Shown(5), "|| The Lord said, don't fear {Or, be afraid} the well-known things. ||");
  EXPECT_EQ(Shown(7), "|| Blessed be the meek: for they shall inherit the earth. ||");

  EXPECT_THAT(TokenVerses("earth"), ElementsAre(1, 2, 7));
  EXPECT_THAT(TokenVerses("lord"), ElementsAre(4, 5, 8, 13));
  EXPECT_THAT(TokenVerses("everlasting"), ElementsAre(9));
  EXPECT_THAT(TokenVerses("god"), ElementsAre(1, 3, 8, 11));

  // Hot tokens never take the control codes of the text.
  for (int c : Codes()) EXPECT_FALSE(c == 3) << c;
}

INSTANTIATE_TEST_SUITE_P(EncodingOffsets, WholeVersionTest, ::testing::Values(5, 120));

// Without hot tokens every word is an index token: Lord is token 1, code 257.
TEST_F(TextModuleTest, CaseMarkersStandBeforeTheWordsThatNeedThem) {
  UseVersionWith([](testing::FixtureModule& m) { m.encoding_offset = 128; });
  WriteBooks("1:1 LORD Lord lord\n1:2 GOD God\n1:3 I\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n",
             "1:1\n1:2\n2:1\n2:2\n2:3\n");
  ASSERT_TRUE(BuildText());
  // God (always capitalised) is token 1, I (always capitalised) token 2, Lord token 3.
  EXPECT_THAT(ReadBytes("dst/Text.Dat"),
              ElementsAre(0x02, 0x83, 0x02, 0x01, 0x83, 0x02, 0x83, 0x02,  // LORD Lord lord
                          0x02, 0x81, 0x02, 0x81, 0x02,                    // GOD God
                          0x82, 0x02));                                    // I
  EXPECT_THAT(TextOffsets(), ElementsAre(0, 8, 13, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15));
  EXPECT_EQ(Log().back(), "Text Module Created - Records Count - 9");
  ASSERT_TRUE(run.CompressTextIndex());
  ASSERT_EQ(OpenBuilt(), 0);
  EXPECT_EQ(Shown(1), "|| LORD Lord lord ||");
  EXPECT_EQ(Shown(2), "|| GOD God ||");
}

TEST_F(TextModuleTest, HotTokensTakeOneByteAndTheirFlagsSpareTheCaseMarker) {
  WriteBooks("1:1 The LORD God the\n1:2\n1:3\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n",
             "1:1\n1:2\n2:1\n2:2\n2:3\n");
  ASSERT_TRUE(BuildText());
  // Hot codes by text: the empty token 5, God 6, Lord 7, The 8.
  EXPECT_EQ(run.record.hot_texts[6], "God");
  EXPECT_EQ(run.record.hot_texts[8], "The");
  EXPECT_THAT(Codes(), ElementsAre(1, 8, 2, 7, 6, 8));
}

TEST_F(TextModuleTest, FootnotesAndVariantsGetTheirMarkers) {
  WriteBooks("1:1 a {b c} d| e| f| g\n1:2\n1:3\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n",
             "1:1\n1:2\n2:1\n2:2\n2:3\n");
  ASSERT_TRUE(BuildText());
  const VersionRecord& r = run.record;
  auto hot = [&](std::string_view text) {
    for (int c = 5; c < 128; ++c)
      if (r.hot_texts[size_t(c)] == text) return c;
    return -1;
  };
  EXPECT_THAT(Codes(), ElementsAre(hot("A"), 0, hot(" -{"), hot("B"), hot("C"), hot("  }"), 0,
                                   hot("D"), 4, hot("E"), 4, hot("F"), 4, hot("G")));
}

TEST_F(TextModuleTest, StrongsNumbersAreCodedAboveTheirBase) {
  UseVersionWith([](testing::FixtureModule& m) {
    m.flags |= version_flag::kStrongs;
    m.strongs_base = 23900;
  });
  WriteBooks("1:1 God 430 created 1254 (3 4 5)\n1:2\n1:3\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n",
             "1:1\n1:2\n2:1\n2:2\n2:3\n");
  ASSERT_TRUE(Build());
  std::vector<int> codes = Codes();
  ASSERT_EQ(codes.size(), 9u);
  EXPECT_EQ(codes[1], 23900 + 430);
  EXPECT_EQ(codes[3], 23900 + 1254);
  ASSERT_EQ(OpenBuilt(0, 0, 1), 0);
  // Numbers after an opening bracket and a number are not Strong's numbers.
  EXPECT_EQ(Shown(1), "|| God <0430> created <01254> (3 4 5) ||");
  std::vector<int16_t> verses;
  EXPECT_EQ(store.reader.StrongsVerses(1254, verses), 0);
  EXPECT_THAT(verses, ElementsAre(1));
}

// The reader takes every code from the Strong's base up for a Strong's number, and a short
// code holds 15 bits: codes that would be read as something else are refused.
TEST_F(TextModuleTest, CodesTheReaderWouldMistakeAreRefused) {
  UseVersionWith([](testing::FixtureModule& m) {
    m.flags |= version_flag::kStrongs;
    m.strongs_base = 258;
    m.encoding_offset = 128;
  });
  WriteBooks("1:1 a b\n1:2\n1:3\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n", "1:1\n1:2\n2:1\n2:2\n2:3\n");
  ASSERT_TRUE(BuildIndex(BookTokens()));
  EXPECT_FALSE(run.CreateTextModule());
  EXPECT_EQ(Log().back(), "Too Many Tokens for Strongs Base - 2");

  UseVersionWith([](testing::FixtureModule& m) {
    m.flags |= version_flag::kStrongs;
    m.strongs_base = 30000;
  });
  WriteBooks("1:1 a 3000\n1:2\n1:3\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n",
             "1:1\n1:2\n2:1\n2:2\n2:3\n");
  ASSERT_TRUE(BuildIndex(BookTokens()));
  EXPECT_FALSE(run.CreateTextModule());
  EXPECT_TRUE(Logged("Code Too Large - 33000 " + run.source_folder + "Al 1"));
}

TEST_F(TextModuleTest, AHugeVersionWritesEveryCodeInSixteenBits) {
  UseVersionWith([](testing::FixtureModule& m) {
    m.huge = true;
    m.encoding_offset = 128;
  });
  WriteBooks("1:1 Lord lord.\n1:2\n1:3\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n",
             "1:1\n1:2\n2:1\n2:2\n2:3\n");
  ASSERT_TRUE(Build());
  // "  ." is token 1, Lord token 2.
  EXPECT_THAT(Codes(true), ElementsAre(1, 258, 258, 257));
  ASSERT_EQ(OpenBuilt(), 0);
  EXPECT_EQ(Shown(1), "|| Lord lord. ||");
}

TEST_F(TextModuleTest, ATokenMissingFromTheIndexIsFatal) {
  WriteBooks("1:1 In the beginning\n1:2\n1:3\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n",
             "1:1\n1:2\n2:1\n2:2\n2:3\n");
  std::vector<WorkToken> tokens = BookTokens();
  tokens.erase(std::remove_if(tokens.begin(), tokens.end(),
                              [](const WorkToken& t) { return t.token == "Beginning"; }),
               tokens.end());
  ASSERT_TRUE(BuildIndex(tokens));
  try {
    run.CreateTextModule();
    FAIL() << "no fatal error";
  } catch (const FatalErrorException& e) {
    EXPECT_STREQ(e.what(), "Token Not Found - \"Beginning\"");
  }
  EXPECT_EQ(Log().back(), "Token Not Found - \"Beginning\"");
  ASSERT_FALSE(ui.boxes.empty());
}

TEST_F(TextModuleTest, AFootnoteLeftOpenAtTheNextVerseFailsTheBook) {
  WriteBooks("1:1 a {b\n1:2 c\n1:3\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n",
             "1:1\n1:2\n2:1\n2:2\n2:3\n");
  std::vector<WorkToken> tokens = BookTokens();
  ASSERT_TRUE(BuildIndex(tokens));
  EXPECT_FALSE(run.CreateTextModule());
  EXPECT_TRUE(Logged("Runaway FootNote before " + run.source_folder + "Al 2"));
}

TEST_F(TextModuleTest, AMissingBookFileFailsTheStage) {
  WriteBooks("1:1 a\n1:2\n1:3\n2:1\n2:2\n", "1:1\n1:2\n1:3\n1:4\n", "1:1\n1:2\n2:1\n2:2\n2:3\n");
  ASSERT_TRUE(BuildIndex(BookTokens()));
  std::filesystem::remove(dir.path() / "src" / "Be");
  EXPECT_FALSE(run.CreateTextModule());
  EXPECT_EQ(Log().back(), "File Note Found - " + run.source_folder + "Be");
}

TEST_F(TextModuleTest, TheTextIndexIsCompressedInPlace) {
  EXPECT_FALSE(run.CompressTextIndex());
  WriteBooks(kAlpha, kBeta, kGamma);
  ASSERT_TRUE(BuildText());
  const std::vector<uint32_t> offsets = TextOffsets();
  ASSERT_EQ(offsets.size(), 15u);
  ASSERT_TRUE(run.CompressTextIndex());
  EXPECT_EQ(ReadBytes("dst/textndx.dat"), testing::PackValues(offsets, 35));
  EXPECT_FALSE(Exists("dst/TEXTNDX.OPT"));
}

}  // namespace
}  // namespace versara
