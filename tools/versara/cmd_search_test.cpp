// versara search, run as the built tool on a home folder with a fixture version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/messages/message_catalog.h"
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

Lines ErrorLines(const testing::ToolRun& run) {
  Lines lines;
  for (size_t from = 0; from < run.errors.size();) {
    const size_t end = run.errors.find('\n', from);
    lines.push_back(run.errors.substr(from, end - from));
    from = end == std::string::npos ? run.errors.size() : end + 1;
  }
  return lines;
}

// A message file of the given messages, sealed.
std::string MessageFile(const std::string& messages) {
  return MessageCatalog::Seal("$$001 text Versara\r\n" + messages);
}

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

TEST_F(SearchCommandTest, AnUnknownWordIsNamedWithItsSoundAlikes) {
  // Everything on standard error: the word at fault, then the words that sound like it.
  Run run = Search({"faith", "Rupert"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "versara search: the word 'Rupert' is not in the word list of the version\n"
            "suggest Robert\nsuggest Roberts\n");
  EXPECT_EQ(run.out, "");

  // The closest first, though ten words come before it in the index.
  run = Search({"lovv"});
  EXPECT_EQ(run.status, 1);
  const Lines suggested = ErrorLines(run);
  ASSERT_EQ(suggested.size(), 11u);
  EXPECT_EQ(suggested[1], "suggest love");
  EXPECT_EQ(suggested[2], "suggest live");  // two edits away, in two verses

  run = Search({"--phrase", "zzz"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "versara search: the word 'zzz' is not in the word list of the version\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(SearchCommandTest, NothingFoundSaysSoFromTheMessageFile) {
  // The message file is not loaded for a search; the box text of a failure loads it.
  home.Write("MESSAGES.ENG", MessageFile("$$915 box  Nothing Found\r\nNo verse matches.\r\n"));
  Run run = Search({"--phrase", "works", "faith"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.errors, "versara search: Nothing Found: No verse matches. <works faith>\n");
  // A count of nothing is an answer.
  run = Search({"--count", "--phrase", "works", "faith"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, Lines{"0"});
}

TEST_F(SearchCommandTest, UsageErrors) {
  EXPECT_EQ(Search({}).status, 2);
  EXPECT_EQ(Search({" "}).status, 2);
  EXPECT_EQ(Search({"--phrase", "--words", "faith"}).status, 2);
  EXPECT_EQ(Search({"--fuzzy", "faith"}).status, 2);
  Run run = Search({"--range", "xx 9", "faith"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("cannot read the range"), std::string::npos) << run.errors;
  EXPECT_EQ(Search({"--version", "nosuch", "faith"}).status, 1);
}

}  // namespace
}  // namespace versara::tool
