/*
 * Connects three Options commands to modal dialogs and applies what an accepted dialog returns.
 * Each command builds its dialog, runs it through ShowModalDialog and applies nothing unless the
 * result is Accepted. Colours and preferences are written into the form's shared context before
 * the windows are redrawn from it, and both save the desktop here. Speed keys go through the
 * form's own bind and clear calls instead.
 */
#include "shell/preference_commands.h"

#include <QMdiArea>
#include <QScrollBar>

#include "shell/colours_view.h"
#include "shell/mdi_form.h"
#include "shell/preferences_view.h"
#include "shell/shortcut_view.h"
#include "store/messages/message_numbers.h"
#include "windows/model/colour_choice.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/display_text.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

// Both pointers are tested before the content type is read, so a child without a study window or a
// note view gives false.
bool ShowsUserNotes(const MdiChild& child) {
  const StudyWindow* window = child.window();
  return window != nullptr && child.note() != nullptr &&
         window->content_type() == ContentType::kNote;
}

// Word wrap of the windows that show user notes follows the new setting.
void WrapUserNotes(TMDIForm& form, bool wrap) {
  for (MdiChild* child : form.studies().Children()) {
    if (!ShowsUserNotes(*child)) continue;
    WindowState& state = child->window()->state;
    // The flag goes into the window's state before the refresh, which would otherwise run with the
    // old setting still stored.
    state.ChildWordWrap = wrap ? 1 : 0;
    child->note()->RefreshWindow(state.NoteNmbr);
  }
}

void ShowWindowHints(TMDIForm& form, bool on) {
  const QString hint =
      on ? FromDisplay(form.context().store.messages.GetMessage(message_number::kHint)) : QString();
  for (MdiChild* child : form.studies().Children()) {
    child->box().setToolTip(hint);
    // Turning hints on leaves the scroll bar's own tip alone; turning them off clears it as well.
    if (!on) child->scroll_bar().setToolTip(QString());
  }
}

}  // namespace

int ShowModalDialog(TMDIForm& form, QDialog& dialog) {
  form.CentreDialog(dialog);
  ApplyLanguageFont(dialog, form.DialogLook());
  int result = 0;
  {
    // The inner block ends the cursor object's life as soon as the dialog returns, before the main
    // window is activated.
    ArrowCursor arrow;
    result = dialog.exec();
  }
  form.activateWindow();
  return result;
}

void RenderAllWindows(TMDIForm& form) {
  const ColourRef background = form.context().writer.background();
  form.mdi_area().setBackground(QColor(RedOf(background), GreenOf(background), BlueOf(background)));
  StudyWindows& studies = form.studies();
  studies.RerenderAll();
  // Verse-list windows build their pages from the same writer.
  for (MdiChild* child : studies.Children())
    if (child->list() != nullptr) child->list()->RefreshWindow();
}

void ApplyColours(TMDIForm& form, const DocumentColours& colours) {
  RtfWriter& writer = form.context().writer;
  // The clamped colours must be in the writer before the save and the redraw, since
  // RenderAllWindows takes the background from the writer.
  writer.colours = ClampedColours(colours);
  form.SaveDesktop();
  writer.InstallMarkupTable();
  RenderAllWindows(form);
}

void SelectColours(TMDIForm& form) {
  RtfWriter& writer = form.context().writer;
  TSetColours dialog(&form, form.context().store.messages, writer.colours,
                     [&writer](int index) { return writer.Colour(index); });
  dialog.on_help = [&form](int context) { form.ShowHelp(context); };
  if (ShowModalDialog(form, dialog) == QDialog::Accepted) ApplyColours(form, dialog.colours());
}

PreferenceChoices CurrentPreferences(TMDIForm& form) {
  const ShellContext& context = form.context();
  return {context.settings.WordWrap, context.settings.ShowHints, context.state.ShowToolBar,
          context.state.toolbar.rows == 1};
}

void ApplyPreferences(TMDIForm& form, const PreferencesOutcome& outcome) {
  ShellContext& context = form.context();
  const PreferenceChoices& chosen = outcome.stored;
  // Word wrap is stored just when the outcome asks for the notes to be shown again, while the
  // hints setting is written each time.
  if (outcome.rerender_user_notes) {
    context.settings.WordWrap = chosen.word_wrap;
    WrapUserNotes(form, chosen.word_wrap);
  }
  context.settings.ShowHints = chosen.show_hints;
  if (outcome.toolbar != ToolbarChange::kNone) {
    // One row means a shape of 1 by kFunctionKeys; the other change goes back to the default
    // shape.
    context.state.toolbar =
        outcome.toolbar == ToolbarChange::kOneRow ? ToolbarShape{1, kFunctionKeys} : ToolbarShape{};
    form.LayoutToolbar();
  }
  // Visibility comes first, then the layout, then the tiling, since a bar shown or hidden can
  // change the room left for the study windows.
  if (outcome.toolbar_visibility_changed) {
    form.SetToolBarVisible(chosen.show_toolbar);
    form.LayoutToolbar();
    form.studies().RetileAll();
  }
  ShowWindowHints(form, chosen.show_hints);
  form.ApplyMenuCaptions();
  // Kept at once, as the other settings are, rather than at the next save.
  form.SaveDesktop();
}

void ShowPreferences(TMDIForm& form) {
  TPreferences dialog(&form, form.context().store.messages, CurrentPreferences(form),
                      form.context().store.config.maintenance_mode);
  dialog.on_help = [&form](int context) { form.ShowHelp(context); };
  if (ShowModalDialog(form, dialog) == QDialog::Accepted) ApplyPreferences(form, dialog.outcome());
}

void SetSpeedKeys(TMDIForm& form) {
  TShortCut dialog(&form, form.context().store.messages);
  dialog.on_help = [&form](int context) { form.ShowHelp(context); };
  if (ShowModalDialog(form, dialog) != QDialog::Accepted) return;
  // The reference points into the dialog, which lives until this function ends. An action that is
  // neither bind nor clear changes nothing.
  const ShortcutAssignment& a = dialog.assignment();
  if (a.action == ShortcutAssignment::Action::kBind) form.BindFunctionKey(a.key, a.command);
  if (a.action == ShortcutAssignment::Action::kClear) form.ClearFunctionKey(a.key);
}

void InstallPreferenceCommands(TMDIForm& form) {
  form.SetCommandHandler(CommandNumber(Command::kOptionsSelectColours),
                         [&form] { SelectColours(form); });
  form.SetCommandHandler(CommandNumber(Command::kOptionsPreferences),
                         [&form] { ShowPreferences(form); });
  form.SetCommandHandler(CommandNumber(Command::kOptionsSetSpeedKeys),
                         [&form] { SetSpeedKeys(form); });
}

}  // namespace versara::shell
