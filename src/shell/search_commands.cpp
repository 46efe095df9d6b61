#include "shell/search_commands.h"

#include "shell/dialog_conventions.h"
#include "shell/mdi_form.h"
#include "shell/search_dialog_view.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

// A dialog of the search commands, shown as the main window shows its dialogs; the search
// dialog and the word wheel keep their combo box's font.
int ShowSearchModal(TMDIForm& form, QDialog& dialog) {
  form.CentreDialog(dialog);
  LanguageLook look = form.DialogLook();
  look.combo_boxes_keep_font = true;
  ApplyLanguageFont(dialog, look);
  ArrowCursor arrow;
  const int result = dialog.exec();
  form.activateWindow();
  return result;
}

// The results window of the store's current search, in `version`; opened after the dialog
// has gone. A window kind that cannot be shown yet gives no window, and nothing more happens.
// The words selected in the active window become the search text (its first 80 characters),
// and a window of verses gives its version; the selection is cleared.
void TakeActiveSelection(TMDIForm& form, SearchDialog& model) {
  MdiChild* active = form.studies().Active();
  if (active == nullptr) return;
  RtfView& box = active->box();
  QString selected = box.SelectedText().simplified();
  if (selected.isEmpty()) return;
  selected.truncate(int(kSearchDialogTextCapacity));
  box.Select(box.CaretPosition(), 0);
  int version = -1;
  if (const StudyWindow* window = active->window()) {
    const WindowKind kind = window->kind();
    if (kind == WindowKind::kPassage || kind == WindowKind::kCrossReference ||
        kind == WindowKind::kSearch)
      version = window->state.VersionId;
  }
  model.TakeSelection(selected.toStdString(), version);
}

}  // namespace

void OpenSearchDialog(TMDIForm& form, bool word_mode) {
  ShellContext& context = form.context();
  SearchDialog model(context.services, word_mode, context.state.NewWindowFlg);
  model.version_changed = [&form] {
    form.SaveDesktop();
    form.RefreshStatusLine();
  };
  TakeActiveSelection(form, model);
  SearchDialogHooks hooks;
  hooks.help = [&form](int help) { form.ShowHelp(help); };
  hooks.set_range = [&form] { form.RunCommand(CommandNumber(Command::kSearchSetRange)); };
  hooks.show_modal = [&form](QDialog& dialog) { return ShowSearchModal(form, dialog); };
  TSearch dialog(&form, model, hooks);
  ShowSearchModal(form, dialog);
  context.state.NewWindowFlg = model.new_window;
  if (!model.search_text.empty()) context.state.current_search_text = model.search_text;
  form.RefreshStatusLine();
  if (dialog.outcome() == SearchOutcome::kFound) form.RequestSearchWindow(model.results_version);
}

void InstallSearchCommands(TMDIForm& form) {
  form.SetCommandHandler(CommandNumber(Command::kSearchPhrase),
                         [&form] { OpenSearchDialog(form, false); });
  form.SetCommandHandler(CommandNumber(Command::kSearchWord),
                         [&form] { OpenSearchDialog(form, true); });
}

}  // namespace versara::shell
