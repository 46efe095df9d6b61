// versara rtf, run as the built tool on a home folder with fixture versions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/module_writer.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using testing::WordModule;

class RtfCommandTest : public ::testing::Test {
 protected:
  using Run = testing::ToolRun;

  void SetUp() override {
    testing::WriteTestHome(home, {{"fix", "FIX",
                                   WordModule(testing::CanonModule())
                                       .Verse(1, "In the beginning God created the earth __.")
                                       .Verse(2, "And the earth was without form __;")
                                       .Verse(3, "And God said __, Let there be light __.")
                                       .Build()},
                                  {"grk", "GRK", testing::OneVerseVersion(4, 23146, "Qeos yuxh")},
                                  {"cyr", "CYR", testing::OneVerseVersion(2, 1, "Slovo")}});
  }

  // The tool's output, given to `filter` (a program and its arguments) when there is one. As
  // in a pipeline with pipefail, the status is the filter's when the filter fails.
  Run Rtf(std::vector<std::string> arguments, const std::vector<std::string>& filter = {}) {
    arguments.insert(arguments.begin(), "rtf");
    Run run = testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments);
    if (filter.empty()) return run;
    const Run filtered =
        testing::RunTool(filter.front(), {filter.begin() + 1, filter.end()}, {}, run.out);
    run.out = filtered.out;
    run.lines = filtered.lines;
    if (filtered.status != 0) run.status = filtered.status;
    return run;
  }

  testing::TempDir home;
};

std::string PaddedTrailer() {
  std::string trailer;
  for (int i = 0; i < 30; ++i) trailer += "\\par ";
  return trailer + "}\r\n";
}

TEST_F(RtfCommandTest, WritesThePassageDocument) {
  Run run = Rtf({"Ge", "1:1-3"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string header =
      "{\\rtf\\ansi {\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
      "{\\fonttbl {\\f1 MS Sans Serif;}{\\f2 VURazo;}{\\f3 RIRudu;}{\\f4 Courier;}}"
      "\\pard\\plain\\f1\\fs20\\cf1\\b0 \r\n";
  EXPECT_EQ(run.out, header +
                         "\\li360\\fi-360  1 In the beginning God created the earth. \\par \r\n"
                         "\\li360\\fi-360  2 And the earth was without form; \\par \r\n"
                         "\\li360\\fi-360  3 And God said, Let there be light. \\par \r\n" +
                         PaddedTrailer());
}

TEST_F(RtfCommandTest, ScriptsGetTheirFonts) {
  // A Cyrillic version has a fifth font and switches to it after the verse number, and back
  // at the end of the verse.
  Run run = Rtf({"--version", "CYR", "Ge", "1:1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("{\\f4 Courier;}{\\f5 Natasha;}}"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\\li360\\fi-360  1 \\f5 Slovo \\par \\f1 \\b0 \r\n"), std::string::npos)
      << run.out;
  // A Greek version converts its run for the Greek font and has no fifth font.
  run = Rtf({"--version", "GRK", "Mt", "1:1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out.find("\\f5"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\\li360\\fi-360  1 \\f3 \\b0 Yeos quxh\\f1 \\b0  \\par \r\n"),
            std::string::npos)
      << run.out;
}

TEST_F(RtfCommandTest, StandardReaderShowsTheVerses) {
  if (!std::filesystem::exists("/usr/bin/unrtf")) GTEST_SKIP() << "unrtf is not installed";
  Run run = Rtf({"Ge", "1:1-3"}, {"/usr/bin/unrtf", "--text"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("1 In the beginning God created the earth."), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("3 And God said, Let there be light."), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\\"), std::string::npos) << run.out;
}

TEST_F(RtfCommandTest, BadInputIsReported) {
  EXPECT_EQ(Rtf({}).status, 2);
  EXPECT_EQ(Rtf({"--style", "1", "Ge", "1:1"}).status, 2);
  Run run = Rtf({"Xy", "1:1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.errors.find("Xy 1:1"), std::string::npos) << run.errors;
  EXPECT_EQ(Rtf({"--version", "NONE", "Ge", "1:1"}).status, 1);
  // A blank reference gives no empty document.
  run = Rtf({" "});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.errors, "versara rtf: the reference is blank\n");
}

}  // namespace
}  // namespace versara::tool
