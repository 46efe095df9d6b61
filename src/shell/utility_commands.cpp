/*
 * Connects the calendar and four diagnostics commands of the main window to their dialogs. A
 * handler builds its dialog on the stack when its command runs and passes it to one shared
 * routine, which sizes, places and runs it modally, so the dialog is gone when the handler
 * returns. The diagnostics take their titles from the menu actions, and help requests go back to
 * the form. The handlers hold the form by reference and must not outlive it.
 */
#include "shell/utility_commands.h"

#include <QAction>
#include <QDateTime>

#include "shell/calendar_view.h"
#include "shell/diagnostics_mouse.h"
#include "shell/diagnostics_printer.h"
#include "shell/diagnostics_resources.h"
#include "shell/diagnostics_video.h"
#include "shell/mdi_form.h"

namespace versara::shell {

namespace {

// As every command's dialog: centred over the main window, in the language's look, with the
// arrow cursor; the keyboard goes back to the main window afterwards.
void ShowCommandDialog(TMDIForm& form, QDialog& dialog) {
  // Laid out before it is placed, so that the centre is the centre of its real size.
  dialog.resize(dialog.size().expandedTo(dialog.sizeHint()));
  form.CentreDialog(dialog);
  ApplyLanguageFont(dialog, form.DialogLook());
  {
    // The inner block ends the cursor object's life before the main window is activated again.
    ArrowCursor arrow;
    dialog.exec();
  }
  form.activateWindow();
}

std::function<void(int)> HelpOf(TMDIForm& form) {
  return [&form](int context) { form.ShowHelp(context); };
}

// A command without an action gives an empty title instead of a null dereference.
QString TitleOf(TMDIForm& form, Command command) {
  const QAction* action = form.command(command);
  return action != nullptr ? CaptionAsTitle(action->text()) : QString();
}

}  // namespace

void OpenCalendar(TMDIForm& form) {
  Store& store = form.context().store;
  TCalendarCalculator dialog(&form, store.messages, store.ui, HelpOf(form));
  // Read once, so that date and hour belong to the same instant; two readings around midnight
  // could pair the old date with hour 0.
  const QDateTime now = QDateTime::currentDateTime();
  dialog.FormShow(now.date().year(), now.date().month(), now.date().day(), now.time().hour());
  ShowCommandDialog(form, dialog);
}

void InstallUtilityCommands(TMDIForm& form) {
  form.SetCommandHandler(CommandNumber(Command::kUtilitiesCalendar),
                         [&form] { OpenCalendar(form); });
  form.SetCommandHandler(CommandNumber(Command::kUtilitiesDiagnosticsTestPrinter), [&form] {
    TPrinterTest dialog(&form, TitleOf(form, Command::kUtilitiesDiagnosticsTestPrinter),
                        HelpOf(form));
    ShowCommandDialog(form, dialog);
  });
  form.SetCommandHandler(CommandNumber(Command::kUtilitiesDiagnosticsTestMouse), [&form] {
    TMouseTest dialog(&form, TitleOf(form, Command::kUtilitiesDiagnosticsTestMouse), HelpOf(form));
    ShowCommandDialog(form, dialog);
  });
  form.SetCommandHandler(CommandNumber(Command::kUtilitiesDiagnosticsTestVGA), [&form] {
    TVideoTest dialog(&form, TitleOf(form, Command::kUtilitiesDiagnosticsTestVGA), HelpOf(form));
    ShowCommandDialog(form, dialog);
  });
  form.SetCommandHandler(CommandNumber(Command::kUtilitiesDiagnosticsWindowsResources), [&form] {
    ShellContext& context = form.context();
    // The resource lines are gathered anew at each opening of the dialog.
    TSystemResources dialog(&form, TitleOf(form, Command::kUtilitiesDiagnosticsWindowsResources),
                            HelpOf(form), SystemResourceLines(context.host, context.store.config));
    ShowCommandDialog(form, dialog);
  });
}

}  // namespace versara::shell
