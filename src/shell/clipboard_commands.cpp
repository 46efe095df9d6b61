#include "shell/clipboard_commands.h"

#include <QObject>

#include "shell/dialog_conventions.h"
#include "shell/export_clipboard_view.h"
#include "shell/mdi_form.h"
#include "windows/clipboard/window_clipboard.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

// The clipboard of the program and the study windows' commands over it, living as long as
// the main window.
class ClipboardCommands : public QObject {
 public:
  explicit ClipboardCommands(TMDIForm& form)
      : QObject(&form),
        form_(form),
        windows_(clipboard_, form.context().services, [this] { return PrinterFonts(); }) {}

  void Install() {
    windows_.Install(form_.studies());
    form_.SetCommandHandler(CommandNumber(Command::kExportVerses), [this] { ExportVerses(); });
  }

 private:
  // The printer fonts of the settings, which RTF copies are written in.
  DocumentFonts PrinterFonts() const {
    const ProgramFonts& fonts = form_.context().state.fonts;
    DocumentFonts document;
    document.font_name = fonts.printer.name;
    document.size = fonts.printer.size;
    document.bold = (fonts.printer.style & font_style::kBold) != 0;
    document.fixed_font_name = fonts.fixed_printer.name;
    return document;
  }

  void ExportVerses() {
    TExport2ClipBoard dialog(&form_, form_.context().services, clipboard_, PrinterFonts(),
                             [this](int context) { form_.ShowHelp(context); });
    form_.CentreDialog(dialog);
    ApplyLanguageFont(dialog, form_.DialogLook());
    ArrowCursor arrow;
    dialog.exec();
    form_.activateWindow();
  }

  TMDIForm& form_;
  Clipboard clipboard_;
  WindowClipboard windows_;
};

}  // namespace

void InstallClipboardCommands(TMDIForm& form) {
  (new ClipboardCommands(form))->Install();
}

}  // namespace versara::shell
