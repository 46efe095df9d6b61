// The run of one System Tools command: the log, the status line, the free-space line, the
// folders, cancel, and the store's version set aside during the run.
#include "builder/builder_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/core/text.h"
#include "testing/module_writer.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// A number outside the four builder_command values: Run still prepares the folders and saves the
// log, but returns false, so the tests can watch the frame of a run without any stage's own lines.
constexpr int kNoCommand = 99;

// The folders are set without a trailing backslash, which Run adds. A test that reaches Cancel or
// the log limit without Run must add it to source_folder itself, because the log's path is that
// folder with "SysLog.Dat" put straight after it.
class BuilderRunTest : public ::testing::Test {
 protected:
  BuilderRunTest() {
    // A fixed clock lets whole log and status lines be compared as literals.
    run.time_text = [] { return std::string("12:00:00"); };
    run.on_log = [this](const std::string& line) { reported.push_back(line); };
    run.on_status = [this](const std::string& line) { statuses.push_back(line); };
    dir.Write("source/.keep", "");
    run.source_folder = dir.Dos("source");
    // The destination stays empty here, so in a run all three folders become the source folder
    // inside the temporary directory.
    run.working_folder = dir.Dos("source");
  }

  // Reads the log back from disk, one entry per newline. Text after the last newline would be left
  // out, so a line counts only when its ending was written too.
  std::vector<std::string> SavedLog() const {
    std::vector<std::string> lines;
    std::string text = dir.Read("source/SysLog.Dat");
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text::Trim(text.substr(start, end - start)));
    return lines;
  }

  testing::TempDir dir;
  testing::ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  // The store is built from the three members above it and the run from the store, so this order
  // of declaration must stay. Destruction goes the other way, and the run ends before its store.
  Store store{host, ui, spool};
  BuilderRun run{store};
  std::vector<std::string> reported;
  std::vector<std::string> statuses;
};

TEST_F(BuilderRunTest, LogLinesCarryTheTimeAndAreReportedAsWritten) {
  run.LogLine("MakeVersion Starting");
  run.ShowStatus("Processing Ge");
  EXPECT_THAT(run.log, ElementsAre("12:00:00 MakeVersion Starting"));
  EXPECT_THAT(reported, ElementsAre("12:00:00 MakeVersion Starting"));
  EXPECT_EQ(run.status, "12:00:00 Processing Ge");
  EXPECT_THAT(statuses, ElementsAre("12:00:00 Processing Ge"));
}

TEST_F(BuilderRunTest, TheFiveHundredAndFirstLineAbortsTheRunOnce) {
  run.source_folder = text::WithBackslash(run.source_folder);
  // Exactly kRunLogLimit lines are still accepted; the abort comes with the next one.
  for (int i = 1; i <= 500; ++i) run.LogLine("Invalid Verse " + std::to_string(i));
  EXPECT_FALSE(run.cancelled);
  EXPECT_EQ(run.log.size(), 500u);

  run.LogLine("Invalid Verse 501");
  EXPECT_TRUE(run.cancelled);
  // 500 lines, the 501st itself at index 500, then the two lines of the abort: 503.
  ASSERT_EQ(run.log.size(), 503u);
  EXPECT_EQ(run.log[501], "12:00:00 Too Many Errors. Process Aborted");
  EXPECT_EQ(run.log[502], "12:00:00 Operation Cancelled");
  // The cancel line is in the file as well, so the log is saved after that line is added.
  EXPECT_EQ(SavedLog().back(), "12:00:00 Operation Cancelled");

  // Once cancelled, further lines are only logged.
  run.LogLine("Invalid Verse 502");
  // Only one line more than the 503 before: the limit does not fire again on a cancelled run.
  EXPECT_EQ(run.log.size(), 504u);
  EXPECT_TRUE(run.cancelled);
}

TEST_F(BuilderRunTest, FreeSpaceLine) {
  struct Case {
    int64_t bytes;
    std::string status;
  };
  // Bytes are cut down to whole megs of 1048576, so one byte under 15 megs shows as 14. Exactly 15
  // meets the minimum and takes the shorter wording, and a negative answer shows as 0.
  const Case cases[] = {
      {10 * 1048576LL, "12:00:00 Free Temporary Working Space: 10Megs (15 Megs Minimum)"},
      {15 * 1048576LL - 1, "12:00:00 Free Temporary Working Space: 14Megs (15 Megs Minimum)"},
      {15 * 1048576LL, "12:00:00 Free Temporary Work Space: 15 Megs"},
      {-1, "12:00:00 Free Temporary Working Space: 0Megs (15 Megs Minimum)"},
  };
  for (const Case& c : cases) {
    run.free_space = [&](std::string_view) { return c.bytes; };
    run.ShowFreeSpace("Temporary Working", 15);
    EXPECT_EQ(run.status, c.status) << c.bytes;
  }
}

TEST_F(BuilderRunTest, FreeSpaceIsAskedOfTheWorkingFolderOrTheCurrentDrive) {
  std::vector<std::string> asked;
  run.free_space = [&](std::string_view where) {
    asked.emplace_back(where);
    return 100 * 1048576LL;
  };
  run.working_folder = text::Lower(dir.Dos("source"));  // exists
  run.ShowFreeSpace("Temporary Working", 15);
  // A folder that does not exist cannot be asked about, so the question goes to the root of its
  // drive.
  run.working_folder = text::Lower(dir.Dos("missing\\"));
  run.ShowFreeSpace("Temporary Working", 15);
  run.working_folder = "";  // never read for a drive letter
  run.ShowFreeSpace("Temporary Working", 15);
  run.working_folder = "\\work\\";
  run.ShowFreeSpace("Temporary Working", 15);
  // The first three characters are the drive's root, such as "c:\". It stands in for the empty
  // folder and for "\work\", neither of which names a drive.
  const std::string current = store.host.CurrentDirectory().substr(0, 3);
  EXPECT_THAT(asked, ElementsAre(text::Lower(dir.Dos("source")), "c:\\", current, current));
}

TEST_F(BuilderRunTest, AnEmptyDestinationTakesTheSourceFolder) {
  run.destination_folder = "";
  // The result is false because of the command number alone; the folders have been filled in by
  // then, as the next lines show.
  EXPECT_FALSE(run.Run(kNoCommand));
  EXPECT_EQ(run.source_folder, dir.Dos("source") + "\\");
  EXPECT_EQ(run.destination_folder, run.source_folder);
  EXPECT_EQ(run.working_folder, run.source_folder);
}

TEST_F(BuilderRunTest, AnEmptyWorkingFolderTakesTheTemporaryFolder) {
  run.working_folder = "";
  run.Run(kNoCommand);
  EXPECT_EQ(run.working_folder,
            text::WithBackslash(text::Lower(host.ToDos(std::filesystem::temp_directory_path()))));
}

TEST_F(BuilderRunTest, TheLogIsSavedBeforeProcessCompleted) {
  run.Run(kNoCommand);
  ASSERT_FALSE(run.log.empty());
  EXPECT_EQ(run.log.back(), "12:00:00 Process Completed");
  EXPECT_EQ(reported.back(), "12:00:00 Process Completed");
  // The file holds all but the last line in memory, since "Process Completed" is logged after the
  // save.
  EXPECT_EQ(SavedLog(), std::vector<std::string>(run.log.begin(), run.log.end() - 1));
  // The text stops at "Work" so that it matches both "Work Space" and "Working Space", whatever
  // room the disk has.
  EXPECT_THAT(statuses.front(), HasSubstr("Free Temporary Work"));

  // The next run starts a new log.
  run.Run(kNoCommand);
  EXPECT_THAT(run.log, ElementsAre("12:00:00 Process Completed"));
}

TEST_F(BuilderRunTest, AFolderThatWouldBeCutIsRefused) {
  // 3 characters, 61 letters and the added backslash make 65, one over kRunFolderCapacity. The
  // command is a valid one, so the false result comes from the folder.
  std::string folder = "c:\\" + std::string(61, 'a');  // 65 characters with its backslash
  run.destination_folder = folder;
  run.source_folder = dir.Dos("source");
  EXPECT_FALSE(run.Run(builder_command::kCompressImages));
  EXPECT_THAT(run.log,
              ElementsAre(EndsWith("Folder Name Too Long (64 Characters at Most) " + folder + "\\"),
                          EndsWith("Process Completed")));

  run.destination_folder = "c:\\" + std::string(60, 'a');  // 64 with the backslash: fits
  EXPECT_TRUE(run.Run(builder_command::kCompressImages));
}

TEST_F(BuilderRunTest, CancelLogsAndSavesAndIsSeenBetweenSteps) {
  run.source_folder = text::WithBackslash(run.source_folder);
  int pumped = 0;
  run.process_events = [&] { ++pumped; };
  EXPECT_FALSE(run.IsCancelled());
  run.Cancel();
  EXPECT_TRUE(run.IsCancelled());
  // One call of the hook for each IsCancelled; Cancel itself does not pump input.
  EXPECT_EQ(pumped, 2);
  EXPECT_THAT(SavedLog(), ElementsAre("12:00:00 Operation Cancelled"));

  // Without a hook, pending input goes through the UI seam.
  run.process_events = nullptr;
  EXPECT_TRUE(run.IsCancelled());
}

TEST_F(BuilderRunTest, ARunStartsUncancelled) {
  run.source_folder = text::WithBackslash(run.source_folder);
  run.Cancel();
  // Run clears the flag left by the earlier Cancel.
  EXPECT_TRUE(run.Run(builder_command::kCompressImages));
  EXPECT_FALSE(run.cancelled);
}

TEST_F(BuilderRunTest, TheSelectedVersionIsSetAsideDuringTheRun) {
  testing::WriteModule(dir.path() / "module", testing::SmallModule());
  store.config.directory_list[0] = dir.Dos("module\\");
  store.config.last_directory = 0;
  store.config.version_names = {{"SMALL", 0, 1}};
  ASSERT_EQ(store.versions.SetVOpt(0, 1, 0, 0), 0);
  const int books = store.versions.record().number_of_books;
  // The address is kept to show that the same state object comes back after the run, not a newly
  // loaded equal one.
  VersionState* selected_state = &store.versions.state();

  std::vector<int> codes_seen;
  // Replaces the fixture's hook, so `reported` stays empty in this test. The final line is skipped
  // because the selection is already back when it is logged, and the check for -1 would fail.
  run.on_log = [&](const std::string& line) {
    if (line.find("Process Completed") != std::string::npos) return;  // after the restore
    codes_seen.push_back(store.versions.record().version_code);
    EXPECT_EQ(store.versions.selected(), -1);
  };
  EXPECT_TRUE(run.Run(builder_command::kCompressImages));
  // This also fails on an empty list, so at least one line must have been logged while the version
  // was set aside; without it the check inside the hook could pass by never running.
  EXPECT_THAT(codes_seen, ::testing::Contains(0x7F));

  EXPECT_EQ(store.versions.selected(), 0);
  EXPECT_EQ(&store.versions.state(), selected_state);
  EXPECT_EQ(store.versions.record().number_of_books, books);
  EXPECT_EQ(store.versions.state().decoding.display_flags, 1);
}

}  // namespace
}  // namespace versara
