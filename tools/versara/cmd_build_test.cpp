// versara build, check-verses, compress-images and expand-images, run as the built tool.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "builder/round_trip_source.h"
#include "store/core/text.h"
#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Starts the built tool on a temporary home folder and judges it by exit status, printed lines,
// error text and the files left on disk. The constructor prepares tmp and src before a test body
// runs, and Tool points TMPDIR at tmp, so a working folder left behind shows up in
// TemporaryLeftovers. Tool returns only after the process has ended; the interrupt test has to act
// during a build, so it drives a RunningTool and strips the time stamps itself.
class BuildCommandTest : public ::testing::Test {
 protected:
  BuildCommandTest() {
    // The tool creates its working folder with mkdtemp, which makes no missing parents, and the
    // iterator in TemporaryLeftovers throws when tmp is absent.
    fs::create_directories(home.path() / "tmp");
    fs::create_directories(home.path() / "src");
  }

  using Run = testing::ToolRun;  // lines: standard output, time stamps removed

  // Runs the tool with HOME and TMPDIR in the temporary folder and no drive map of the
  // user's own.
  Run Tool(const std::vector<std::string>& arguments) {
    Run run = testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments,
                                     {{"TMPDIR", (home.path() / "tmp").string()}});
    // "12:34:56 Merge Starting" becomes "Merge Starting": the text begins at index 9. The length
    // is tested first so that indexes 2 and 5 exist; shorter lines stay as they are.
    for (std::string& line : run.lines)
      if (line.size() > 9 && line[2] == ':' && line[5] == ':') line = line.substr(9);
    return run;
  }
  std::string Folder(const std::string& relative) const {
    return (home.path() / relative).string();
  }
  std::vector<std::string> TemporaryLeftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home.path() / "tmp"))
      names.push_back(entry.path().filename().string());
    return names;
  }

  testing::TempDir home;
};

TEST_F(BuildCommandTest, BuildsAModuleAndSavesTheLog) {
  testing::VerseMaker maker({}, 21);
  testing::SmallVersion("footnotes variants strongs 0", maker).Write(home, "src");
  // Neither out nor out/kjv exists yet; the tool creates the destination with its parents. Without
  // --work it also takes a temporary working folder, which the last check of this test relies on.
  Run run = Tool({"build", "--source", Folder("src"), "--dest", Folder("out/kjv")});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.lines,
              IsSupersetOf({"MakeVersion Starting", "Merge Starting", "Creating Text Module"}));
  EXPECT_EQ(run.lines.back(), "Process Completed");
  // File names are matched without regard to case, as the store opens them.
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(home.path() / "out/kjv"))
    written.push_back(text::Lower(entry.path().filename().string()));
  // The match is exact apart from order, so a stray intermediate file fails the test just as a
  // missing one does.
  EXPECT_THAT(written, ::testing::UnorderedElementsAre("version.dat", "text.dat", "textndx.dat",
                                                       "tokens.dat", "xref.dat", "xrefndx.dat",
                                                       "xrefndxs.dat", "copyrite.dat", "id.dat"));
  // SysLog.Dat holds the log up to the last line.
  std::string saved = home.Read("src/SysLog.Dat");
  EXPECT_THAT(saved, HasSubstr("Creating Text Module"));
  EXPECT_THAT(saved, Not(HasSubstr("Process Completed")));
  // The working folder of the run is gone.
  EXPECT_THAT(TemporaryLeftovers(), IsEmpty());
}

TEST_F(BuildCommandTest, AFailedBuildExitsWithOne) {
  testing::VerseMaker maker({}, 22);
  testing::SmallVersion("footnotes variants strongs 0", maker).Write(home, "src");
  fs::remove(home.path() / "src/Copyrite.Dat");
  Run run = Tool({"build", "--source", Folder("src"), "--work", Folder("work")});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.lines, Contains(HasSubstr("Unable to Copy ")));
  // A folder named with --work is created when missing and kept after the run; only the tool's own
  // temporary folder is removed.
  EXPECT_TRUE(fs::is_directory(home.path() / "work"));
  EXPECT_THAT(run.lines, Not(Contains("MakeVersion Starting")));

  // A failure shown only in the status line is passed on too.
  fs::remove(home.path() / "src/Version.Inp");
  // With Copyrite.Dat back in place the run gets past the copy that failed above and stops at the
  // missing Version.Inp instead. That reason reaches standard error because RunCommand prints the
  // run's status text when the run fails.
  home.Write("src/Copyrite.Dat", "c");
  run = Tool({"build", "--source", Folder("src")});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.errors, HasSubstr("MakeVersion - Open failed for "));
}

TEST_F(BuildCommandTest, ChecksTheVersesOfASource) {
  testing::VerseMaker maker({}, 23);
  testing::SmallVersion("footnotes variants strongs 0", maker).Write(home, "src");
  Run run = Tool({"check-verses", "--source", Folder("src")});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.lines, IsSupersetOf({"CheckVerses Started", "CheckVerses Completed"}));

  // Bet now jumps from 1:2 to 1:4, so the check meets a verse whose predecessor is absent and the
  // command ends with 1.
  home.Write("src/Bet", "1:1 a\n1:2 b\n1:4 c\n");
  run = Tool({"check-verses", "--source", Folder("src"), "--dest", Folder("check")});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.lines, Contains(HasSubstr("Missing Before Verse")));
}

TEST_F(BuildCommandTest, CompressesAndExpandsTheImagesOfAFolder) {
  std::string bitmap = "BM";
  // Runs of 50 equal bytes, cycling through the values 0 to 6, compress well: bytes 0 to 49 are 0,
  // 50 to 99 are 1, and byte 350 starts again at 0.
  for (int i = 0; i < 70000; ++i) bitmap += char(i / 50 % 7);
  home.Write("src/map1.bmp", bitmap);

  Run run = Tool({"compress-images", "--source", Folder("src")});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.lines, ElementsAre("Compress Images Starting", "Compress Images Finished",
                                     "Process Completed"));
  // Compression replaces the bitmap: the .VSR file appears and the .bmp goes.
  EXPECT_TRUE(fs::exists(home.path() / "src/map1.VSR"));
  EXPECT_FALSE(fs::exists(home.path() / "src/map1.bmp"));

  run = Tool({"expand-images", "--source", Folder("src")});
  ASSERT_EQ(run.status, 0) << run.errors;
  // Expansion writes the extension in capitals, so on a case-sensitive host the file does not
  // return under its first name, map1.bmp.
  EXPECT_EQ(home.Read("src/map1.BMP"), bitmap);
  EXPECT_THAT(home.Read("src/SysLog.Dat"), HasSubstr("Expand Images Finished"));

  // Noise does not fit its chunks: the command fails and the bitmap stays.
  std::mt19937 random(1);
  std::string noise(40000, '\0');
  // The conversion keeps the low eight bits of each number. The fixed seed gives the same bytes in
  // every run, so the outcome does not vary.
  for (char& c : noise) c = char(random());
  home.Write("src/noise.bmp", noise);
  run = Tool({"compress-images", "--source", Folder("src")});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.lines, Contains(EndsWith("noise.bmp")));
  EXPECT_EQ(home.Read("src/noise.bmp"), noise);
}

TEST_F(BuildCommandTest, CtrlCCancelsTheBuildAtItsNextStep) {
  testing::VerseMaker maker({}, 24);
  const testing::SourceVersion version =
      testing::SmallVersion("footnotes variants strongs 0", maker);
  version.Write(home, "src");
  // The first book is a pipe: Check Verses waits on it until the interrupt has been sent.
  const fs::path book = home.path() / "src/Alp";
  fs::remove(book);
  ASSERT_EQ(mkfifo(book.c_str(), 0600), 0);

  // HOME and --home are passed by hand here because this start bypasses Tool.
  testing::RunningTool tool(
      VERSARA_TOOL_PATH,
      {"--home", home.path().string(), "build", "--source", Folder("src"), "--dest", Folder("dst")},
      {{"HOME", home.path().string()}, {"VERSARA_DRIVES", ""}});
  const pid_t pid = tool.pid();
  // kill with a pid of 0 or -1 would signal the test's own process group or every process it may
  // reach, so the test must not go on without a real pid.
  ASSERT_GT(pid, 0);
  std::vector<std::string> lines;
  auto next_line = [&]() -> bool {
    std::string line;
    if (!tool.ReadLine(line)) return false;
    lines.push_back(line.size() > 9 && line[2] == ':' ? line.substr(9) : line);
    return true;
  };
  while (next_line() && lines.back() != "CheckVerses Started") continue;
  // The loop above ends at the wanted line or at the end of the output; these two checks tell
  // which. Emptiness comes first because back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines.back(), "CheckVerses Started");
  // The tool installs its handler before the run starts, so a line from the run shows that SIGINT
  // now only sets a flag. One signal is sent, since a second would end the process at once.
  ASSERT_EQ(kill(pid, SIGINT), 0);
  // The tool may stop before it opens the book or wait for it: feed the pipe while the
  // tool is still there to read it.
  const std::string text = version.BookText(version.books[0]);
  // 500 tries with 10 ms between them allow the tool about five seconds to open the pipe.
  for (int tries = 0; tries < 500; ++tries) {
    // Opening a pipe for writing blocks until a reader comes, which would hang the test if the
    // tool stopped before reading the book. With O_NONBLOCK the call fails with ENXIO instead and
    // can be tried again.
    const int fd = open(book.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      // Back to blocking mode, so that write waits for the reader when the text is larger than the
      // pipe's buffer instead of coming back short.
      fcntl(fd, F_SETFL, 0);
      EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
      // Closing the only writer gives the tool its end of file; otherwise it would go on waiting
      // for more of the book.
      close(fd);
      break;
    }
    if (errno != ENXIO || !tool.Running()) break;  // no reader yet, or the tool has ended
    usleep(10000);
  }
  while (next_line()) continue;
  const int status = tool.Wait();
  // A process killed by the signal fails here: a cancelled run has to end by itself, with status
  // 1.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_THAT(lines, Contains("Operation Cancelled"));
  EXPECT_THAT(lines, Not(Contains("Tokenizing Starting")));
  EXPECT_EQ(lines.back(), "Process Completed");
  std::string saved = home.Read("src/SysLog.Dat");
  // "Process Completed" is printed but not saved, so the file ends one line before the output
  // does.
  EXPECT_THAT(saved, EndsWith("Operation Cancelled\r\n"));
}

TEST_F(BuildCommandTest, WrongArgumentsAreRefused) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string error;
  };
  // compress-images does not take --dest, so the option stays among the arguments and is refused
  // as a leftover. A missing source folder passes the argument check and throws later, in
  // DosFolder, which is why it ends with 3 and not 2.
  const Case cases[] = {
      {{"build"}, 2, "usage: versara build --source DIR [--dest DIR] [--work DIR]"},
      {{"build", "--source"}, 2, "needs a value"},
      {{"build", "--source", Folder("src"), "extra"}, 2, "usage: versara build"},
      {{"compress-images", "--source", Folder("src"), "--dest", Folder("x")},
       2,
       "usage: versara compress-images --source DIR"},
      {{"expand-images"}, 2, "usage: versara expand-images --source DIR"},
      {{"build", "--source", Folder("missing")}, 3, "does not exist"},
  };
  for (const Case& c : cases) {
    Run run = Tool(c.arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(run.status, c.status) << shown;
    EXPECT_THAT(run.errors, HasSubstr(c.error)) << shown;
  }
}

}  // namespace
}  // namespace versara::tool
