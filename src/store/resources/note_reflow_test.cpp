// Stored note lines reflowed into RTF paragraphs.
#include "store/resources/note_reflow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/resources/resources_test_fixture.h"

namespace versara {
namespace {

using Lines = std::vector<std::string>;

// The outputs for an entry of stored lines, through a conversion that marks the text it
// was given, so that what is converted and what is RTF show.
Lines Reflow(const Lines& stored, bool preformatted = false) {
  NoteReflow reflow;
  reflow.Reset(preformatted);
  const NoteReflow::Convert convert = [](std::string_view s) { return "<" + std::string(s) + ">"; };
  Lines out;
  std::string line;
  for (size_t n = 0; n <= stored.size() + 1; ++n) {
    const std::string* raw = n < stored.size() ? &stored[n] : nullptr;
    if (!reflow.Next(raw, convert, line)) break;
    out.push_back(line);
  }
  return out;
}

TEST(NoteReflowTest, LinesOfAParagraphJoin) {
  EXPECT_EQ(Reflow({" First line", " second line", " third"}),
            (Lines{"\\li0 \\fi0 < First line>", "< second line>", "< third>", "\\par "}));
  // A line of spaces, and " ////", end the paragraph; the next one opens with "\par ".
  EXPECT_EQ(Reflow({" a", "   ", " b", " ////", " c"}),
            (Lines{"\\li0 \\fi0 < a>", "\\par ", "\\par \\li0 \\fi0 < b>", "\\par ",
                   "\\par \\li0 \\fi0 < c>", "\\par "}));
  // An entry without a paragraph ends without one.
  EXPECT_EQ(Reflow({}), Lines{});
}

TEST(NoteReflowTest, ItemsGetAHangingIndent) {
  EXPECT_EQ(Reflow({" 1. Item one", "    continues here", " 2. Item two", " a) sub item",
                    " ``quoted", "   rest"}),
            (Lines{
                "\\li240 \\fi-240 < 1. Item one>",
                "< continues here>",  // under the hanging indent
                "\\par \\li240 \\fi-240 < 2. Item two>",
                "\\par \\li240 \\fi-240 < a) sub item>",
                "\\par \\li160 \\fi-160 < ``quoted>",
                "< rest>",
                "\\par ",
            }));
}

TEST(NoteReflowTest, IndentationOpensParagraphs) {
  // A second line indented deeper than the first sets the paragraph's indent.
  EXPECT_EQ(Reflow({" aaa", "   bbb", "   ccc"}),
            (Lines{"\\li0 \\fi0 < aaa>", "\\li160 \\fi-160 < bbb>", "< ccc>", "\\par "}));
  // From the third line on, a change of two columns starts a new paragraph.
  EXPECT_EQ(Reflow({" aaa", " bbb", "   ccc"}),
            (Lines{"\\li0 \\fi0 < aaa>", "< bbb>", "\\par \\li0 \\fi0    < ccc>", "\\par "}));
  // Deep indentation makes every line a paragraph of its own.
  const std::string deep(13, ' ');
  EXPECT_EQ(Reflow({deep + "x", deep + "y"}),
            (Lines{"\\li0 \\fi0 " + std::string(11, ' ') + " < x>",
                   "\\par \\li0 \\fi0 " + std::string(11, ' ') + " < y>", "\\par "}));
}

TEST(NoteReflowTest, ReferenceLinesAndRules) {
  // A "#" line is a paragraph, and so is the line after it.
  EXPECT_EQ(Reflow({" #Ge 1:1", " text", " more"}),
            (Lines{"\\li0 \\fi0 < #Ge 1:1>", "\\par \\li0 \\fi0 < text>", "< more>", "\\par "}));
  EXPECT_EQ(
      Reflow({" text", " ----", " after"}),
      (Lines{"\\li0 \\fi0 < text>", "\\par \\li0 \\fi0 < ---->\\par ", "< after>", "\\par "}));
}

TEST(NoteReflowTest, PreformattedPartsKeepTheirLines) {
  // "\-" switches reflow off until "\+".
  EXPECT_EQ(Reflow({" \\- table", "  col1  col2  ", " \\+ reflowed", " again"}),
            (Lines{"<\\- >\\par \\fi0 \\par ", "<  col1  col2>\\par ",
                   "\\li0 \\fi0 < \\+ reflowed>", "< again>", "\\par "}));
  // A line of 128 characters or more switches it off for the rest of the entry.
  const std::string wide = " " + std::string(127, 'w');
  EXPECT_EQ(Reflow({" short", wide, " next"}),
            (Lines{"\\li0 \\fi0 < short>", "<" + wide + ">\\par ", "< next>\\par ", "\\par "}));
  EXPECT_EQ(Reflow({" one", " two"}, true), (Lines{"< one>\\par ", "< two>\\par "}));
}

class ReadNoteLineTest : public testing::ResourceTest {};

TEST_F(ReadNoteLineTest, EntriesReflowThroughTheStore) {
  WriteLines("bible/greek03/g03050", {"03056", " logos,", " a word"});
  WriteLines("bible/greek03/g05600", {"05626", " keep", " lines"});
  auto read = [&](int number) {
    Lines out;
    EXPECT_TRUE(store.OpenEntry(resource_kind::kGreek, 0, number));
    std::string line;
    for (int n = 1; store.ReadNoteLine(n, line); ++n) out.push_back(line);
    return out;
  };
  EXPECT_EQ(read(3056), (Lines{"\\li0 \\fi0  logos,", " a word", "\\par "}));
  // A preformatted entry keeps its lines.
  EXPECT_EQ(read(5626), (Lines{" keep\\par ", " lines\\par "}));
}

}  // namespace
}  // namespace versara
