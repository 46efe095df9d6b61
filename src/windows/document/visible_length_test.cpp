#include "windows/document/visible_length.h"

#include <gtest/gtest.h>

#include <string>

namespace versara {
namespace {

constexpr int kAll = 31999;

int Count(std::string_view text) {
  return VisibleLength(text, text.size(), kAll);
}

TEST(VisibleLengthTest, CountsWhatTheControlShows) {
  const struct {
    const char* text;
    int visible;
  } cases[] = {
      // The hanging indent shows nothing, nor the spaces that end its control words; the
      // 19 characters "1 In the beginning " and the paragraph mark (2) are 21.
      {"\\li360\\fi-360 1 In the beginning \\par \r\n", 21},
      {"\\{a\\}", 3},        // escaped braces show
      {"{hidden}x", 1},      // nested groups are hidden
      {"a\\par\\par b", 6},  // "\par\par": the second starts at its backslash
      {"a\r\nb", 2},         // CR LF shows nothing
      {"\\cf2\r\nx", 1},     // and ends a control word
      {"a\tb", 3},           // other control characters show
      {"\\i1\t b", 1},       // but not inside a control word
      // "\par" is found at the start of "\pard" too, so the writer never puts "\pard" into
      // a content paragraph.
      {"\\pard x", 4},
      {"\\plain x", 1},
      {"\xB6 caf\xE9", 6},  // 8-bit codes are characters
      {"trailing \\", 9},
  };
  for (const auto& c : cases) EXPECT_EQ(Count(c.text), c.visible) << c.text;
}

TEST(VisibleLengthTest, StopsAtNulAndAtLength) {
  EXPECT_EQ(Count(std::string("ab\0cd", 5)), 2);
  EXPECT_EQ(VisibleLength("abcdef", 3, kAll), 3);
  EXPECT_EQ(VisibleLength("ab\\par ", 4, kAll), 2);  // a "\par" cut short is no mark
}

TEST(VisibleLengthTest, TargetGivesThePositionReached) {
  const std::string p = "\\li360\\fi-360 1 In\\par x";
  EXPECT_EQ(VisibleLength(p, p.size(), 1), 15);  // just after "1"
  EXPECT_EQ(VisibleLength(p, p.size(), 3), 17);  // just after "I"
  // A target inside a paragraph mark is reached after the mark and its space.
  EXPECT_EQ(VisibleLength(p, p.size(), 5), 23);
  EXPECT_EQ(VisibleLength(p, p.size(), 6), 23);
  EXPECT_EQ(VisibleLength(p, p.size(), 7), 24);
  EXPECT_EQ(VisibleLength(p, p.size(), 8), 7);  // not reached: the count
}

}  // namespace
}  // namespace versara
