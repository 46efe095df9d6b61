// The colour dialog's indexes: kept in range, reset together, and shown as the table gives.
#include "windows/model/colour_choice.h"

#include <gtest/gtest.h>

namespace versara {
namespace {

// Each row goes through the setters and through ClampedColours, so the two ways in must agree on
// the ranges.
TEST(ColourChoiceTest, IndexesStayInTheirRanges) {
  struct Case {
    int text, background, highlight;
    DocumentColours expected;
  };
  // The rows cover the last valid indexes, one past them, and values below zero.
  const Case cases[] = {
      {15, 36, 15, {15, 36, 15}},
      {16, 37, 16, {15, 36, 15}},  // one past the end, as a hand-edited desktop may hold
      {-1, -5, -1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    ColourChoice choice(DefaultColours());
    choice.SetText(c.text);
    choice.SetBackground(c.background);
    choice.SetHighlight(c.highlight);
    EXPECT_EQ(choice.colours().text, c.expected.text);
    EXPECT_EQ(choice.colours().background, c.expected.background);
    EXPECT_EQ(choice.colours().highlight, c.expected.highlight);
    const DocumentColours clamped = ClampedColours({c.text, c.background, c.highlight});
    EXPECT_EQ(clamped.text, c.expected.text);
    EXPECT_EQ(clamped.background, c.expected.background);
    EXPECT_EQ(clamped.highlight, c.expected.highlight);
  }
}

TEST(ColourChoiceTest, ResettingGivesAllThreeDefaults) {
  // Each starting index differs from its default (9 and 0, 5 and 21, 12 and 2), so a field left
  // out of the reset would fail.
  ColourChoice choice({9, 5, 12});
  choice.ResetToDefaults();
  EXPECT_EQ(choice.colours().text, 0);
  EXPECT_EQ(choice.colours().background, 21);
  EXPECT_EQ(choice.colours().highlight, 2);
}

TEST(ColourChoiceTest, SamplesShowTheTableColours) {
  const SystemColours system;
  // The same system object serves the lookup and the expected values, so the test does not depend
  // on which colours the system uses.
  const auto colour_of = [&system](int index) { return ColourOf(index, system); };
  ColourChoice choice({12, 37, 9});  // the background read as 36: button highlight
  // Three different table entries are used, so exchanged fields would show: text 12 is blue and
  // highlight 9 is red.
  EXPECT_EQ(choice.Samples(colour_of),
            (ColourSamples{system.SystemColour(20), Rgb(0, 0, 255), Rgb(255, 0, 0)}));
  choice.ResetToDefaults();
  // Default background 21 resolves through system colour 5, while text 0 and highlight 2 are fixed
  // colours.
  EXPECT_EQ(choice.Samples(colour_of),
            (ColourSamples{system.SystemColour(5), Rgb(0, 0, 0), Rgb(0, 128, 0)}));
}

}  // namespace
}  // namespace versara
