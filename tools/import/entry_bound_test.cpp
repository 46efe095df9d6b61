// An entry longer than an import converts is refused by its key before it is read, by the
// lexicon, topic and commentary imports alike, and nothing is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "import/commentary_import.h"
#include "import/export_file.h"
#include "import/lexicon_import.h"
#include "import/topic_import.h"
#include "testing/temp_dir.h"

namespace versara::import {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the same oversized export through the three importers, each behind a common function
// signature, so that the refusal and its wording cannot drift apart between them.
TEST(EntryBound, AnEntryBeyondTheBoundIsRefusedByItsKey) {
  testing::TempDir dir;
  // The markup around the filler adds 5 + 100 + 6 bytes, so the entry is 111 - 40 = 71 bytes over
  // the bound. It has no line ends of its own, so the reader trims nothing from it and the size in
  // the message is exact.
  const std::string too_long =
      std::string(kMaxEntryMarkup - 40, ' ') + "<def>" + std::string(100, 'x') + "</def>";
  using Run = std::function<int(const std::string&, std::string&)>;
  struct Case {
    const char* what;
    std::string key;
    Run run;
  };
  const Case cases[] = {
      {"lexicon", "03056",
       [&](const std::string& source, std::string& error) {
         ImportReport report;
         DosText dos(false);
         return ImportLexicon({source, (dir.path() / "out").string(), Script::kGreek}, report, dos,
                              error);
       }},
      {"topics", "LOVE",
       [&](const std::string& source, std::string& error) {
         ImportReport report;
         DosText dos(false);
         return ImportTopics({source, (dir.path() / "out").string()}, report, dos, error);
       }},
      {"commentary", "Genesis 1:1",
       [&](const std::string& source, std::string& error) {
         ImportReport report;
         DosText dos(false);
         return ImportCommentary({source, (dir.path() / "out").string(), "MHCC"}, report, dos,
                                 error);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The directory is made anew so that is_empty below has something to look at; it throws when
    // the path does not exist.
    fs::remove_all(dir.path() / "out");
    fs::create_directories(dir.path() / "out");
    // A short entry under the same key comes first, so an importer that wrote entries before
    // checking them all would leave output behind and fail the last check.
    dir.Write("in.imp",
              "$$$" + c.key + "\n<entryFree>a</entryFree>\n$$$" + c.key + "\n" + too_long + "\n");
    std::string error;
    EXPECT_EQ(c.run((dir.path() / "in.imp").string(), error), 1);
    EXPECT_THAT(error, HasSubstr("the entry " + c.key + " holds " +
                                 std::to_string(too_long.size()) + " bytes of markup"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "out"));
  }
}

}  // namespace
}  // namespace versara::import
