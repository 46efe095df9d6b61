// versara build and compress-images killed at their system calls (strace injects the kill):
// the destination keeps its old module or, once the new one was complete, gets all of it,
// and a bitmap is never lost to a compression cut short.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "builder/round_trip_source.h"
#include "testing/syscall_faults.h"
#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

namespace fs = std::filesystem;

class KilledBuildTest : public ::testing::Test {
 protected:
  // The tool with its home and temporary folder in the test's folder; under strace with
  // `inject` ("rename:signal=KILL:when=3") when given.
  testing::ToolRun Tool(std::vector<std::string> args, const std::string& inject = "") {
    args.insert(args.begin(), {"--home", home.path().string()});
    const testing::Environment env = {{"HOME", home.path().string()},
                                      {"VERSARA_DRIVES", ""},
                                      {"TMPDIR", (home.path() / "tmp").string()}};
    if (inject.empty()) return testing::RunTool(VERSARA_TOOL_PATH, args, env);
    std::vector<std::string> traced = {
        "-f", "-o", "/dev/null", "-e", "inject=" + inject, "--", VERSARA_TOOL_PATH};
    traced.insert(traced.end(), args.begin(), args.end());
    return testing::RunTool(strace, traced, env);
  }
  std::string Folder(const std::string& relative) const {
    return (home.path() / relative).string();
  }
  std::map<std::string, std::string> Files(const std::string& folder) const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(home.path() / folder))
      files[entry.path().filename().string()] =
          home.Read(folder + "/" + entry.path().filename().string());
    return files;
  }
  // Builds a version made with `seed` from `source` into `destination`.
  void Build(unsigned seed, const std::string& source, const std::string& destination) {
    testing::VerseMaker maker({}, seed);
    testing::SmallVersion("footnotes variants strongs 0", maker).Write(home, source);
    ASSERT_EQ(Tool({"build", "--source", Folder(source), "--dest", Folder(destination)}).status, 0);
  }

  const fs::path strace = testing::Strace();
  testing::TempDir home;
};

TEST_F(KilledBuildTest, TheDestinationHasTheOldOrTheWholeNewModule) {
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  fs::create_directories(home.path() / "tmp");
  fs::create_directories(home.path() / "empty");
  Build(31, "old", "dst");
  const auto old_module = Files("dst");
  Build(32, "src", "new");
  const auto new_module = Files("new");
  ASSERT_NE(old_module, new_module);

  int killed = 0, completed_later = 0;
  // Every rename (the stages', the markers', the moves into place), flushes, and writes
  // spread over the stages.
  std::vector<std::string> injections;
  for (int when = 1; when <= 20; ++when)
    injections.push_back("rename,renameat,renameat2:signal=KILL:when=" + std::to_string(when));
  for (int when : {1, 4, 8}) injections.push_back("fsync:signal=KILL:when=" + std::to_string(when));
  for (int when : {5, 60, 200, 400})
    injections.push_back("write:signal=KILL:when=" + std::to_string(when));
  for (const std::string& inject : injections) {
    SCOPED_TRACE(inject);
    fs::remove_all(home.path() / "dst");
    fs::create_directories(home.path() / "dst");
    for (const auto& [name, bytes] : old_module) home.Write("dst/" + name, bytes);
    const testing::ToolRun run =
        Tool({"build", "--source", Folder("src"), "--dest", Folder("dst")}, inject);
    if (run.status != 0) ++killed;
    const auto now = Files("dst");
    if (now != old_module && now != new_module) {
      // Killed among the moves: the next run, even one that fails at once, completes them.
      ++completed_later;
      EXPECT_TRUE(fs::exists(home.path() / "~dst/.ready"));
      Tool({"build", "--source", Folder("empty"), "--dest", Folder("dst")});
      EXPECT_EQ(Files("dst"), new_module);
    }
    // The next run removes what the killed one left.
    EXPECT_NE(Tool({"build", "--source", Folder("empty"), "--dest", Folder("dst")}).status, 0);
    EXPECT_FALSE(fs::exists(home.path() / "~dst"));
    const auto after = Files("dst");
    EXPECT_TRUE(after == old_module || after == new_module);
  }
  EXPECT_GT(killed, 10);
  EXPECT_GT(completed_later, 0);
}

TEST_F(KilledBuildTest, ACompressionCutShortNeverCostsTheBitmap) {
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  std::string bitmap = "BM";
  for (int i = 0; i < 100000; ++i) bitmap += char(i / 40 % 9);
  int killed = 0;
  for (const char* calls : {"write", "rename,renameat,renameat2", "fsync"}) {
    for (int when = 1; when <= 6; ++when) {
      const std::string inject = std::string(calls) + ":signal=KILL:when=" + std::to_string(when);
      SCOPED_TRACE(inject);
      fs::remove_all(home.path() / "img");
      home.Write("img/map1.bmp", bitmap);
      if (Tool({"compress-images", "--source", Folder("img")}, inject).status != 0) ++killed;
      Tool({"expand-images", "--source", Folder("img")});
      // The bitmap is back, whole (as map1.BMP when the compression had ended), and no
      // compressed file is left.
      std::vector<std::string> names;
      for (const auto& [name, bytes] : Files("img")) {
        if (name[0] == '.' || name == "SysLog.Dat") continue;
        names.push_back(name);
        EXPECT_TRUE(bytes == bitmap) << name;
      }
      EXPECT_THAT(names, ::testing::ElementsAre(::testing::AnyOf("map1.bmp", "map1.BMP")));
    }
  }
  EXPECT_GT(killed, 6);
}

}  // namespace
}  // namespace versara::tool
