#include "windows/model/print_pages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace versara {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(WrapPrintText, Cases) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 10, {}},
      {"short", 10, {"short"}},
      {"aaaa bbbb cccc", 10, {"aaaa bbbb", "cccc"}},        // the blank at the cut is dropped
      {"aaaaaaaaaaaaaa bb", 10, {"aaaaaaaaaaaaaa", "bb"}},  // a blank up to 8 beyond the width
      {"aaaaaaaaaaaaaaaaaaaaaaaa", 10, {"aaaaaaaaaa", "aaaaaaaaaa", "aaaa"}},  // no blank
      {"one\r\ntwo three", 10, {"one", "two three"}},         // a line end cuts earlier
      {"ab cdefghijkl mnop", 10, {"ab cdefghijkl", "mnop"}},  // the nearer blank wins
      {"abcdefgh ij klmnopqrstuvwxyz", 10, {"abcdefgh ij", "klmnopqrst", "uvwxyz"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapPrintText(c.text, c.width, WrapUnit::kCharacters), c.lines) << c.text;
}

TEST(WrapPrintText, RtfLinesKeepTheBlankTheyAreCutAt) {
  // A line end is no blank in RTF: "Israel" and "in" must not run together.
  EXPECT_EQ(WrapPrintText("Judges Israel in the absence", 14, WrapUnit::kBytes, true),
            (std::vector<std::string>{"Judges Israel ", "in the absence"}));
}

TEST(WrapPrintText, CountsCharactersNotBytes) {
  // Five Greek letters are ten bytes: they fit a width of 5 characters, not of 5 bytes.
  const std::string greek = "αβγδε ζ";
  EXPECT_EQ(WrapPrintText(greek, 5, WrapUnit::kCharacters),
            (std::vector<std::string>{"αβγδε", "ζ"}));
  for (const std::string& line : WrapPrintText(greek, 5, WrapUnit::kBytes))
    EXPECT_LE(line.size(), 5u + kWrapLookAhead);
}

TEST(PlainPager, APageHoldsTheHeaderAndPageSizeLessThreeLines) {
  PlainPager pager({59, 65, 6, false, "Title", "KJV"});
  for (int i = 0; i < 57; ++i) pager.Line("line " + std::to_string(i));
  const std::vector<std::string> lines = SplitLines(pager.Text());
  EXPECT_EQ(pager.pages(), 2);
  ASSERT_GE(lines.size(), 59u);
  // Header: the title centred in 65 characters, the page number and version at the end.
  EXPECT_EQ(lines[0], std::string(6, ' ') + std::string(30, ' ') + "Title" +
                          std::string(65 - 35 - 5, ' ') + "1/KJV");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "      line 0");
  EXPECT_EQ(lines[57], "      line 55");    // 56 lines on the first page
  EXPECT_EQ(lines[58].substr(0, 1), "\f");  // a form feed before the second page's header
  EXPECT_NE(lines[58].find("2/KJV"), std::string::npos);
  EXPECT_EQ(lines[60], "      line 56");
  EXPECT_EQ(pager.Text(true).back(), '\f');
}

TEST(PlainPager, DoubleSpacingAndHeadingsThatKeepWithTheirText) {
  PlainPager pager({20, 40, 0, true, "", ""});
  pager.Heading({"Genesis 1"});
  pager.Line("a");
  std::vector<std::string> lines = SplitLines(pager.Text());
  // Header, blank, heading (no blank: the page starts), text, blank of double spacing.
  EXPECT_EQ(lines,
            (std::vector<std::string>{std::string(39, ' ') + "1", "", "Genesis 1", "a", ""}));
  for (int i = 0; i < 7; ++i) pager.Line("b");  // lines 8..21: the page is full at 20
  pager.Heading({"Genesis 2"});
  lines = SplitLines(pager.Text());
  EXPECT_EQ(pager.pages(), 2);
  EXPECT_EQ(lines.back(), "Genesis 2");
  EXPECT_EQ(lines[lines.size() - 3].substr(0, 1), "\f");
}

TEST(PlainPager, ALongTitleIsCutToTheLine) {
  PlainPager pager({59, 40, 0, false, std::string(60, 'T'), ""});
  pager.Line("x");
  const std::string header = SplitLines(pager.Text())[0];
  EXPECT_EQ(header, std::string(40, 'T') + " 1");
}

}  // namespace
}  // namespace versara
