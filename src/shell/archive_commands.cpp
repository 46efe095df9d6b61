#include "shell/archive_commands.h"

#include <QLineEdit>

#include "shell/backup_view.h"
#include "shell/dialog_conventions.h"
#include "shell/mdi_form.h"
#include "shell/restore_view.h"
#include "store/core/text.h"

namespace versara::shell {

namespace {

using install::ModuleKind;

// Shown as the main window shows its dialogs: centred over it, in the language's look, with
// the arrow cursor; the keyboard returns to the main window afterwards.
void ShowArchiveDialog(TMDIForm& form, QDialog& dialog) {
  form.CentreDialog(dialog);
  ApplyLanguageFont(dialog, form.DialogLook());
  ArrowCursor arrow;
  dialog.exec();
  form.activateWindow();
}

// The folder the dialogs start in: the remembered destination, else the home folder.
std::string StartFolder(TMDIForm& form) {
  const std::string& remembered = form.context().state.destination_path;
  if (!remembered.empty() && form.context().host.IsDirectory(remembered)) return remembered;
  return form.context().store.config.hd_path;
}

void RememberFolder(TMDIForm& form, const QString& host_folder) {
  const std::string dos = form.context().host.ToDos(host_folder.toStdString());
  if (!dos.empty()) form.context().state.destination_path = text::Cut(dos, kMaxPath);
}

}  // namespace

void OpenBackup(TMDIForm& form, ModuleKind kind) {
  TBackup dialog(&form, form.context().store, kind, StartFolder(form));
  dialog.on_help = [&form](int context) { form.ShowHelp(context); };
  ShowArchiveDialog(form, dialog);
  RememberFolder(form, dialog.folder().text());
}

void OpenRestore(TMDIForm& form) {
  ShellContext& context = form.context();
  TRestr dialog(&form, context.store, StartFolder(form));
  dialog.on_help = [&form](int help) { form.ShowHelp(help); };
  dialog.on_restored = [&context](const install::RestoreResult&) {
    // The restored module is offered at once.
    context.settings.modules.Fill(context.store.config, context.store.versions);
  };
  ShowArchiveDialog(form, dialog);
  RememberFolder(form, dialog.folder().text());
}

void InstallArchiveCommands(TMDIForm& form) {
  const struct {
    Command command;
    ModuleKind kind;
  } backups[] = {{Command::kUtilitiesBackupNotes, ModuleKind::kNotes},
                 {Command::kUtilitiesBackupTopics, ModuleKind::kTopics},
                 {Command::kUtilitiesBackupLexicons, ModuleKind::kGreek},
                 {Command::kUtilitiesBackupImages, ModuleKind::kPictures},
                 {Command::kUtilitiesBackupBibleVersions, ModuleKind::kVersions}};
  for (const auto& b : backups)
    form.SetCommandHandler(CommandNumber(b.command),
                           [&form, kind = b.kind] { OpenBackup(form, kind); });
  form.SetCommandHandler(CommandNumber(Command::kUtilitiesRestore), [&form] { OpenRestore(form); });
}

}  // namespace versara::shell
