// The Hebrew and Greek importers on small cuts of the real files: imported, built with the
// module builder and shown and searched with the tool, the text must come back as the
// source wrote it, less the marks the fonts cannot show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/hebrew_ot_reader.h"
#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::import {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The tool with standard error merged into its output, run in `folder`.
::versara::testing::ToolRun Tool(const std::vector<std::string>& args, const fs::path& folder) {
  // HOME is the given folder and VERSARA_DRIVES is empty in each run, so that neither value of the
  // surrounding environment decides what the tool finds.
  return ::versara::testing::RunToolMerged(VERSARA_TOOL_PATH, args,
                                           {{"HOME", folder.string()}, {"VERSARA_DRIVES", ""}});
}

// Binary mode keeps CR LF as it stands, which the Copyrite.Dat check of the Greek test needs. A
// file that cannot be opened gives an empty string, so that the caller's check fails on the text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

const fs::path kData = VERSARA_IMPORT_TESTDATA;

// Imports with `command`, builds the module without a complaint of the builder and gives a
// home whose Bible.Win names it.
fs::path ImportAndBuild(testing::TempDir& dir, const std::string& command, const fs::path& source,
                        const std::string& name) {
  // The tests rely on these names under the temporary folder: they read `src`, `expected.txt` and
  // `import.txt` after this function has returned.
  const fs::path src = dir.path() / "src";
  const auto import = Tool({"import", command, "--source", source.string(), "--out", src.string(),
                            "--name", name, "--expect", (dir.path() / "expected.txt").string()},
                           dir.path());
  // EXPECT and not ASSERT, because ASSERT can only stand in a function that returns void. After a
  // failed import the build therefore still runs and adds its own report.
  EXPECT_EQ(import.status, 0) << import.out;
  std::ofstream(dir.path() / "import.txt") << import.out;
  const auto build = Tool(
      {"build", "--source", src.string(), "--dest", (dir.path() / "module").string()}, dir.path());
  EXPECT_EQ(build.status, 0) << build.out;
  // Exit status 0 is not taken as enough: the merged output is searched too. The match is
  // case-sensitive and holds anywhere in the output, so a path with one of these words in it would
  // also fail the test.
  for (const char* complaint :
       {"Invalid", "Orphan", "Mixed Case", "Long Line", "Trailing", "Runaway", "Too Big", "Missing",
        "Incorrect", "Not Found", "Failed"})
    EXPECT_THAT(build.out, ::testing::Not(HasSubstr(complaint))) << complaint;
  const fs::path home = dir.path() / "home";
  fs::create_directories(home);
  std::ofstream(home / "MESSAGES.ENG", std::ios::binary) << "0 message file\r\n";
  // The name after the bar is the one the tests later pass to --version, so it must be the name
  // the module was imported with.
  std::ofstream(home / "Bible.Win", std::ios::binary)
      << "; VsrVersion=703\r\n; LANGUAGE ENG \"MS Sans Serif\" \"Courier\"\r\n2d=\""
      << dir.Dos("module") << "|" << name << "\"\r\n";
  return home;
}

TEST(HebrewOtImportTest, VerseComesBackWithPointsWithoutAccentsAndWithStrongs) {
  testing::TempDir dir;
  const fs::path home = ImportAndBuild(dir, "hebrew-ot", kData / "hebrew-ot", "WLC");
  const fs::path src = dir.path() / "src";
  // The broken book file is reported; Genesis is written.
  const std::string report = ReadFile(dir.path() / "import.txt");
  EXPECT_THAT(report, HasSubstr("not read: Exod.xml is not well-formed XML"));
  EXPECT_THAT(report, HasSubstr("lemmas without a Strong's number: 1 words, 1 lemmas"));
  EXPECT_TRUE(fs::exists(src / "Ge"));
  EXPECT_FALSE(fs::exists(src / "Ex"));
  // With one Old Testament verse nt_verse is 2; the Greek test, which has none, expects 1. The
  // words "reverse case" stand together here, while the Greek header goes from "strongs 0"
  // straight to "case".
  EXPECT_THAT(
      ReadFile(src / "Version.Inp"),
      HasSubstr("books 1 verses 1 nt_verse 2 chapters 1 strongs 0 reverse case codepage 5"));
  EXPECT_THAT(ReadFile(src / "Copyrite.Dat"),
              HasSubstr("Westminster Leningrad Codex: Public Domain"));

  // Cantillation and meteg left out, points kept, the maqaf and sof pasuq joined, the
  // ketiv kept and the qere of the note left out.
  const std::string verse =
      "Ge 1:1 \u05D1\u05B0\u05BC\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA "
      "\u05D1\u05B8\u05BC\u05E8\u05B8\u05D0 \u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u05D9\u05DD "
      "\u05DC\u05D5\u05B9\u05BE\u05D4\u05B8\u05D0\u05B8\u05E8\u05B6\u05E5\u05C3";
  const auto show = Tool({"--home", home.string(), "show", "--version", "WLC", "Ge 1:1"}, home);
  ASSERT_EQ(show.status, 0) << show.out;
  // The whole output is compared, so a Strong's number shown without --strongs, or a stray blank,
  // fails here. The expected file must hold the same bytes, since it is meant for comparison with
  // this output.
  EXPECT_EQ(show.out, verse + "\n");
  EXPECT_EQ(ReadFile(dir.path() / "expected.txt"), verse + "\n");

  const auto strongs =
      Tool({"--home", home.string(), "show", "--version", "WLC", "--strongs", "Ge 1:1"}, home);
  EXPECT_THAT(strongs.out, HasSubstr("<07225>"));
  // The numbers must come in reading order although the book file holds the last word of the verse
  // first. Hebrew numbers are shown with a leading 0, 7225 as <07225>, unlike <3056> in the Greek
  // test.
  const size_t a = strongs.out.find("<07225>"), b = strongs.out.find("<01254>"),
               c = strongs.out.find("<0430>"), d = strongs.out.find("<0776>");
  EXPECT_TRUE(a < b && b < c && c < d) << strongs.out;

  // The word is typed with the dagesh (05BC) before the qamats (05B8), while the verse above shows
  // the qamats first. The search has to find it whichever way the two marks are ordered.
  const auto search = Tool({"--home", home.string(), "search", "--version", "WLC",
                            "\u05D1\u05BC\u05B8\u05E8\u05B8\u05D0"},
                           home);
  EXPECT_EQ(search.out, "Ge 1:1\n");
}

TEST(HebrewOtImportTest, LemmaNumbers) {
  // Prefix letters before a slash, a letter after the number and a plus sign all drop away. A
  // lemma of letters alone gives no number, and neither does 9999, which lies above the last
  // Hebrew number, 8674.
  const struct {
    const char* lemma;
    std::vector<int> numbers;
  } cases[] = {{"b/7225", {7225}}, {"1254 a", {1254}}, {"c/d/776", {776}},
               {"l", {}},          {"1121+", {1121}},  {"9999", {}}};
  for (const auto& c : cases) EXPECT_EQ(HebrewLemmaNumbers(c.lemma), c.numbers) << c.lemma;
}

TEST(HebrewOtImportTest, UnreadableSourceFails) {
  testing::TempDir dir;
  // The folder "none" is never created, so the import has to end with status 1 and a message that
  // names its own command.
  const auto run = Tool({"import", "hebrew-ot", "--source", (dir.path() / "none").string(), "--out",
                         (dir.path() / "src").string()},
                        dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("versara import hebrew-ot:"));
}

TEST(GreekNtImportTest, VerseComesBackWithAccentsStrongsAndSearch) {
  testing::TempDir dir;
  const fs::path home =
      ImportAndBuild(dir, "greek-nt", kData / "greek-nt" / "sblgnt.xml", "SBLGNT");
  const fs::path src = dir.path() / "src";
  // The match runs from "strongs 0" to "case" without a gap, so a "reverse" between them, as the
  // Hebrew header has it, would fail the test.
  EXPECT_THAT(ReadFile(src / "Version.Inp"),
              HasSubstr("nt_verse 1 chapters 1 strongs 0 case codepage 4"));
  EXPECT_THAT(
      ReadFile(src / "Copyrite.Dat"),
      HasSubstr("The Greek New Testament: SBL Edition\r\nSee SBLGNT.com for license details."));

  // The apparatus signs are left out; the grave of "τὸν" stays inside the word; the verse
  // the edition omits is there without text.
  const auto show =
      Tool({"--home", home.string(), "show", "--version", "SBLGNT", "Joh 1:1-3"}, home);
  ASSERT_EQ(show.status, 0) << show.out;
  // Verse 2 is expected as its bare reference, with no blank after it, so the line has to end
  // right behind "1:2".
  const std::string expected =
      "Joh 1:1 \u1F18\u03BD \u1F00\u03C1\u03C7\u1FC7 \u1F26\u03BD \u1F41 \u03BB\u03CC\u03B3\u03BF"
      "\u03C2, \u03C4\u1F78\u03BD\u00B7\nJoh 1:2\nJoh 1:3 \u03C0\u03AC\u03BD\u03C4\u03B1.\n";
  EXPECT_EQ(show.out, expected);
  EXPECT_EQ(ReadFile(dir.path() / "expected.txt"), expected);

  const auto strongs =
      Tool({"--home", home.string(), "show", "--version", "SBLGNT", "--strongs", "Joh 1:1"}, home);
  // The comma belongs to the word, so the number follows the comma and not the last letter.
  EXPECT_THAT(strongs.out, HasSubstr("\u03BB\u03CC\u03B3\u03BF\u03C2, <3056>"));

  // Both words are searched without the comma or raised dot that follows them in the verse. The
  // second one is found only if its grave accent counts as part of the word.
  for (const char* word : {"\u03BB\u03CC\u03B3\u03BF\u03C2", "\u03C4\u1F78\u03BD"}) {
    const auto search =
        Tool({"--home", home.string(), "search", "--version", "SBLGNT", word}, home);
    EXPECT_EQ(search.out, "Joh 1:1\n") << word;
  }
}

TEST(GreekNtImportTest, WithoutTheStrongsEntriesTheTextHasNoNumbers) {
  testing::TempDir dir;
  // Only the text is copied, into a folder of its own, so that nothing lying beside it in the test
  // data can be found next to it.
  fs::create_directories(dir.path() / "sblgnt");
  fs::copy_file(kData / "greek-nt" / "sblgnt.xml", dir.path() / "sblgnt" / "sblgnt.xml");
  const auto run =
      Tool({"import", "greek-nt", "--source", (dir.path() / "sblgnt" / "sblgnt.xml").string(),
            "--out", (dir.path() / "src").string()},
           dir.path());
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("no Strong's numbers"));
  // Here "chapters 1" is followed directly by "case": the "strongs 0" of the test above must be
  // gone from the header, while the import itself still succeeds.
  EXPECT_THAT(ReadFile(dir.path() / "src" / "Version.Inp"),
              HasSubstr("nt_verse 1 chapters 1 case codepage 4"));
}

}  // namespace
}  // namespace versara::import
