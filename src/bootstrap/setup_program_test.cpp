/*
 * Tests the set-up steps inside the test process, with the free space and the start replaced by
 * lambdas and the messages recorded instead of shown. SetupRunTest gives RunSetup real temporary
 * folders for the medium and for TMPDIR, so lookup, expansion and clean-up run on actual files.
 * Tests change the fixture's free and start_code to steer a run, then compare the recorded start,
 * the messages and what is left on disk. The other tests call the folder choice, the start codes
 * and the PATH search directly.
 */
#include "bootstrap/setup_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bootstrap/start_failure.h"
#include "install/szdd_test_fixture.h"
#include "testing/temp_dir.h"

namespace versara::bootstrap {
namespace {

namespace fs = std::filesystem;
using versara::testing::TempDir;

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Shown {
  std::string text, caption;
};
// Copies both texts, because RunSetup passes views of temporary strings that are gone once Show
// returns.
class RecordedMessages : public SetupMessages {
 public:
  void Show(std::string_view text, std::string_view caption) override {
    shown.push_back({std::string(text), std::string(caption)});
  }
  std::vector<Shown> shown;
};

struct TempCase {
  const char* tmpdir;
  int64_t free_there;    // free space of TMPDIR's folder
  int64_t free_default;  // free space of /tmp
  const char* folder;
  bool enough;
  int reads;
};

// The limit is inclusive: 2048000 bytes keep "/scratch" after one reading, while 2047999 cause a
// second reading, for "/tmp". The count of readings shows whether a second attempt was made, which
// the chosen folder alone would not tell for the default.
TEST(SetupTempFolderTest, RoomRulesAndTheFallbackToTheDefault) {
  const TempCase cases[] = {
      {"", 0, 5000000, "/tmp", true, 1},
      {"/scratch", 2048000, 0, "/scratch", true, 1},  // exactly enough
      {"/scratch", 2047999, 3000000, "/tmp", true, 2},
      {"/scratch", 1000, 1000, "/tmp", false, 2},
      {"", 1000, 1000, "/tmp", false, 1},        // no second attempt on the default
      {"/tmp/", 1000, 1000, "/tmp/", false, 1},  // the default, however written
      {"/scratch", -1, 0, "/scratch", true, 1},  // unreadable counts as enough
  };
  for (const TempCase& c : cases) {
    SCOPED_TRACE(c.tmpdir);
    SetupPlatform platform;
    platform.tmpdir = c.tmpdir;
    int reads = 0;
    platform.free_space = [&](const fs::path& folder) {
      ++reads;
      // Paths compare part by part, so "/tmp/" differs from "/tmp" and takes free_there; its row
      // therefore gives both fields the same value.
      return folder == "/tmp" ? c.free_default : c.free_there;
    };
    const TempChoice choice = ChooseTempFolder(platform);
    EXPECT_EQ(choice.folder, fs::path(c.folder));
    EXPECT_EQ(choice.enough, c.enough);
    EXPECT_EQ(reads, c.reads);
  }
}

// The lambdas capture this and read free and start_code when called, so a test can change either
// between runs. They also tie the platform to this one fixture object.
class SetupRunTest : public ::testing::Test {
 protected:
  SetupRunTest() {
    platform.program_folder = medium.path();
    platform.tmpdir = temp.path().string();
    // Each folder reports the same room, so falling back to /tmp cannot rescue a run that is short
    // of space.
    platform.free_space = [this](const fs::path&) { return free; };
    platform.start = [this](const fs::path& program, const std::string& argument,
                            const fs::path& folder) {
      started = program;
      start_argument = argument;
      start_folder = folder;
      // Read during the call, because RunSetup deletes the file straight after a start that fails.
      started_content = std::filesystem::exists(program) ? ReadFile(program) : "";
      return start_code;
    };
  }
  // What the temporary folder holds.
  std::vector<std::string> TempEntries() const {
    // Lists folders as well as files, so a private folder left behind empty would show up too.
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(temp.path()))
      names.push_back(e.path().lexically_relative(temp.path()).string());
    return names;
  }
  int Run() { return RunSetup({}, platform, messages); }

  TempDir medium, temp;
  SetupPlatform platform;
  RecordedMessages messages;
  int64_t free = 50000000;
  // A code of 32 or more means started. Inside the fixture this member shares its name with the
  // namespace start_code, but a name before "::" is looked up without regard to variables, so
  // start_code::kFileNotFound still finds the constant.
  int start_code = 33;
  fs::path started, start_folder;
  std::string start_argument, started_content;
};

TEST_F(SetupRunTest, ExpandsAndStartsTheInstallerWithTheMediumsFolder) {
  const std::string program = "#!/bin/sh\necho installer of the medium\n";
  const auto packed = install::testing::MsCompress(
      medium, "setup2.ex", std::vector<uint8_t>(program.begin(), program.end()));
  if (!packed) GTEST_SKIP() << "mscompress not installed";
  fs::remove(medium.path() / "setup2.ex");
  // The name's letter case does not matter.
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(started.filename(), "SETUP1.EXE");
  EXPECT_EQ(started.parent_path(), start_folder);
  EXPECT_EQ(start_folder.parent_path(), temp.path());
  EXPECT_EQ(started_content, program);
  // The expected path comes from the same drive map as the run. The next check also rules out
  // DosFolder's fallback, which ends in "/".
  EXPECT_EQ(start_argument, DosFolder(platform.host, medium.path()));
  EXPECT_EQ(start_argument.back(), '\\');
  EXPECT_TRUE((fs::status(started).permissions() & fs::perms::owner_exec) != fs::perms::none);
  // The expanded installer stays for the installer to remove.
  EXPECT_TRUE(fs::exists(started));
}

TEST_F(SetupRunTest, TakesTheInstallFolderBelowTheMedium) {
  // Both folders hold an installer with its own text, so the started content tells which one was
  // taken. Setup1.Ex_ only has to exist for the inner folder to win.
  medium.Write("SETUP2.EX_", "a plain file is copied unchanged");
  medium.Write("Vsr/WInstall/Setup1.Ex_", "16-bit");
  medium.Write("Vsr/WInstall/SETUP2.EX_", "from the install folder");
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(started_content, "from the install folder");
  EXPECT_EQ(start_argument, DosFolder(platform.host, medium.path() / "Vsr" / "WInstall"));
}

// The cases share one fixture and run in sequence, so each one resets the recorded messages and
// the settings changed by the case before it.
TEST_F(SetupRunTest, FailuresShowTheirMessageAndLeaveNothingBehind) {
  // Too little room (and TMPDIR's folder falls back to /tmp, which has no more).
  free = 2047999;
  medium.Write("SETUP2.EX_", "installer");
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Fatal Error: 2 Megs of temporary space needed for Setup");
  EXPECT_EQ(messages.shown[0].caption, "Error");
  // An empty path means that the start callback was never reached.
  EXPECT_TRUE(started.empty());
  free = 50000000;

  // A start the system refuses: its message, and the expanded installer is removed.
  start_code = start_code::kFileNotFound;
  messages.shown.clear();
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "2-File was not found. " + DosFolder(platform.host, start_folder) + "SETUP1.EXE");
  EXPECT_EQ(messages.shown[0].caption, "WinExec");
  EXPECT_TRUE(TempEntries().empty());

  // A cut compressed installer.
  start_code = 33;
  // The refused start above recorded a path; without this reset the later check that nothing
  // started would fail.
  started.clear();
  messages.shown.clear();
  const std::string program(5000, 'x');
  const auto packed = install::testing::MsCompress(
      medium, "whole", std::vector<uint8_t>(program.begin(), program.end()));
  if (!packed) GTEST_SKIP() << "mscompress not installed";
  // Only the last three bytes go, so the file still opens as a compressed one and the failure
  // comes from the copying.
  medium.WriteBytes("SETUP2.EX_", std::vector<uint8_t>(packed->begin(), packed->end() - 3));
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "CopyFile");
  const std::string source = DosFolder(platform.host, medium.path()) + "SETUP2.EX_";
  // Compares the beginning only, since the destination path holds the random letters chosen by
  // mkdtemp.
  EXPECT_EQ(messages.shown[0].text.rfind("Error copying file \"" + source + "\" to \"", 0), 0u)
      << messages.shown[0].text;
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(TempEntries().empty());

  // No installer on the medium.
  fs::remove(medium.path() / "SETUP2.EX_");
  messages.shown.clear();
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Program requires WIN/95 or NT 4.0");
  EXPECT_EQ(messages.shown[0].caption, "Setup");
}

TEST(SetupStartFailureTest, CodesAndTheirMessages) {
  EXPECT_EQ(StartCodeOfErrno(ENOENT), 2);
  EXPECT_EQ(StartCodeOfErrno(ENOEXEC), 11);
  // EDOM is a mathematics error that the mapping does not list, so it stands for any unlisted
  // number.
  EXPECT_EQ(StartCodeOfErrno(EDOM), kStartFailedOther);
  EXPECT_EQ(StartFailureMessage(3, "c:\\tmp\\"), "3-Path was not found. c:\\tmp\\SETUP1.EXE");
  // Code 31 has no text of its own and gets the general message with its number; the folder is not
  // used.
  EXPECT_EQ(StartFailureMessage(31, "c:\\"), "Failed to run SETUP1.EXE. Error code: 31");
  EXPECT_EQ(StartFailureMessage(21, "c:\\"), "21-Application requires 32-bit extensions.");
}

TEST(SetupMessagesTest, FindsDialogProgramsOnThePath) {
  TempDir dir;
  const fs::path tool = dir.Write("bin/zenity", "#!/bin/sh\n");
  fs::permissions(tool, fs::perms::owner_all);
  // A missing folder and an empty entry come before the right one, so the search has to pass over
  // both.
  EXPECT_EQ(FindOnPath("zenity", "/nonexistent::" + (dir.path() / "bin").string()), tool);
  EXPECT_FALSE(FindOnPath("kdialog", (dir.path() / "bin").string()));
}

}  // namespace
}  // namespace versara::bootstrap
