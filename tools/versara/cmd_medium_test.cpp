// versara medium-checks and verify-medium, run as the built tool on a small medium.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using Lines = std::vector<std::string>;

// Runs the built tool against a medium of four small files, with a separate home folder.
// GoogleTest builds a new fixture for each test, so check files written by one test are absent in
// the next.
class MediumCommandTest : public ::testing::Test {
 protected:
  MediumCommandTest() {
    medium.Write("SETUP.EXE", "setup");
    medium.Write("bible/kjv/Text.Dat", "text");
    medium.Write("bible/Bible.Win", "; VsrVersion=703\r\n");
    medium.Write("cd/x.txt", "other CD folder");
  }
  testing::ToolRun Tool(const Lines& arguments) {
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments);
  }
  // With no argument the result ends in a slash, because joining an empty path adds a separator;
  // Medium("bible") has none.
  std::string Medium(const char* under = "") const { return (medium.path() / under).string(); }

  testing::TempDir home;
  testing::TempDir medium;
};

TEST_F(MediumCommandTest, WrittenChecksVerifyAndDamageIsFound) {
  testing::ToolRun run = Tool({"medium-checks", "write", Medium()});
  ASSERT_EQ(run.status, 0) << run.errors;
  // The count takes in the whole medium: the files in bible and cd as well as SETUP.EXE at the
  // root.
  EXPECT_EQ(run.lines, Lines{"wrote 4 files"});
  ASSERT_TRUE(std::filesystem::exists(medium.path() / "bible/Filechk.CRC"));

  run = Tool({"verify-medium", Medium("bible")});
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 4u);
  for (const std::string& line : run.lines) EXPECT_EQ(line.rfind("correct ", 0), 0u) << line;

  // The new text is also four bytes long, so the file size cannot give the change away.
  medium.Write("bible/kjv/Text.Dat", "texT");
  std::filesystem::remove(medium.path() / "SETUP.EXE");
  // The added slash covers a folder argument with a trailing separator.
  run = Tool({"verify-medium", Medium("bible") + "/"});
  EXPECT_NE(run.status, 0);
  ASSERT_EQ(run.lines.size(), 4u);
  // In path order: \bible\bible.win, \bible\kjv\text.dat, \cd\x.txt, \setup.exe.
  EXPECT_EQ(run.lines[1].rfind("differs ", 0), 0u) << run.lines[1];
  // Holds only while the temporary folder lies below a folder named tmp.
  EXPECT_NE(run.lines[1].find(":\\tmp\\"), std::string::npos) << run.lines[1];
  EXPECT_TRUE(run.lines[1].ends_with("\\bible\\kjv\\text.dat")) << run.lines[1];
  EXPECT_EQ(run.lines[3].rfind("cannot-open ", 0), 0u) << run.lines[3];
  // One altered file plus one removed file make the 2 errors.
  EXPECT_NE(run.errors.find("2 errors in 4 files"), std::string::npos) << run.errors;
}

TEST_F(MediumCommandTest, CdSubfolderAndRefusals) {
  testing::ToolRun run = Tool({"medium-checks", "write", Medium(), "cd"});
  ASSERT_EQ(run.status, 0) << run.errors;
  // Naming cd as the subfolder puts the check files there instead of in bible.
  EXPECT_TRUE(std::filesystem::exists(medium.path() / "cd/Filechk.Lst"));
  EXPECT_EQ(Tool({"verify-medium", Medium("cd")}).status, 0);

  run = Tool({"verify-medium", Medium("bible")});  // no check files there
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("cannot open"), std::string::npos) << run.errors;
  EXPECT_NE(Tool({"medium-checks", "write", Medium(), "nowhere"}).status, 0);
  // An unknown action word must give exactly 2, whereas the failures above need only be nonzero.
  EXPECT_EQ(Tool({"medium-checks", "read", Medium()}).status, 2);
}

}  // namespace
}  // namespace versara::tool
