// Files named on the tool's command line: relative names mean the folder the tool was started
// in, not the home folder; files in the library are not reached through links that lead out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"
#include "tool_context.h"

namespace versara::tool {
namespace {

namespace fs = std::filesystem;

TEST(FileArgumentsTest, RelativeNamesAreFoundInTheStartFolderNotInTheHome) {
  testing::TempDir home;
  testing::TempDir start;
  testing::WriteTestHome(home, {{"fix", "FIX", testing::OneVerseVersion(1, 1, "Light")}});
  fs::create_directory(start.path() / "conf");
  start.Write("msgs.eng", "$$001 text A\r\n");
  const struct {
    std::vector<std::string> arguments;
    const char* written;  // relative to the start folder
  } cases[] = {
      {{"verselist", "export", "list.lst", "Ge 1:1"}, "list.lst"},
      {{"bible-win", "write", "conf", "; VsrVersion=703"}, "conf/Bible.Win"},
      {{"messages", "seal", "msgs.eng"}, "msgs.eng"},
  };
  for (const auto& c : cases) {
    const std::string shown = ::testing::PrintToString(c.arguments);
    const testing::ToolRun run =
        testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), c.arguments, {}, start.path());
    EXPECT_EQ(run.status, 0) << shown << ": " << run.errors;
    EXPECT_TRUE(fs::exists(start.path() / c.written)) << shown;
  }
  EXPECT_NE(start.Read("msgs.eng").find("$$999"), std::string::npos);
  EXPECT_FALSE(fs::exists(home.path() / "list.lst"));
  EXPECT_FALSE(fs::exists(home.path() / "conf"));
  EXPECT_FALSE(fs::exists(home.path() / "msgs.eng"));
}

TEST(FileArgumentsTest, LinksDoNotLeadOutOfTheLibrary) {
  testing::TempDir home;
  testing::TempDir outside;
  outside.Write("secret", "x");
  home.Write("notes00/n00001", "x");
  fs::create_symlink(outside.path() / "secret", home.path() / "GE1.1");
  fs::create_symlink(outside.path(), home.path() / "away");
  fs::create_symlink(home.path() / "notes00/n00001", home.path() / "near");
  fs::create_symlink(outside.path() / "secret", outside.path() / "other-link");
  fs::create_symlink(home.path() / "notes00/n00001", outside.path() / "escape");
  ToolContext context(home.path().string());
  const struct {
    std::string dos;
    bool stays;
  } cases[] = {
      {home.Dos("notes00/n00001"), true},
      {home.Dos("JN3.16"), true},  // to be made
      {home.Dos("near"), true},    // a link that stays inside
      {home.Dos("GE1.1"), false},
      {home.Dos("away/new"), false},
      // Outside the library a link must not leave its own folder.
      {outside.Dos("secret"), true},
      {outside.Dos("other-link"), true},
      {outside.Dos("escape"), false},
      {home.Dos("away/../GE1.1"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(context.StaysInLibrary(c.dos), c.stays) << c.dos;
}

}  // namespace
}  // namespace versara::tool
