// versara xrefs, run as the built tool on a home folder with a cross-reference note set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/module_writer.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using Lines = std::vector<std::string>;

// An empty map with the radix code of 50 notes per file, and the bit of John 3:16 (note
// 2992 of the New-Testament-first numbering) when `john` is set.
std::string Map(bool john) {
  std::string map(3888, '\0');
  if (john) map[(2992 - 1) / 8] = char(0x80 >> ((2992 - 1) % 8));
  return map + "\x50" + std::string(1, '\0');
}

class XrefsCommandTest : public ::testing::Test {
 protected:
  void MakeHome(const std::string& set) {
    testing::WriteTestHome(home, {{"kjv", "KJV", testing::CanonModule()}},
                           " n=\"" + home.Dos("notes") + "\"\r\n2n=\"" + home.Dos(set) + "\"\r\n");
    home.Write("notes.map", Map(false));
    home.Write(set + ".map", Map(true));
    // A line without "#" makes the verse current again: "#17" is John 3:17.
    home.Write(set.substr(0, 6) + "00/v02950",
               "02992-Joh3.16\r\n #Ge 1:1-3; Ex 3:29\r\n see\r\n #17\r\n02993-Joh3.17\r\n");
  }
  testing::ToolRun Xrefs(const Lines& reference) {
    Lines args = {"xrefs"};
    args.insert(args.end(), reference.begin(), reference.end());
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), args);
  }
  testing::TempDir home;
};

TEST_F(XrefsCommandTest, TheVersesOfTheWindowAndWhatWasPassedOver) {
  MakeHome("tsk");
  const testing::ToolRun run = Xrefs({"Joh", "3:16"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"Genesis 1:1", "Genesis 1:2", "Genesis 1:3", "John 3:17"}));
  EXPECT_EQ(run.errors, "versara xrefs: passed over (no such verse): Ex 3:29\n");
}

TEST_F(XrefsCommandTest, AVerseWithoutReferencesAndBadArguments) {
  MakeHome("tsk");
  struct Case {
    Lines args;
    int status;
    std::string error;  // the start of standard error
  } cases[] = {
      {{"John 3:18"}, 1, "versara xrefs: John 3:18 has no cross references"},  // no entry
      {{"John 3:17"}, 1, "versara xrefs: John 3:17 has no cross references"},  // an empty one
      {{"Xyz 1:1"}, 1, "versara xrefs: 'Xyz 1:1' names no verse"},
      {{}, 2, "versara xrefs: no verse given"},
      {{"--set", "1", "Joh 3:16"}, 2, "versara xrefs: unknown option --set"},
  };
  for (const Case& c : cases) {
    const testing::ToolRun run = Xrefs(c.args);
    EXPECT_EQ(run.status, c.status) << c.error;
    EXPECT_EQ(run.errors.substr(0, c.error.size()), c.error);
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST_F(XrefsCommandTest, WithoutACrossReferenceSetTheUsersNotesAreRead) {
  MakeHome("other");
  const testing::ToolRun run = Xrefs({"Joh 3:16"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("no note set of the library lies in a folder named tsk"),
            std::string::npos)
      << run.errors;
}

}  // namespace
}  // namespace versara::tool
