// The King James Version of the installed SWORD module, imported, built with the module
// builder and shown with the tool. Skipped where the module is not installed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/bible_import.h"
#include "import/sword_module.h"
#include "testing/temp_dir.h"

namespace versara::import {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct ToolRun {
  int status = -1;
  std::string out;
};

// Runs the tool with arguments that are plain paths and words (quoted for the shell).
ToolRun RunTool(const std::vector<std::string>& args, const fs::path& home) {
  std::string command = "HOME='" + home.string() + "' VERSARA_DRIVES= '" VERSARA_TOOL_PATH "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The lines of a verse in a book file, joined by blanks.
std::string VerseOfBookFile(const std::string& book, const std::string& marker) {
  std::istringstream lines(book);
  std::string verse;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string first = line.substr(0, line.find(' '));
    const bool starts = first.find(':') != std::string::npos &&
                        first.find_first_not_of("0123456789:") == std::string::npos;
    if (starts) {
      if (inside) break;
      inside = first == marker;
    }
    if (inside) verse += (verse.empty() ? "" : " ") + line;
  }
  return verse;
}

// Builds the source folder into `module`; the builder must not give a single warning.
void BuildWithoutWarnings(const fs::path& source, const fs::path& module, const fs::path& work) {
  const ToolRun build =
      RunTool({"build", "--source", source.string(), "--dest", module.string()}, work);
  ASSERT_EQ(build.status, 0) << build.out;
  for (const char* complaint :
       {"Invalid", "Orphan", "Mixed Case", "Long Line", "Trailing", "Runaway", "Too Big", "Missing",
        "Incorrect", "Not Found", "Failed", "Too Many"})
    EXPECT_THAT(build.out, ::testing::Not(HasSubstr(complaint))) << complaint;
}

// A home folder whose Bible.Win names the module folder `folder` of `dir` as version `name`,
// with the source's paragraph map.
fs::path LibraryOf(testing::TempDir& dir, const fs::path& source, const std::string& folder,
                   const std::string& name) {
  const fs::path home = dir.path() / "home";
  fs::create_directories(home);
  std::ofstream(home / "MESSAGES.ENG", std::ios::binary) << "0 message file\r\n";
  fs::copy_file(source / "paragrap.map", home / "paragrap.map");
  std::ofstream(home / "Bible.Win", std::ios::binary)
      << "; VsrVersion=703\r\n; LANGUAGE ENG \"MS Sans Serif\" \"Courier\"\r\n2d=\""
      << dir.Dos(folder) << "|" << name << "\"\r\n";
  return home;
}

class KjvImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FindSwordModule("engKJV2006eb"))
      GTEST_SKIP() << "the SWORD module engKJV2006eb is not installed";
  }
  testing::TempDir dir;
};

TEST_F(KjvImportTest, ImportsBuildsAndShowsJohn3v16) {
  const fs::path source = dir.path() / "kjv-source";
  BibleImportOptions options;
  options.source = "engKJV2006eb";
  options.out = source.string();
  options.strongs = true;
  BibleImportResult result;
  std::string error;
  const int imported = ImportBible(options, result, error);
  if (imported != 0 && error.find("cannot run mod2imp") != std::string::npos) GTEST_SKIP() << error;
  ASSERT_EQ(imported, 0) << error;

  // Version.Inp: 66 books whose chapter counts add up to 31102 verses.
  std::istringstream input(ReadFile(source / "Version.Inp"));
  std::string header;
  std::getline(input, header);
  EXPECT_EQ(header, "books 66 verses 31102 nt_verse 23146 chapters 1189 strongs 0 footnotes\r");
  long verses = 0;
  int books = 0;
  for (std::string word; input >> word;) {
    if (word.find_first_not_of("0123456789") != std::string::npos) {
      ++books;
      input >> word >> word >> word;  // abbreviation, chapters, verses of the book
      continue;
    }
    verses += std::stol(word);
  }
  EXPECT_EQ(books, 66);
  EXPECT_EQ(verses, 31102);
  EXPECT_EQ(result.written.verses, 31102);
  EXPECT_TRUE(fs::exists(source / "paragrap.map"));

  EXPECT_EQ(VerseOfBookFile(ReadFile(source / "Joh"), "3:16"),
            "3:16 For 1063 God 2316 so 3779 loved 25 the world 2889, that 5620 he gave 1325 his "
            "846 only begotten 3439 Son 5207, that 2443 whosoever 3956 believeth 4100 in 1519 him "
            "846 should 622 not 3361 perish 622, but 235 have 2192 everlasting 166 life 2222.");
  // Exodus 6:3 carries the stray "\nd" of the export.
  EXPECT_THAT(VerseOfBookFile(ReadFile(source / "Ex"), "6:3"),
              HasSubstr("but by my name 8034 JEHOVAH 3068 was I not known 3045 to them."));

  // The builder takes the folder without a single warning.
  const fs::path module = dir.path() / "kjv";
  BuildWithoutWarnings(source, module, dir.path());
  if (HasFatalFailure()) return;

  const fs::path home = LibraryOf(dir, source, "kjv", "KJV");
  const ToolRun show = RunTool({"--home", home.string(), "show", "Joh", "3:16"}, dir.path());
  ASSERT_EQ(show.status, 0) << show.out;
  EXPECT_EQ(
      show.out,
      "Joh 3:16 \xC2\xB6 For God so loved the world, that he gave his only begotten Son, that "
      "whosoever believeth in him should not perish, but have everlasting life.\n");
  const ToolRun strongs =
      RunTool({"--home", home.string(), "show", "--strongs", "Ge", "1:1"}, dir.path());
  EXPECT_EQ(
      strongs.out,
      "Ge 1:1 \xC2\xB6 In the beginning <07225> God <0430> created <01254> the heaven <08064> "
      "and <0853> the earth <0776>.\n");
}

// The King James text of a second, independent source: one whole OSIS document with
// milestone verses (Debian's bibledit-data). Skipped where it is not installed.
TEST(KjvDocumentImportTest, ImportsBuildsAndShowsThePsalmTitles) {
  const fs::path document = "/usr/share/bibledit/sources/kjv.xml";
  if (!fs::exists(document)) GTEST_SKIP() << document << " is not installed";
  testing::TempDir dir;
  const fs::path source = dir.path() / "kjvx-source";
  BibleImportOptions options;
  options.source = document.string();
  options.out = source.string();
  options.name = "KJVX";
  BibleImportResult result;
  std::string error;
  ASSERT_EQ(ImportBible(options, result, error), 0) << error;
  EXPECT_EQ(result.written.verses, 31102);
  EXPECT_EQ(result.written.empty_verses, 0);
  EXPECT_EQ(result.tally.notes, 6959);      // the study notes; the markup's remarks are left out
  EXPECT_EQ(result.tally.debris.count, 2);  // 2Sa 19:24 and Jer 2:33
  EXPECT_EQ(result.tally.no_verse.count, 0);

  const fs::path module = dir.path() / "kjvx";
  BuildWithoutWarnings(source, module, dir.path());
  if (HasFatalFailure()) return;

  const fs::path home = LibraryOf(dir, source, "kjvx", "KJVX");
  const ToolRun show =
      RunTool({"--home", home.string(), "show", "Ps 3:1", "Ps 150:6", "Jer 2:33"}, dir.path());
  ASSERT_EQ(show.status, 0) << show.out;
  EXPECT_EQ(show.out,
            "Ps 3:1 A Psalm of David, when he fled from Absalom his son. LORD, how are they "
            "increased that trouble me! many [are] they that rise up against me.\n"
            "Ps 150:6 Let every thing that hath breath praise the LORD. Praise ye the LORD.\n"
            "Jer 2:33 Why trimmest thou thy way to seek love? therefore hast thou also taught "
            "the wicked ones thy ways.\n");
}

}  // namespace
}  // namespace versara::import
