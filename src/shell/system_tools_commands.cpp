#include "shell/system_tools_commands.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>

#include "install/install_disk_copy.h"
#include "shell/backup_install_view.h"
#include "shell/dialog_conventions.h"
#include "shell/mdi_form.h"
#include "shell/reconfigure_view.h"
#include "shell/system_tools_view.h"
#include "store/core/text.h"
#include "windows/model/system_tools_registration.h"

namespace versara::shell {

namespace {

// Shown as the main window shows its dialogs: centred over it, in the language's look, with
// the arrow cursor; the keyboard returns to the main window afterwards.
int ShowMaintenanceDialog(TMDIForm& form, QDialog& dialog) {
  form.CentreDialog(dialog);
  ApplyLanguageFont(dialog, form.DialogLook());
  ArrowCursor arrow;
  const int result = dialog.exec();
  form.activateWindow();
  return result;
}

// Before the main window's close handler deletes Bible.Win for a rebuild, the old file is
// kept as Bible.Bak: a configuration the user had edited by hand can then be brought back.
class KeepConfigurationAtClose : public QObject {
 public:
  explicit KeepConfigurationAtClose(TMDIForm& form) : QObject(&form), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &form_ && event->type() == QEvent::Close &&
        form_.context().state.delete_bible_win_at_shutdown && form_.context().state.shown)
      KeepConfigurationBackup(form_);
    return false;
  }

 private:
  TMDIForm& form_;
};

}  // namespace

bool KeepConfigurationBackup(TMDIForm& form) {
  Store& store = form.context().store;
  const std::string& home = store.config.hd_path;
  const std::string file = home + "Bible.Win";
  if (home.empty() || !store.io.FileExists(file)) return false;
  return store.io.CopyFileKeepDate(file, home + kConfigurationBackup);
}

void OpenSystemTools(TMDIForm& form, int tool) {
  ShellContext& context = form.context();
  TSystemTools dialog(&form, context.store, context.ui, tool, context.state);
  dialog.on_folders_used = [&context](const std::string& source, const std::string& destination,
                                      const std::string& working) {
    context.state.source_path = text::Cut(source, kMaxPath);
    context.state.destination_path = text::Cut(destination, kMaxPath);
    context.state.working_path = text::Cut(working, kMaxPath);
  };
  dialog.on_module_built = [&context](const std::string& destination) {
    // The new module is offered at once: in the configuration and the module lists.
    RegisterBuiltVersion(context.store, destination);
    context.settings.modules.Fill(context.store.config, context.store.versions);
  };
  ShowMaintenanceDialog(form, dialog);
  form.RefreshStatusLine();
}

void OpenReconfigure(TMDIForm& form) {
  TReconfigure dialog(&form, form.context().store.messages);
  dialog.on_help = [&form](int help) { form.ShowHelp(help); };
  // Nothing in the running program clears the flag again.
  if (ShowMaintenanceDialog(form, dialog) == QDialog::Accepted)
    form.context().state.delete_bible_win_at_shutdown = true;
}

void OpenBackupInstallDisk(TMDIForm& form) {
  ShellContext& context = form.context();
  const std::string& remembered = context.state.destination_path;
  const std::string start = !remembered.empty() && context.host.IsDirectory(remembered)
                                ? remembered
                                : context.store.config.hd_path;
  TBackupInstallDisk dialog(&form, context.store, start);
  dialog.on_help = [&form](int help) { form.ShowHelp(help); };
  ShowMaintenanceDialog(form, dialog);
}

void InstallSystemToolsCommands(TMDIForm& form) {
  form.SetSystemToolsHandler([&form](int tool) { OpenSystemTools(form, tool); });
  form.SetCommandHandler(CommandNumber(Command::kUtilitiesReconfigureSystem),
                         [&form] { OpenReconfigure(form); });
  form.SetCommandHandler(CommandNumber(Command::kUtilitiesBackupInstallDisk),
                         [&form] { OpenBackupInstallDisk(form); });
  form.SetCommandAvailability(CommandNumber(Command::kUtilitiesBackupInstallDisk), [&form] {
    return install::InstallDiskAvailable(form.context().host, form.context().store.config.cd_path);
  });
  form.installEventFilter(new KeepConfigurationAtClose(form));
}

}  // namespace versara::shell
