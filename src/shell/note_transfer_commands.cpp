/*
 * Leads the menu commands and the editor's request to import a saved file into the same modal
 * dialog. InstallNoteTransferCommands hangs the handlers on the form; each later call of
 * ShowNoteTransfer builds a fresh dialog, ties its callbacks to the form and blocks until it
 * closes. The form must outlive the handlers, which hold it by reference.
 */
#include "shell/note_transfer_commands.h"

#include <QLineEdit>

#include "shell/mdi_form.h"
#include "shell/note_transfer_view.h"
#include "store/config/configuration.h"
#include "windows/study/display_text.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

// True means the dialog closed through OK, not that everything was transferred: a run that failed
// or was stopped halfway also ends in accept. A refused content type returns false before a dialog
// is built.
bool ShowNoteTransfer(TMDIForm& form, int content_type, const std::string& source_file,
                      TransferDirection direction, const std::string& range) {
  if (!TransferContentType(content_type)) return false;
  TImportNotes dialog(&form, form.context().services, content_type, source_file, direction);
  dialog.range_box().setText(FromDisplay(range));
  dialog.help = [&form](int context) { form.ShowHelp(context); };
  // Called from within exec, before a failure message is shown, and also after a stopped run that
  // had imported something.
  dialog.imported = [&form](const TransferOutcome&) { form.studies().RerenderAll(); };
  form.CentreDialog(dialog);
  ApplyLanguageFont(dialog, form.DialogLook());
  int result = 0;
  {
    ArrowCursor arrow;
    result = dialog.exec();
  }
  form.activateWindow();
  // The module chosen is now the default of its kind.
  if (result == QDialog::Accepted) form.RefreshStatusLine();
  return result == QDialog::Accepted;
}

void InstallNoteTransferCommands(TMDIForm& form) {
  struct Entry {
    Command command;
    int content_type;
    TransferDirection direction;
  };
  const Entry entries[] = {
      {Command::kImportNotes, resource_kind::kNotes, TransferDirection::kImport},
      {Command::kImportTopics, resource_kind::kTopics, TransferDirection::kImport},
      {Command::kImportDefinitions, resource_kind::kGreek, TransferDirection::kImport},
      {Command::kExportNotes, resource_kind::kNotes, TransferDirection::kExport},
      {Command::kExportTopics, resource_kind::kTopics, TransferDirection::kExport},
      {Command::kExportDefinitions, resource_kind::kGreek, TransferDirection::kExport},
  };
  // The handler copies e, since entries is gone by the time a command runs.
  for (const Entry& e : entries) {
    form.SetCommandHandler(CommandNumber(e.command),
                           [&form, e] { ShowNoteTransfer(form, e.content_type, "", e.direction); });
  }
  // The editor's Save As Note, Topic or Definition: its text, saved as a file, goes into the
  // entry the user chooses.
  QObject::connect(&form.studies(), &StudyWindows::importFileRequested, &form,
                   [&form](int type, const QString& file) {
                     ShowNoteTransfer(form, type, file.toStdString(), TransferDirection::kImport);
                   });
}

}  // namespace versara::shell
