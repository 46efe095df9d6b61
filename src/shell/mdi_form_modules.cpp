// TMDIForm: choosing the modules the study windows work with (Select Versions, Select
// Notes), the text viewer of a module's notices, and Make New Note Set.
#include <QApplication>
#include <QDialog>

#include "shell/create_notes_view.h"
#include "shell/dialog_conventions.h"
#include "shell/mdi_form.h"
#include "shell/program_start.h"
#include "shell/select_notes_view.h"
#include "shell/select_version_view.h"
#include "shell/show_text_view.h"
#include "store/messages/message_numbers.h"
#include "windows/model/same_verse.h"
#include "windows/study/display_text.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

// The dialog is centred and given its font before exec(), because exec() does not return until the
// dialog is closed. The result code goes back unchanged, and callers compare it with
// QDialog::Accepted.
int TMDIForm::ShowModal(QDialog& dialog) {
  CentreDialog(dialog);
  ApplyLanguageFont(dialog, DialogLook());
  ArrowCursor arrow;
  const int result = dialog.exec();
  // The keyboard returns to the main window when the dialog and its viewers are gone.
  activateWindow();
  return result;
}

// Both hooks capture this form, so they must not outlive it. The dialogs that receive them are
// locals of the form's own methods.
SelectionHooks TMDIForm::SelectionDialogHooks() {
  SelectionHooks hooks;
  hooks.help = [this](int context) { ShowHelp(context); };
  hooks.show_text = [this](const ShownText& shown) { ShowModuleText(shown); };
  return hooks;
}

void TMDIForm::ShowModuleText(const ShownText& shown) {
  const LanguageLook look = DialogLook();
  ShowTextLook text_look;
  text_look.font = look.display_font;
  text_look.text = look.text;
  text_look.background = look.background;
  text_look.hint = FromDisplay(context_.store.messages.GetMessage(message_number::kHint));
  // Notices are opened from a selection dialog that is still running its own exec(). The viewer
  // takes that active modal dialog as its parent, so that it opens in front of it, and falls back
  // to the main window when no dialog is up.
  TShowText viewer(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this,
                   shown, text_look);
  CentreDialog(viewer);
  ArrowCursor arrow;
  viewer.exec();
}

void TMDIForm::SelectVersions() {
  TSelectVersion dialog(this, context_.services, context_.state.module_texts,
                        SelectionDialogHooks());
  if (ShowModal(dialog) == QDialog::Accepted) VersionsChosen(dialog.choice().current);
}

// Makes a confirmed choice take effect: the desktop, search range, status line and menus are
// brought up to date first, whatever window is open. After that the passage or list of the current
// window is opened again in the chosen version, unless that window already shows it.
void TMDIForm::VersionsChosen(int version) {
  ModelSettings& settings = context_.settings;
  Store& store = context_.store;
  SaveDesktop();
  // The store works out the range first; default_range is then copied from its text, and the
  // status line shows that copy. Another order would leave the old range on display.
  store.refs.SetSearchRange(kDefaultSearchRange);
  settings.default_range = store.refs.search_range().text;
  RefreshStatusLine();
  studies_->RebuildMenus();
  WindowRegistry& registry = context_.registry;
  // In the Vsr style the version window is the one that follows the choice, even if another window
  // was current. Without a version window, first stays null and the check below ends the method.
  if (settings.TileMode == kTileVsrStyle) {
    StudyWindow* first = nullptr;
    for (StudyWindow* window : registry.LiveWindows()) {
      if (window->content_type() == ContentType::kVersion) {
        first = window;
        break;
      }
    }
    registry.set_current(first);
  }
  StudyWindow* current = registry.current();
  if (current == nullptr || studies_->ChildOf(current) == nullptr) return;
  const WindowState& s = current->state;
  if (s.NotePtr == version) return;
  const DisplayFlags flags{settings.default_strongs, settings.default_footnotes,
                           settings.default_variants};
  const ContentType type = current->content_type();
  if (type == ContentType::kVersion) {
    studies_->OpenPassageWindow(SameVerseIn(store, s.NoteNmbr, s.VersionId, version), version,
                                flags);
  } else if (type == ContentType::kCrossReference || type == ContentType::kSearch) {
    // A search window is reopened as a cross-reference window too: kind, help id and content type
    // are all set to kCrossReference, while its verse list and its place in it carry over.
    InitialiseArgs args;
    args.kind = WindowKind::kCrossReference;
    args.help_id = HelpIdOf(WindowKind::kCrossReference);
    args.content_type = ContentType::kCrossReference;
    args.version = version;
    args.item = s.NoteNmbr;
    args.verse_list = s.verse_list;
    studies_->InitialiseWindow(args, flags);
  }
}

void TMDIForm::SelectNotes() {
  TSelectNotes dialog(this, context_.services, context_.state.module_texts, SelectionDialogHooks());
  if (ShowModal(dialog) == QDialog::Accepted) NoteSetsChosen(dialog.choice());
}

void TMDIForm::NoteSetsChosen(const NoteSetChoice& choice) {
  SaveDesktop();
  RefreshStatusLine();
  studies_->RebuildMenus();
  StudyWindow* current = context_.registry.current();
  if (current == nullptr || studies_->ChildOf(current) == nullptr) return;
  // A last_selected of -1, or a current window that shows no notes, ends the work here; the
  // desktop, status line and menus have been updated by then.
  if (choice.last_selected == -1 || current->content_type() != ContentType::kNote) return;
  if (current->state.NotePtr == choice.last_selected) return;
  DoubleClickTarget target;
  target.action = DoubleClickTarget::Action::kOpenNote;
  target.content_type = ContentType::kNote;
  target.module = choice.current;
  target.item = current->state.NoteNmbr;
  studies_->RequestNote(target);
}

void TMDIForm::MakeNewNoteSet() {
  TCreateNotes dialog(this, context_.services);
  dialog.on_help = [this](int context) { ShowHelp(context); };
  if (ShowModal(dialog) != QDialog::Accepted) return;
  // An accepted dialog is not enough: the outcome must also say that a set was made, or nothing is
  // saved or rebuilt.
  if (dialog.created().outcome != NoteSetOutcome::kMade) return;
  // The new set is offered at once: in the status line, the windows' menus, the desktop.
  SaveDesktop();
  RefreshStatusLine();
  studies_->RebuildMenus();
}

}  // namespace versara::shell
