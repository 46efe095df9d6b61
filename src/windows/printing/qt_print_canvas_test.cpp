// Printing through QPainter into a PDF file, read back with pdftotext and pdfinfo.
#include "windows/printing/qt_print_canvas.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <cstdio>
#include <filesystem>

#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"
#include "windows/printing/print_rtf.h"
#include "windows/rtfview/gui_test_app.h"

namespace versara {
namespace {

constexpr char kPdfToText[] = "/usr/bin/pdftotext";
constexpr char kPdfInfo[] = "/usr/bin/pdfinfo";

// Collects what the command prints to standard output. The exit status is dropped, so a command
// that fails silently gives the same empty string as one that could not start.
std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
  pclose(pipe);
  return out;
}

// pdftotext ends each page with a form feed, so the text is cut at every feed and whatever follows
// the last one is not counted as a page.
std::vector<std::string> Pages(const std::filesystem::path& pdf) {
  const std::string text = Run(std::string(kPdfToText) + " -layout '" + pdf.string() + "' -");
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1) {
    pages.push_back(text.substr(start, feed - start));
  }
  return pages;
}

// Gives -1 when pdfinfo reports no page count, which no real count can equal. The 6 steps over
// "Pages:", and atoi skips the blanks before the number.
int PageCount(const std::filesystem::path& pdf) {
  const std::string info = Run(std::string(kPdfInfo) + " '" + pdf.string() + "'");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class PdfPrintTest : public ::testing::Test {
 protected:
  // Qt needs its application object before fonts or a printer are used, so it is made before the
  // first test runs.
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  void SetUp() override {
    if (!std::filesystem::exists(kPdfToText) || !std::filesystem::exists(kPdfInfo)) {
      GTEST_SKIP() << "poppler-utils is not installed";
    }
  }

  testing::TempDir dir;
  testing::ScriptedUi ui;
};

TEST_F(PdfPrintTest, PagesWithHeaderAndScriptText) {
  PrinterSettings settings;
  // 66 sixths are exactly 11 inches, which still fits Letter paper; a longer page would change the
  // sheet.
  settings.page_size = 66;
  settings.top_margin = 6;
  const std::filesystem::path pdf = dir.path() / "out.pdf";
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdfPrinter(printer, pdf.string(), settings);
  QtPrintCanvas canvas(printer);
  TPrintRTF print(canvas, settings, ui);
  // The top margin is taken off the page: 66 - 6 = 60 sixths, or 12000 dots at 1200 dots per inch.
  EXPECT_EQ(print.page_height(), 60 * canvas.DotsPerInchY() / 6);

  std::string document =
      "{\\rtf\\ansi {\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
      "{\\fonttbl {\\f1 DejaVu Sans;}{\\f2 VURazo;}{\\f3 RIRudu;}{\\f4 Courier;}}"
      "\\pard\\plain\\f1\\fs24\\cf1\\b0 \r\n";
  // \fs24 is 12 points, so a line takes about a sixth of an inch or more. With the closing
  // paragraph, 121 lines overflow two pages of 60, hence at least three pages below.
  for (int n = 1; n <= 120; ++n) {
    document += "Verse" + std::to_string(n) + " text \\cf2 link\\cf1  \\par \r\n";
  }
  // \xe9 is the single Windows-1252 byte for é; the backslash after it ends the hex escape.
  document += "\\f3 Yeoj\\f1  \\f2 ba\\f1  caf\xe9\\par }\r\n";
  ASSERT_TRUE(PrintWindowDocument(print, "Psalm 23", document));
  EXPECT_TRUE(print.errors().empty());

  const int pages = print.page_count();
  EXPECT_GE(pages, 3);
  // The layout, the canvas and the finished PDF each count pages separately, and all three must
  // agree.
  EXPECT_EQ(canvas.pages(), pages);
  EXPECT_EQ(PageCount(pdf), pages);
  const std::vector<std::string> text = Pages(pdf);
  // Stops the test on a mismatch, because the lines below index the pages and call back(), which
  // needs at least one.
  ASSERT_EQ(int(text.size()), pages);
  for (int p = 0; p < pages; ++p) {
    SCOPED_TRACE(p + 1);
    // The caption and the page number share the first line of every page.
    const std::string first_line = text[size_t(p)].substr(0, text[size_t(p)].find('\n'));
    EXPECT_NE(first_line.find("Psalm 23"), std::string::npos) << first_line;
    EXPECT_NE(first_line.find(std::to_string(p + 1)), std::string::npos) << first_line;
  }
  // The colour change splits the line into separately drawn runs, which must still sit side by
  // side as one phrase.
  EXPECT_NE(text[0].find("Verse1 text link"), std::string::npos);
  EXPECT_NE(text.back().find("Verse120 text link"), std::string::npos);
  // Greek and Hebrew in Unicode, the Hebrew letters in the order they came; Windows-1252.
  EXPECT_NE(text.back().find("Θεος"), std::string::npos) << text.back();
  EXPECT_NE(text.back().find("café"), std::string::npos) << text.back();
  EXPECT_NE(text.back().find("ב"), std::string::npos) << text.back();
}

TEST_F(PdfPrintTest, SuppressedOutputWritesNoFile) {
  PrinterSettings settings;
  const std::filesystem::path pdf = dir.path() / "none.pdf";
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdfPrinter(printer, pdf.string(), settings);
  QtPrintCanvas canvas(printer);
  TPrintRTF print(canvas, settings, ui);
  print.SetSuppressOutput(true);
  ASSERT_TRUE(print.BeginDocument());
  // By default a page holds 59 - 6 = 53 sixths, so 200 lines of at least a sixth need more than
  // three pages.
  for (int n = 0; n < 200; ++n) print.PrintLine("some words here\\par ");
  print.EndDocument();
  // Suppressed output still goes through layout, so the page count and line height are real
  // although no file appears.
  EXPECT_GE(print.page_count(), 3);
  EXPECT_GT(print.line_height(), 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Qt measures in fixed point: huge fonts and long texts still measure as their size says.
TEST_F(PdfPrintTest, HugeFontsAndLongTextsMeasurePositive) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdfPrinter(printer, (dir.path() / "unused.pdf").string(), PrinterSettings{});
  QtPrintCanvas canvas(printer);
  const auto sized = [](double points) {
    PrintFont font;
    font.points = points;
    return font;
  };
  canvas.SetFont(sized(12));
  const double piece = canvas.TextWidth(std::string(1000, 'w'));
  // At over 17 pixels a letter this text passes 2^25 pixels, so it is right only when summed in
  // pieces. The tolerance is 1% of the expected width.
  EXPECT_NEAR(canvas.TextWidth(std::string(2'000'000, 'w')), 2000 * piece, 20 * piece);
  canvas.SetFont(sized(96));
  const int tall = canvas.TextHeight(" ");
  // Both sizes exceed the canvas limit, 16384 * 72 / 1200 = about 983 points, and are cut to it,
  // which must still measure no lower than 96 points.
  for (double points : {2000.0, 5.4e8}) {
    SCOPED_TRACE(points);
    canvas.SetFont(sized(points));
    EXPECT_GE(canvas.TextHeight(" "), tall);
    EXPECT_GT(canvas.TextWidth("aaaaaaa"), 0);
  }
}

}  // namespace
}  // namespace versara
