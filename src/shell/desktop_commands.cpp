/*
 * Connects the five Desktop menu commands to their dialogs and passes the outcome to the main
 * window. Each handler first maps the home folder to a host path and returns without a message
 * when there is none. Load shows a modeless list and gets its answer through a callback; the
 * others run a modal dialog and act on its result after it has closed, except that deletion
 * happens while the list is still open. The form does the actual saving and loading, under file
 * names put together by DesktopFileOf.
 */
#include "shell/desktop_commands.h"

#include <QTimer>

#include "shell/desktop_list_view.h"
#include "shell/dialog_conventions.h"
#include "shell/mdi_form.h"
#include "store/core/text.h"
#include "windows/model/desktop_choice.h"

namespace versara::shell {

namespace {

// The desktop file of a listed entry as the program names files: the home folder's DOS
// path and the lower-case file name.
std::string DesktopFileOf(TMDIForm& form, const std::string& name) {
  return form.context().store.config.hd_path + name;
}

std::optional<std::filesystem::path> HomeFolder(TMDIForm& form) {
  Store& store = form.context().store;
  return store.host.ToHost(store.config.hd_path);
}

void Prepare(TMDIForm& form, QDialog& dialog) {
  form.CentreDialog(dialog);
  ApplyLanguageFont(dialog, form.DialogLook());
}

int ShowModal(TMDIForm& form, QDialog& dialog) {
  Prepare(form, dialog);
  ArrowCursor arrow;
  const int result = dialog.exec();
  form.activateWindow();
  return result;
}

void LoadChosen(TMDIForm& form, const DesktopListItem& item, bool merge) {
  const std::string file = DesktopFileOf(form, item.file.name);
  // The open windows are saved before anything else changes. In a merge the chosen file becomes
  // current on the next line, so a later save would write over the file about to be merged.
  form.SaveCurrentDesktop();
  // Merging makes the merged file the current desktop file too.
  if (merge) form.context().state.desktop_file = file;
  form.LoadDesktop(file, merge);
}

void ShowLoadList(TMDIForm& form) {
  const std::optional<std::filesystem::path> home = HomeFolder(form);
  if (!home) return;
  // Allocated on the heap because this function returns while the list is still showing; closing
  // the dialog deletes it.
  auto* dialog = new TDeskTops(&form, form.context().store.messages, DesktopListMode::kLoad, *home,
                               form.context().state.desktop_title);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->on_help = [&form](int context) { form.ShowHelp(context); };
  // The load runs once the list has gone (it closes every window and processes events).
  dialog->on_chosen = [&form](const DesktopListItem& item) {
    // The item is captured by value, since the dialog that owns the original is deleted before the
    // timer fires. With the form as context object the call is dropped if the form goes first.
    QTimer::singleShot(0, &form, [&form, item] { LoadChosen(form, item, false); });
  };
  Prepare(form, *dialog);
  dialog->show();
  dialog->activateWindow();
}

void ShowList(TMDIForm& form, DesktopListMode mode) {
  const std::optional<std::filesystem::path> home = HomeFolder(form);
  if (!home) return;
  MainWindowState& state = form.context().state;
  TDeskTops dialog(&form, form.context().store.messages, mode, *home, state.desktop_title);
  dialog.on_help = [&form](int context) { form.ShowHelp(context); };
  dialog.on_deleted = [&form](const DesktopListItem& item) {
    MainWindowState& state = form.context().state;
    // Compared without case because the same file can be current as "Desktop.002" after Create and
    // be listed as "desktop.002".
    if (text::Lower(state.desktop_file) == text::Lower(DesktopFileOf(form, item.file.name))) {
      form.UseDefaultDesktop();
      form.RefreshStatusLine();
    }
  };
  // Delete mode accepts the dialog too once the last entry is gone, but leaves chosen() empty, so
  // it returns here.
  if (ShowModal(form, dialog) != QDialog::Accepted || !dialog.chosen()) return;
  const DesktopListItem& item = *dialog.chosen();
  if (mode == DesktopListMode::kMerge) LoadChosen(form, item, true);
  if (mode == DesktopListMode::kSave)
    form.SaveDesktopAs(DesktopFileOf(form, item.file.name), item.title);
}

void CreateDesktop(TMDIForm& form) {
  const std::optional<std::filesystem::path> home = HomeFolder(form);
  if (!home) return;
  TNewDeskTop dialog(&form, form.context().store.messages);
  dialog.on_help = [&form](int context) { form.ShowHelp(context); };
  std::string title;
  dialog.on_create = [&title](const std::string& typed) { title = typed; };
  if (ShowModal(form, dialog) != QDialog::Accepted || title.empty()) return;
  // With all hundred numbers taken nothing is saved.
  const std::optional<std::string> name = NewDesktopFileName(*home);
  if (!name) return;
  form.SaveDesktopAs(DesktopFileOf(form, *name), title);
}

}  // namespace

void InstallDesktopCommands(TMDIForm& form) {
  form.SetCommandHandler(CommandNumber(Command::kDeskTopLoad), [&form] { ShowLoadList(form); });
  form.SetCommandHandler(CommandNumber(Command::kDeskTopMerge),
                         [&form] { ShowList(form, DesktopListMode::kMerge); });
  form.SetCommandHandler(CommandNumber(Command::kDeskTopSave),
                         [&form] { ShowList(form, DesktopListMode::kSave); });
  form.SetCommandHandler(CommandNumber(Command::kDeskTopCreate), [&form] { CreateDesktop(form); });
  form.SetCommandHandler(CommandNumber(Command::kDeskTopDelete),
                         [&form] { ShowList(form, DesktopListMode::kDelete); });
}

}  // namespace versara::shell
