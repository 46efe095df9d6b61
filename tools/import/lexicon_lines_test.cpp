// Entry lines: wrapping that keeps units whole and never opens a paragraph by accident.
#include "import/lexicon_lines.h"

#include <gtest/gtest.h>

namespace versara::import {
namespace {

using Lines = std::vector<std::string>;

TEST(EntryLinesTest, WrapsAtBlanksWithTheStoredSpaceAndTheIndentation) {
  EntryLines lines(20);
  lines.Add("one two   three four five six seven");
  lines.SetIndent(2);
  lines.EndLine();
  lines.Add("  eight nine ten eleven");
  EXPECT_EQ(lines.Finish(),
            (Lines{" one two three four", " five six seven", "   eight nine ten", "   eleven"}));
}

TEST(EntryLinesTest, UnitsStayOnOneLine) {
  EntryLines lines(24);
  lines.Add("see ");
  lines.AddUnit("\\\\#Ge 1:1; Ex 2:3\\\\");
  lines.Add(", then ");
  lines.AddUnit("\\^la tyb\\^");
  lines.Add(".");
  EXPECT_EQ(lines.Finish(), (Lines{" see", " \\\\#Ge 1:1; Ex 2:3\\\\,", " then \\^la tyb\\^."}));
}

TEST(EntryLinesTest, AContinuationLineNeverLooksLikeAParagraphStart) {
  // Each of these words would open a new paragraph in the note reflow if a line began
  // with it, so the line breaks before the word in front of it instead.
  for (const char* word : {"2.", "14)", "a)", "b.", "{chief}", "#Ge", "``x", "\\-x", "a\\+"}) {
    EntryLines lines(12);  // " alpha beta" fits, so the plain break would come before the word
    lines.Add(std::string("alpha beta ") + word + " delta");
    const Lines out = lines.Finish();
    ASSERT_GE(out.size(), 2u) << word;
    for (size_t i = 1; i < out.size(); ++i)
      EXPECT_FALSE(EntryLines::OpensParagraph(out[i].substr(1))) << word << ": " << out[i];
  }
  EXPECT_FALSE(EntryLines::OpensParagraph("abc. def"));
  EXPECT_FALSE(EntryLines::OpensParagraph("(1-2)"));
}

TEST(EntryLinesTest, BlankLinesSeparateAndNeverLead) {
  EntryLines lines;
  lines.BlankLine();
  lines.Add("first");
  lines.BlankLine();
  lines.BlankLine();
  lines.Add("second");
  lines.BlankLine();
  EXPECT_EQ(lines.Finish(), (Lines{" first", " ", " second"}));
}

TEST(EntryLinesTest, NoLineIsLongerThanTheStoreReads) {
  EntryLines lines;
  lines.AddUnit(std::string(300, 'x'));
  lines.Add(" tail");
  for (const std::string& line : lines.Finish()) EXPECT_LE(line.size(), kEntryLineLimit);
}

}  // namespace
}  // namespace versara::import
