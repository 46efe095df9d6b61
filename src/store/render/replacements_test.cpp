#include "store/render/replacements.h"

#include <gtest/gtest.h>

#include "store/core/fatal_error.h"
#include "testing/scripted_ui.h"

namespace versara {
namespace {

using markup_group::kFontMap;
using markup_group::kPlain;
using markup_group::kRich;
using markup_group::kScreen;

class ReplacementsTest : public ::testing::Test {
 protected:
  std::string Apply(std::string text, int code_page = 0, size_t limit = 4096) {
    size_t n = table.ApplyMarkup(text, limit, code_page);
    EXPECT_EQ(n, text.size());
    return text;
  }
  std::string FatalOf(std::string_view key) {
    try {
      table.AddReplacement(key, "x", "y");
    } catch (const FatalErrorException& e) {
      return e.what();
    }
    return "";
  }

  testing::ScriptedUi ui;
  Replacements table{ui};
};

TEST_F(ReplacementsTest, PairedKeyGetsOpeningThenClosingText) {
  table.SetReplacementGroup(kRich);
  table.AddReplacement("\\\\", "<b>", "</b>");
  EXPECT_EQ(Apply("a \\\\b\\\\ c"), "a <b>b</b> c");
  EXPECT_EQ(Apply("\\\\x\\\\ \\\\y\\\\"), "<b>x</b> <b>y</b>");
  // Every call starts again with the opening text, whatever the last one ended with.
  EXPECT_EQ(Apply("\\\\odd"), "<b>odd");
  EXPECT_EQ(Apply("\\\\again"), "<b>again");
}

TEST_F(ReplacementsTest, ActiveMaskSelectsRowsAndEarlierRowWins) {
  table.SetReplacementGroup(kScreen);
  table.AddReplacement("||", "[screen]", "[/screen]");
  table.SetReplacementGroup(kPlain);
  table.AddReplacement("||", "", "");
  table.AddReplacement("\\~", "~", "~");
  table.SetReplacementGroup(kRich);
  table.AddReplacement("\\~", "{greek}", "{/greek}");
  EXPECT_EQ(table.highest_row(), 3);

  table.SetReplacementGroup(kPlain);
  EXPECT_EQ(Apply("|| a \\~b\\~ ||"), " a ~b~ ");
  table.SetReplacementGroup(kScreen | kRich);
  EXPECT_EQ(Apply("|| a \\~b\\~ ||"), "[screen] a {greek}b{/greek} [/screen]");
  // Both groups active: the first registered row takes every occurrence of its key.
  table.SetReplacementGroup(kScreen | kPlain);
  EXPECT_EQ(Apply("|| x ||"), "[screen] x [/screen]");
  // Text a placeholder stands for is never matched by a later row.
  table.SetReplacementGroup(kRich);
  table.AddReplacement("{", "\\{", "\\{");
  EXPECT_EQ(Apply("\\~{"), "{greek}\\{");
}

TEST_F(ReplacementsTest, TableHoldsFortyOneRowsAndRefusesEmptyKeys) {
  table.SetReplacementGroup(kPlain);
  EXPECT_EQ(FatalOf(""), "HTRep - null input key");
  for (int i = 0; i < kReplacementRows; ++i) table.AddReplacement("k" + std::to_string(i), "", "");
  EXPECT_EQ(table.highest_row(), 40);
  EXPECT_EQ(FatalOf("one more"), "HTRep - Out of String Space");
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].text, "HTRep - Out of String Space");

  // Clearing a group frees exactly its rows; the freed rows are taken again first.
  table.SetReplacementGroup(kRich);
  table.ClearReplacements(kPlain);
  EXPECT_EQ(table.highest_row(), -1);
  table.AddReplacement("a", "1", "1");
  table.SetReplacementGroup(kScreen);
  table.AddReplacement("b", "2", "2");
  table.ClearReplacements(kRich);
  EXPECT_EQ(table.highest_row(), 1);
  table.SetReplacementGroup(kScreen | kRich);
  EXPECT_EQ(Apply("ab"), "a2");
  table.ClearReplacements(0);
  EXPECT_EQ(table.highest_row(), -1);
  EXPECT_EQ(Apply("ab"), "ab");
}

TEST_F(ReplacementsTest, KeysAndTextsAreCutToThirtyFourCharacters) {
  table.SetReplacementGroup(kPlain);
  const std::string long_text(40, 'x');
  table.AddReplacement(long_text, long_text, "");
  EXPECT_EQ(Apply(std::string(34, 'x')), std::string(34, 'x'));
}

TEST_F(ReplacementsTest, CodePageThreeTakesBackslashesAsText) {
  table.SetReplacementGroup(kPlain);
  table.AddReplacement("\\\\", "'", "'");
  table.AddReplacement("||", "", "");
  EXPECT_EQ(Apply("|| \\\\a\\\\ ||", 3), " \\\\a\\\\ ");
  EXPECT_EQ(Apply("|| \\\\a\\\\ ||", 0), " 'a' ");
}

TEST_F(ReplacementsTest, ReplacementBeyondTheLimitEndsTheText) {
  table.SetReplacementGroup(kRich);
  table.AddReplacement("*", "LONG", "long");
  std::string text = "ab*cd*ef";
  // With its placeholders the text holds 10 characters; the first replacement makes 12
  // (limit - 2 = 12 allowed), the second would make 14.
  EXPECT_EQ(table.ApplyMarkup(text, 14, 0), 8u);
  EXPECT_EQ(text, "abLONGcd");
  EXPECT_TRUE(table.last_cut());
  text = "ab*cd*ef";
  EXPECT_EQ(table.ApplyMarkup(text, 16, 0), 14u);
  EXPECT_EQ(text, "abLONGcdlongef");
  EXPECT_FALSE(table.last_cut());
}

TEST_F(ReplacementsTest, FontMapBitConvertsRunsAndCharacter31) {
  table.SetReplacementGroup(kPlain);
  table.AddReplacement("\\~", "<", ">");
  std::string in = "Qy \\~Qy\\~ \x1f";
  EXPECT_EQ(Apply(in), "Qy <Qy> \x1f");
  table.SetReplacementGroup(kPlain | kFontMap);
  EXPECT_EQ(Apply(in), "Qy <Yq> [");
}

TEST_F(ReplacementsTest, ByteValue255IsTextNotAPlaceholder) {
  table.SetReplacementGroup(kPlain);
  table.AddReplacement("a", "A", "A");
  EXPECT_EQ(Apply("\xff\x01 \xff"
                  "a \xff"),
            "\xff\x01 \xff"
            "A \xff");
}

struct RunCase {
  const char* in;
  const char* out;
};

TEST(ConvertRunsTest, GreekAndHebrewTables) {
  const RunCase cases[] = {
      // Outside runs nothing changes.
      {"Qqvy(<:>)", "Qqvy(<:>)"},
      {"\\~\x14\"()-/:<>QY[]qvy{}\\~",
       "\\~\xb6\xb9\xbf\xc0\xc4\xc6\xc7\xc9\xcbYQ\xce\xd0yjq\xd4\xd6\\~"},
      {"\\^\x14\"()-/:<>KMNPU[]eosuv{}\\^",
       "\\^\xb6\xb9\xbf\xc0\xc4\xc6\xc7\xc9\xcb$~!@#\xce\xd0\x1fsvcf\xd4\xd6\\^"},
      // Letters outside the tables keep their codes; the runs end at their second marker.
      {"a\\~abQ\\~Q", "a\\~abY\\~Q"},
      // Both runs on: the Greek step first, then the Hebrew one (v -> j -> j, s -> v).
      {"\\~\\^vsQ\\^\\~", "\\~\\^jvY\\^\\~"},
  };
  for (const RunCase& c : cases) {
    std::string text = c.in;
    Replacements::ConvertRuns(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

}  // namespace
}  // namespace versara
