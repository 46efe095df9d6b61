// The built set-up program run from a medium folder, as a user starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "install/szdd_test_fixture.h"
#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::bootstrap {
namespace {

namespace fs = std::filesystem;
using versara::testing::Environment;
using versara::testing::RunTool;
using versara::testing::TempDir;

// c: is the host's root: "c:\tmp\...\" in lower case.
std::string DosOnC(const fs::path& folder) {
  std::string dos = "c:" + folder.string() + "\\";
  for (char& c : dos) c = c == '/' ? '\\' : char(std::tolower(static_cast<unsigned char>(c)));
  return dos;
}

class SetupProcessTest : public ::testing::Test {
 protected:
  SetupProcessTest() {
    setup = medium.path() / "setup";
    fs::copy_file(VERSARA_SETUP_PATH, setup);
    // No drive map of the user's, no display: messages go to standard error.
    env = {{"HOME", home.path().string()},
           {"TMPDIR", temp.path().string()},
           {"DISPLAY", ""},
           {"VERSARA_DRIVES", ""},
           {"ARGUMENT_FILE", (home.path() / "argument").string()}};
  }
  bool PackInstaller(const std::string& content) {
    const auto packed = install::testing::MsCompress(
        home, "installer", std::vector<uint8_t>(content.begin(), content.end()));
    if (!packed) return false;
    medium.WriteBytes("SETUP2.EX_", *packed);
    return true;
  }
  // The argument the installer wrote, waited for (the program does not wait for it).
  std::string Argument() const {
    const fs::path file = home.path() / "argument.done";
    for (int i = 0; i < 500 && !fs::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return home.Read("argument");
  }
  bool TempIsEmpty() const { return fs::is_empty(temp.path()); }

  TempDir medium, temp, home;
  fs::path setup;
  Environment env;
};

// The installer: a shell script that writes its argument and the folder it runs in.
const char* kInstaller =
    "#!/bin/sh\n"
    "printf '%s' \"$1\" > \"$ARGUMENT_FILE\"\n"
    "pwd > \"$ARGUMENT_FILE.pwd\"\n"
    "touch \"$ARGUMENT_FILE.done\"\n";

TEST_F(SetupProcessTest, StartsTheExpandedInstallerWithTheMediumsDosPath) {
  if (!PackInstaller(kInstaller)) GTEST_SKIP() << "mscompress not installed";
  const auto run = RunTool(setup, {}, env);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(Argument(), DosOnC(medium.path()));
  // It ran in its own folder below TMPDIR, where it stays for the installer to remove.
  const std::string folder = home.Read("argument.pwd");
  EXPECT_EQ(fs::path(folder.substr(0, folder.size() - 1)).parent_path(), temp.path());
  EXPECT_FALSE(TempIsEmpty());

  // With the medium on d:, the argument is "d:\".
  fs::remove(home.path() / "argument.done");
  env["VERSARA_DRIVES"] = "d=" + medium.path().string();
  EXPECT_EQ(RunTool(setup, {"32"}, env).status, 0);
  EXPECT_EQ(Argument(), "d:\\");
}

TEST_F(SetupProcessTest, AStartThatFailsRemovesWhatWasExpanded) {
  // Not a program the system can start.
  if (!PackInstaller(std::string(100, '\x01'))) GTEST_SKIP() << "mscompress not installed";
  const auto run = RunTool(setup, {}, env);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors.rfind("WinExec: 11-Executable file was invalid.", 0), 0u) << run.errors;
  EXPECT_TRUE(TempIsEmpty());
}

TEST_F(SetupProcessTest, AMediumWithoutInstallerSaysSo) {
  const auto run = RunTool(setup, {}, env);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "Setup: Program requires WIN/95 or NT 4.0\n");
  EXPECT_TRUE(TempIsEmpty());
}

}  // namespace
}  // namespace versara::bootstrap
