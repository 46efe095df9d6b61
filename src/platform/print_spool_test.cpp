/*
 * Checks that a print job reaches an `lp` program unchanged, and that it lands in the fallback
 * file when there is no `lp` or `lp` fails. The fixture writes small shell scripts that play `lp`
 * and points the spool's override fields into one temporary folder, where the tests read back what
 * was left. The last test sets VERSARA_LP instead, because the static lookups cannot see the
 * override fields of an object.
 */
#include "platform/print_spool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "testing/temp_dir.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Jobs go to stand-in `lp` scripts and a fallback file inside a temporary folder, never to a
// real printer.
class PrintSpoolTest : public ::testing::Test {
 protected:
  PrintSpoolTest() { spool_.fallback_file = dir_.path() / "fallback.txt"; }

  fs::path Script(std::string_view name, std::string_view body) const {
    fs::path p = dir_.Write(name, "#!/bin/sh\n" + std::string(body) + "\n");
    ::chmod(p.c_str(), 0755);
    return p;
  }

  TempDir dir_;
  PrintSpool spool_;
};

TEST_F(PrintSpoolTest, PipesTheJobToLpWithFixedArguments) {
  std::string job = dir_.path() / "job.txt";
  std::string args = dir_.path() / "args.txt";
  // Standard input and arguments are saved to separate files, so the job text and the command line
  // can be checked apart.
  spool_.lp_program = Script("lp", "cat > '" + job + "'; echo \"$@\" > '" + args + "'");
  const std::string text = "Genesis 1:1 $(touch pwned) `x`;\n\f";
  EXPECT_TRUE(spool_.Submit(text));
  EXPECT_EQ(dir_.Read("job.txt"), text);
  EXPECT_EQ(dir_.Read("args.txt"), "-s\n");
  EXPECT_FALSE(fs::exists(dir_.path() / "fallback.txt"));
  // A file of this name in the working directory would mean that a shell had run the job text.
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(PrintSpoolTest, WithoutLpJobsAreAppendedToTheFile) {
  spool_.lp_program = fs::path();
  EXPECT_TRUE(spool_.Submit("one\f"));
  EXPECT_TRUE(spool_.Submit("two\f"));
  EXPECT_EQ(dir_.Read("fallback.txt"), "one\ftwo\f");
}

TEST_F(PrintSpoolTest, AJobLpRefusesIsKeptInTheFile) {
  spool_.lp_program = Script("lp", "exit 1");
  EXPECT_TRUE(spool_.Submit("kept\n"));
  EXPECT_EQ(dir_.Read("fallback.txt"), "kept\n");

  // An lp that quits without reading a large job must not take the process down.
  spool_.lp_program = Script("lp-quits", "exit 0");
  // 4 << 20 is 4,194,304 bytes, more than a pipe holds by default, so the write cannot finish
  // before the script exits.
  std::string big(4 << 20, 'x');
  EXPECT_TRUE(spool_.Submit(big));
  // The 5 bytes are "kept\n" from the first job: the big one must follow it whole.
  EXPECT_EQ(fs::file_size(dir_.path() / "fallback.txt"), 5 + big.size());

  spool_.lp_program = dir_.path() / "lp";  // the one that exits with 1
  // The parent folder does not exist, so the file cannot be created and both ways out fail.
  spool_.fallback_file = dir_.path() / "no/such/folder/file.txt";
  EXPECT_FALSE(spool_.Submit("lost"));
}

TEST_F(PrintSpoolTest, FindLpFollowsTheSetting) {
  const char* old = std::getenv("VERSARA_LP");
  // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  fs::path fake = Script("lp", "exit 0");
  ::setenv("VERSARA_LP", fake.c_str(), 1);
  EXPECT_EQ(PrintSpool::FindLp(), fake);
  EXPECT_TRUE(PrintSpool::HasLp());
  ::setenv("VERSARA_LP", "", 1);
  EXPECT_FALSE(PrintSpool::HasLp());
  ::setenv("VERSARA_LP", (dir_.path() / "missing").c_str(), 1);
  EXPECT_FALSE(PrintSpool::HasLp());
  if (saved)
    ::setenv("VERSARA_LP", saved->c_str(), 1);
  else
    ::unsetenv("VERSARA_LP");
  EXPECT_EQ(PrintSpool::FallbackFile().filename(), "versara-print.txt");
}

}  // namespace
}  // namespace versara
