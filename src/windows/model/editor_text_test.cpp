// The editor's text work without a widget: caret positions with CR LF, the case rule of the
// searches, Fix, Global and Count, Shift, Format's reflow and Check's findings.
#include "windows/model/editor_text.h"

#include <gtest/gtest.h>

#include "windows/model/editor_markup.h"
#include "windows/model/editor_window.h"

namespace versara {
namespace {

TEST(EditorPositionTest, EveryLineCountsTwoMoreBothWays) {
  const EditorLines lines = {"abc", "", "défg"};
  struct Case {
    int position;
    LinePlace place;
  };
  const Case cases[] = {
      {0, {0, 1}},  {3, {0, 4}},  // before the first and after the last character
      {4, {0, 4}},                // inside the CR LF: clipped to the line's end
      {5, {1, 1}},  {7, {2, 1}},  // the empty line, then the third line
      {9, {2, 3}},                // "é" is one character
      {11, {2, 5}}, {40, {2, 5}}  // past the text: the end of the last line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceOfPosition(lines, c.position), c.place) << c.position;
    if (c.position != 4 && c.position != 40) {
      EXPECT_EQ(PositionOfPlace(lines, c.place), c.position) << c.position;
    }
  }
}

TEST(EditorSearchTest, LowerCaseSearchIgnoresCaseACapitalMakesItExact) {
  EXPECT_TRUE(SearchIgnoresCase("grace"));
  EXPECT_FALSE(SearchIgnoresCase("Grace"));
  EXPECT_FALSE(SearchIgnoresCase("élan É"));
  EXPECT_EQ(FindInLine("By GRACE are ye saved", "grace"), 3);
  EXPECT_EQ(FindInLine("By GRACE are ye saved", "Grace"), std::nullopt);
  EXPECT_EQ(FindInLine("By grace, Grace", "Grace"), 10);
  EXPECT_EQ(FindInLine("ÉLAN", "élan"), 0);
}

TEST(EditorSearchTest, NextAndPreviousSkipTheMatchAtTheCaret) {
  const EditorLines lines = {"love one another", "as I have loved you", "Love"};
  // From the start of a match, Next goes on to the next one.
  EXPECT_EQ(FindNext(lines, {0, 1}, "lo"), (LinePlace{1, 11}));
  EXPECT_EQ(FindNext(lines, {1, 11}, "lo"), (LinePlace{2, 1}));
  EXPECT_EQ(FindNext(lines, {2, 1}, "lo"), std::nullopt);
  EXPECT_EQ(FindPrevious(lines, {2, 1}, "lo"), (LinePlace{1, 11}));
  EXPECT_EQ(FindPrevious(lines, {1, 11}, "lo"), (LinePlace{0, 1}));
  EXPECT_EQ(FindPrevious(lines, {0, 1}, "lo"), std::nullopt);
  EXPECT_EQ(FindNext(lines, {0, 1}, ""), std::nullopt);
}

TEST(EditorReplaceTest, FixGlobalAndCountFollowTheCaseRule) {
  EditorLines lines = {"the Lord and the lord", "LORD"};
  EXPECT_EQ(CountMatches(lines, "lord"), 3);
  EXPECT_EQ(CountMatches(lines, "Lord"), 1);
  // A replacement that holds the search text is not searched again.
  EditorLines global = lines;
  EXPECT_EQ(ReplaceAll(global, "lord", "lords"), 3);
  EXPECT_EQ(global, (EditorLines{"the lords and the lords", "lords"}));
  EditorLines exact = lines;
  EXPECT_EQ(ReplaceAll(exact, "Lord", "God"), 1);
  EXPECT_EQ(exact[0], "the God and the lord");

  LinePlace caret{0, 5};
  EXPECT_TRUE(FixAt(lines, caret, "lord", "Saviour"));
  EXPECT_EQ(lines[0], "the Saviour and the lord");
  EXPECT_EQ(caret, (LinePlace{0, 12}));
  EXPECT_FALSE(FixAt(lines, caret, "lord", "x"));  // no match at the caret
  // Ctrl+Del: an empty replacement deletes the match.
  caret = {1, 1};
  EXPECT_TRUE(FixAt(lines, caret, "lord", ""));
  EXPECT_EQ(lines[1], "");
}

TEST(EditorShiftTest, LeftTakesOneSpaceWhereThereIsOneRightAddsOne) {
  EditorLines lines = {"  a", "b", " c", "d"};
  ShiftLines(lines, 0, 2, false);
  EXPECT_EQ(lines, (EditorLines{" a", "b", "c", "d"}));
  ShiftLines(lines, 1, 9, true);
  EXPECT_EQ(lines, (EditorLines{" a", " b", " c", " d"}));
}

TEST(EditorIndentTest, EnterRepeatsTheIndentation) {
  EXPECT_EQ(IndentOf("    text"), "    ");
  EXPECT_EQ(IndentOf("text"), "");
  EXPECT_EQ(IndentOf("   "), "   ");
}

std::string Words(int n) {
  std::string text;
  for (int k = 0; k < n; ++k) text += (k ? " " : "") + std::string("word") + std::to_string(k);
  return text;
}

TEST(EditorFormatTest, ReflowsTheParagraphToSeventyTwoKeepingItsIndent) {
  EditorLines lines = {"  " + Words(30), "more", "", "next paragraph"};
  const int made = FormatParagraph(lines, 0);
  ASSERT_GT(made, 1);
  for (int k = 0; k < made; ++k) {
    EXPECT_LE(lines[size_t(k)].size(), 72u) << lines[size_t(k)];
    EXPECT_TRUE(lines[size_t(k)].starts_with("  w") || lines[size_t(k)].starts_with("  m"));
  }
  EXPECT_TRUE(lines[size_t(made - 1)].ends_with(" more"));
  EXPECT_EQ(lines[size_t(made)], "");
  EXPECT_EQ(lines.back(), "next paragraph");
}

TEST(EditorFormatTest, TwoBackquotesGiveSeventyColumnsWithThreeAndFiveSpaces) {
  EditorLines lines = {"``" + Words(40)};
  const int made = FormatParagraph(lines, 0);
  ASSERT_GT(made, 2);
  EXPECT_TRUE(lines[0].starts_with("   ``"));
  for (int k = 1; k < made; ++k) {
    EXPECT_TRUE(lines[size_t(k)].starts_with("     w")) << lines[size_t(k)];
    EXPECT_LE(lines[size_t(k)].size(), 70u);
  }
}

TEST(EditorFormatTest, NoBreakInsideAMarkedRun) {
  // The Greek run is longer than the room left on the first line: it moves down whole.
  const std::string run = "\\~logos theos agape pistis elpis\\~";
  EditorLines lines = {std::string(50, 'x') + " " + run + " end"};
  FormatParagraph(lines, 0);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(50, 'x'));
  EXPECT_TRUE(lines[1].starts_with(run)) << lines[1];
}

TEST(EditorCheckTest, FindsScriptCharactersUnclosedCodesAndBadLinks) {
  struct Case {
    std::string line;
    int message;
    std::string detail;
    int column;
  };
  const Case cases[] = {
      {"word \\~logoj\\~", kCheckBadCharacter, "j", 12},         // no "j" in the Greek font
      {"\\^shalom\\^ \\^baci\\^", kCheckBadCharacter, "c", 16},  // no "c" in the Hebrew one
      {"one \\~ and no end", kCheckUnclosedCode, "\\~", 1},
      {"\\@bold\\@ \\_under", kCheckUnclosedCode, "\\_", 1},
      {"see \\\\#nowhere\\\\ here", kCheckBadLink, "#nowhere", 7},
  };
  for (const Case& c : cases) {
    EditorLines lines = {"fine line", c.line};
    const std::optional<MarkupProblem> problem =
        CheckMarkup(lines, [](std::string_view link, std::string& detail) {
          detail = std::string(link);
          return link != "#nowhere";
        });
    ASSERT_TRUE(problem) << c.line;
    EXPECT_EQ(problem->message, c.message) << c.line;
    EXPECT_EQ(problem->detail, c.detail) << c.line;
    EXPECT_EQ(problem->place, (LinePlace{1, c.column})) << c.line;
  }
}

TEST(EditorCheckTest, QuotedLinksBecomeHashLinksAndGoodLinesPass) {
  EditorLines lines = {"see \\\\topic \"Grace\"\\\\ and \\\\#Jn 3:16\\\\", "\\\\a\\\\b"};
  std::vector<std::string> read;
  const std::optional<MarkupProblem> problem =
      CheckMarkup(lines, [&](std::string_view link, std::string&) {
        read.emplace_back(link);
        return true;
      });
  EXPECT_FALSE(problem);
  EXPECT_EQ(lines[0], "see \\\\#Grace\\\\ and \\\\#Jn 3:16\\\\");
  EXPECT_EQ(read, (std::vector<std::string>{"#Grace", "#Jn 3:16"}));
}

TEST(EditorConversionTest, LinesGoToTheCodePageOrAreRefusedWithTheirReason) {
  std::string bytes, problem;
  ASSERT_TRUE(TextLineToFile("café  ", 255, bytes, problem));
  EXPECT_EQ(bytes, "caf\x82");  // code page 437, the trailing blanks cut
  EXPECT_EQ(FileLineToText(bytes), "café");
  EXPECT_FALSE(TextLineToFile("snow ☃", 255, bytes, problem));
  EXPECT_NE(problem.find("☃"), std::string::npos);
  EXPECT_FALSE(TextLineToFile("tab\there", 255, bytes, problem));
  EXPECT_FALSE(TextLineToFile(std::string(255, 'a'), 254, bytes, problem));
  EXPECT_TRUE(TextLineToFile(std::string(254, 'a'), 254, bytes, problem));
}

}  // namespace
}  // namespace versara
