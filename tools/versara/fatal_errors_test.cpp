// The tool's fatal path, run as the built tool: a numbered fatal error of the store is
// explained, on standard error, with a non-zero exit; and the usage text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/core/text.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

TEST(FatalErrorsTest, ANumberedFatalErrorSaysWhatFailed) {
  testing::TempDir home;
  testing::WriteTestHome(home, {{"fix", "FIX", testing::OneVerseVersion(1, 1, "Light")}},
                         "2n=\"" + home.Dos("mine") + "\"\r\n");
  home.Write("mine.map", "");
  std::filesystem::create_directory(home.path() / "mine00");
  // An entry file the rebuild lists but cannot open.
  std::filesystem::create_symlink(home.path() / "gone", home.path() / "mine00/v00001");

  const testing::ToolRun run =
      testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), {"noteset", "rebuild", "1"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  // (The test home's message file is warned about first.)
  EXPECT_THAT(run.errors, ::testing::EndsWith("versara noteset: Error: Fatal Error No. 50 (" +
                                              text::Lower(home.Dos("mine00/v00001")) +
                                              ")\nversara noteset: an entry file of the note set "
                                              "cannot be read\n"));
}

// Usage asked for goes to standard output with success; a wrong command is an error.
TEST(FatalErrorsTest, UsageAskedForSucceedsAndAWrongCommandFails) {
  testing::TempDir home;
  for (const char* ask : {"--help", "-h", "help"}) {
    const testing::ToolRun run = testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), {ask});
    EXPECT_EQ(run.status, 0) << ask;
    EXPECT_THAT(run.out, ::testing::HasSubstr("versara search ")) << ask;
  }
  const testing::ToolRun wrong = testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), {"srch"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_THAT(wrong.errors, ::testing::StartsWith("versara: unknown command 'srch'\nusage:"));
}

}  // namespace
}  // namespace versara::tool
