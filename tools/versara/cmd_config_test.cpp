// versara config, run as the built tool on a temporary home folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/core/text.h"
#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the config command on a home folder prepared by the test and checks the printed model, the
// error text, the exit status and what becomes of Bible.Win. The fixture supplies a message file;
// a test then writes Bible.Win, often as kHeader plus a body, and calls Config. Expected paths are
// built from Home, because the temporary folder differs from run to run.
constexpr const char* kHeader =
    "; Versara configuration\r\n"
    "; VsrVersion=703\r\n"
    "; LANGUAGE Eng \"MS Sans Serif\" \"Courier\"\r\n";

class ConfigCommandTest : public ::testing::Test {
 protected:
  // Start-up refuses a home folder without a message file, as a case further down shows, so one is
  // written before the test body runs.
  ConfigCommandTest() { home.Write("MESSAGES.ENG", "0 message file\r\n"); }

  using Run = testing::ToolRun;

  // Runs `versara --home <folder> config` with HOME set to the temporary folder, so that no
  // drive map of the user's own takes part; `environment` adds settings.
  Run Config(const std::string& folder, const testing::Environment& environment = {}) {
    testing::Environment settings = environment;
    // emplace does not replace an entry, so a HOME passed in by the caller would win over this
    // one.
    settings.emplace("HOME", home.path().string());
    return testing::RunToolInHome(VERSARA_TOOL_PATH, folder, {"config"}, settings);
  }
  Run Config() { return Config(home.path().string()); }

  // The tool prints the home path in lower case and in DOS form. It ends with a backslash, so the
  // tests append names such as greek directly.
  std::string Home() const { return text::Lower(home.Dos()); }

  testing::TempDir home;
};

TEST_F(ConfigCommandTest, PrintsTheModelOfTheExamples) {
  std::string content = std::string(kHeader) +
                        "[Versions]\r\n"
                        "* a comment line\r\n"
                        "D=C:/Bible/KJV|kjv\r\n"
                        "2d=\"c:\\bible\\two|KJV_NASB\" ; two names, the first listed before\r\n"
                        "dir c:\\bible\\web|WEB\r\n"
                        "2d=\"C:\\BIBLE\\KJV\\|AV\"\r\n";  // the same directory again
  // Three different directories come before these 72, which brings the list to 75, the last being
  // d175 at index 74.
  for (int i = 4; i <= 75; ++i) content += "2d=\"c:\\v\\d" + std::to_string(100 + i) + "\"\r\n";
  content += "2d=\"c:\\v\\d176|GONE\"\r\n";  // the 76th directory
  home.Write("Bible.Win", content);

  Run run = Config();
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.errors, IsEmpty());
  const std::string h = Home();
  // The 76th directory is dropped without an error: neither d176 nor GONE is expected, though the
  // status is 0 and standard error is empty.
  std::vector<std::string> expected = {
      "base " + h,
      "user " + h,
      "hd " + h,
      "cd ",
      "dir 0 c:\\bible\\kjv\\ KJV - -",
      "dir 1 c:\\bible\\two\\ KJV NASB -",
      "dir 2 c:\\bible\\web\\ WEB - -",
  };
  // The folder numbers run ahead of the indexes: i = 4 gives dir 3 with d104, and i = 75 gives dir
  // 74 with d175.
  for (int i = 4; i <= 75; ++i)
    expected.push_back("dir " + std::to_string(i - 1) + " c:\\v\\d" + std::to_string(100 + i) +
                       "\\ - - -");
  // The numbers are the directory index and the bit of the name's place in that directory. NASB is
  // the second name of directory 1, hence 1 and 2. KJV is listed there too but keeps its single
  // entry under directory 0.
  for (const char* name : {"name 0 KJV 0 1", "name 1 NASB 1 2", "name 2 WEB 2 1"})
    expected.push_back(name);
  const char* slots[] = {"greek",   "2greek",  "hebrew", "2hebrew", "topics", "2topics",
                         "3topics", "4topics", "image",  "2image",  "notes"};
  // Bible.Win sets no resource folders here, so all eleven fall back to default names under the
  // home folder.
  for (int s = 0; s < 11; ++s) expected.push_back("res " + std::to_string(s) + " " + h + slots[s]);
  EXPECT_EQ(run.lines, expected);
}

TEST_F(ConfigCommandTest, ResourceLinesAndAbbreviatedKeywords) {
  // The l line moves both greek and hebrew below c:\vsr, while t and i set one folder each. The
  // slots left unset, such as 2greek and notes, keep their defaults under home. direc is accepted
  // as a short form of the directory keyword.
  home.Write("Bible.Win", std::string(kHeader) +
                              " l=\"c:\\vsr\"\r\n"
                              " t=\"c:\\vsr\\topics\"\r\n"
                              " i=\"c:\\vsr\\image\"\r\n"
                              "direc=\"c:\\vsr\\bible\\av|AV\"\r\n");
  Run run = Config();
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string h = Home();
  EXPECT_THAT(
      run.lines,
      ElementsAre("base " + h, "user " + h, "hd " + h, "cd ", "dir 0 c:\\vsr\\bible\\av\\ AV - -",
                  "name 0 AV 0 1", "res 0 c:\\vsr\\greek", "res 1 " + h + "2greek",
                  "res 2 c:\\vsr\\hebrew", "res 3 " + h + "2hebrew", "res 4 c:\\vsr\\topics",
                  "res 5 " + h + "2topics", "res 6 " + h + "3topics", "res 7 " + h + "4topics",
                  "res 8 c:\\vsr\\image", "res 9 " + h + "2image", "res 10 " + h + "notes"));
}

TEST_F(ConfigCommandTest, FailedStartSaysWhyOnStandardErrorAndKeepsBibleWin) {
  // dirx is refused although dir and direc are accepted in the tests above. The three faults share
  // one message, so the test cannot tell them apart by the error text.
  for (const char* body : {"dirx c:\\bible\\kjv|KJV\r\n",            // misspelt keyword
                           " l=\"c:\\vsr\"\r\n",                     // no version directory
                           "2d=\"c:\\bible\\kjv|KJV\"\r\nn\r\n"}) {  // keyword without value
    SCOPED_TRACE(body);
    const std::string content = std::string(kHeader) + body;
    home.Write("Bible.Win", content);
    Run run = Config();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.lines, IsEmpty());
    EXPECT_THAT(run.errors, HasSubstr("versara config: the configuration cannot be read (100)"));
    // A failed start must leave Bible.Win as it was, byte for byte.
    EXPECT_EQ(home.Read("Bible.Win"), content);
  }
  // A missing Bible.Win is named as missing.
  std::filesystem::remove(home.path() / "Bible.Win");
  Run run = Config();
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.lines, IsEmpty());
  EXPECT_THAT(run.errors, HasSubstr("there is no " + Home() + "Bible.Win"));
}

TEST_F(ConfigCommandTest, WhereTheProgramWouldDeleteBibleWinTheToolExplains) {
  struct Case {
    std::string content;
    bool message_file;
    const char* reason;
  };
  // The first case has a valid header but no message file. The second records revision 702, one
  // below the required 703, and the third has no revision line at all.
  for (const Case& c : {
           Case{std::string(kHeader) + "2d=\"c:\\bible\\kjv|KJV\"\r\n", false, "no message file"},
           Case{"; VsrVersion=702\r\n2d=\"c:\\bible\\kjv|KJV\"\r\n", true, "older than 703"},
           Case{"2d=\"c:\\bible\\kjv|KJV\"\r\n", true, "no configuration revision"},
       }) {
    SCOPED_TRACE(c.reason);
    // The constructor or the round before may have left a message file, so it is removed first and
    // written again only when the case asks for it.
    std::filesystem::remove(home.path() / "MESSAGES.ENG");
    if (c.message_file) home.Write("MESSAGES.ENG", "0\r\n");
    home.Write("Bible.Win", c.content);
    Run run = Config();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.lines, IsEmpty());
    EXPECT_THAT(run.errors, HasSubstr(c.reason));
    EXPECT_EQ(home.Read("Bible.Win"), c.content);
  }
}

TEST_F(ConfigCommandTest, HomeMovedToAnotherDriveIsRepaired) {
  // The home folder is e:\bible\ now; Bible.Win still records d:\bible\.
  testing::TempDir old_drive;
  // The home folder of this test is the bible subfolder, so the message file written by the
  // constructor, one level up, does not serve it.
  home.Write("bible/MESSAGES.ENG", "0\r\n");
  home.Write("bible/Bible.Win", std::string(kHeader) +
                                    "; HDPATH d:\\bible\\\r\n"
                                    "2d=\"d:\\bible\\kjv|KJV\"\r\n"
                                    " n=\"d:\\bible\\notes\"\r\n");
  Run run =
      Config((home.path() / "bible").string(),
             {{"VERSARA_DRIVES", "d=" + old_drive.path().string() + ";e=" + home.path().string()}});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.lines, ::testing::Contains("hd e:\\bible\\"));
  EXPECT_THAT(run.lines, ::testing::Contains("dir 0 e:\\bible\\kjv\\ KJV - -"));
  EXPECT_THAT(run.lines, ::testing::Contains("res 10 e:\\bible\\notes"));
  // The repair is written back to the file as well: the HDPATH line, the version directory and the
  // notes folder change their drive letter, and the rest of the text stays the same.
  EXPECT_EQ(home.Read("bible/Bible.Win"), std::string(kHeader) +
                                              "; HDPATH e:\\bible\\\r\n"
                                              "2d=\"e:\\bible\\kjv|KJV\"\r\n"
                                              " n=\"e:\\bible\\notes\"\r\n");
}

TEST_F(ConfigCommandTest, MissingHomeFolderIsAClearError) {
  Run run = Config((home.path() / "missing").string());
  // The folder is never created. Any status but 0 is accepted here; the message is what the test
  // pins down.
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(run.lines, IsEmpty());
  EXPECT_THAT(run.errors, HasSubstr("does not exist"));
}

}  // namespace
}  // namespace versara::tool
