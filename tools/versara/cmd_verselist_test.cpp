// versara verselist and noteset, run as the built tool on a home folder with one version.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "store/core/text.h"
#include "store/refs/refs_test_fixture.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh home folder, and each Tool call is a separate process, so one run can
// affect the next only through files left in that folder.
class VerseListCommandsTest : public ::testing::Test {
 protected:
  using Run = testing::ToolRun;

  void SetUp() override {
    testing::WriteTestHome(home, {{"kjv", "KJV", testing::CanonForReferences()}},
                           "; LANGUAGE ENG \"Arial\" \"Courier\"\r\n");
  }

  Run Tool(const Lines& arguments) {
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments);
  }

  // A host path, as a user would type it; the tool maps it to a DOS path itself.
  std::string File(const char* name) { return (home.path() / name).string(); }

  testing::TempDir home;
};

TEST_F(VerseListCommandsTest, ExportWritesTheFileAndImportReadsItBack) {
  Run run = Tool(
      {"verselist", "export", File("verse.lst"), "--search", "light", "Ge 1:1-2; 3:4", "Ex 1:1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  // "3:4" has no book and takes Genesis from the reference before it. The file holds one "#" line
  // for each book, under the search text.
  EXPECT_EQ(home.Read("verse.lst"), "* light\r\n\r\n# Ge 1:1,2  3:4\r\n# Ex 1:1\r\n");

  run = Tool({"verselist", "import", File("verse.lst")});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"Ge 1:1", "Ge 1:2", "Ge 3:4", "Ex 1:1"}));

  // Appended, with a shorter line size: the Psalm runs over several lines.
  run = Tool({"verselist", "export", File("verse.lst"), "--append", "--line-size", "40", "Ps 119"});
  ASSERT_EQ(run.status, 0) << run.errors;
  run = Tool({"verselist", "import", File("verse.lst")});
  // The four verses of the first export plus the 176 of Psalm 119: a lost verse at a line break or
  // an overwritten file would change the sum.
  ASSERT_EQ(run.lines.size(), 4u + 176u);
  EXPECT_EQ(run.lines[4], "Ps 119:1");
  EXPECT_EQ(run.lines.back(), "Ps 119:176");
}

// A version with more verses than the canon: lists reach its last verses (Revelation 22:20
// and 22:21 are its verses 31103 and 31104), and books typed in several words are read.
TEST(VerseListBeyondTheCanon, ListsReachTheLastVerses) {
  testing::TempDir home;
  testing::WriteTestHome(home, {{"web", "WEB", testing::WebLikeModule()}});
  const std::string file = (home.path() / "verse.lst").string();
  auto tool = [&home](const Lines& arguments) {
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments);
  };
  testing::ToolRun run = tool({"verselist", "export", file, "Re 22:19-21; 1 John 4:8"});
  ASSERT_EQ(run.status, 0) << run.errors;
  // Without a search text the file begins with an empty line in place of the "*" line.
  EXPECT_EQ(home.Read("verse.lst"), "\r\n# Re 22:19,20,21\r\n# 1Jo 4:8\r\n");

  ASSERT_EQ(tool({"verselist", "export", file, "Revelation of J"}).status, 0);
  run = tool({"verselist", "import", file});
  ASSERT_EQ(run.status, 0) << run.errors;
  // Revelation has 404 verses in the canon; 12:18, which this version adds, makes 405.
  ASSERT_EQ(run.lines.size(), 405u);
  EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), "Re 12:18"), run.lines.end());
  EXPECT_EQ(run.lines.back(), "Re 22:21");
}

// Status 2 stands for arguments refused as usage errors, 1 for requests that were well formed but
// could not be carried out.
TEST_F(VerseListCommandsTest, BadArgumentsAndMissingFilesFail) {
  EXPECT_EQ(Tool({"verselist", "import", File("missing.lst")}).status, 1);
  EXPECT_EQ(Tool({"verselist", "export", File("x.lst"), "Xx 1:1"}).status, 1);
  // The parent folders do not exist, so the reference is read and the failure comes from the
  // writing.
  EXPECT_EQ(Tool({"verselist", "export", File("no/such/x.lst"), "Ge 1:1"}).status, 1);
  // 20 lies below the smallest line size, 40.
  EXPECT_EQ(Tool({"verselist", "export", File("x.lst"), "--line-size", "20", "Ge 1:1"}).status, 2);
  EXPECT_EQ(Tool({"verselist", "export", File("x.lst")}).status, 2);
  EXPECT_EQ(Tool({"verselist", "copy"}).status, 2);
  EXPECT_EQ(Tool({"noteset", "create", "!!"}).status, 0);  // cleans to "__"
  EXPECT_EQ(Tool({"noteset", "create", "x", "--radix", "7"}).status, 2);
  EXPECT_EQ(Tool({"noteset", "rebuild", "9"}).status, 1);
}

// A list without a verse is a failure that says so, and writes nothing.
TEST_F(VerseListCommandsTest, ListsWithoutAVerseFail) {
  // Both files exist and have content, so the import opens them and fails only on the empty
  // result.
  home.Write("garbage.lst", "no reference here\r\n\r\n");
  home.Write("blank.lst", "  \r\n");
  for (const char* name : {"garbage.lst", "blank.lst"}) {
    const Run run = Tool({"verselist", "import", File(name)});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.errors.find("holds no verse reference"), std::string::npos) << run.errors;
  }
  // A single space still counts as a reference argument, so this passes the usage check and fails
  // later with 1, before the file is created.
  const Run run = Tool({"verselist", "export", File("x.lst"), " "});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("the reference is blank"), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(home.path() / "x.lst"));
}

TEST_F(VerseListCommandsTest, NoteSetCreateAndRebuild) {
  // The tool gives the home path in lower case but keeps the case of the set's name, so only this
  // part is lowered.
  const std::string hd = text::Lower(home.Dos());
  Run run = Tool({"noteset", "create", "My notes!", "--radix", "25"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, Lines{hd + "My_notes"});
  const std::string map = home.Read("My_notes.map");
  // 3888 bytes of bits, one per note (3888 * 8 = 31104), then two bytes for the radix code.
  ASSERT_EQ(map.size(), 3890u);
  // The code spells the radix in hexadecimal digits, 0x25 for 25. The explicit length 2 keeps the
  // zero byte, which would otherwise end the literal.
  EXPECT_EQ(map.substr(3888), std::string("\x25\x00", 2));
  // Entry folders take the first six characters of the name and two digits.
  EXPECT_TRUE(std::filesystem::is_directory(home.path() / "My_not30"));
  EXPECT_NE(home.Read("Bible.Win").find("2n=\"" + hd + "My_notes\"\r\n"), std::string::npos);
  // The cleaned name matches the set made above, so this is refused as existing.
  EXPECT_EQ(Tool({"noteset", "create", "My_notes"}).status, 1);

  // From the next start on the set is note set 1.
  home.Write("My_not00/v00000", "00001-Mt1.1\r\n a note\r\n00002-Mt1.2\r\n \r\n");
  run = Tool({"noteset", "rebuild", "1"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string rebuilt = home.Read("My_notes.map");
  ASSERT_EQ(rebuilt.size(), 3890u);
  // Note 1 has text and sets the top bit; note 2 holds only a blank line, so its bit, 0x40, stays
  // clear.
  EXPECT_EQ(uint8_t(rebuilt[0]), 0x80);
  EXPECT_EQ(rebuilt.substr(3888), std::string("\x25\x00", 2));

  // The user's own notes have no map here.
  EXPECT_EQ(Tool({"noteset", "rebuild", "0"}).status, 1);
}

}  // namespace
}  // namespace versara::tool
