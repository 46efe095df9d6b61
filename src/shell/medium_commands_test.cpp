// Copy CD Files to Disk and Verify CD in the running program, over a medium mounted as d:
// that the start-up finds: when the two commands are available, a version copied from the
// dialog, and the check of the medium before and after a file was damaged.
#include "shell/medium_commands.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "install/medium_checks.h"
#include "shell/copy_cd_view.h"
#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "shell/shell_test_fixture.h"
#include "shell/verify_cd_view.h"
#include "testing/test_home.h"

namespace versara::testing {
namespace {

namespace fs = std::filesystem;

// Starts the program with one version on the hard disk and one on a CD that is really a temporary
// folder standing in for drive d:.
class MediumCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    medium.Write("vsr/bible/topics00/t00000", "the medium's marker");
    WriteModule(medium.path() / "vsr/bible/one", OneVerseVersion(1, 1, "Light"));
    // Entry 2d points to the version on the medium. It is the line the copy test later expects to
    // find rewritten.
    library.dir.Write("Bible.Win",
                      library.BibleWin("kjv|KJV") + "2d=\"d:\\vsr\\bible\\one|ONE\"\r\n");
    ShellTest::SetUp();
    // The drive must be mapped before Begin and FormShow, since the start-up looks for the CD
    // there.
    context->host.drives().Set('d', medium.path());
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    form = std::make_unique<shell::TMDIForm>(*context);
    form->show();
    ASSERT_TRUE(form->FormShow()) << form->start_problem();
    // The path must keep its final backslash, because file names are appended to it as it stands.
    ASSERT_EQ(context->store.config.cd_path, "d:\\vsr\\");
  }
  void TearDown() override {
    if (form != nullptr) form->close();
    form.reset();
  }
  bool Enabled(shell::Command c) const { return form->command(c)->isEnabled(); }

  TempDir medium;
  std::unique_ptr<shell::TMDIForm> form;
};

TEST_F(MediumCommandsTest, CommandsFollowWhatTheCdHolds) {
  EXPECT_TRUE(Enabled(shell::Command::kUtilitiesCopyCDFilestoDisk));
  EXPECT_FALSE(Enabled(shell::Command::kUtilitiesDiagnosticsTestCDRom));  // no check values
  medium.Write("vsr/Filechk.CRC", "");
  // Installing the commands again makes their availability be worked out anew; a changed file on
  // the medium does not do so by itself.
  shell::InstallMediumCommands(*form);
  EXPECT_FALSE(Enabled(shell::Command::kUtilitiesDiagnosticsTestCDRom));  // an empty file
  // Real check values replace the empty file, so its size is now above zero and Verify becomes
  // available.
  ASSERT_TRUE(install::WriteMediumChecks(context->store.io, "d:\\", "d:\\vsr\\").written);
  shell::InstallMediumCommands(*form);
  EXPECT_TRUE(Enabled(shell::Command::kUtilitiesDiagnosticsTestCDRom));

  // The files are still on the medium, but without a configured CD folder both tests fail at their
  // first condition.
  context->store.config.cd_path.clear();
  shell::InstallMediumCommands(*form);
  EXPECT_FALSE(Enabled(shell::Command::kUtilitiesCopyCDFilestoDisk));
  EXPECT_FALSE(Enabled(shell::Command::kUtilitiesDiagnosticsTestCDRom));
}

TEST_F(MediumCommandsTest, CopyAVersionFromTheDialog) {
  shell::TCopyCD dialog(form.get(), context->store);
  ASSERT_EQ(dialog.versions().count(), 1);
  EXPECT_EQ(dialog.versions().item(0)->text(), "ONE");
  EXPECT_FALSE(dialog.lexicon_option().isEnabled());  // the lexicons are on the disk
  EXPECT_FALSE(dialog.note_set_option().isEnabled());
  EXPECT_FALSE(dialog.copy_button().isEnabled());
  EXPECT_FALSE(dialog.cancel_button().isEnabled());

  // Too little room: refused before anything is copied; the version stays offered.
  dialog.model().free_space = [](std::string_view) { return int64_t(1000); };
  dialog.version_option().click();
  ASSERT_TRUE(dialog.copy_button().isEnabled());
  dialog.copy_button().click();
  // The refusal must leave no trace: no folder in the library, one message, and the version still
  // in the list.
  EXPECT_FALSE(dialog.last_outcome().copied);
  EXPECT_FALSE(fs::exists(library.dir.path() / "one"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("not enough free space"), std::string::npos);
  EXPECT_EQ(dialog.versions().count(), 1);

  dialog.model().free_space = [](std::string_view) { return int64_t(1) << 40; };
  dialog.version_option().click();
  dialog.copy_button().click();
  ASSERT_TRUE(dialog.last_outcome().copied) << dialog.last_outcome().failure;
  EXPECT_TRUE(fs::exists(library.dir.path() / "one/version.dat"));
  // The version is now on the hard disk, so nothing is left to offer and both the option and the
  // button go dead.
  EXPECT_EQ(dialog.versions().count(), 0);
  EXPECT_FALSE(dialog.version_option().isEnabled());
  EXPECT_FALSE(dialog.copy_button().isEnabled());
  // The entry keeps its key 2d and its name ONE, but its path changes from the medium to the
  // library folder, with a note of the move appended. The next start therefore reads the copy.
  EXPECT_NE(library.dir.Read("Bible.Win")
                .find("2d=\"" + library.Home() + "one|ONE\" ; Moved to Hard Disk\r\n"),
            std::string::npos);
}

TEST_F(MediumCommandsTest, VerifyReportsEveryFileOrTheDamagedOne) {
  // The check values are taken while the files are intact, which makes this state the reference
  // for both dialogs.
  ASSERT_TRUE(install::WriteMediumChecks(context->store.io, "d:\\", "d:\\vsr\\").written);
  {
    // The inner block destroys the first dialog before the damage is done; the second begins with
    // an empty error list.
    shell::TVerifyCD dialog(form.get(), context->store);
    EXPECT_EQ(dialog.windowTitle(), "Verify the CD");
    dialog.ok_button().click();
    EXPECT_EQ(dialog.status().text(), "All files are correct.");
    EXPECT_EQ(dialog.error_list().count(), 0);
  }
  // One letter changes case and the length stays the same, so a comparison of sizes would miss it
  // and the check value has to reveal it.
  medium.Write("vsr/bible/topics00/t00000", "the medium's markeR");
  shell::TVerifyCD dialog(form.get(), context->store);
  dialog.ok_button().click();
  EXPECT_EQ(dialog.status().text(), "Errors were found; the files are listed below.");
  ASSERT_EQ(dialog.error_list().count(), 1);
  EXPECT_TRUE(dialog.error_list().item(0)->text().startsWith("Check value differs: "));
  EXPECT_TRUE(dialog.error_list().item(0)->text().endsWith("d:\\vsr\\bible\\topics00\\t00000"));
  // With no check running, Cancel closes the dialog, and the result is Rejected even though the
  // check was completed.
  dialog.cancel_button().click();  // not running: closes
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace versara::testing
