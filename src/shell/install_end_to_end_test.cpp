// From a medium made here to the installed program showing John 3:16: the wizard answered
// through its seam into a temporary HOME, then the installed program's first start.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "install/backup_module.h"
#include "install/installer_first_start.h"
#include "install/installer_menu_entry.h"
#include "install/installer_test_fixture.h"
#include "shell/launch.h"
#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "shell/shell_context.h"
#include "shell/shell_test_fixture.h"
#include "testing/default_library.h"
#include "testing/syscall_faults.h"
#include "testing/tool_runner.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {
namespace {

namespace fs = std::filesystem;

// HOME and XDG_DATA_HOME for the length of a test.
class TemporaryHome {
 public:
  // Saves the old values first, then points HOME at the test's folder. Without XDG_DATA_HOME the
  // data folder falls back to .local/share under HOME, which is where the test looks for the
  // installed program.
  explicit TemporaryHome(const fs::path& home) {
    for (const char* name : {"HOME", "XDG_DATA_HOME"})
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }
  // HOME is removed before the saved values return, so a HOME that was not set before the test is
  // not set after it either.
  ~TemporaryHome() {
    unsetenv("HOME");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  // Holds only the variables that had a value, as copies, since setenv may invalidate what getenv
  // returned.
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Provides the folders and the library from which the installation medium is made. Each place has
// its own temporary folder, so a file found in the user's home must have been put there by the
// installer or by the first start.
class InstallEndToEndTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::GuiTestApp(); }

  // The medium: setup.exe, Install.Msg, the set Install with the real catalogue and a
  // read-me, and archives/kjv.* backed up from a copy of the default library.
  void MakeMedium(Store& store) {
    medium.Write("setup.exe", "bootstrapper");
    medium.Write("Install.Msg", install::InstallMsgFixture());
    testing::TempDir files;
    files.Write("MESSAGES.ENG", testing::SourceFile("data/MESSAGES.ENG"));
    files.Write("ReadMe.ENG", "Welcome to Versara.\r\n");
    // Uses the caller's messages, so the test loads the catalogue before it calls MakeMedium.
    install::ArchiveWriter writer(store.io, store.messages);
    writer.Start(medium.Dos(), "install", true);
    for (const char* name : {"MESSAGES.ENG", "ReadMe.ENG"})
      writer.AddFile(files.Dos(name), 0, install::StoredKind::kNamedFiles, 0, false,
                     text::Lower(name));
    writer.Finish();

    std::string problem;
    ASSERT_TRUE(testing::CopyDefaultLibrary(library, problem)) << problem;
    // The library has a store of its own, which keeps its configuration and engine apart from
    // those of the installing program.
    Store& lib = library_context->store;
    std::string entered;
    ASSERT_TRUE(EnterHomeFolder(library_context->host,
                                QString::fromStdString(library.path().string()), entered));
    lib.config.hd_path = library.Dos();
    ASSERT_EQ(lib.StartEngine("u \"" + lib.config.hd_path + "\""), 0);
    const std::vector<std::string> versions =
        install::BackupChoices(lib, install::ModuleKind::kVersions);
    // Searched by name without regard to case, because the place of the KJV in the list depends on
    // the library.
    const auto kjv = std::find_if(versions.begin(), versions.end(), [](const std::string& name) {
      return text::Lower(name).find("kjv") != std::string::npos;
    });
    ASSERT_NE(kjv, versions.end()) << ::testing::PrintToString(versions);
    // The backup is written into this folder, so it has to exist first.
    fs::create_directories(medium.path() / "archives");
    install::ModuleBackup backup(lib);
    install::BackupRequest request;
    request.kind = install::ModuleKind::kVersions;
    // The request names the module by its position in the list from BackupChoices: the third entry
    // is index 2.
    request.index = int(kjv - versions.begin());
    request.compress = false;
    request.destination = medium.Dos("archives\\");
    ASSERT_TRUE(backup.BackupModule(request).written);
  }

  testing::TempDir medium, library, user_home, installer_home;
  testing::ScriptedUi library_ui, ui;
  // Declared last and therefore destroyed first, while the ui it was built with and the library's
  // folder still exist.
  std::unique_ptr<ShellContext> library_context = std::make_unique<ShellContext>(library_ui);
};

TEST_F(InstallEndToEndTest, TheInstalledProgramShowsJohn316FromTheInstalledKjv) {
  // Without the library there is no KJV to back up, so the test is skipped instead of failing.
  if (!testing::HasDefaultLibrary()) GTEST_SKIP() << "no default library";
  // In place before the installer is asked for its default folder, so that the answer lies in the
  // temporary home and not in the real one.
  TemporaryHome home(user_home.path());
  ShellContext installing(ui);
  installing.host.change_process_directory = false;
  installing.store.messages.LoadMessagesFromBytes(testing::SourceFile("data/MESSAGES.ENG"));
  // A failed ASSERT inside MakeMedium only leaves that function; this check stops the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(MakeMedium(installing.store));

  // The installer, started as the bootstrapper starts it.
  installing.store.config.hd_path = installer_home.Dos();
  // The installer reads from the medium, while its own home folder is a third place that is
  // neither the medium nor the target.
  installing.store.config.source_directory = medium.Dos();
  const fs::path program = installer_home.Write("SETUP1.EXE", "program");
  install::ScriptedInstallerUi wizard;
  install::Installer installer(installing.store, wizard, {program, {}, {}});
  // The wizard's answer is the folder the installer itself proposes, so the default choice is what
  // gets tested. It has to be set before RunInstaller asks for it.
  wizard.answer = installer.DefaultFolder();
  ASSERT_TRUE(installer.RunInstaller());
  ASSERT_EQ(installer.failure(), "");
  const fs::path hd = user_home.path() / ".local" / "share" / "versara";
  EXPECT_TRUE(fs::exists(hd / "Versawin.exe"));
  EXPECT_TRUE(fs::exists(hd / "kjv"));

  const fs::path entry =
      user_home.path() / ".local" / "share" / "applications" / install::kMenuEntryName;
  ASSERT_TRUE(fs::exists(entry));
  // The menu entry is checked with the desktop's own tool only on machines that have it.
  const fs::path validate = testing::OnPath("desktop-file-validate");
  if (!validate.empty()) {
    const testing::ToolRun run = testing::RunTool(validate, {entry.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.errors;
    // Output fails the test too, so a warning is caught even when the tool exits with 0.
    EXPECT_EQ(run.out + run.errors, "");
  }

  // The installed program's first start.
  testing::ScriptedUi started_ui;
  // A new context with nothing carried over in memory: what the program knows from here on comes
  // from the files the installer left.
  ShellContext started(started_ui);
  std::string problem;
  ASSERT_TRUE(EnterHomeFolder(started.host, QString::fromStdString(hd.string()), problem))
      << problem;
  // The start runs after the home folder is entered and before the form is made, as in a real
  // launch.
  ProgramStart start(started.store, started.settings);
  start.Begin({});
  TMDIForm form(started);
  ASSERT_TRUE(form.FormShow()) << form.start_problem();
  // The first start has to have removed this file by the time the form is shown.
  EXPECT_FALSE(fs::exists(hd / install::kSetupDel));
  EXPECT_TRUE(fs::exists(hd / "2topic00"));
  std::ifstream in(hd / "Bible.Win", std::ios::binary);
  const std::string bible_win((std::istreambuf_iterator<char>(in)), {});
  const std::string hd_dos = started.store.config.hd_path;
  // The KJV must be registered under its full path in the new home folder. "kjv" follows hd_dos
  // directly, so that path already ends in its separator.
  EXPECT_NE(bible_win.find("2d=\"" + hd_dos + "kjv|KJV\""), std::string::npos) << bible_win;
  EXPECT_NE(bible_win.find(" n=\"" + hd_dos + "notes\""), std::string::npos) << bible_win;

  Store& store = started.store;
  // A negative index means that the started program does not know the version.
  const int kjv = store.config.FindVersionName("KJV");
  ASSERT_GE(kjv, 0);
  MdiChild* window =
      form.studies().OpenPassageWindow(store.refs.ParseRef("Joh 3:16"), kjv, {false, false, false});
  ASSERT_NE(window, nullptr);
  // Lets pending window events run before the text is read.
  QApplication::processEvents();
  // The verse text proves the whole chain: backup, medium, installation, registration and display.
  EXPECT_NE(window->box().toPlainText().indexOf("For God so loved the world"), -1)
      << window->box().toPlainText().toStdString();
  form.close();
}

}  // namespace
}  // namespace versara::shell
