// versara show, run as the built tool on a home folder with fixture versions of the
// Western, Greek, Hebrew, Cyrillic and Vietnamese code pages, and a reverse-text Hebrew one.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "testing/canon.h"
#include "testing/module_writer.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using testing::FixtureModule;
using testing::WordModule;

// Absolute verse of Exodus 2:1 in the common canon.
int Exodus2() {
  const auto& canon = testing::Canon();
  const auto& genesis = canon[0].verses_per_chapter;
  return std::accumulate(genesis.begin(), genesis.end(), 0) + canon[1].verses_per_chapter[0] + 1;
}

class ShowCommandTest : public ::testing::Test {
 protected:
  using Run = testing::ToolRun;

  void SetUp() override {
    FixtureModule western = WordModule(testing::CanonModule())
                                .Verse(1, "In the beginning God created the earth __.")
                                .Verse(2, "And the earth was without form __;")
                                .Verse(3, "And God said __, _+\" Let there be light __.")
                                .Verse(5, "And God called the caf\x82")
                                .Verse(Exodus2(), "And there went a man")
                                .Build();
    testing::WriteTestHome(home,
                           {{"fix", "FIX", western},
                            {"grk", "GRK", testing::OneVerseVersion(4, 23146, "Qeos yuxh 12 __.")},
                            {"heb", "HEB", testing::OneVerseVersion(5, 1, "Mbe 12")},
                            {"cyr", "CYR", testing::OneVerseVersion(2, 1, "Slovo")},
                            {"vie", "VIE", testing::OneVerseVersion(6, 1, "Vi\xEA\xF2t")},
                            {"rtl", "RTL", ReverseHebrew()}});
  }

  // A reverse-text Hebrew version: the renderer turns each word round for the screen.
  static FixtureModule ReverseHebrew() {
    FixtureModule base = testing::CanonModule();
    base.code_page = 5;
    base.reverse_text = true;
    return WordModule(base).Verse(1, "ab dg").Build();
  }

  Run Show(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "show");
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments);
  }

  testing::TempDir home;
};

TEST_F(ShowCommandTest, ShowsEveryVerseOfAReferenceList) {
  // The words of the reference may come as separate arguments.
  Run run = Show({"Ge", "1:1-3,", "5"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "Ge 1:1 In the beginning God created the earth.",
                           "Ge 1:2 And the earth was without form;",
                           "Ge 1:3 And God said, \"Let there be light.",
                           "Ge 1:5 And God called the caf\xc3\xa9",
                       }));

  run = Show({"Ex 2"});
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 25u);
  EXPECT_EQ(run.lines[0], "Ex 2:1 And there went a man");
  EXPECT_EQ(run.lines[24], "Ex 2:25");
}

TEST_F(ShowCommandTest, StyleAndMarkupOptions) {
  Run run = Show({"--style", "0", "Ge", "1:2"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, std::vector<std::string>{"2 And the earth was without form;"});

  run = Show({"--style", "3", "--markup", "Ge", "1:2"});
  EXPECT_EQ(run.lines, std::vector<std::string>{"|| And the earth was without form; ||"});
}

TEST_F(ShowCommandTest, ScriptsGoThroughTheirFonts) {
  const struct {
    std::vector<std::string> arguments;
    const char* line;
  } cases[] = {
      // Greek run: file Q and y show as Theta and psi (Y and q of the Greek font). The runs of
      // a version's own script carry no run marks in plain text.
      {{"--version", "GRK", "Mt", "1:1"},
       "Mt 1:1 \xce\x98\xce\xb5\xce\xbf\xcf\x83 \xcf\x88\xcf\x85\xcf\x87\xce\xb7 12."},
      {{"--version", "GRK", "--markup", "Mt", "1:1"},
       "|| Mt 1:1 \\~\xce\x98\xce\xb5\xce\xbf\xcf\x83 \xcf\x88\xcf\x85\xcf\x87\xce\xb7\\~ 12. ||"},
      // Hebrew run: M is the final mem ("~" of the font, no Greek switch), e the segol. The
      // screen shows the run as it comes (final mem first); other programs get it in reading
      // order, the number still left to right.
      {{"--version", "HEB", "Ge", "1:1"}, "Ge 1:1 12 \u05d1\u05b6\u05dd"},
      {{"--version", "HEB", "--markup", "Ge", "1:1"}, "|| Ge 1:1 \\^12 \u05d1\u05b6\u05dd\\^ ||"},
      // The screen shows "\u05d1\u05d0 \u05d2\u05d3" right-aligned: read from the right, the
      // verse begins with "\u05d3\u05d2".
      {{"--version", "RTL", "Ge", "1:1"}, "Ge 1:1 \u05d3\u05d2 \u05d0\u05d1"},
      // Vietnamese tone marks are combining characters of the code page: composed.
      {{"--version", "VIE", "Ge", "1:1"}, "Ge 1:1 Vi\u1ec7t"},
      // The version's own font starts after the label.
      {{"--version", "CYR", "Ge", "1:1"}, "Ge 1:1 \xd0\xa1\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xbe"},
  };
  for (const auto& c : cases) {
    Run run = Show(c.arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    ASSERT_EQ(run.status, 0) << shown << ": " << run.errors;
    EXPECT_EQ(run.lines, std::vector<std::string>{c.line}) << shown;
  }
}

TEST_F(ShowCommandTest, EveryFailureSaysWhatFailedOnStandardError) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  } cases[] = {
      {{"Xy", "1:1"}, 1, "versara show: cannot read the reference 'Xy 1:1'"},
      // A blank reference used to show nothing and succeed.
      {{""}, 1, "versara show: the reference is blank"},
      {{" ", " "}, 1, "versara show: the reference is blank"},
      {{"--version", "NONE", "Ge", "1:1"}, 1, "versara show: no version named 'NONE'"},
      {{"--style", "7", "Ge", "1:1"}, 2, "versara show: --style takes"},
      {{}, 2, "versara show: no reference given"},
  };
  for (const auto& c : cases) {
    Run run = Show(c.arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(run.status, c.status) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.errors.rfind(c.message, 0), 0u) << shown << ": " << run.errors;
  }
}

TEST_F(ShowCommandTest, AMissingHomeOrBibleWinIsNamed) {
  Run run = testing::RunToolInHome(VERSARA_TOOL_PATH, home.path() / "missing", {"show", "Ge 1:1"});
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.errors.find("the home folder"), std::string::npos) << run.errors;

  std::filesystem::remove(home.path() / "Bible.Win");
  run = Show({"Ge 1:1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.errors.find("there is no "), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("no version directory"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace versara::tool
