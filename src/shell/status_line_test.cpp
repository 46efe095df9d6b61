#include "shell/status_line.h"

#include <gtest/gtest.h>

#include "shell/centre_dialog.h"
#include "shell/function_keys.h"

namespace versara::shell {
namespace {

TEST(StatusLine, Text) {
  struct Case {
    StatusLineParts parts;
    std::string expected;
  };
  const Case cases[] = {
      {{"Ge 1:1 - Re 22:21", "KJV", false, "NOTES", "NAVES", "STRONGGR", "STRONGH",
        "Versara DeskTop"},
       "<Ge 1:1 - Re 22:21>    (KJV / Notes | Naves | Stronggr | Strongh)    [Versara DeskTop]"},
      // An empty range still gives "<>" and four spaces; synchronising puts "*" first.
      {{"", "WEB", true, "", "", "", "", "Mine"}, "<>    (WEB* /  |  |  | )    [Mine]"},
      // Abbreviations are cut to eight characters; the first character is kept as it is.
      {{"ot", "LONGVERSIONNAME", false, "tsk", "a", "", "x", ""},
       "<ot>    (LONGVERS / tsk | a |  | x)    []"},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(StatusLineText(cases[i].parts), cases[i].expected) << i;
}

TEST(ToolbarLayout, TwoRowsOfSixAndOneRowOfTwelve) {
  const std::vector<ButtonRect> two = LayoutButtons(483, 25, {2, 6});
  ASSERT_EQ(two.size(), 12u);
  EXPECT_EQ(two[0], (ButtonRect{0, 1, 80, 25}));
  EXPECT_EQ(two[1], (ButtonRect{80, 1, 81, 25}));  // 483 * 2 div 6 = 161
  EXPECT_EQ(two[5], (ButtonRect{402, 1, 81, 25}));
  EXPECT_EQ(two[6], (ButtonRect{0, 26, 80, 25}));
  int width = 0;
  for (int i = 0; i < 6; ++i) width += two[size_t(i)].width;
  EXPECT_EQ(width, 483);  // the columns fill the width without gaps
  EXPECT_EQ(ToolbarHeight(25, {2, 6}), 52);

  const std::vector<ButtonRect> one = LayoutButtons(1200, 25, {1, 12});
  EXPECT_EQ(one[11], (ButtonRect{1100, 1, 100, 25}));
  EXPECT_EQ(ToolbarHeight(25, {1, 12}), 27);
}

TEST(CentreDialog, OverTheReferenceAndScaled) {
  // 9/20 of the way down and half way across.
  EXPECT_EQ(CentredBox({0, 0, 200, 100}, {10, 20, 1000, 800}, 4), (Box{410, 330, 200, 100}));
  // A scale of 5 quarters grows the dialog first.
  EXPECT_EQ(CentredBox({0, 0, 200, 100}, {0, 0, 1000, 800}, 5), (Box{375, 298, 250, 125}));
  // 0 (not yet measured) and 4 leave the size alone.
  EXPECT_EQ(CentredBox({0, 0, 201, 101}, {0, 0, 1000, 800}, 0).width, 201);
}

}  // namespace
}  // namespace versara::shell
