/*
 * Checks the help file parser and the link splitter on small inputs written out here, then on the
 * English help file in the data folder. The last test joins the two: it parses the real file and
 * looks up the target of each link in it, so a topic removed there without its links fails here.
 */
#include "shell/help_file.h"

#include <gtest/gtest.h>

#include "shell/command_table.h"
#include "shell/shell_test_fixture.h"

namespace versara::shell {
namespace {

TEST(HelpFile, TopicsLinesAndFaults) {
  HelpFile help;
  // The line before the first marker belongs to no topic. The blank line between two text lines
  // must survive, while the two before the next marker must go.
  ASSERT_TRUE(help.Parse(
      "comment\r\n@@12 First topic  \r\nline one\r\n\r\nline two [[7]] and [[x]]\r\n\r\n\r\n"
      "@@ no number\r\nskipped\r\n@@7 Second\r\n@@12 Again\r\nnot kept\r\n@@999999 Too big\r\n"));
  ASSERT_EQ(help.topics().size(), 2u);
  const HelpTopic* first = help.Find(12);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->title, "First topic");
  EXPECT_EQ(first->lines, (std::vector<std::string>{"line one", "", "line two [[7]] and [[x]]"}));
  EXPECT_EQ(help.Find(7)->title, "Second");
  EXPECT_TRUE(help.Find(7)->lines.empty());
  EXPECT_EQ(help.Find(1), nullptr);
  EXPECT_EQ(help.warnings().size(), 3u);  // no number, 12 again, a six-digit number
}

TEST(HelpFile, LinksSplitTheLine) {
  const std::vector<HelpSpan> spans = SplitHelpLine("see [[25]], [[x]] or [[1016]]");
  // The refused "[[x]]" does not start a span of its own; it joins the text around it.
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(spans[0].text, "see ");
  EXPECT_EQ(spans[1].link, 25);
  EXPECT_EQ(spans[2].text, ", [[x]] or ");
  EXPECT_EQ(spans[3].link, 1016);
  // Without closing brackets the whole line stays one piece of text.
  EXPECT_EQ(SplitHelpLine("open [[12").size(), 1u);
}

TEST(HelpFile, RefusesAnOversizedFile) {
  HelpFile help;
  // One byte over the limit, so the size alone decides.
  EXPECT_FALSE(help.Parse(std::string(kMaxHelpFileSize + 1, 'a')));
  EXPECT_TRUE(help.topics().empty());
}

TEST(HelpFile, TheEnglishHelpIsWellFormedAndItsLinksResolve) {
  HelpFile help;
  ASSERT_TRUE(help.Parse(testing::SourceFile("data/Help.Eng")));
  EXPECT_TRUE(help.warnings().empty());
  for (int context : {kMainWindowHelp, 1, 25, 92, 1000, 245})
    EXPECT_NE(help.Find(context), nullptr);
  for (const HelpTopic& topic : help.topics()) {
    EXPECT_FALSE(topic.title.empty()) << topic.context;
    EXPECT_FALSE(topic.lines.empty()) << topic.context;
    for (const std::string& line : topic.lines)
      for (const HelpSpan& span : SplitHelpLine(line))
        if (span.link != 0) {
          EXPECT_NE(help.Find(span.link), nullptr) << topic.context;
        }
  }
}

}  // namespace
}  // namespace versara::shell
