// versara restore on damaged archives: the tool fails, says which file, and the installed
// module is left as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/module_writer.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Backs up a fixture module, damages one byte of the archive, and runs the built tool on it, first
// with --list and then as a real restore. Both runs must fail, and the module's version.dat must
// keep its content and its date. The steps share one temporary home, so their order matters.
TEST(RestoreCommandTest, DamagedArchiveChangesNothingAndNamesTheFile) {
  testing::TempDir home;
  testing::WriteTestHome(home, {{"kjv", "KJV", testing::CanonModule()}});
  fs::create_directories(home.path() / "out");
  const std::string out = (home.path() / "out").string();
  auto tool = [&](const std::vector<std::string>& args) {
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), args);
  };
  ASSERT_EQ(tool({"backup", "--kind", "versions", "--module", "KJV", "--to", out}).status, 0);
  // Flip a data byte of textndx.dat.
  {
    // Opening with both in and out keeps the existing bytes; out alone would empty the archive.
    // The block closes the stream, so the byte is on file before the tool reads it.
    std::fstream f(home.path() / "out/kjv.801", std::ios::in | std::ios::out | std::ios::binary);
    // text.dat (empty: 22 bytes) comes first, then textndx.dat, 11 letters.
    f.seekp(22 + 12 + 11 + 100);
    f.put('#');
  }
  const std::string before = home.Read("kjv/version.dat");
  // The date is set back because a rewrite with identical bytes would show only as a newer time.
  fs::last_write_time(home.path() / "kjv/version.dat",
                      fs::file_time_type::clock::now() - std::chrono::hours(100));
  // Read back, since the file system may round the time it was given.
  const auto date = fs::last_write_time(home.path() / "kjv/version.dat");

  const testing::ToolRun list = tool({"restore", out + "/kjv.801", "--list"});
  EXPECT_EQ(list.status, 1);
  EXPECT_THAT(list.out, HasSubstr("differs"));
  const testing::ToolRun restore = tool({"restore", out});
  EXPECT_EQ(restore.status, 1);
  EXPECT_THAT(restore.errors, HasSubstr("check value differs: textndx.dat"));
  EXPECT_EQ(home.Read("kjv/version.dat"), before);
  EXPECT_EQ(fs::last_write_time(home.path() / "kjv/version.dat"), date);

  // A second archive makes the folder argument ambiguous.
  home.Write("out/other.101", "x");
  EXPECT_THAT(tool({"restore", out}).errors, HasSubstr("several archives"));
}

}  // namespace
}  // namespace versara::tool
