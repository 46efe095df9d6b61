#include <gtest/gtest.h>

#include "builder/source_test_fixture.h"

namespace versara {
namespace {

// Alpha: chapters of 5 and 2 verses; Beta: one chapter of 3 (the New Testament).
constexpr std::string_view kTwoBooks =
    "books 2 verses 10 nt_verse 8 chapters 3\nAlpha Al 2 7\n5 2\nBeta Be 1 3\n3\n";

class CheckVersesTest : public testing::SourceStageTest {
 protected:
  void SetUp() override {
    WriteInput(kTwoBooks);
    WriteBook("Al", "1:1 a\n1:2 b\n1:3\n1:4 d\ncontinued\n1:5 e\n2:1 f\n2:2 g\n");
    WriteBook("Be", "1:1 x\n1:2 y\n1:3 z\n");
    ASSERT_TRUE(run.MakeVersion());
    run.log.clear();
  }
  // The log between "CheckVerses Started" and "CheckVerses Completed".
  std::vector<std::string> Body() const {
    std::vector<std::string> log = Log();
    if (log.size() < 2) return {};
    return std::vector<std::string>(log.begin() + 1, log.end() - 1);
  }
};

TEST_F(CheckVersesTest, EveryVersePresentAndInOrder) {
  std::filesystem::remove(dir.path() / "dst" / "Version.dat");
  ASSERT_TRUE(run.CheckVerses()) << ::testing::PrintToString(Log());
  // No Version.Dat yet: MakeVersion ran first.
  std::vector<std::string> log = Log();
  EXPECT_EQ(log.front(), "CheckVerses Started");
  EXPECT_EQ(log[1], "MakeVersion Starting");
  EXPECT_EQ(log.back(), "CheckVerses Completed");
  EXPECT_EQ(Status(), "Correct Verse Count for Be");
  // With Version.Dat present it is only loaded.
  run.log.clear();
  ASSERT_TRUE(run.CheckVerses());
  EXPECT_EQ(Log(), (std::vector<std::string>{"CheckVerses Started", "CheckVerses Completed"}));
}

TEST_F(CheckVersesTest, MissingVerseIsReportedOnceWithoutTheTotal) {
  WriteBook("Al", "1:1\n1:2\n1:4\n");
  EXPECT_FALSE(run.CheckVerses());
  EXPECT_EQ(Body(), (std::vector<std::string>{"Missing Before Verse Al 1:4"}));
}

TEST_F(CheckVersesTest, Failures) {
  struct Case {
    std::string al, be;
    std::vector<std::string> messages;
  } cases[] = {
      // An invalid verse counts as the next one, so no missing verse follows.
      {"1:1\n1:2\n1:9\n1:4\n1:5\n2:1\n2:2\n", "1:1\n1:2\n1:3\n", {"Invalid Verse Al 1:9"}},
      {"1:1\n1:2\n1:3\n1:4\n1:5\n2:1\n2:2\n", "1:1\n1:2\n", {"Incorrect Total Verse Count Be 3 2"}},
      {"1:1\n1:2\n1:3\n1:4\n1:5\n2:1\n2:2\n2:2\n",
       "1:1\n1:2\n1:3\n",
       {"Missing Before Verse Al 2:2"}},
      // Both books are checked after the first fails.
      {"1:2\n1:3\n1:4\n1:5\n2:1\n2:2\n",
       "1:1\n1:3\n",
       {"Missing Before Verse Al 1:2", "Missing Before Verse Be 1:3"}},
  };
  for (const Case& c : cases) {
    run.log.clear();
    WriteBook("Al", c.al);
    WriteBook("Be", c.be);
    EXPECT_FALSE(run.CheckVerses()) << c.messages[0];
    EXPECT_EQ(Body(), c.messages);
  }
}

TEST_F(CheckVersesTest, MissingBookFileAndLongLines) {
  std::filesystem::remove(dir.path() / "src" / "Be");
  WriteBook("Al", "1:1 " + std::string(124, 'a') + "\n" + std::string(127, 'b') + "\n1:2\n1:3\n" +
                      "1:4\n1:5\n2:1\n2:2\n");
  EXPECT_FALSE(run.CheckVerses());
  EXPECT_TRUE(Logged("File Not Found " + run.source_folder + "Be"));
  // 128 characters log the warning; 127 do not.
  EXPECT_EQ(LoggedWith("Long Line"), (std::vector<std::string>{"Long Line After Verse Al 1:1"}));
}

TEST_F(CheckVersesTest, LineOverTheLineLengthIsCut) {
  // The rest of a line of 300 characters is lost (it holds no marker); the next line is read
  // as it is.
  WriteBook("Al", "1:1 " + std::string(296, 'a') + "\n1:2\n1:3\n1:4\n1:5\n2:1\n2:2\n");
  EXPECT_TRUE(run.CheckVerses()) << ::testing::PrintToString(Log());
  EXPECT_EQ(Body(), (std::vector<std::string>{"Long Line After Verse Al 1:1"}));
}

TEST_F(CheckVersesTest, DamagedOrMissingRecord) {
  dir.Write("dst/Version.dat", std::string(100, 'x'));
  EXPECT_FALSE(run.CheckVerses());
  EXPECT_EQ(Log().back(), "Load Failed for " + run.destination_folder + "Version.Dat");

  std::filesystem::remove(dir.path() / "dst" / "Version.dat");
  std::filesystem::remove(dir.path() / "src" / "Version.Inp");
  run.log.clear();
  EXPECT_FALSE(run.CheckVerses());  // MakeVersion failed
  EXPECT_EQ(Log(), (std::vector<std::string>{"CheckVerses Started", "MakeVersion Starting"}));

  // A record claiming more books than it holds is refused, not walked.
  std::vector<uint8_t> bytes(kVersionRecordSize, 0);
  bytes[13] = 200;
  bytes[3015] = 1;
  dir.WriteBytes("dst/Version.dat", bytes);
  run.log.clear();
  EXPECT_FALSE(run.CheckVerses());
  EXPECT_EQ(Log().back(), "Load Failed for " + run.destination_folder + "Version.Dat");
}

TEST_F(CheckVersesTest, NoteSetVerseNumbersPutTheNewTestamentFirst) {
  // Note numbers 1..3 are Beta (the New Testament), 4..10 Alpha.
  WriteInput("notes books 2 verses 10 nt_verse 8 chapters 3\nAlpha Al 2 7\n5 2\nBeta Be 1 3\n3\n");
  ASSERT_TRUE(run.MakeVersion());
  WriteBook("Al", "00004 a\nx continued\n00005\n00006\n00007\n00008\n00009\n00010\n");
  WriteBook("Be", "00001 x\n00002\n00003 z\n");
  EXPECT_TRUE(run.CheckVerses()) << ::testing::PrintToString(Log());
  WriteBook("Be", "00001 x\n00003 z\n0000x\n");
  run.log.clear();
  EXPECT_FALSE(run.CheckVerses());
  EXPECT_TRUE(Logged("Missing Before Verse Be 1:3"));
  EXPECT_TRUE(Logged("Invalid Verse 0000x"));
}

TEST_F(CheckVersesTest, CancelStopsBeforeTheNextBook) {
  run.process_events = [this] { run.cancelled = true; };
  EXPECT_FALSE(run.CheckVerses());
  EXPECT_FALSE(Logged("CheckVerses Completed"));
}

}  // namespace
}  // namespace versara
