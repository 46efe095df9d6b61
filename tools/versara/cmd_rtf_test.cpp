// versara rtf, run as the built tool on a home folder with fixture versions.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/module_writer.h"
#include "testing/temp_dir.h"

namespace versara::tool {
namespace {

using testing::FixtureModule;
using testing::WordModule;

class RtfCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string bible_win = "; Versara configuration\r\n; VsrVersion=703\r\n";
    AddVersion(bible_win, "fix", "FIX",
               WordModule(testing::CanonModule())
                   .Verse(1, "In the beginning God created the earth __.")
                   .Verse(2, "And the earth was without form __;")
                   .Verse(3, "And God said __, Let there be light __.")
                   .Build());
    AddVersion(bible_win, "grk", "GRK", OneVerse(4, 23146, "Qeos yuxh"));
    AddVersion(bible_win, "cyr", "CYR", OneVerse(2, 1, "Slovo"));
    home.Write("Bible.Win", bible_win);
    home.Write("MESSAGES.ENG", "0 message file of the test home folder\r\n");
  }

  static FixtureModule OneVerse(uint8_t code_page, int v, std::string_view text) {
    FixtureModule base = testing::CanonModule();
    base.code_page = code_page;
    return WordModule(base).Verse(v, text).Build();
  }
  void AddVersion(std::string& bible_win, const std::string& folder, const std::string& name,
                  const FixtureModule& module) {
    testing::WriteModule(home.path() / folder, module);
    bible_win += "2d=\"" + home.Dos(folder) + "|" + name + "\"\r\n";
  }

  struct Run {
    int status = -1;
    std::string out;
    std::string errors;
  };
  // The tool's output, piped through `filter` when one is given.
  Run Rtf(const std::string& arguments, const std::string& filter = "") {
    const std::string errors = (home.path() / "stderr.txt").string();
    std::string command = "HOME='" + home.path().string() + "' '" VERSARA_TOOL_PATH "' --home '" +
                          home.path().string() + "' rtf " + arguments + " 2>'" + errors + "'";
    if (!filter.empty()) command = "set -o pipefail; " + command + " | " + filter;
    Run run;
    FILE* pipe = popen(("bash -c \"" + Escape(command) + "\"").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errors);
    run.errors.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
  }
  static std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
      if (c == '"' || c == '\\' || c == '$' || c == '`') out += '\\';
      out += c;
    }
    return out;
  }

  testing::TempDir home;
};

std::string PaddedTrailer() {
  std::string trailer;
  for (int i = 0; i < 30; ++i) trailer += "\\par ";
  return trailer + "}\r\n";
}

TEST_F(RtfCommandTest, WritesThePassageDocument) {
  Run run = Rtf("Ge 1:1-3");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string header =
      "{\\rtf\\ansi {\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
      "{\\fonttbl {\\f1 MS Sans Serif;}{\\f2 VURazo;}{\\f3 RIRudu;}{\\f4 Courier;}}"
      "\\pard\\plain\\f1\\fs20\\cf1\\b0 \r\n";
  EXPECT_EQ(run.out, header +
                         "\\li360\\fi-360  1 In the beginning God created the earth. \\par \r\n"
                         "\\li360\\fi-360  2 And the earth was without form; \\par \r\n"
                         "\\li360\\fi-360  3 And God said, Let there be light. \\par \r\n" +
                         PaddedTrailer());
}

TEST_F(RtfCommandTest, ScriptsGetTheirFonts) {
  // A Cyrillic version has a fifth font and switches to it after the verse number, and back
  // at the end of the verse.
  Run run = Rtf("--version CYR Ge 1:1");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("{\\f4 Courier;}{\\f5 Natasha;}}"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\\li360\\fi-360  1 \\f5 Slovo \\par \\f1 \\b0 \r\n"), std::string::npos)
      << run.out;
  // A Greek version converts its run for the Greek font and has no fifth font.
  run = Rtf("--version GRK Mt 1:1");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out.find("\\f5"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\\li360\\fi-360  1 \\f3 \\b0 Yeos quxh\\f1 \\b0  \\par \r\n"),
            std::string::npos)
      << run.out;
}

TEST_F(RtfCommandTest, StandardReaderShowsTheVerses) {
  if (!std::filesystem::exists("/usr/bin/unrtf")) GTEST_SKIP() << "unrtf is not installed";
  Run run = Rtf("Ge 1:1-3", "/usr/bin/unrtf --text 2>/dev/null");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("1 In the beginning God created the earth."), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("3 And God said, Let there be light."), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\\"), std::string::npos) << run.out;
}

TEST_F(RtfCommandTest, BadInputIsReported) {
  EXPECT_EQ(Rtf("").status, 2);
  EXPECT_EQ(Rtf("--style 1 Ge 1:1").status, 2);
  Run run = Rtf("Xy 1:1");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.errors.find("Xy 1:1"), std::string::npos) << run.errors;
  EXPECT_EQ(Rtf("--version NONE Ge 1:1").status, 1);
}

}  // namespace
}  // namespace versara::tool
