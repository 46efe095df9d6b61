// versara ref, range and refs, run as the built tool on a home folder with two versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/core/verse_limits.h"
#include "store/refs/refs_test_fixture.h"
#include "testing/temp_dir.h"
#include "testing/test_home.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using Lines = std::vector<std::string>;

class RefCommandsTest : public ::testing::Test {
 protected:
  using Run = testing::ToolRun;

  void SetUp() override {
    testing::WriteTestHome(home, {{"kjv", "KJV", testing::CanonForReferences()},
                                  {"small", "SMALL", testing::ThreeBookVersion()}});
  }

  Run Tool(const Lines& arguments) {
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments);
  }

  testing::TempDir home;
};

TEST_F(RefCommandsTest, RefShowsTheVerseAndBothStyles) {
  // Book names hold 15 characters: "Revelation of John" is stored as "Revelation of J".
  Run run = Tool({"ref", "ge 1:1", "1sa 1:1", "jude 5 1", "re 22:21"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines,
            (Lines{"1 Ge 1:1 | Genesis 1:1", "7214 1Sa 1:1 | 1 Samuel 1:1",
                   "30678 Jude 1:5 | Jude 1:5", "31102 Re 22:21 | Revelation of J 22:21"}));

  // What names no verse is said on standard error; the rest is still shown.
  run = Tool({"ref", "--version", "SMALL", "be 1:2", "ge 1:1", "xx", "ge 1", ""});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.lines, (Lines{"305 Be 1:2 | Beta 1:2"}));
  EXPECT_EQ(run.errors,
            "versara ref: 'ge 1:1' names no verse\nversara ref: 'xx' names no verse\n"
            "versara ref: 'ge 1' names no verse\nversara ref: the reference is blank\n");

  run = Tool({"ref", "--version", "NOPE", "ge 1:1"});
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(Tool({"ref"}).status, 2);
}

TEST_F(RefCommandsTest, RangeShowsCodeBoundsAndPrefix) {
  EXPECT_EQ(Tool({"range", "--type", "5", "ge 3 - 5"}).lines, Lines{"0 57 138 0"});
  EXPECT_EQ(Tool({"range", "--type", "5", "ge", "3", "-", "5"}).lines, Lines{"0 57 138 0"});
  EXPECT_EQ(Tool({"range", "--type", "1", "03250 - 03260"}).lines, Lines{"0 -3250 -3260 0"});
  EXPECT_EQ(Tool({"range", "--type", "2", "300100 - 300200"}).lines, Lines{"0 100 200 2"});
  EXPECT_EQ(Tool({"range", "--version", "SMALL", "--type", "5", "al 2"}).lines, Lines{"0 4 303 0"});
  // A text that is no range fails with its code.
  for (const Lines& args : {Lines{"range", "--type", "0", "abc"},
                            Lines{"range", "--version", "SMALL", "--type", "5", "nt"}}) {
    const Run run = Tool(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.errors.find("is no range of type"), std::string::npos) << run.errors;
  }
  EXPECT_EQ(Tool({"range", "ge 3"}).status, 2);
  EXPECT_EQ(Tool({"range", "--type", "x", "ge 3"}).status, 2);
}

TEST_F(RefCommandsTest, RefsShowsTheResultAndTheEntries) {
  Run run = Tool({"refs", "Ge 1:1-3, 5"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"0", "1", "0", "3", "5"}));
  EXPECT_EQ(Tool({"refs", "3"}).lines, (Lines{"0", "3"}));
  EXPECT_EQ(Tool({"refs", "Ex 2"}).lines, (Lines{"0", "1556", "0", "1580"}));
  // "/NAME" switches to a version of Bible.Win, whose books the rest is read in.
  EXPECT_EQ(Tool({"refs", "/small Be 1:2, Ga 2:1"}).lines,
            (Lines{"0", std::to_string(kVersionSwitchBase + 1), "305", "310"}));
  // A list that cannot be read fails, saying what it could not read.
  for (const auto& [text, error] :
       std::vector<std::pair<std::string, std::string>>{{"Ge Ex", "cannot read 'Ge Ex' (2)"},
                                                        {"/nope Ge 1:1", "(3)"},
                                                        {"zz", "cannot read"},
                                                        {" ", "the reference list is blank"}}) {
    run = Tool({"refs", text});
    EXPECT_EQ(run.status, 1) << text;
    EXPECT_EQ(run.out, "") << text;
    EXPECT_NE(run.errors.find(error), std::string::npos) << run.errors;
  }
  // A book in several words is one reference, not a verse "1" and then "John 4:8".
  EXPECT_EQ(Tool({"refs", "1 John 4:8"}).lines, (Lines{"0", "30612"}));
}

TEST_F(RefCommandsTest, WhatRefPrintsReadsBack) {
  Run run = Tool({"ref", "1 John 4:8", "I Corinthians 13:4", "Song of Solomon 2:1", "Jude 5"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"30612 1Jo 4:8 | 1 John 4:8", "28670 1Co 13:4 | 1 Corinthians 13:4",
                              "17556 So 2:1 | Song of Solomon 2:1", "30678 Jude 1:5 | Jude 1:5"}));
}

}  // namespace
}  // namespace versara::tool
