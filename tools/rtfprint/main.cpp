// versara-rtfprint: prints one of our RTF documents through TPrintRTF, as a study window's
// Print Window does: the page header holds the title, underlined and centred, and the page
// number at the right. Output goes to a PDF file or to a system printer. The command-line
// tool runs this program for "versara print-rtf"; it shows no window.
#include <QGuiApplication>
#include <QPrinter>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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

int Fail(const std::string& message, int status = 2) {
  std::fprintf(stderr, "versara-rtfprint: %s\n", message.c_str());
  if (status == 2) std::fputs(kUsage, stderr);
  return status;
}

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
    if (arg.rfind("--", 0) != 0) {
      if (!o.file.empty()) return "more than one file given";
      o.file = arg;
      continue;
    }
    if (i + 1 >= argc) return arg + " needs a value";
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
  if (o.settings.page_size < o.settings.top_margin + 16) {
    return "the page size must be at least the top margin + 16";
  }
  return std::nullopt;
}

// The title as text of the display font: Windows-1252, braces escaped. A backslash cannot be
// printed in the document's vocabulary; it shows as "/".
std::string HeaderText(const std::string& utf8) {
  std::string out;
  const std::u32string code_points = QString::fromStdString(utf8).toStdU32String();
  for (char32_t c : code_points) {
    if (c < 0x20) continue;
    if (c == '{' || c == '}') {
      out += '\\';
      out += char(c);
      continue;
    }
    if (c == '\\') {
      out += '/';
      continue;
    }
    uint8_t code = '?';
    if (!versara::UnicodeToDisplay(c, versara::DisplayFont::kWindows, code)) code = '?';
    out += char(code);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (std::optional<std::string> error = ReadOptions(argc, argv, options)) return Fail(*error);

  std::ifstream in(options.file, std::ios::binary);
  if (!in) return Fail("cannot read " + options.file, 1);
  const std::string document((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return Fail("cannot read " + options.file, 1);

  // Nothing is shown: the offscreen platform serves unless another one is asked for.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);

  QPrinter printer(QPrinter::HighResolution);
  if (!options.pdf.empty()) {
    versara::SetUpPdfPrinter(printer, options.pdf, options.settings);
  } else {
    if (!options.printer.empty()) printer.setPrinterName(QString::fromStdString(options.printer));
    if (!printer.isValid()) return Fail("no printer is available", 1);
  }
  versara::QtPrintCanvas canvas(printer);
  versara::ConsoleUi ui;
  versara::TPrintRTF print(canvas, options.settings, ui);
  print.SetScriptType(options.script_type);
  if (!print.BeginDocument()) {
    return Fail(
        options.pdf.empty() ? "the printer cannot be started" : "cannot write " + options.pdf, 1);
  }
  print.SetRightToLeft(options.right_to_left);
  print.SetLineSpacing(options.line_spacing);
  const std::string title =
      options.title ? *options.title : std::filesystem::path(options.file).filename().string();
  print.SetPageHeader("\\ul1 \\qc " + HeaderText(title) + "\\ul0\\qr %n\\par ");
  print.PrintDocument(document);
  print.EndDocument();
  // The errors have been reported; the pages are printed all the same.
  return print.errors().empty() ? 0 : 1;
}
