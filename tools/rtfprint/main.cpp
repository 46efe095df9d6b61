// versara-rtfprint: prints one of our RTF documents through TPrintRTF, as a study window's
// Print Window does: the page header holds the title, underlined and centred, and the page
// number at the right. Output goes to a PDF file or to a system printer. The command-line
// tool runs this program for "versara print-rtf"; it shows no window.
#include <QGuiApplication>
#include <QPrinter>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "pdf_target.h"
#include "platform/ui_services.h"
#include "store/versions/display_unicode.h"
#include "windows/printing/print_rtf.h"
#include "windows/printing/qt_print_canvas.h"

namespace {

constexpr char kUsage[] =
    "usage: versara-rtfprint [--pdf OUT.pdf | --printer NAME] [--title TEXT]\n"
    "         [--page-size N] [--line-size N] [--top-margin N] [--left-margin N]\n"
    "         [--font NAME] [--font-size N] [--line-spacing N] [--script-type N]\n"
    "         [--right-to-left] FILE.rtf\n";

// Each default stands for an option that was not given. The title is optional rather than empty,
// so an explicit empty title is kept and only a missing one falls back to the file name. The
// script type -1 lies outside the 0 to 7 that the command line accepts, so it can only mean that
// none was chosen.
struct Options {
  std::string pdf;
  std::string printer;
  std::optional<std::string> title;
  versara::PrinterSettings settings;
  int line_spacing = 2;
  int script_type = -1;
  bool right_to_left = false;
  std::string file;
};

// Status 2 marks a wrong command line and adds the usage text; status 1 marks a job that failed,
// where the usage would not help. The status is handed back so that callers can return it
// directly.
int Fail(const std::string& message, int status = 2) {
  std::fprintf(stderr, "versara-rtfprint: %s\n", message.c_str());
  if (status == 2) std::fputs(kUsage, stderr);
  return status;
}

// Digits only, so a sign or a space is refused, and at most six of them, which keeps atoi from
// overflowing. The range is tested after the value is stored: "200" for a range of 4 to 96 leaves
// 200 in out and returns false, so a caller must give up on false.
bool Number(const std::string& text, int low, int high, int& out) {
  if (text.empty() || text.size() > 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  out = std::atoi(text.c_str());
  return out >= low && out <= high;
}

// The options; an error message when they cannot be used.
std::optional<std::string> ReadOptions(int argc, char** argv, Options& o) {
  struct Range {
    const char* name;
    int low, high;
    int* value;
  };
  // The pointers lead into o, so a match below stores its number straight into the options. A new
  // numeric option needs only a row here and its place in the usage text.
  const Range ranges[] = {
      {"--page-size", 16, 255, &o.settings.page_size},
      {"--line-size", 40, 255, &o.settings.line_size},
      {"--top-margin", 0, 16, &o.settings.top_margin},
      {"--left-margin", 0, 128, &o.settings.left_margin},
      {"--font-size", 4, 96, &o.settings.font_size},
      {"--line-spacing", 2, 4, &o.line_spacing},
      {"--script-type", 0, 7, &o.script_type},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--right-to-left") {
      o.right_to_left = true;
      continue;
    }
    // Only a leading "--" makes an option; anything else, even with a single dash, is taken as the
    // file name.
    if (arg.rfind("--", 0) != 0) {
      if (!o.file.empty()) return "more than one file given";
      o.file = arg;
      continue;
    }
    if (i + 1 >= argc) return arg + " needs a value";
    // The next argument is taken whatever it looks like, so a title may itself begin with "--".
    const std::string value = argv[++i];
    bool known = true;
    if (arg == "--pdf") {
      o.pdf = value;
    } else if (arg == "--printer") {
      o.printer = value;
    } else if (arg == "--title") {
      o.title = value;
    } else if (arg == "--font") {
      o.settings.font_name = value;
    } else {
      known = false;
      for (const Range& r : ranges) {
        if (arg != r.name) continue;
        known = true;
        if (!Number(value, r.low, r.high, *r.value)) {
          return arg + " must be a number from " + std::to_string(r.low) + " to " +
                 std::to_string(r.high);
        }
      }
    }
    if (!known) return "unknown option " + arg;
  }
  if (o.file.empty()) return "no file given";
  if (!o.pdf.empty() && !o.printer.empty()) return "--pdf and --printer exclude each other";
  // Tested after the loop because the two options may come in either order, and because one given
  // value may clash with the other's default. A top margin of 16 needs a page size of at least 32.
  if (o.settings.page_size < o.settings.top_margin + 16) {
    return "the page size must be at least the top margin + 16";
  }
  return std::nullopt;
}

// The title as text of the display font: Windows-1252, braces escaped. A backslash cannot be
// printed in the document's vocabulary; it shows as "/".
std::string HeaderText(const std::string& utf8) {
  std::string out;
  // Whole code points are walked, not UTF-16 units, so a character beyond U+FFFF gives one "?" and
  // not two.
  const std::u32string code_points = QString::fromStdString(utf8).toStdU32String();
  for (char32_t c : code_points) {
    // Control characters, tabs and line ends among them, are dropped so that they cannot get into
    // the header's RTF.
    if (c < 0x20) continue;
    if (c == '{' || c == '}') {
      // An unescaped brace would open or close an RTF group: "{a}" becomes "\{a\}".
      out += '\\';
      out += char(c);
      continue;
    }
    if (c == '\\') {
      out += '/';
      continue;
    }
    uint8_t code = '?';
    // The fallback is set again here because the failed call may have changed code.
    if (!versara::UnicodeToDisplay(c, versara::DisplayFont::kWindows, code)) code = '?';
    out += char(code);
  }
  return out;
}

// The whole file; an error message when it cannot be read (a folder, a missing or an
// unreadable file).
std::optional<std::string> ReadFile(const std::string& path, std::string& text) {
  std::error_code error;
  // On Linux fopen can open a folder for reading and only the read fails, so the folder is caught
  // first. With the error_code overload a failed check does not throw; fopen then reports the
  // cause.
  if (std::filesystem::is_directory(path, error)) {
    return "cannot read " + path + ": it is a folder, not a file";
  }
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "cannot read " + path + ": " + std::strerror(errno);
  char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
  const bool failed = std::ferror(file) != 0;
  // Saved before fclose, which may set errno anew.
  const int reason = errno;
  std::fclose(file);
  if (failed) return "cannot read " + path + ": " + std::strerror(reason);
  return std::nullopt;
}

// Runs the job in a fixed order: read the document, start Qt, choose the output, print, then
// commit the PDF. Reading comes first so that a bad file fails before any output is made. argc is
// a reference because QGuiApplication keeps one for as long as it lives.
int Print(const Options& options, int& argc, char** argv) {
  std::string document;
  if (std::optional<std::string> error = ReadFile(options.file, document)) {
    return Fail(*error, 1);
  }

  // Nothing is shown: the offscreen platform serves unless another one is asked for.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);

  QPrinter printer(QPrinter::HighResolution);
  // Each early return and each exception below destroys this object, which removes an uncommitted
  // temporary file.
  rtfprint::PdfTarget pdf(options.pdf);
  if (!options.pdf.empty()) {
    if (std::optional<std::string> error = pdf.Prepare()) return Fail(*error, 1);
    versara::SetUpPdfPrinter(printer, pdf.path(), options.settings);
  } else {
    if (!options.printer.empty()) printer.setPrinterName(QString::fromStdString(options.printer));
    // With no name given this tests the system's default printer, hence the two messages.
    if (!printer.isValid()) {
      return Fail(options.printer.empty() ? "no printer is available"
                                          : "no printer named " + options.printer,
                  1);
    }
  }
  versara::QtPrintCanvas canvas(printer);
  versara::ConsoleUi ui;
  versara::TPrintRTF print(canvas, options.settings, ui);
  print.SetScriptType(options.script_type);
  if (!print.BeginDocument()) {
    if (!options.pdf.empty()) return Fail("cannot write " + options.pdf, 1);
    return Fail(options.printer.empty() ? "the default printer cannot be started"
                                        : "the printer " + options.printer + " cannot be started",
                1);
  }
  print.SetRightToLeft(options.right_to_left);
  print.SetLineSpacing(options.line_spacing);
  const std::string title =
      options.title ? *options.title : std::filesystem::path(options.file).filename().string();
  // The underline is switched off before the page number, so only the title carries it. For
  // "/a/John.rtf" without a title option the centred text is "John.rtf".
  print.SetPageHeader("\\ul1 \\qc " + HeaderText(title) + "\\ul0\\qr %n\\par ");
  print.PrintDocument(document);
  // The document must be ended before Commit, which looks for the end marker of the finished PDF.
  print.EndDocument();
  if (!options.pdf.empty()) {
    if (std::optional<std::string> error = pdf.Commit()) return Fail(*error, 1);
  }
  // The errors have been reported; the pages are printed all the same.
  if (print.error_count() == 0) return 0;
  Fail(options.file + ": " + std::to_string(print.error_count()) +
           (print.error_count() == 1 ? " error" : " errors") +
           " in the RTF document (printed all the same)",
       1);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (std::optional<std::string> error = ReadOptions(argc, argv, options)) return Fail(*error);
  try {
    return Print(options, argc, argv);
  } catch (const std::bad_alloc&) {
    // By now the stack of Print is unwound, so its temporary PDF is already gone.
    return Fail(options.file + ": out of memory", 1);
  } catch (const std::exception& e) {
    return Fail(options.file + ": " + e.what(), 1);
  }
}
