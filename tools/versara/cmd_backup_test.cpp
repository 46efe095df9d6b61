// versara backup and restore --list, run as the built tool on a home folder with a version
// and the user's note set.
#include <gmock/gmock.h>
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

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Each test gets a fresh temporary home with one version, "kjv", a note set holding a single note,
// and an empty folder "out" for the archives. The tool runs as a separate process, so the tests
// see only its status, its output and the files it leaves.
class BackupCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteTestHome(home, {{"kjv", "KJV", testing::CanonModule()}});
    std::string map(3890, '\0');
    map[3888] = char(80);
    home.Write("notes.map", map);
    home.Write("notes00/v00000", "00001\r\n a note\r\n");
    fs::create_directories(home.path() / "out");
  }
  testing::ToolRun Tool(const std::vector<std::string>& args) {
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), args);
  }

  testing::TempDir home;
};

TEST_F(BackupCommandTest, BacksUpListsAndRestoresAVersion) {
  const auto out = (home.path() / "out").string();
  const testing::ToolRun backup =
      Tool({"backup", "--kind", "versions", "--module", "kjv", "--compress", "--to", out});
  ASSERT_EQ(backup.status, 0) << backup.errors;
  EXPECT_EQ(backup.lines.front(), out + "/kjv.801");

  const testing::ToolRun list = Tool({"restore", out + "/kjv.801", "--list"});
  ASSERT_EQ(list.status, 0) << list.errors;
  // Without this an empty listing would pass, since the loop below would check nothing.
  ASSERT_FALSE(list.lines.empty());
  for (const std::string& line : list.lines) {
    if (line.empty()) continue;
    // MatchesRegex must match the whole line, so extra text at either end fails too.
    EXPECT_THAT(line, MatchesRegex("version [a-z.]+ [0-9]+ [0-9T:Z-]+ [0-9A-F]{4} ok"));
  }

  // The module's bytes are kept in memory before its folder is deleted, so the files compared
  // below can only come from the archive.
  std::vector<std::pair<std::string, std::string>> before;
  for (const auto& e : fs::directory_iterator(home.path() / "kjv"))
    before.emplace_back(e.path().filename().string(),
                        home.Read("kjv/" + e.path().filename().string()));
  fs::remove_all(home.path() / "kjv");
  const testing::ToolRun restore = Tool({"restore", out});
  ASSERT_EQ(restore.status, 0) << restore.errors;
  for (const auto& [name, bytes] : before) {
    // The restored files are looked up under lower-case names, whatever case the originals had.
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Compared inside EXPECT_TRUE so that a failure shows the file name and not two binary
    // strings.
    EXPECT_TRUE(home.Read("kjv/" + lower) == bytes) << name;
  }
}

TEST_F(BackupCommandTest, NoteSetRangeAndErrors) {
  const auto out = (home.path() / "out").string();
  EXPECT_EQ(
      Tool({"backup", "--kind", "notes", "--module", "notes", "--range", "mt - re", "--to", out})
          .status,
      0);
  EXPECT_TRUE(fs::exists(home.path() / "out/notes.801"));
  // This range starts in Malachi, in the Old Testament, and ends in Matthew; the one above stays
  // within the New Testament and is accepted.
  const testing::ToolRun refused =
      Tool({"backup", "--kind", "notes", "--module", "notes", "--range", "mal - mt", "--to", out});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.errors, HasSubstr("New Testament"));
  // The destination is the note set's own folder, which must be refused.
  const testing::ToolRun inside = Tool({"backup", "--kind", "notes", "--module", "notes", "--to",
                                        (home.path() / "notes00").string()});
  EXPECT_EQ(inside.status, 1);
  EXPECT_THAT(inside.errors, HasSubstr("inside the module"));
  EXPECT_EQ(Tool({"backup", "--kind", "notes", "--module", "nosuch", "--to", out}).status, 1);
  // An unknown kind is a usage error, status 2, while an unknown module of a valid kind is a
  // failure, status 1.
  EXPECT_EQ(Tool({"backup", "--kind", "sermons", "--module", "notes", "--to", out}).status, 2);
}

}  // namespace
}  // namespace versara::tool
