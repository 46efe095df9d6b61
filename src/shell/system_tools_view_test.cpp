// The System Tools form run from the main window: Build Module on a small source (the log as
// it grows, Cancel, the new version offered at once), Reconfigure with the configuration kept
// as Bible.Bak, and Backup Install Disk over a small fake medium.
#include "shell/system_tools_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "builder/round_trip_source.h"
#include "shell/backup_install_view.h"
#include "shell/mdi_form_test_fixture.h"
#include "shell/reconfigure_view.h"
#include "shell/system_tools_commands.h"

namespace versara::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

class SystemToolsTest : public MdiFormTest {
 protected:
  void SetUp() override {
    MdiFormTest::SetUp();
    VerseMaker maker({}, 3);
    SmallVersion("footnotes variants strongs 0", maker).Write(library.dir, "src");
    for (const char* d : {"dst", "work"}) fs::create_directories(library.dir.path() / d);
    shell::MainWindowState& state = context->state;
    state.source_path = library.Home() + "src";
    state.destination_path = library.Home() + "dst";
    state.working_path = library.Home() + "work";
  }

  // Runs a System Tools command from its menu item; `started` runs just after OK. Returns the
  // log lines as the form showed them, each with whether the run was still going.
  // Whether dst holds a text module (names are matched without regard to case).
  bool Built() const { return context->host.Exists(library.Home() + "dst\\text.dat"); }

  struct Seen {
    std::vector<QString> lines;
    int while_running = 0;
    bool ok = false;
    QString log;
  };
  Seen RunTool(int tool, const std::function<void(shell::TSystemTools&)>& started = nullptr) {
    auto seen = std::make_shared<Seen>();
    AnswerModal([seen, started](QWidget& modal) {
      auto* dialog = qobject_cast<shell::TSystemTools*>(&modal);
      ASSERT_NE(dialog, nullptr);
      QObject::connect(&dialog->system_log(), &QPlainTextEdit::textChanged, dialog, [seen, dialog] {
        const QString text = dialog->system_log().toPlainText();
        if (text.isEmpty()) return;
        seen->lines.push_back(text.section('\n', -1));
        if (dialog->running()) ++seen->while_running;
      });
      QObject::connect(dialog, &shell::TSystemTools::finished, dialog, [seen, dialog](bool ok) {
        seen->ok = ok;
        seen->log = dialog->system_log().toPlainText();
        dialog->done_button().click();
      });
      dialog->ok_button().click();
      EXPECT_TRUE(dialog->running());
      // The run is on its own thread: the form is not finished when OK returns.
      EXPECT_FALSE(dialog->ok_button().isEnabled());
      if (started) started(*dialog);
    });
    form->findChild<QAction*>(tool == 0 ? "SystemToolsBuildModule" : "SystemToolsCheckVerses")
        ->trigger();
    return *seen;
  }
};

TEST_F(SystemToolsTest, BuildModuleLogsAsItGoesAndTheNewVersionOpensWithoutARestart) {
  const Seen seen = RunTool(0);
  ASSERT_TRUE(seen.ok) << seen.log.toStdString();
  EXPECT_GT(seen.while_running, 5);
  EXPECT_THAT(seen.lines.back().toStdString(), HasSubstr("Process Completed"));
  EXPECT_THAT(seen.log.toStdString(), HasSubstr("CheckVerses Completed"));
  EXPECT_TRUE(Built());
  EXPECT_THAT(library.dir.Read("src/SysLog.Dat"), HasSubstr("MakeVersion Completed"));
  // The folders are remembered with their backslashes.
  EXPECT_EQ(context->state.destination_path, library.Home() + "dst\\");

  // The version is in Bible.Win and in the running configuration, and it opens.
  EXPECT_THAT(library.dir.Read("Bible.Win"), HasSubstr("2d=\"" + library.Home() + "dst|DST\""));
  Store& store = context->store;
  const int name = store.config.FindVersionName("DST");
  ASSERT_GE(name, 0);
  ASSERT_EQ(store.versions.SetVOpt(name, 0, 0, 0), 0);
  EXPECT_EQ(store.versions.record().number_of_chapters, 5);

  // Built again into the same folder, it is not added twice, and the open module is closed
  // so that the new files are read.
  const int directories = store.config.last_directory;
  const Seen again = RunTool(0);
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(store.config.last_directory, directories);
  EXPECT_FALSE(store.versions.is_open(store.config.version_names[size_t(name)].directory));
}

TEST_F(SystemToolsTest, CancelStopsTheBuildBetweenStepsAndTheSavedLogSaysSo) {
  const Seen seen = RunTool(0, [](shell::TSystemTools& dialog) { dialog.cancel_button().click(); });
  EXPECT_FALSE(seen.ok);
  EXPECT_THAT(seen.log.toStdString(), HasSubstr("Operation Cancelled"));
  EXPECT_FALSE(Built());
  EXPECT_THAT(library.dir.Read("src/SysLog.Dat"), HasSubstr("Operation Cancelled"));
  EXPECT_LT(context->store.config.FindVersionName("DST"), 0);
}

TEST_F(SystemToolsTest, AFatalErrorOfTheRunIsShownHereAndThenTheProgramCloses) {
  library.dir.Write("src/Fonts.Map", "ab 065 097 *\r\n");
  RunTool(0);
  // The box came from the worker through the program's own seam, the dialog closed first.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.close_requests, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_LT(context->store.config.FindVersionName("DST"), 0);
}

TEST_F(SystemToolsTest, CheckVersesReportsAMissingVerse) {
  std::string book = library.dir.Read("src/Bet");
  book.erase(book.find("1:3 "), book.find("1:4 ") - book.find("1:3 "));
  library.dir.Write("src/Bet", book);
  const Seen seen = RunTool(1);
  EXPECT_FALSE(seen.ok);
  EXPECT_THAT(seen.log.toStdString(), HasSubstr("Missing Before Verse"));
  EXPECT_FALSE(Built());
  EXPECT_THAT(seen.log.toStdString(), HasSubstr("Process Completed"));
}

TEST_F(SystemToolsTest, ReconfigureDeletesTheConfigurationAtShutdownAndKeepsItAsBibleBak) {
  const std::string old = library.dir.Read("Bible.Win");
  AnswerModal([](QWidget& modal) {
    auto* dialog = qobject_cast<shell::TReconfigure*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Reconfigure System");
    dialog->cancel_button().click();
  });
  form->RunCommand(87);
  EXPECT_FALSE(context->state.delete_bible_win_at_shutdown);

  AnswerModal(
      [](QWidget& modal) { qobject_cast<shell::TReconfigure*>(&modal)->ok_button().click(); });
  form->RunCommand(87);
  EXPECT_TRUE(context->state.delete_bible_win_at_shutdown);
  EXPECT_TRUE(library.Exists("Bible.Win"));  // until the program closes
  form->close();
  form.reset();
  EXPECT_FALSE(library.Exists("Bible.Win"));
  EXPECT_EQ(library.dir.Read("Bible.Bak"), old);
}

TEST_F(SystemToolsTest, BackupInstallDiskCopiesTheMediumsFilesAndStopsWith972) {
  // Without a CD folder there is nothing to copy from.
  EXPECT_FALSE(form->command(82)->isEnabled());

  TempDir medium, out;
  for (const char* name : {"setup", "SETUP.EXE", "SETUP2.EX_", "Install.Msg", "Install.801",
                           "LangENG.801", "ReadMe.ENG", "Basic.CD", "bible/kjv/text.dat"})
    medium.Write(name, name);
  context->host.drives().Set('d', medium.path());
  context->store.config.cd_path = "d:\\bible\\";
  {
    shell::TBackupInstallDisk dialog(form.get(), context->store, out.Dos());
    EXPECT_TRUE(dialog.win32().isChecked());
    dialog.CmdOKClick();
    EXPECT_TRUE(dialog.last_result().ok);
    EXPECT_EQ(dialog.last_result().copied, 7);
    EXPECT_THAT(dialog.status().text().toStdString(), HasSubstr("setup2.ex_"));
  }
  EXPECT_EQ(out.Read("SETUP2.EX_"), "SETUP2.EX_");
  EXPECT_FALSE(fs::exists(out.path() / "basic.cd"));
  EXPECT_TRUE(ui.boxes.empty());

  // A folder in the way of a file: the copy stops there with message 972.
  TempDir blocked;
  fs::create_directories(blocked.path() / "LangENG.801");
  shell::TBackupInstallDisk dialog(form.get(), context->store, blocked.Dos());
  dialog.CmdOKClick();
  EXPECT_FALSE(dialog.last_result().ok);
  EXPECT_EQ(dialog.last_result().failed, "langeng.801");
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_THAT(ui.boxes.back().text, HasSubstr("could not be copied"));
  EXPECT_TRUE(fs::exists(blocked.path() / "Install.Msg"));
  EXPECT_FALSE(fs::exists(blocked.path() / "ReadMe.ENG"));
}

}  // namespace
}  // namespace versara::testing
