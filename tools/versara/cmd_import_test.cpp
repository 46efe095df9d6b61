// versara import, run as the built tool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace versara::tool {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Based on the source folder because Import changes into the temporary folder before the tool
// starts.
const fs::path kTestData = fs::path(VERSARA_SOURCE_DIR) / "tools/import/testdata";

class ImportCommandTest : public ::testing::Test {
 protected:
  // Status stays -1 when the shell cannot be started or does not exit normally, so such a run
  // matches no expected exit code.
  struct Run {
    int status = -1;
    std::string out;
    std::string errors;
  };

  // Runs `versara import ARGS` in the temporary folder (arguments are quoted for the shell).
  Run Import(const std::vector<std::string>& args) {
    const std::string errors = (dir.path() / "stderr.txt").string();
    // HOME is the temporary folder too, so settings in the real home are not picked up, and a
    // relative "--out out" lands inside dir.
    std::string command = "cd '" + dir.path().string() + "' && HOME='" + dir.path().string() +
                          "' VERSARA_DRIVES= '" VERSARA_TOOL_PATH "' import";
    // Single quotes keep spaces and shell characters literal; an argument must not itself contain
    // a single quote.
    for (const std::string& arg : args) command += " '" + arg + "'";
    // The pipe carries only standard output, so standard error goes to a file, which is read after
    // pclose, when the tool has finished writing.
    command += " 2>'" + errors + "'";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    // pclose returns a wait status, not the exit code, so the code has to be extracted from it.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errors);
    run.errors.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
  }

  testing::TempDir dir;
};

TEST_F(ImportCommandTest, UsageListsTheKinds) {
  // No kind and an unknown kind both end in the general usage, while a known kind with bad
  // arguments gets an answer of its own below.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"pictures"}}) {
    const Run run = Import(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.errors, HasSubstr("versara import bible --source FILE_OR_MODULE --out DIR"));
  }
  const Run missing = Import({"bible", "--source", "x.imp"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.errors, HasSubstr("usage: versara import bible"));
  const Run extra = Import({"bible", "--source", "x", "--out", "y", "--verbose"});
  EXPECT_EQ(extra.status, 2);
  EXPECT_THAT(extra.errors, HasSubstr("unexpected '--verbose'"));
}

TEST_F(ImportCommandTest, ImportsAnExportAndReports) {
  const Run run = Import({"bible", "--source", (kTestData / "sample.imp").string(), "--out", "out",
                          "--name", "SAMPLE", "--strongs"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.out, StartsWith("imported SAMPLE from "));
  // The leading line break ties each match to the start of a line.
  EXPECT_THAT(run.out, HasSubstr("\nbooks 3, chapters 6, verses 12 (3 without text)\n"));
  EXPECT_THAT(run.out, HasSubstr("\nStrong's numbers 12, footnotes 3, variants 1\n"));
  EXPECT_THAT(run.out, HasSubstr("left out: 1 books outside the canon, 2 verses: Tobit (2)\n"));
  EXPECT_TRUE(fs::exists(dir.path() / "out" / "Version.Inp"));
  std::ifstream id(dir.path() / "out" / "ID.Dat", std::ios::binary);
  std::string first;
  std::getline(id, first);
  // getline removes only the line feed, so the remaining carriage return shows that the file has
  // CRLF line ends.
  EXPECT_EQ(first, "SAMPLE\r");
}

TEST_F(ImportCommandTest, ASourceItCannotReadEndsWithAnError) {
  const Run run = Import({"bible", "--source", "missing.imp", "--out", "out"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "versara import bible: no file or installed SWORD module named missing.imp\n");
  EXPECT_TRUE(run.out.empty());
  // The output folder must not appear when the source cannot be found, so a failed import leaves
  // nothing half made.
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

}  // namespace
}  // namespace versara::tool
