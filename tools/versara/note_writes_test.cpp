// The writers of a note set, run as the built tool: killed at any call that changes a file,
// `notes import`, `noteset create` and `noteset rebuild` leave the old state, the new one, or
// one that the next run completes; two runs at once both take effect.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "testing/module_writer.h"
#include "testing/syscall_faults.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kMostCalls = 40;
const std::string kOldEntry = "00002-Mt1.2\r\n second\r\n";
const std::string kNewEntry = "00001-Mt1.1\r\n first\r\n" + kOldEntry;

// The map of the user's notes with the given first byte, and the radix code 50.
std::string Map(uint8_t first) {
  std::string map(3888, '\0');
  map[0] = char(first);
  return map + std::string("\x50\x00", 2);
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class NoteWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteTestHome(home, {{"kjv", "KJV", testing::CanonModule()}});
    bible_win = home.Read("Bible.Win");
  }

  testing::ToolRun Tool(const Lines& args) {
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), args);
  }
  testing::ToolRun Killed(std::string_view calls, int when, const Lines& args) {
    return testing::RunInHomeUnderStrace(testing::KillAt(calls, when), VERSARA_TOOL_PATH,
                                         home.path(), args);
  }
  // Two runs started together; returns their exit statuses.
  std::pair<int, int> AtOnce(const Lines& first, const Lines& second) {
    auto start = [&](const Lines& args) {
      Lines all = {"--home", home.path().string()};
      all.insert(all.end(), args.begin(), args.end());
      return std::make_unique<testing::RunningTool>(
          VERSARA_TOOL_PATH, all,
          testing::Environment{{"HOME", home.path().string()}, {"VERSARA_DRIVES", ""}});
    };
    auto a = start(first);
    auto b = start(second);
    // The output is read to its end before the wait, so that no run is stopped writing it.
    auto status = [](testing::RunningTool& run) {
      for (std::string line; run.ReadLine(line);) continue;
      const int wait = run.Wait();
      return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    };
    const int sa = status(*a);
    return {sa, status(*b)};
  }

  // The user's notes before an import of a note on Matthew 1:1 before the one on 1:2.
  void OldNotes() {
    home.Write("notes.map", Map(0x40));
    home.Write("notes00/v00000", kOldEntry);
    home.Write("MT1.1", "first\r\n");
  }
  bool IsOldNotes() const {
    return home.Read("notes00/v00000") == kOldEntry && home.Read("notes.map") == Map(0x40) &&
           fs::exists(home.path() / "MT1.1");
  }
  bool IsNewNotes() const {
    return home.Read("notes00/v00000") == kNewEntry && home.Read("notes.map") == Map(0xC0) &&
           !fs::exists(home.path() / "MT1.1");
  }

  void ForgetNoteSet(const std::string& name) {
    fs::remove(home.path() / (name + ".map"));
    for (const auto& entry : fs::directory_iterator(home.path()))
      if (entry.path().filename().string().starts_with(name.substr(0, 6))) fs::remove_all(entry);
    home.Write("Bible.Win", bible_win);
  }

  const bool traced = !testing::Strace().empty();
  testing::TempDir home;
  std::string bible_win;
};

TEST_F(NoteWritesTest, ImportKilledAtAnyStepLeavesTheOldOrTheNewNotes) {
  if (!traced) GTEST_SKIP() << "strace is not installed";
  const Lines import = {"notes", "import", "note", "Mt", "1:1", "--append"};
  for (const char* calls : {"write,pwrite64", "rename,renameat,renameat2", "unlink,unlinkat"}) {
    int killed = 0;
    for (int when = 1; when <= kMostCalls; ++when) {
      SCOPED_TRACE(std::string(calls) + " " + std::to_string(when));
      OldNotes();
      const testing::ToolRun run = Killed(calls, when, import);
      // Whoever reads the file next finishes or undoes what the kill left.
      const testing::ToolRun read = Tool({"entry", "note", "Mt", "1:2"});
      EXPECT_EQ(read.lines, Lines{"second"}) << read.errors;
      if (IsOldNotes()) {
        EXPECT_NE(run.status, 0);
        ASSERT_EQ(Tool(import).status, 0);
      }
      EXPECT_TRUE(IsNewNotes()) << home.Read("notes00/v00000");
      if (run.status == 0) break;
      ++killed;
    }
    EXPECT_GT(killed, 0) << calls;
  }
  EXPECT_EQ(Names(home.path() / "notes00"), (std::set<std::string>{"v00000", ".v00000.lock"}));
}

// A full disk as the write calls report it, at each of them in turn.
TEST_F(NoteWritesTest, ImportOnAFullDiskKeepsTheOldNotesAndFails) {
  if (!traced) GTEST_SKIP() << "strace is not installed";
  int failed = 0;
  for (int when = 1; when <= kMostCalls; ++when) {
    SCOPED_TRACE(when);
    OldNotes();
    const testing::ToolRun run = testing::RunInHomeUnderStrace(
        {"-e", "inject=write,pwrite64:error=ENOSPC:when=" + std::to_string(when)},
        VERSARA_TOOL_PATH, home.path(), {"notes", "import", "note", "Mt", "1:1", "--append"});
    if (run.status == 0) {
      EXPECT_TRUE(IsNewNotes());
      break;
    }
    // A note saved whose map could not be written gets its bit from the next reader.
    EXPECT_EQ(Tool({"entry", "note", "Mt", "1:2"}).lines, Lines{"second"});
    EXPECT_TRUE(IsOldNotes() || IsNewNotes());
    if (IsOldNotes()) ++failed;
  }
  EXPECT_GT(failed, 0);
  EXPECT_EQ(Names(home.path() / "notes00"), (std::set<std::string>{"v00000", ".v00000.lock"}));
}

TEST_F(NoteWritesTest, CreateKilledAtAnyStepIsCompletedByTheNextRun) {
  if (!traced) GTEST_SKIP() << "strace is not installed";
  const Lines create = {"noteset", "create", "Mine"};
  ASSERT_EQ(Tool(create).status, 0);
  const std::string map = home.Read("Mine.map");
  const std::string registered = home.Read("Bible.Win");
  ASSERT_NE(registered, bible_win);
  for (const char* calls :
       {"write,pwrite64", "rename,renameat,renameat2", "unlink,unlinkat", "mkdir,mkdirat"}) {
    for (int when = 1; when <= kMostCalls; ++when) {
      SCOPED_TRACE(std::string(calls) + " " + std::to_string(when));
      ForgetNoteSet("Mine");
      const testing::ToolRun run = Killed(calls, when, create);
      // A set killed once all was done "exists already"; any other run completes it.
      Tool(create);
      EXPECT_EQ(home.Read("Mine.map"), map);
      EXPECT_TRUE(fs::is_directory(home.path() / "Mine30"));
      EXPECT_EQ(home.Read("Bible.Win"), registered);
      if (run.status == 0) break;
    }
  }
}

TEST_F(NoteWritesTest, RebuildKilledAtAnyStepLeavesTheOldOrTheNewMap) {
  if (!traced) GTEST_SKIP() << "strace is not installed";
  home.Write("notes00/v00000", kNewEntry);
  for (const char* calls : {"write,pwrite64", "rename,renameat,renameat2"}) {
    int killed = 0;
    for (int when = 1; when <= kMostCalls; ++when) {
      SCOPED_TRACE(std::string(calls) + " " + std::to_string(when));
      home.Write("notes.map", Map(0x40));
      const testing::ToolRun run = Killed(calls, when, {"noteset", "rebuild", "0"});
      const std::string now = home.Read("notes.map");
      EXPECT_TRUE(now == Map(0x40) || now == Map(0xC0)) << now.size() << " bytes";
      if (run.status == 0) break;
      ++killed;
    }
    EXPECT_GT(killed, 0) << calls;
  }
  EXPECT_EQ(home.Read("notes.map"), Map(0xC0));
}

// An entry file left as ".%%%" alone (a replacement by two renames stopped between them):
// its notes are read, and a rebuild keeps their bits.
TEST_F(NoteWritesTest, AnEntryFileLeftAsideIsReadAndRebuilt) {
  home.Write("notes.map", Map(0xC0));
  home.Write("notes00/v00000.%%%", kNewEntry);
  ASSERT_EQ(Tool({"noteset", "rebuild", "0"}).status, 0);
  EXPECT_EQ(home.Read("notes.map"), Map(0xC0));
  EXPECT_EQ(Tool({"entry", "note", "Mt", "1:1"}).lines, Lines{"first"});
  EXPECT_EQ(Names(home.path() / "notes00"), (std::set<std::string>{"v00000", ".v00000.lock"}));
}

TEST_F(NoteWritesTest, TwoImportsAtOnceIntoOneFileKeepBothNotes) {
  for (int round = 0; round < 15; ++round) {
    SCOPED_TRACE(round);
    home.Write("notes.map", Map(0));
    home.Write("notes00/v00000", "");
    home.Write("MT1.1", "first\r\n");
    home.Write("MT1.2", "second\r\n");
    const auto [a, b] =
        AtOnce({"notes", "import", "note", "Mt 1:1"}, {"notes", "import", "note", "Mt 1:2"});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(home.Read("notes00/v00000"), kNewEntry);
    EXPECT_EQ(home.Read("notes.map"), Map(0xC0));
    EXPECT_FALSE(fs::exists(home.path() / "MT1.1") || fs::exists(home.path() / "MT1.2"));
  }
}

TEST_F(NoteWritesTest, TwoCreatesAtOnceRegisterBothSets) {
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    ForgetNoteSet("First");
    ForgetNoteSet("Second");
    const auto [a, b] = AtOnce({"noteset", "create", "First"}, {"noteset", "create", "Second"});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    const std::string lines = home.Read("Bible.Win");
    EXPECT_NE(lines.find("First\"\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Second\"\r\n"), std::string::npos) << lines;
  }
}

}  // namespace
}  // namespace versara::tool
