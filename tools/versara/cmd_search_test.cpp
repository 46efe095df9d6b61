// versara search, run as the built tool on a home folder with a fixture version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/module_writer.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using testing::FixtureModule;
using testing::WordModule;

constexpr int kMatthew1 = 23146;

class SearchCommandTest : public ::testing::Test {
 protected:
  using Run = testing::ToolRun;

  void SetUp() override {
    FixtureModule base = testing::CanonModule();
    base.flags = 0x84;  // Strong's numbers
    FixtureModule module = WordModule(base)
                               .Verse(1, "In the beginning God %430 created")
                               .Verse(2, "faith without works")
                               .Verse(3, "faith __, works")
                               .Verse(5, "caf\x82 Robert Roberts")
                               .Verse(6, "lap leaf leap leave Levi levy Libya life lip live")
                               .Verse(7, "love live")
                               .Verse(kMatthew1, "faith %430 alone")
                               .Build();
    testing::WriteTestHome(home, {{"fix", "FIX", module}});
  }

  Run Search(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "search");
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments);
  }

  testing::TempDir home;
};

using Lines = std::vector<std::string>;

TEST_F(SearchCommandTest, ListsTheVerifiedVerses) {
  const struct {
    Lines arguments;
    Lines lines;
  } cases[] = {
      {{"faith"}, {"Ge 1:2", "Ge 1:3", "Mt 1:1"}},
      {{"--count", "faith"}, {"3"}},
      {{"--words", "faith", "works"}, {"Ge 1:2", "Ge 1:3"}},
      // A phrase search lists only the verses that hold the phrase.
      {{"--phrase", "faith", "works"}, {"Ge 1:3"}},
      {{"--phrase", "--count", "faith", "works"}, {"1"}},
      // Punctuation copied with the text is no part of a word.
      {{"--phrase", "faith,", "works."}, {"Ge 1:3"}},
      {{"--phrase", "\"faith without works,\""}, {"Ge 1:2"}},
      // Typographic quotes, which the version's code page lacks, are punctuation too.
      {{"--phrase", "\u201cfaith without works\u201d"}, {"Ge 1:2"}},
      {{"--phrase", "\"God 0430 created\""}, {"Ge 1:1"}},
      {{"faith", "~", "works"}, {"Mt 1:1"}},
      {{"--range", "nt", "faith"}, {"Mt 1:1"}},
      {{"--range", "ge 1:3 - ge 1:5", "faith | rob*"}, {"Ge 1:3", "Ge 1:5"}},
      {{"430"}, {"Mt 1:1"}},
      {{"0430"}, {"Ge 1:1"}},
      {{"caf\xc3\xa9"}, {"Ge 1:5"}},
      {{"--version", "fix", "*ORK*"}, {"Ge 1:2", "Ge 1:3"}},
      {{"zebra", "&", "faith"}, {}},
  };
  for (const auto& c : cases) {
    const Run run = Search(c.arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    if (c.lines.empty()) {
      EXPECT_EQ(run.status, 1) << shown;
      continue;
    }
    EXPECT_EQ(run.status, 0) << shown << "\n" << run.errors;
    EXPECT_EQ(run.lines, c.lines) << shown;
  }
}

TEST_F(SearchCommandTest, AnUnknownWordOffersSoundAlikes) {
  Run run = Search({"faith", "Rupert"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "not found: 1 Rupert\n");
  EXPECT_EQ(run.lines, (Lines{"suggest Robert", "suggest Roberts"}));

  // The closest first, though ten words come before it in the index.
  run = Search({"lovv"});
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.lines.size(), 10u);
  EXPECT_EQ(run.lines[0], "suggest love");
  EXPECT_EQ(run.lines[1], "suggest live");  // two edits away, in two verses

  run = Search({"--phrase", "zzz"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "not found: 1 zzz\n");
  EXPECT_EQ(run.lines, Lines{});
}

TEST_F(SearchCommandTest, UsageErrors) {
  EXPECT_EQ(Search({}).status, 2);
  EXPECT_EQ(Search({"--phrase", "--words", "faith"}).status, 2);
  EXPECT_EQ(Search({"--fuzzy", "faith"}).status, 2);
  Run run = Search({"--range", "xx 9", "faith"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("cannot read the range"), std::string::npos) << run.errors;
  EXPECT_EQ(Search({"--version", "nosuch", "faith"}).status, 1);
}

}  // namespace
}  // namespace versara::tool
