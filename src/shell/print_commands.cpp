/*
 * Connects the main window's print commands to their dialogs and carries a request from the dialog
 * to its destination. InstallPrintCommands creates one PrintSetup, which holds the printer, page
 * layout and print settings shared by the handlers. OpenPrintDialog fills a request from the model
 * settings and shows TPrinter; OK comes back to RunPrint, which resolves the output, collects a
 * PrintJob and delivers it to a printer, port or file. PrintStudyWindow needs no job and prints a
 * window's document directly. Refresh has to run before the layout or settings are used, since it
 * brings them in step with the desktop and printer font.
 */
#include "shell/print_commands.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>

#include "shell/dialog_conventions.h"
#include "shell/mdi_form.h"
#include "shell/print_delivery.h"
#include "shell/print_dialog_view.h"
#include "shell/print_options_view.h"
#include "store/messages/message_box.h"
#include "windows/printing/print_rtf.h"
#include "windows/printing/qt_print_canvas.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {

namespace {

constexpr char kPortFailed[] = "The print job could not be sent to the printer port ";
constexpr char kPrinterFailed[] = "The printer could not be started.";
// Jobs expected to finish within this time show no progress window.
constexpr int kProgressDelayMs = 400;

// Runs the dialog modally with the conventions shared by the print dialogs; the main window is
// activated again before the result goes back to the caller.
int ShowDialog(TMDIForm& form, QDialog& dialog) {
  form.CentreDialog(dialog);
  ApplyLanguageFont(dialog, form.DialogLook());
  ArrowCursor arrow;
  const int result = dialog.exec();
  form.activateWindow();
  return result;
}

// Builds the popup entries for a print kind and sets current to the index of the preselected one,
// or -1 when no entry matches.
std::vector<PrintChoice> ChoicesOf(const ModelSettings& settings, PrintKind kind, int& current) {
  std::vector<PrintChoice> choices;
  const auto add_all = [&](ContentType type) {
    const ModuleList& list = settings.modules.of(type);
    for (int n = 0; n < list.count(); ++n) {
      // The size before push_back is the index the new entry will get. The test on current lets
      // the first list win: with two Greek modules and the second selected, current becomes 1 and
      // the Hebrew selection that follows cannot replace it.
      if (n == list.selected && current < 0) current = int(choices.size());
      choices.push_back({list.names[size_t(n)], TypeNumber(type), n});
    }
  };
  current = -1;
  switch (kind) {
    case PrintKind::kPassage:
    case PrintKind::kVerseList: {
      const ModuleList& list = settings.modules.of(ContentType::kVersion);
      // Versions are limited to the user's selection and sorted by name, so an entry's position
      // differs from its module number n; n is what the choice must carry.
      for (int n : settings.VersionSelection.SortedByName(list)) {
        if (n == settings.default_version()) current = int(choices.size());
        choices.push_back({list.names[size_t(n)], TypeNumber(ContentType::kVersion), n});
      }
      break;
    }
    case PrintKind::kNotes:
      add_all(ContentType::kNote);
      break;
    case PrintKind::kDefinitions:
      add_all(ContentType::kGreek);
      add_all(ContentType::kHebrew);
      break;
    case PrintKind::kTopics:
      add_all(ContentType::kTopic);
      break;
  }
  return choices;
}

// A name starting with "/" is taken as a host path as it stands; others are placed under hd_path
// and translated by the host, which may yield no path.
std::optional<std::filesystem::path> OutputPath(Store& store, const std::string& name) {
  if (!name.empty() && name[0] == '/') return std::filesystem::path(name);
  return store.host.ToHost(store.config.hd_path + name);
}

// OK of the print dialog: the job collected, then given out. True closes the dialog.
bool RunPrint(TMDIForm& form, PrintSetup& setup, TPrinter& dialog, const PrintRequest& request) {
  ShellContext& context = form.context();
  Store& store = context.store;
  setup.Refresh();
  const PrintDestination destination =
      ResolveOutput(request.output, request.format, PrinterPorts(store.messages), PrintQueues());
  // Nothing to print to counts as done, so the dialog closes before a job is collected.
  if (destination.target == PrintTarget::kNothing) return true;
  if (destination.target == PrintTarget::kFile && !request.format)
    dialog.output().setText(QString::fromStdString(destination.name));
  // The job works on a copy, so that the request as typed stays available for the messages below.
  PrintRequest job_request = request;
  if (destination.target == PrintTarget::kPrinter) {
    job_request.format = false;
    // The printer is asked for before collecting, so cancelling costs no work; false leaves the
    // print dialog open with its input.
    if (!setup.ChoosePrinter(&dialog)) return false;
  }

  QProgressDialog progress(dialog.windowTitle(), QObject::tr("Cancel"), 0, 1, &dialog);
  progress.setObjectName("PrintProgress");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kProgressDelayMs);
  PrintJob job(store, context.writer, context.settings);
  // Collect calls this from its loops on the GUI thread. The maximum is set before the value so
  // that the value lies in range, and processEvents lets a click on Cancel arrive before
  // wasCanceled is read. Returning false stops the job.
  job.progress = [&](int done, int total) {
    progress.setMaximum(total);
    progress.setValue(done);
    dialog.ShowProgress(done, total);
    QApplication::processEvents();
    return !progress.wasCanceled();
  };
  // Collect switches the shared writer to print mode. The old mode is put back right after it,
  // ahead of the early returns below, or later output through the writer would still be rendered
  // for print.
  const RenderMode mode = context.writer.render_mode();
  const int collected = job.Collect(job_request);
  context.writer.SetRenderMode(mode);
  progress.reset();
  // The dialog stays open with the range as it was typed, ready to be corrected.
  if (collected == kPrintInvalidRange) {
    dialog.range().setText(QString::fromStdString(request.range));
    ShowNumberedMessage(store.messages, context.ui, kPrintInvalidRange, request.range);
    return false;
  }
  // There is no return here: the blocks collected before the unreadable verse are still delivered.
  if (collected == kPrintUnreadableVerse)
    ShowNumberedMessage(store.messages, context.ui, kPrintUnreadableVerse, "");
  // A cancelled job delivers nothing, not even the part already collected, and closes the dialog.
  if (job.cancelled()) return true;

  switch (destination.target) {
    case PrintTarget::kNothing:
      break;
    case PrintTarget::kPrinter:
      if (PrintOnPrinter(setup.printer(), job, job_request, setup.settings(), setup.fonts(),
                         context.ui) < 0)
        context.ui.ShowStatus(kPrinterFailed);
      break;
    case PrintTarget::kPort:
      if (!SendToPrinterPort(destination.queue, request.title,
                             job.PlainText(setup.layout(), false, context.ui)))
        context.ui.ShowStatus(kPortFailed + destination.name);
      break;
    case PrintTarget::kFile: {
      const std::optional<std::filesystem::path> path = OutputPath(store, destination.name);
      // The dot is looked for in the whole name: "passage.txt" sets the flag, "passage" does not.
      // It matters just for the paged text, not for RTF.
      const bool file_end = destination.name.find('.') != std::string::npos;
      // With Format ticked the file gets paged plain text; without it, the RTF document.
      const std::string text = job_request.format
                                   ? job.PlainText(setup.layout(), file_end, context.ui)
                                   : job.RtfDocument(setup.fonts());
      // A name that gives no path and a failed write end in the same message.
      if (!path || !WritePrintFile(*path, text))
        ShowNumberedMessage(store.messages, context.ui, kPrintNoOutputFile, destination.name);
      break;
    }
  }
  return true;
}

}  // namespace

// The form is the QObject parent and deletes this object, so the handlers can keep plain pointers
// to it for the form's lifetime.
PrintSetup::PrintSetup(TMDIForm& form) : QObject(&form), form_(form) {
  const QPrinterInfo system = QPrinterInfo::defaultPrinter();
  // Without a system default printer, printer_ stays as it was constructed.
  if (!system.isNull()) printer_.setPrinterName(system.printerName());
  // The desktop is read later, at start-up: until a print command runs, the defaults.
  set_layout(layout_);
}

void PrintSetup::Refresh() {
  const DesktopData desktop = form_.CurrentDesktop();
  const PrinterLayout saved{desktop.PrinterPageSize, desktop.PrinterLineSize,
                            desktop.PrinterTopMargin, desktop.PrinterLeftMargin, desktop.Printer};
  // The comparison is with the values last read from the desktop, not with layout_. A layout set
  // for the run therefore survives as long as the desktop's own values stay the same.
  if (!(saved == desktop_layout_)) {
    desktop_layout_ = saved;
    layout_ = PrintOptionsModel(saved).layout();
  }
  // Applied even when the layout is unchanged, because the printer font may have changed
  // meanwhile.
  set_layout(layout_);
}

// Copies the geometry into the settings used by the RTF printer. An empty font name or a size of 0
// means not set and leaves the earlier value in place. Passing layout_ itself is fine.
void PrintSetup::set_layout(const PrinterLayout& layout) {
  layout_ = layout;
  const FontChoice& font = form_.context().state.fonts.printer;
  settings_.page_size = layout.page_size;
  settings_.line_size = layout.line_size;
  settings_.top_margin = layout.top_margin;
  settings_.left_margin = layout.left_margin;
  if (!font.name.empty()) settings_.font_name = font.name;
  if (font.size > 0) settings_.font_size = font.size;
}

// Fonts for the RTF header; names and sizes that are not set keep the defaults of PrintFonts.
PrintFonts PrintSetup::fonts() const {
  const ProgramFonts& f = form_.context().state.fonts;
  PrintFonts fonts;
  if (!f.printer.name.empty()) fonts.name = f.printer.name;
  if (f.printer.size > 0) fonts.size = f.printer.size;
  fonts.bold = (f.printer.style & font_style::kBold) != 0;
  if (!f.fixed_printer.name.empty()) fonts.fixed_name = f.fixed_printer.name;
  return fonts;
}

bool PrintSetup::ChoosePrinter(QWidget* parent) {
  // The dialog edits printer_ itself, so the choice carries over to the next job and to the study
  // windows, which hold a pointer to it.
  QPrintDialog dialog(&printer_, parent);
  dialog.setObjectName("PrintDialog");
  return dialog.exec() == QDialog::Accepted;
}

std::vector<std::string> PrintQueues() {
  std::vector<std::string> queues;
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    queues.push_back(name.toStdString());
  return queues;
}

void OpenPrintDialog(TMDIForm& form, PrintSetup& setup, const PrintKindInfo& kind) {
  setup.Refresh();
  const ModelSettings& settings = form.context().settings;
  PrintRequest request;
  request.kind = kind.kind;
  request.output = setup.layout().port;
  request.version = settings.default_version();
  request.note_set = settings.default_note_set();
  request.greek_lexicon = settings.modules.of(ContentType::kGreek).selected;
  request.hebrew_lexicon = settings.modules.of(ContentType::kHebrew).selected;
  // Definitions start from the Greek lexicon; when there is a current choice, the dialog's
  // constructor replaces this with that entry's type and module.
  request.lexicon = request.greek_lexicon;
  request.topic_set = settings.modules.of(ContentType::kTopic).selected;
  int current = -1;
  std::vector<PrintChoice> choices = ChoicesOf(settings, kind.kind, current);
  TPrinter dialog(&form, form.context().store.messages, kind, request, std::move(choices), current);
  // The captured references stay valid because the dialog runs modally inside this function.
  dialog.on_ok = [&form, &setup](TPrinter& d, const PrintRequest& r) {
    return RunPrint(form, setup, d, r);
  };
  dialog.on_help = [&form](int context) { form.ShowHelp(context); };
  ShowDialog(form, dialog);
}

void OpenPrintOptions(TMDIForm& form, PrintSetup& setup) {
  setup.Refresh();
  TPrintOptions dialog(&form, form.context().store.messages, setup.layout(), PrintQueues());
  QObject::connect(&dialog.help_button(), &QPushButton::clicked, &form,
                   [&form] { form.ShowHelp(kPrintOptionsHelp); });
  if (ShowDialog(form, dialog) != QDialog::Accepted) return;
  const PrinterLayout& layout = dialog.model().layout();
  // Takes effect at once for this run; the values saved below are those a later Refresh reads back
  // from the desktop.
  setup.set_layout(layout);
  // The desktop keeps the page and the output for the next run.
  PrinterSettings& saved = form.printer_settings();
  saved.page_size = layout.page_size;
  saved.line_size = layout.line_size;
  saved.top_margin = layout.top_margin;
  saved.left_margin = layout.left_margin;
  form.set_printer_name(layout.port);
  form.SaveDesktop();
}

void PrintStudyWindow(TMDIForm& form, PrintSetup& setup, MdiChild& child) {
  if (child.window() == nullptr) return;
  setup.Refresh();
  if (!setup.ChoosePrinter(&form)) return;
  QPrinter& printer = setup.printer();
  if (child.box().raw()) {
    // The diagnostic view prints the window's image.
    QPainter painter(&printer);
    child.render(&painter);
    return;
  }
  Store& store = form.context().store;
  QtPrintCanvas canvas(printer);
  TPrintRTF print(canvas, setup.settings(), store.ui);
  // Selects the window's version with its three options off. This must come before record() is
  // read, so that the code page is that of the version being printed.
  store.versions.SetVOpt(child.window()->state.VersionId, 0, 0, 0);
  print.SetScriptType(store.versions.record().code_page);
  const std::string caption = child.passage() ? child.passage()->caption()
                              : child.list()  ? child.list()->caption()
                              : child.note()  ? child.note()->caption()
                                              : std::string();
  if (!PrintWindowDocument(print, caption, child.window()->buffer.document()))
    form.context().ui.ShowStatus(kPrinterFailed);
}

void InstallPrintCommands(TMDIForm& form) {
  auto* setup = new PrintSetup(form);
  // The kinds take consecutive command numbers from kPrintPassage on, so the order of kPrintKinds
  // must match the order of the commands: entry 3 answers kPrintPassage + 3.
  for (size_t i = 0; i < std::size(kPrintKinds); ++i) {
    const PrintKindInfo kind = kPrintKinds[i];
    form.SetCommandHandler(CommandNumber(Command::kPrintPassage) + int(i),
                           [&form, setup, kind] { OpenPrintDialog(form, *setup, kind); });
  }
  const auto options = [&form, setup] { OpenPrintOptions(form, *setup); };
  form.SetCommandHandler(CommandNumber(Command::kPrintSetPrinterOptions), options);
  form.SetCommandHandler(CommandNumber(Command::kOptionsSetPrinterOptions), options);
  StudyWindows& studies = form.studies();
  // These pointers lead into setup and hold as long as the form owns it.
  studies.set_printer(&setup->printer(), &setup->settings());
  // The first function decides whether a child can be printed: it needs a document window and must
  // not be an image.
  studies.SetContextCommand(
      kCmdPrintWindow,
      {[](const MdiChild& child) { return child.window() != nullptr && child.image() == nullptr; },
       [&form, setup](MdiChild& child) { PrintStudyWindow(form, *setup, child); }});
}

}  // namespace versara::shell
