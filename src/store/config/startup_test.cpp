/*
 * Runs the start-up steps against real temporary folders that stand for DOS drives, and checks
 * both the configuration model and the bytes left in Bible.Win. The fixtures build on one
 * another's idea of a drive: a letter is mapped to a temporary folder, files are written there by
 * host path, and the code under test sees them by DOS path. Tests of a later step fill in what the
 * earlier one would have left, such as hd_path, instead of running the whole start. Fatal errors
 * arrive as exceptions, so their texts can be compared.
 */
#include "store/config/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/config/config_test_fixture.h"
#include "store/core/fatal_error.h"

namespace versara {
namespace {

using ::testing::HasSubstr;

using StartupTest = ConfigTest;

TEST_F(StartupTest, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    std::string joined;
    const char* source;
    bool maintenance;
    const char* title;
  };
  // The last folder has 3 + 62 = 65 characters, 66 with its backslash, against a limit of 64; it
  // still appears in the joined line, which has its own limit.
  for (const Case& c : {
           Case{{}, "", "", false, ""},
           Case{{"A:\\Install"}, "a:\\install", "a:\\install\\", false, ""},
           Case{
               {"c:\\src\\", "My Desk", "x"}, "c:\\src\\ my desk x", "c:\\src\\", false, "My Desk"},
           Case{{"$"}, "", "", true, ""},
           Case{{"$c:\\x", "Desk"}, "c:\\x desk", "", true, "Desk"},
           // Too long to be a folder.
           Case{{"c:\\" + std::string(62, 's')}, "c:\\" + std::string(62, 's'), "", false, ""},
       }) {
    // ParseCommandLine sets maintenance mode but does not clear it, so each case needs a new
    // Configuration.
    Configuration fresh;
    Startup s(io, fresh, bible_ctl);
    io.maintenance_mode = false;
    s.ParseCommandLine(c.args);
    EXPECT_EQ(fresh.command_line, c.joined);
    EXPECT_EQ(fresh.source_directory, c.source);
    EXPECT_EQ(fresh.maintenance_mode, c.maintenance);
    EXPECT_EQ(io.maintenance_mode, c.maintenance);
    EXPECT_EQ(fresh.desktop_title, c.title);
  }
  // A host folder is named by its DOS path.
  startup.ParseCommandLine({dir.path().string()});
  EXPECT_EQ(config.source_directory, Home());
  // The joined line is kept to 128 characters.
  startup.ParseCommandLine({std::string(200, 'a')});
  EXPECT_EQ(config.command_line.size(), 128u);
}

TEST_F(StartupTest, HomeIsTheCurrentDirectory) {
  // Writing a file creates the folder that is to become the home.
  dir.Write("sub/x", "");
  // The upper-case name shows that the home is stored in lower case.
  ASSERT_TRUE(host.SetCurrentDirectory(dir.Dos("SUB")));
  startup.FindHomeDirectory();
  EXPECT_EQ(config.hd_path, Home("sub\\"));
  EXPECT_EQ(config.cd_path, "");
  EXPECT_EQ(host.CurrentDirectory(), Home("sub\\"));
}

TEST_F(StartupTest, MaintenanceModeReadsTheHomeFromBibledelIni) {
  config.maintenance_mode = true;
  // Filled in beforehand because FindHomeDirectory asks the system for the Windows directory when
  // this is empty.
  config.windows_directory = Home("windows\\");
  try {
    startup.FindHomeDirectory();
    FAIL() << "no bibledel.ini";
  } catch (const FatalErrorException& e) {
    EXPECT_EQ(std::string(e.what()), "Fatal Error No. 100 (" + Home("windows\\") + "bibledel.ini)");
  }
  // An empty file opens but has no first line, so the failure moves from error 100 to error 101.
  dir.Write("windows/bibledel.ini", "");
  try {
    startup.FindHomeDirectory();
    FAIL() << "empty bibledel.ini";
  } catch (const FatalErrorException& e) {
    EXPECT_STREQ(e.what(), "Fatal Error No. 101");
  }
  // The file is closed before the failed read is reported; otherwise the exception would leave it
  // open.
  EXPECT_EQ(io.OpenFileCount(), 0);
  dir.Write("home/x", "");
  // Only the first line counts; its capitals, trailing blanks and missing backslash are all put
  // right.
  dir.Write("windows/bibledel.ini", text::Upper(Home("home")) + "  \r\nsecond line\r\n");
  startup.FindHomeDirectory();
  EXPECT_EQ(config.hd_path, Home("home\\"));
  EXPECT_EQ(host.CurrentDirectory(), Home("home\\"));
}

TEST_F(StartupTest, HomeThatCannotBeNamedIsFatal) {
  // Even directly below a drive root this is too long: 3 + 30 + 1 + 30 + 1 = 65 characters.
  std::string deep = std::string(30, 'a') + "/" + std::string(30, 'b');
  dir.Write(deep + "/x", "");
  ASSERT_TRUE(host.SetCurrentDirectory(dir.Dos(deep)));
  EXPECT_THROW(startup.FindHomeDirectory(), FatalErrorException);
  EXPECT_THAT(ui.boxes.back().text, HasSubstr("longer than 64"));
  // A quote would end the home early in the start command.
  dir.Write("a\"b/x", "");
  ASSERT_TRUE(host.SetCurrentDirectory(dir.Dos("a\"b")));
  EXPECT_THROW(startup.FindHomeDirectory(), FatalErrorException);
  EXPECT_THAT(ui.boxes.back().text, HasSubstr("double quote"));
}

// The installation moved: Bible.Win records the old home, and the drive letters of paths
// below the home follow the new drive.
class DriveMoveTest : public ConfigTest {
 protected:
  // The installation used to be on d: and is now on e:. The folder must exist before it can be
  // made current, and a constructor cannot use ASSERT_TRUE, which returns from the function.
  DriveMoveTest() {
    host.drives().Set('d', old_drive.path());
    host.drives().Set('e', dir.path());
    dir.Write("bible/x", "");
    EXPECT_TRUE(host.SetCurrentDirectory("e:\\bible"));
  }
  testing::TempDir old_drive;
};

// The text searched for is ":\bible", the home without its letter and last backslash. The f: line
// does not contain it, and in the n= line a quote stands where the letter would be, so both stay.
// "D:\Bible" matches regardless of case and changes in its letter alone.
TEST_F(DriveMoveTest, NewDriveLetterRewritesPathsBelowTheHome) {
  dir.Write("bible/Bible.Win",
            "; VsrVersion=703\r\n"
            "; CDPATH f:\\vsr\\\r\n"
            "; HDPATH d:\\bible\\\r\n"
            " l=\"d:\\bible\"\r\n"
            "2d=\"d:\\bible\\kjv|KJV\"\r\n"
            "2d=\"D:\\Bible\\web|WEB\"\r\n"
            "2d=\"f:\\vsr\\bible\\asv|ASV\"\r\n"
            " n=\":\\bible\\notes\"\r\n");
  startup.FindHomeDirectory();
  EXPECT_EQ(config.hd_path, "e:\\bible\\");
  EXPECT_EQ(config.cd_path, "f:\\vsr\\");
  EXPECT_EQ(dir.Read("bible/Bible.Win"),
            "; VsrVersion=703\r\n"
            "; CDPATH f:\\vsr\\\r\n"
            "; HDPATH e:\\bible\\\r\n"
            " l=\"e:\\bible\"\r\n"
            "2d=\"e:\\bible\\kjv|KJV\"\r\n"
            "2d=\"e:\\Bible\\web|WEB\"\r\n"
            "2d=\"f:\\vsr\\bible\\asv|ASV\"\r\n"
            " n=\":\\bible\\notes\"\r\n");
}

// In the first case the HDPATH line is replaced in memory, but no drive letter differs, so the
// revision reports no change and the file keeps even its old HDPATH.
TEST_F(DriveMoveTest, SameDriveOrUnchangedHomeLeavesTheFileAlone) {
  for (const char* content : {
           // Moved to another folder of the same drive.
           "; HDPATH e:\\old\\\r\n 2d=\"e:\\old\\kjv|KJV\"\n",
           // The recorded home still holds its Bible.Win.
           "; HDPATH d:\\bible\\\r\n2d=\"d:\\bible\\kjv|KJV\"\r\n",
           // No HDPATH line.
           "2d=\"d:\\bible\\kjv|KJV\"\r\n",
       }) {
    SCOPED_TRACE(content);
    old_drive.Write("bible/Bible.Win", "");
    dir.Write("bible/Bible.Win", content);
    startup.FindHomeDirectory();
    EXPECT_EQ(dir.Read("bible/Bible.Win"), content);
    // A start that only reads takes no lock: it leaves no file, even on a medium it may
    // not write.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "bible" / ".bible.win.lock"));
  }
}

class CdScanTest : public ConfigTest {
 protected:
  void MakeCd(char letter, testing::TempDir& root, bool size_file) {
    host.drives().Set(letter, root.path());
    // The scan asks only whether the marker exists; its content plays no part.
    root.Write("vsr/bible/topics00/t00000", "22200");
    if (size_file) root.Write("vsr/_cdsize.bat", "");
  }
  testing::TempDir drive_e, drive_f;
};

TEST_F(CdScanTest, FirstDriveWithTheMarkerAndTheRecordedOneFirst) {
  config.hd_path = Home();
  // No drive has the marker yet, so the path ends up empty.
  startup.ScanForCd();
  EXPECT_EQ(config.cd_path, "");
  MakeCd('e', drive_e, false);
  MakeCd('f', drive_f, true);
  // The recorded drive is tried first; q: has no marker, so the search goes on through the letters
  // and meets e: before f:.
  config.cd_path = "q:\\vsr\\";
  startup.ScanForCd();
  EXPECT_EQ(config.cd_path, "e:\\vsr\\");
  EXPECT_FALSE(config.cd_has_size_file);
  // Now the recorded drive does have the marker and wins over e:, with its letter turned to lower
  // case.
  config.cd_path = "F:\\vsr\\";
  startup.ScanForCd();
  EXPECT_EQ(config.cd_path, "f:\\vsr\\");
  EXPECT_TRUE(config.cd_has_size_file);
}

// Drive e: is not set up at first, so the recorded folder lacks the marker and the CD found on f:
// replaces it. The line below the home has no ":\vsr" in it and stays as it is.
TEST_F(CdScanTest, CdWithSizeFileRepairsTheCdLine) {
  MakeCd('f', drive_f, true);
  config.hd_path = Home();
  const std::string content =
      "; CDPATH e:\\vsr\\\r\n"
      " l=\"e:\\vsr\\bible\"\r\n"
      "2d=\"e:\\vsr\\bible\\kjv|KJV\"\r\n"
      "2d=\"" +
      Home() + "web|WEB\"\r\n";
  dir.Write("Bible.Win", content);
  startup.ScanForCd();
  EXPECT_EQ(dir.Read("Bible.Win"),
            "; CDPATH f:\\vsr\\\r\n"
            " l=\"f:\\vsr\\bible\"\r\n"
            "2d=\"f:\\vsr\\bible\\kjv|KJV\"\r\n"
            "2d=\"" +
                Home() + "web|WEB\"\r\n");
  // A CD line whose folder holds the marker stays.
  MakeCd('e', drive_e, true);
  // With no recorded drive the scan goes in letter order and stops at e:, the very folder the CD
  // line names.
  config.cd_path.clear();
  dir.Write("Bible.Win", content);
  startup.ScanForCd();
  EXPECT_EQ(config.cd_path, "e:\\vsr\\");
  EXPECT_EQ(dir.Read("Bible.Win"), content);
}

class OptinitTest : public ConfigTest {
 protected:
  // Stands in for FindHomeDirectory, which OPTINIT relies on to have set the home.
  OptinitTest() { config.hd_path = Home(); }
  static constexpr const char* kGood =
      "; VsrVersion=703\r\n; LANGUAGE Ger \"Arial\" \"Courier New\"\r\n2d=\"c:\\kjv|KJV\"\r\n";
};

TEST_F(OptinitTest, EmptyHomeIsFatal) {
  config.hd_path.clear();
  try {
    startup.OPTINIT();
    FAIL();
  } catch (const FatalErrorException& e) {
    EXPECT_STREQ(e.what(), "OPTINIT: HdPath Not Initialised");
  }
}

TEST_F(OptinitTest, LanguageFromTheFirstMessageFileAndFontsFromBibleWin) {
  // The name that sorts first regardless of case is written last, so neither creation order nor
  // capitals can decide the language.
  dir.Write("messages.ger", "");
  dir.Write("MESSAGES.ENG", "");
  dir.Write("Messages.Dut", "");
  dir.Write("Bible.Win", kGood);
  EXPECT_TRUE(startup.OPTINIT());
  EXPECT_EQ(config.language, "DUT");
  EXPECT_EQ(config.dialog_font, "Arial");
  EXPECT_EQ(config.second_font, "Courier New");
  EXPECT_FALSE(config.translate_dos_to_windows);
  EXPECT_EQ(config.revision, "703");
  EXPECT_EQ(bible_ctl.lines.size(), 3u);
}

// Only the missing file is tried here. Revision "000" is too old, yet OPTINIT succeeds because no
// problem was recorded.
TEST_F(OptinitTest, MissingOrEmptyBibleWinTakesTheDefaults) {
  dir.Write("Messages.Eng", "");
  EXPECT_TRUE(startup.OPTINIT());
  EXPECT_EQ(config.revision, "000");
  EXPECT_EQ(config.dialog_font, "MS Sans Serif");
  EXPECT_EQ(config.second_font, "Courier");
  EXPECT_TRUE(config.translate_dos_to_windows);
}

TEST_F(OptinitTest, UnusableConfigurationIsDeletedOrReported) {
  struct Case {
    const char* bible_win;
    bool message_file;
    const char* problem;
  };
  for (const Case& c : {
           Case{kGood, false, "no message file"},
           Case{"; VsrVersion=700\r\n; LANGUAGE Eng\r\n", true, "older than 703"},
           Case{"2d=\"c:\\kjv|KJV\"\r\n", true, "no configuration revision"},
       }) {
    SCOPED_TRACE(c.bible_win);
    // A message file left by the previous case would hide the missing one.
    std::filesystem::remove(dir.path() / "Messages.Eng");
    if (c.message_file) dir.Write("Messages.Eng", "");
    dir.Write("Bible.Win", c.bible_win);
    // The reporting run comes first, since the deleting run below needs the file still in place.
    startup.allow_delete = false;
    EXPECT_FALSE(startup.OPTINIT());
    EXPECT_THAT(startup.optinit_problem, HasSubstr(c.problem));
    EXPECT_EQ(dir.Read("Bible.Win"), c.bible_win);
    // The lines are dropped in memory although the file was kept.
    EXPECT_TRUE(bible_ctl.lines.empty());

    startup.allow_delete = true;
    EXPECT_FALSE(startup.OPTINIT());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Bible.Win"));
  }
}

}  // namespace
}  // namespace versara
