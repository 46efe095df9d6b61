/*
 * Runs the whole installer against temporary folders standing for the medium, the home, the target
 * and the applications folder, with scripted answers in place of dialogs. A test arranges files
 * and ui_script, calls Run(), and then reads failure, the message boxes and the files left behind.
 * Tests of a refused, failed or cancelled run take a Machine() snapshot beforehand and expect an
 * equal one afterwards. Run() returns true even when the installation fails, so success has to be
 * read from failure or from the last box.
 */
#include "install/installer_wizard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "install/installer_menu_entry.h"
#include "install/installer_test_fixture.h"

namespace versara::install {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that CR LF pairs survive for the comparison. A file that cannot be opened
// gives an empty string, so comparing with non-empty text also proves that the file exists.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// fs::remove accepts a name that does not exist, so both spellings can be removed whichever one
// the medium holds. The empty box list shows that the run ends before it tells the user anything.
TEST_F(InstallerTest, NotInstallationModeWithoutSetupExe) {
  fs::remove(medium.path() / "setup.exe");
  fs::remove(medium.path() / "SETUP.EXE");
  EXPECT_FALSE(Run());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(InstallerTest, InstallsProgramSetsModulesAndMenuEntry) {
  ASSERT_TRUE(Run());
  EXPECT_EQ(failure, "");
  EXPECT_EQ(LastBox(), " Installation finished.");
  // The sets are unpacked behind the copy dialog's gauge: no box for each of them.
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Read(Hd() / "Versawin.exe"), "the program");
  EXPECT_EQ(Read(Hd() / "Install.Msg"), InstallMsgFixture());
  EXPECT_EQ(Read(Hd() / "messages.eng"), "catalogue");
  EXPECT_EQ(Read(Hd() / "help.eng"), "help");
  EXPECT_EQ(Read(Hd() / "ver" / "text.dat"), "text");
  EXPECT_TRUE(fs::exists(Hd() / "_ver.bat"));
  // The folder for files set aside must be gone after a success too, not just after a rollback.
  EXPECT_FALSE(fs::exists(Hd() / kAsideFolder));
  // The read-me of the language, and the gauge's steps.
  EXPECT_EQ(ui_script.read_me, (std::vector<std::string>{"Read me", "first"}));
  EXPECT_TRUE(ui_script.ended);
  EXPECT_EQ(ui_script.gauges.back(), 100);
  // SETUP.DEL names the installer's temporary copy and bitmap.
  EXPECT_EQ(Read(Hd() / kSetupDel), home.Dos() + "Setup1.Exe\r\n" + home.Dos() + "TMP.BMP\r\n");
  const std::string entry = Read(apps.path() / "applications" / kMenuEntryName);
  EXPECT_NE(entry.find("Exec=\"" + (Hd() / "Versawin.exe").string() + "\" --home \"" +
                       Hd().string() + "\""),
            std::string::npos)
      << entry;
  EXPECT_NE(entry.find("Icon=" + (Hd() / kIconName).string()), std::string::npos);
}

TEST_F(InstallerTest, TheIconIsTheOneInData) {
  EXPECT_EQ(Read(fs::path(VERSARA_SOURCE_DIR) / "data" / "versara.svg"), IconSvg());
}

// Each fault stops the installation and leaves the machine as it was, with the message of
// Install.Msg that says so.
TEST_F(InstallerTest, FaultsLeaveTheMachineAsItWas) {
  struct Case {
    const char* name;
    std::function<void(InstallerTest&)> arrange;
    std::vector<std::string> boxes;  // the last boxes shown
  };
  // The full-target figure is kRequiredSpace less the free bytes: 6144000 - 1000 = 6143000. An
  // empty box list means that just the closing cancel message is checked.
  const std::vector<Case> cases = {
      {"exit setup",
       [](InstallerTest& t) { t.ui_script.answer.reset(); },
       {" Installation cancelled."}},
      {"folder under a file",
       [](InstallerTest& t) {
         // A regular file stands where the path needs a folder, so the target below it cannot be
         // created.
         t.target.Write("file", "x");
         t.ui_script.answer = t.target.Dos("file\\versara");
       },
       {" The folder cannot be created.", " Installation cancelled."}},
      {"full target",
       [](InstallerTest& t) { t.free_space = 1000; },
       {" Not enough room on drive c:.  You need 6143000 more bytes.", " Installation cancelled."}},
      {"cancel while the gauge's timer runs",
       [](InstallerTest& t) { t.ui_script.cancel_when_ended = true; },
       {" Installation cancelled."}},
      {"missing volume",
       [](InstallerTest& t) {
         // The set's only volume renamed to a first one: its last volume is missing.
         fs::rename(t.medium.path() / "archives" / "ver.801",
                    t.medium.path() / "archives" / "ver.101");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerTest& t = *this;
    t.ui.boxes.clear();
    // The cases share one fixture object, so script, boxes and free space are reset before each
    // arrange step; -1 means unknown space, which passes the space check.
    t.ui_script = ScriptedInstallerUi{};
    t.ui_script.answer = target.Dos("versara");
    t.free_space = -1;
    c.arrange(t);
    // Taken after arrange, so that the case's own changes, such as the renamed volume, count as
    // the state to be preserved.
    const auto before = Machine();
    ASSERT_TRUE(Run());
    EXPECT_NE(failure, "");
    EXPECT_EQ(Machine(), before);
    ASSERT_FALSE(t.ui.boxes.empty());
    EXPECT_EQ(LastBox(), " Installation cancelled.");
    if (!c.boxes.empty()) {
      ASSERT_GE(t.ui.boxes.size(), c.boxes.size());
      // Compares from the end of the box list: with three boxes shown and two expected, boxes 1
      // and 2 are compared and box 0 is ignored.
      for (size_t i = 0; i < c.boxes.size(); ++i)
        EXPECT_EQ(t.ui.boxes[t.ui.boxes.size() - c.boxes.size() + i].text, c.boxes[i]);
    }
    if (std::string(c.name) == "missing volume")
      fs::rename(medium.path() / "archives" / "ver.101", medium.path() / "archives" / "ver.801");
  }
}

// The Cancel button pressed at any moment of the copy, up to the last moment before the
// button turns into OK.
TEST_F(InstallerTest, ACancelAtAnyPointLeavesTheMachineAsItWas) {
  // A complete run first counts how often the installer asks about Cancel; the loop then cancels
  // at each of those polls in turn.
  const auto before = Machine();
  ASSERT_TRUE(Run());
  ASSERT_EQ(failure, "");
  const int polls = ui_script.polls;
  // Without a lower bound, an installer that stopped polling would leave the loop with nothing to
  // do and the test would still pass.
  ASSERT_GE(polls, 4);
  fs::remove_all(Hd());
  fs::remove_all(apps.path() / "applications");
  // Proves that the manual clean-up restored the starting state, on which each later comparison
  // depends.
  ASSERT_EQ(Machine(), before);
  for (int at = 1; at <= polls; ++at) {
    SCOPED_TRACE(at);
    // No clean-up is needed between rounds, because each cancelled run must itself restore the
    // machine. A fresh script also clears the poll count.
    ui_script = ScriptedInstallerUi{};
    ui_script.answer = target.Dos("versara");
    ui_script.cancel_at = at;
    ASSERT_TRUE(Run());
    EXPECT_EQ(failure, "cancelled");
    EXPECT_EQ(Machine(), before);
    EXPECT_FALSE(ui_script.ended);
    EXPECT_EQ(LastBox(), " Installation cancelled.");
  }
}

TEST_F(InstallerTest, AReadOnlyTargetInstallsNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::create_directories(Hd());
  // Read and execute let the folder be listed and entered, but nothing can be created in it.
  fs::permissions(Hd(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto before = Machine();
  ASSERT_TRUE(Run());
  // The first snapshot sees the folder read-only and the second sees it writable, so they can be
  // equal only if Machine() leaves permission bits out.
  fs::permissions(Hd(), fs::perms::owner_all);
  EXPECT_EQ(Machine(), before);
  EXPECT_EQ(LastBox(), " Installation cancelled.");
}

class ExistingInstallationTest : public InstallerTest {
 protected:
  ExistingInstallationTest() {
    target.Write("versara/Versawin.exe", "old program");
    target.Write("versara/messages.eng", "old catalogue");
    target.Write("versara/Bible.Win", "; VsrVersion=703\r\n");
    target.Write("versara/ver.map", "my map");
    target.Write("versara/ver00/n00001", "my note");
    target.Write("versara/notes.map", "user map");
    // The medium's note has the same file name as the user's but other text, so a restore over the
    // user's set would show in the content.
    WriteSet("archives", "notes", {{"n00001", "medium note"}});
  }
};

TEST_F(ExistingInstallationTest, IsKeptWhenTheUserSaysNo) {
  ui.answers = {box::kAnswerNo};
  const auto before = Machine();
  ASSERT_TRUE(Run());
  EXPECT_EQ(Machine(), before);
  EXPECT_EQ(LastBox(), " Installation cancelled.");
}

TEST_F(ExistingInstallationTest, IsReplacedWhenTheUserAgreesAndANoteSetThereIsKept) {
  ui.answers = {box::kAnswerYes};
  // Takes the ver set off the medium, so that the notes set is the one under test.
  fs::remove_all(medium.path() / "archives" / "ver.801");
  ASSERT_TRUE(Run());
  EXPECT_EQ(failure, "");
  EXPECT_EQ(Read(Hd() / "Versawin.exe"), "the program");
  EXPECT_EQ(Read(Hd() / "messages.eng"), "catalogue");
  EXPECT_EQ(Read(Hd() / "notes.map"), "user map");
  EXPECT_EQ(Read(Hd() / "ver00" / "n00001"), "my note");
}

TEST_F(ExistingInstallationTest, ACancelAfterAgreeingBringsTheOldFilesBack) {
  ui.answers = {box::kAnswerYes};
  // The second poll comes after the user's Yes and before the copy is complete, so the old files
  // have to be brought back.
  ui_script.cancel_at = 2;
  const auto before = Machine();
  ASSERT_TRUE(Run());
  EXPECT_EQ(Machine(), before);
}

TEST_F(InstallerTest, AMissingLanguageSetInstallsEnglish) {
  std::string dutch = "DUT RV Nederlands \"MS Sans Serif\" \"Courier\"\r\n";
  // Each message carries its own number, so the closing box " nl 7" identifies kFinished in the
  // Dutch block.
  for (int i = 1; i <= kInstallMessageCount; ++i) dutch += " nl " + std::to_string(i) + "\r\n";
  medium.Write("Install.Msg", InstallMsgFixture(dutch));
  home.Write("messages.dut", "offers Dutch");
  ui_script.language = "DUT";
  ASSERT_TRUE(Run());
  // The fallback changes the installed language and the store's configuration together, while the
  // messages already loaded stay Dutch.
  EXPECT_EQ(language, "ENG");
  EXPECT_EQ(store.config.language, "ENG");
  EXPECT_EQ(Read(Hd() / "help.eng"), "help");
  // The messages stay the chosen language's.
  EXPECT_EQ(LastBox(), " nl 7");
}

}  // namespace
}  // namespace versara::install
