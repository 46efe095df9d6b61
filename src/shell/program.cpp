#include "shell/program.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host_files.h"
#include "shell/dialog_conventions.h"
#include "shell/install_window_view.h"
#include "shell/launch.h"
#include "shell/mdi_form.h"
#include "shell/opening_screen.h"
#include "shell/program_start.h"
#include "shell/qt_ui.h"
#include "shell/single_instance.h"
#include "store/core/fatal_error.h"
#include "store/messages/message_numbers.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

void PrintError(const std::string& text) {
  std::fprintf(stderr, "versawin: %s\n", text.c_str());
}

// --passage: what View Passage does with a typed reference.
void OpenPassage(TMDIForm& form, const QString& reference) {
  InputDialog dialog(message_number::kGoToVerseDialog, form.context().services);
  dialog.text = reference.toStdString();
  const DialogResult result = dialog.Ok();
  if (result.close) form.studies().CarryOut(result.action);
}

// Whether argument 1 names a folder that holds "setup.exe" (in any letter case; a DOS path
// through the drive map, as the bootstrapper gives it, or a host path).
bool IsInstallationSource(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty() || arguments[0][0] == '$') return false;
  HostFiles host(DriveMap::FromEnvironment());
  std::string folder = arguments[0];
  if (folder[0] == '/') folder = host.ToDos(folder);
  if (folder.empty()) return false;
  if (folder.back() != '\\') folder += '\\';
  return host.Exists(folder + "setup.exe") && !host.IsDirectory(folder + "setup.exe");
}

}  // namespace

bool VersaraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const FatalErrorException&) {
    return true;
  }
}

int RunVersawin(int argc, char** argv) {
  VersaraApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Versara"));
  // No display name: the platform would append it to every title ("... — Versara"), and the
  // titles already name the program.

  LaunchOptions options;
  QString error;
  if (!ParseLaunchOptions(QApplication::arguments().mid(1), options, error)) {
    PrintError(error.toStdString());
    std::fputs(LaunchUsage().toLocal8Bit().constData(), stderr);
    return 2;
  }
  if (options.usage) {
    std::fputs(LaunchUsage().toLocal8Bit().constData(), stdout);
    return 0;
  }

  // Installation mode (argument 1 a folder holding "setup.exe") runs before any library
  // exists: the installer works in a temporary folder until the user has chosen one.
  const bool installing = IsInstallationSource(options.arguments);
  // A copy running already for this user, display and library comes forward instead.
  QString home = options.home.isEmpty() ? DefaultLibraryFolder() : options.home;
  if (installing && !QFileInfo(home).isDir()) home = QDir::tempPath();
  const QString user = SingleInstance::CurrentUser();
  const QString display = SingleInstance::CurrentDisplay();
  SingleInstance instance(SingleInstance::ServerName(user, display, home));
  if (!installing && instance.AskRunningCopy()) {
    PrintError(HandoverNotice(user, display, home, instance.running_pid()).toStdString());
    return 0;
  }

  QtUi ui;
  ShellContext context(ui);
  std::string problem;
  if (!EnterHomeFolder(context.host, home, problem)) {
    PrintError(problem);
    ui.ShowMessageBox("The library folder " + home.toStdString() + " cannot be used: " + problem +
                          ". Build a library there with scripts/build-library, or name "
                          "another one with --home.",
                      box::kOk | box::kIconError, "Versara");
    return 1;
  }

  // Reading the library can take a while; the opening screen says what is being opened.
  OpeningScreen opening(home);
  if (options.screenshot.isEmpty()) opening.ShowNow();
  ProgramStart start(context.store, context.settings);
  try {
    start.Begin(options.arguments);
  } catch (const FatalErrorException& fatal) {
    PrintError(fatal.what());
    return 1;
  }
  QApplication::setFont(InterfaceFont(context.store.config.dialog_font));
  if (start.InstallerRequested()) {
    opening.close();
    try {
      RunInstallerWindow(context.store, QCoreApplication::applicationFilePath().toStdString());
    } catch (const FatalErrorException& fatal) {
      PrintError(fatal.what());
      return 1;
    }
    return 0;
  }
  instance.Listen();

  TMDIForm form(context);
  ui.set_parent(&form);
  ui.on_status = [&form](const QString& text) { form.status_line().setText(text); };
  ui.on_close_main_window = [&form] { QTimer::singleShot(0, &form, &QWidget::close); };
  QObject::connect(&instance, &SingleInstance::bringForward, &form, [&form] {
    if (form.isMinimized()) form.showNormal();
    form.raise();
    form.activateWindow();
    form.setFocus();
  });
  form.show();
  opening.raise();
  const bool started = form.FormShow();
  opening.CloseFor(form);
  if (!started) {
    PrintError(form.start_problem().empty() ? "the program could not start" : form.start_problem());
    return 1;
  }
  if (!options.passage.isEmpty()) {
    try {
      OpenPassage(form, options.passage);
    } catch (const FatalErrorException&) {
    }
  }
  if (!options.screenshot.isEmpty()) {
    QTimer::singleShot(options.screenshot_delay_ms, &form, [&form, &options] {
      if (!form.grab().save(options.screenshot))
        PrintError("cannot save the screenshot " + options.screenshot.toStdString());
      form.close();
    });
  }
  return app.exec();
}

}  // namespace versara::shell
