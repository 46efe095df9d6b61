/*
 * Checks the rows that InstallMarkupTable registers by sending marked text through them in each
 * render mode. The harness supplies a writer and its replacement table; a test installs the rows,
 * Render selects the mode and applies the markup, and the result is compared as a string. Other
 * tests look at the number of rows and at the active masks, since the script type of the open
 * version changes both.
 */
#include <gtest/gtest.h>

#include "windows/document/document_test_fixture.h"

namespace versara {
namespace {

using testing::DocumentHarness;
using testing::ScriptModule;

// A marked verse line with every kind of markup the rows know.
constexpr char kMarked[] = "|| 1 \\\\In\\\\ the [beginning] \\_x\\_ {a} \\@n\\@ \\%u\\% ||";

// Keys that repeat alternate between their two texts: the first "||" on screen gives
// "\li360\fi-360 " and the second "\par ".
std::string Render(DocumentHarness& h, RenderMode mode, std::string text) {
  h.writer.SetRenderMode(mode);
  h.replacements.ApplyMarkup(text, 4096, h.writer.script_type());
  return text;
}

TEST(MarkupTableTest, EachModeTurnsTheMarkupIntoItsOwnText) {
  DocumentHarness h;
  h.writer.InstallMarkupTable();
  EXPECT_EQ(h.replacements.highest_row(), 27);  // 28 rows, the italic pair included
  const struct {
    RenderMode mode;
    const char* text;
  } cases[] = {
      {rmScreen,
       "\\li360\\fi-360  1 \\cf2 In\\cf1  the \\i1 beginning\\i0  \\ul1 \\cf2 x\\ul0 \\cf1  "
       "\\{a\\} \\i1 n\\i0  \\ul1 u \\ul0  \\par "},
      {rmPrint,
       " 1 \\ul1 In\\ul0  the \\i1 beginning\\i0  \\ul1 \\b1 x\\ul0 \\b0  \\{a\\} \\i1 n\\i0  "
       "\\ul1 u \\ul0  "},
      {rmNoteText,
       " 1 \\cf2 In\\cf1  the [beginning] \\ul1 \\cf2 x\\ul0 \\cf1  \\{a\\} \\i1 n\\i0  "
       "\\ul1 u \\ul0  \\par "},
      {rmPlainText, " 1 'In' the [beginning] x {a} \\@n\\@ \\%u\\% "},
  };
  // The note text keeps [beginning] because its mask lacks the italic group, and plain text keeps
  // \@ and \% because it has no rows for them.
  for (const auto& c : cases) EXPECT_EQ(Render(h, c.mode, kMarked), c.text) << c.mode;
}

TEST(MarkupTableTest, FontSwitchesAndPlainKeys) {
  DocumentHarness h;
  h.writer.InstallMarkupTable();
  const std::string marked = "\\~a\\~ \\^b\\^ \\=c\\= \\-d\\- \\+e\\+ \\ny\\n \\mz";
  // \n and \m have rows only in the plain group, so they pass through here unchanged.
  EXPECT_EQ(Render(h, rmScreen, marked),
            "\\f3 \\b0 a\\f1 \\b0  \\f2 \\b0 b\\f1 \\b0  \\f5 c\\f1 \\b0  \\f4 d\\f4  "
            "\\f1 \\b0 e\\f1 \\b0  \\ny\\n \\mz");
  EXPECT_EQ(Render(h, rmPlainText, marked), "~a~ ^b^ c d e  y  z");
  // The switch back to the display font keeps it bold when the display font is bold.
  h.writer.fonts.bold = true;
  // The reset text is built into the rows when they are installed, so a change of font needs a new
  // installation.
  h.writer.InstallMarkupTable();
  EXPECT_EQ(Render(h, rmScreen, "\\~a\\~"), "\\f3 \\b0 a\\f1 \\b1 ");
}

TEST(MarkupTableTest, SquareBracketsAreTextInSomeScripts) {
  for (int t : {0, 1, 2, 3, 4, 5, 6}) {
    DocumentHarness h;
    h.Open(ScriptModule(uint8_t(t)));
    h.writer.InstallMarkupTable();
    const bool italic = t != 1 && t != 3 && t != 4 && t != 5;
    // Rows count from 0; without the two italic rows the last one is 25.
    EXPECT_EQ(h.replacements.highest_row(), italic ? 27 : 25) << t;
    h.writer.SetRenderMode(rmPrint);
    std::string text = "[x]";
    h.replacements.ApplyMarkup(text, 4096, t);
    EXPECT_EQ(text == "\\i1 x\\i0 ", italic) << t << ": " << text;
  }
}

TEST(MarkupTableTest, RenderModeMasks) {
  DocumentHarness h;
  std::vector<RenderMode> told;
  h.writer.on_render_mode = [&told](RenderMode m) { told.push_back(m); };
  const struct {
    RenderMode mode;
    uint16_t mask;
  } cases[] = {{rmScreen, 0x1A}, {rmNoteText, 73}, {rmPrint, 57}, {rmPlainText, 5}};
  // The masks are sums of group bits: on screen 2 + 8 + 16 = 26, or 0x1A. The font map adds 1,
  // which gives 0x1B for script types 4 and 5 below.
  for (const auto& c : cases) {
    h.writer.SetRenderMode(c.mode);
    EXPECT_EQ(h.replacements.active_mask(), c.mask) << c.mode;
    EXPECT_EQ(h.writer.render_mode(), c.mode);
  }
  EXPECT_EQ(told, (std::vector<RenderMode>{rmScreen, rmNoteText, rmPrint, rmPlainText}));
  // Greek and Hebrew versions convert their runs on screen.
  for (int t : {4, 5}) {
    DocumentHarness g;
    g.Open(ScriptModule(uint8_t(t)));
    g.writer.SetRenderMode(rmScreen);
    EXPECT_EQ(g.replacements.active_mask(), 0x1B) << t;
  }
}

TEST(MarkupTableTest, GreekRunOnScreen) {
  DocumentHarness h;
  h.Open(ScriptModule(4));
  h.writer.InstallMarkupTable();
  // Inside the \~ run the letters and brackets are mapped to the script font's codes; the braces
  // outside it are merely escaped.
  EXPECT_EQ(Render(h, rmScreen, "|| 1 \\~Qeos [x]\\~ {y} ||"),
            "\\li360\\fi-360  1 \\f3 \\b0 Yeos \xCEx\xD0\\f1 \\b0  \\{y\\} \\par ");
}

}  // namespace
}  // namespace versara
