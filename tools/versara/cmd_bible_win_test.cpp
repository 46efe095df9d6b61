// versara bible-win write, run as the built tool: a kill at any step of the write or a full
// disk leaves Bible.Win either as it was or as written, never cut or empty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "testing/syscall_faults.h"
#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// An old file and new lines of more than 4,096 bytes each, so that a writer through a
// buffered stream needs several writes. Comment lines keep the order they are given in.
std::vector<std::string> Lines(const std::string& tag, int count) {
  std::vector<std::string> lines = {"; VsrVersion=703", "; LANGUAGE Eng \"MS Sans Serif\""};
  for (int i = 0; i < count; ++i)
    lines.push_back("; " + tag + " line " + std::to_string(i) + std::string(60, '.'));
  return lines;
}

std::string Bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class BibleWinWriteTest : public ::testing::Test {
 protected:
  // Runs `versara bible-win write folder <new lines>`, under `strace` with `strace_args`
  // when they are given.
  testing::ToolRun Write(const fs::path& folder, const std::vector<std::string>& strace_args) {
    std::vector<std::string> args = {"bible-win", "write", folder.string()};
    args.insert(args.end(), new_lines.begin(), new_lines.end());
    if (strace_args.empty()) return testing::RunTool(VERSARA_TOOL_PATH, args);
    return testing::RunUnderStrace(strace_args, VERSARA_TOOL_PATH, args);
  }

  const fs::path strace = testing::Strace();
  const std::string old_bytes = Bytes(Lines("old", 80));
  const std::vector<std::string> new_lines = Lines("new", 120);
  const std::string new_bytes = Bytes(new_lines);
  testing::TempDir home;
};

TEST_F(BibleWinWriteTest, KillAtAnyStepLeavesTheOldOrTheNewFile) {
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  for (const char* calls : {"openat", "write", "fsync,fdatasync", "close", "flock",
                            "rename,renameat,renameat2", "unlink,unlinkat"}) {
    int killed = 0;
    for (int when = 1; when <= 40; ++when) {
      SCOPED_TRACE(std::string(calls) + " " + std::to_string(when));
      home.Write("Bible.Win", old_bytes);
      testing::ToolRun run = Write(home.path(), testing::KillAt(calls, when));
      const std::string now = home.Read("Bible.Win");
      EXPECT_TRUE(now == old_bytes || now == new_bytes) << now.size() << " bytes";
      if (run.status == 0) break;
      ++killed;
    }
    // Every kind of call but unlink (a clean write removes nothing) took place and was hit.
    if (std::string(calls) != "unlink,unlinkat") {
      EXPECT_GT(killed, 0) << calls;
    }
  }
  // The next write removes what the killed ones left.
  ASSERT_EQ(Write(home.path(), {}).status, 0);
  EXPECT_EQ(home.Read("Bible.Win"), new_bytes);
  EXPECT_EQ(Names(home.path()), (std::set<std::string>{"Bible.Win", ".bible.win.lock"}));
}

// A folder on a small file system of its own, full but for what is in it; unmounted when
// the test ends. Only root may mount: otherwise mounted() is false.
class FullDisk {
 public:
  explicit FullDisk(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_);
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~FullDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  void Fill() const {
    std::ofstream filler(folder_ / "filler", std::ios::binary);
    const std::string block(1024, 'f');
    for (int i = 0; i < 1024 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

TEST_F(BibleWinWriteTest, FullDiskLeavesTheOldFileAndSaysSo) {
  int ways = 0;
  // A real full disk where this process may mount one.
  if (FullDisk disk(home.path() / "disk"); disk.mounted()) {
    ++ways;
    std::ofstream(home.path() / "disk" / "Bible.Win", std::ios::binary) << old_bytes;
    disk.Fill();
    testing::ToolRun run = Write(home.path() / "disk", {});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.errors, HasSubstr("Bible.Win not replaced"));
    EXPECT_THAT(run.errors, HasSubstr("No space left on device"));
    EXPECT_EQ(home.Read("disk/Bible.Win"), old_bytes);
    EXPECT_EQ(Names(home.path() / "disk"),
              (std::set<std::string>{"Bible.Win", "filler", ".bible.win.lock"}));
  }
  // A full disk as the write call reports it.
  if (!strace.empty()) {
    ++ways;
    home.Write("Bible.Win", old_bytes);
    testing::ToolRun run = Write(home.path(), {"-e", "inject=write:error=ENOSPC:when=1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.errors, HasSubstr("No space left on device"));
    EXPECT_EQ(home.Read("Bible.Win"), old_bytes);
    EXPECT_EQ(Names(home.path()), (std::set<std::string>{"Bible.Win", "disk", ".bible.win.lock"}));
  }
  if (ways == 0) GTEST_SKIP() << "neither a file system can be mounted nor strace run";
}

}  // namespace
}  // namespace versara::tool
