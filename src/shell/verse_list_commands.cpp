/*
 * Handles the main window's verse-list commands: editing, importing, exporting and viewing the
 * list. The editor and the file dialog run modally through one helper, and the lists in the store
 * are what they have in common. Saving in the editor opens the export dialog on top of it, while
 * an accepted import goes on to the command on a function key.
 */
#include "shell/verse_list_commands.h"

#include "shell/dialog_conventions.h"
#include "shell/mdi_form.h"
#include "shell/verse_list_editor_view.h"
#include "shell/verse_list_file_dialog.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "windows/printing/printer_settings.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

// The key whose command follows an import (by default Edit > Verse List).
constexpr int kAfterImportKey = 10;

// Hands back the dialog's result code, so that a caller can tell OK from Cancel; the main window
// is activated again in both cases.
int ShowVerseListDialog(TMDIForm& form, QDialog& dialog) {
  form.CentreDialog(dialog);
  ApplyLanguageFont(dialog, form.DialogLook());
  ArrowCursor arrow;
  const int result = dialog.exec();
  form.activateWindow();
  return result;
}

void ViewVerseList(TMDIForm& form) {
  ShellContext& context = form.context();
  const VerseList& list = context.store.lists.current_verse_list;
  // An empty list is answered with a message, and no window is asked for.
  if (list.empty()) {
    ShowNumberedMessage(context.store.messages, context.ui, message_number::kEmptyVerseList, "");
    return;
  }
  const ModelSettings& settings = context.settings;
  // Filled by position, so the order here has to match the members of DisplayFlags.
  const DisplayFlags flags{settings.default_strongs, settings.default_footnotes,
                           settings.default_variants};
  // Null while no window can be made; the list stays current.
  form.studies().OpenCrossReferenceWindow(list, settings.default_version(), 0, flags);
}

}  // namespace

void OpenVerseListEditor(TMDIForm& form) {
  TVerseLst dialog(&form, form.context().services);
  dialog.on_help = [&form](int context) { form.ShowHelp(context); };
  // Called while the editor is still open, so the export dialog runs nested inside the editor's
  // own modal loop.
  dialog.on_save = [&form] { OpenVerseListFile(form, VerseListDirection::kExport); };
  ShowVerseListDialog(form, dialog);
}

void OpenVerseListFile(TMDIForm& form, VerseListDirection direction) {
  ShellContext& context = form.context();
  TVL dialog(&form, context.store, direction);
  dialog.search_text = context.state.current_search_text;
  // The pointer may be null; line_size then keeps the value the dialog was built with.
  if (const PrinterSettings* printer = form.studies().printer_settings())
    dialog.line_size = printer->line_size;
  dialog.on_help = [&form](int help) { form.ShowHelp(help); };
  // After Cancel nothing follows. An accepted import presses the key, which by default opens the
  // editor on the imported list; an accepted export ends here.
  if (ShowVerseListDialog(form, dialog) != QDialog::Accepted) return;
  if (direction == VerseListDirection::kImport) form.PressFunctionKey(kAfterImportKey);
}

void InstallVerseListCommands(TMDIForm& form) {
  form.SetCommandHandler(CommandNumber(Command::kEditVerseList),
                         [&form] { OpenVerseListEditor(form); });
  form.SetCommandHandler(CommandNumber(Command::kImportVerseList),
                         [&form] { OpenVerseListFile(form, VerseListDirection::kImport); });
  form.SetCommandHandler(CommandNumber(Command::kExportVerseList),
                         [&form] { OpenVerseListFile(form, VerseListDirection::kExport); });
  form.SetCommandHandler(CommandNumber(Command::kViewVerseList), [&form] { ViewVerseList(form); });
}

}  // namespace versara::shell
