// TPrintRTF on a recording canvas: 72 dots per inch and a font model in which a 12-point
// line is exactly one sixth of an inch (12 dots) high and every character 6 dots wide at 12
// points.
#include "windows/printing/print_rtf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "testing/scripted_ui.h"

namespace versara {
namespace {

struct Draw {
  int page;
  int x;
  int y;
  std::string text;
  PrintFont font;
};

class RecordingCanvas : public PrintCanvas {
 public:
  int DotsPerInchX() const override { return 72; }
  int DotsPerInchY() const override { return 72; }
  bool BeginDocument() override {
    ++begun;
    page = 1;
    return true;
  }
  void NewPage() override { ++page; }
  void EndDocument() override { ++ended; }
  void SetFont(const PrintFont& f) override { font = f; }
  int TextWidth(std::string_view utf8) override {
    int characters = 0;
    for (char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return int(characters * font.points / 2);
  }
  int TextHeight(std::string_view) override { return int(font.points); }
  void DrawText(int x, int y, std::string_view utf8) override {
    draws.push_back({page, x, y, std::string(utf8), font});
  }

  const Draw* Find(std::string_view text) const {
    for (const Draw& d : draws) {
      if (d.text == text) return &d;
    }
    return nullptr;
  }
  std::string Text() const {
    std::string all;
    for (const Draw& d : draws) all += d.text;
    return all;
  }

  int begun = 0;
  int ended = 0;
  int page = 0;
  PrintFont font;
  std::vector<Draw> draws;
};

// The header paragraph of a print document at 12 points.
constexpr char kHeader[] =
    "{\\rtf\\ansi {\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
    "{\\fonttbl {\\f1 MS Sans Serif;}{\\f2 VURazo;}{\\f3 RIRudu;}"
    "{\\f4\\fmodern\\fcharset0\\fprq1 Courier New;}}\\pard\\plain\\f1\\fs24\\cf1\\b0 \r\n";

class PrintRtfTest : public ::testing::Test {
 protected:
  PrintRtfTest() {
    settings.page_size = 66;
    settings.top_margin = 6;
    settings.line_size = 65;
    settings.left_margin = 6;
  }
  TPrintRTF& Printer() {
    printer = std::make_unique<TPrintRTF>(canvas, settings, ui);
    return *printer;
  }
  // Prints the content paragraphs after the header.
  TPrintRTF& Print(std::string_view content, std::string_view page_header = "") {
    TPrintRTF& p = Printer();
    EXPECT_TRUE(p.BeginDocument());
    p.SetPageHeader(page_header);
    p.PrintDocument(std::string(kHeader) + std::string(content) + "}\r\n");
    p.EndDocument();
    return p;
  }

  PrinterSettings settings;
  RecordingCanvas canvas;
  testing::ScriptedUi ui;
  std::unique_ptr<TPrintRTF> printer;
};

constexpr int kLeft = 6 * 72 / 10;    // left margin of 6 tenths
constexpr int kTop = 72;              // top margin of 6 sixths
constexpr int kWidth = 65 * 72 / 10;  // line of 65 tenths

TEST_F(PrintRtfTest, GeometryFromTheSettings) {
  TPrintRTF& p = Printer();
  EXPECT_EQ(p.line_width(), kWidth);
  EXPECT_EQ(p.page_height(), 60 * 12);
  EXPECT_EQ(p.line_height(), 12);
  EXPECT_EQ(p.page_count(), 0);
  p.SetLineSpacing(4);
  EXPECT_EQ(p.line_height(), 24);
  p.SetLineSpacing(5);
  EXPECT_EQ(p.line_height(), 12);
  p.SetPageHeight(30);
  EXPECT_EQ(p.page_height(), 360);
  p.SetLineWidth(10);
  EXPECT_EQ(p.line_width(), 72);
  // A new document takes the settings again.
  p.BeginDocument();
  EXPECT_EQ(p.page_height(), 720);
}

// Pages of 66 sixths with a top margin of 6 hold 60 sixths of text: the header line, the
// line after it, and 58 lines of the document; every page starts with the caption
// underlined and centred and its number at the right.
TEST_F(PrintRtfTest, PageBreaksEverySixtySixths) {
  std::string content;
  for (int n = 1; n <= 150; ++n) content += "Line" + std::to_string(n) + "\\par \r\n";
  TPrintRTF& p = Print(content, "\\ul1 \\qc Psalm 23\\ul0\\qr %n\\par ");
  EXPECT_EQ(p.page_count(), 3);
  EXPECT_EQ(canvas.page, 3);
  EXPECT_EQ(canvas.begun, 1);
  EXPECT_EQ(canvas.ended, 1);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    std::vector<const Draw*> on_page;
    for (const Draw& d : canvas.draws) {
      if (d.page == page) on_page.push_back(&d);
    }
    ASSERT_GE(on_page.size(), 4u);
    // "Psalm", " ", "23" centred in the line, underlined; the number at the right end.
    const Draw& caption = *on_page[0];
    EXPECT_EQ(caption.text, "Psalm");
    EXPECT_EQ(caption.y, kTop);
    EXPECT_EQ(caption.x, kLeft + (kWidth - 8 * 6) / 2);
    EXPECT_TRUE(caption.font.underline);
    const Draw& number = *on_page[3];
    EXPECT_EQ(number.text, std::to_string(page));
    EXPECT_EQ(number.x, kLeft + kWidth - 6);
    EXPECT_EQ(number.y, kTop);
    EXPECT_FALSE(number.font.underline);
    const Draw& first_line = *on_page[4];
    EXPECT_EQ(first_line.text, "Line" + std::to_string((page - 1) * 58 + 1));
    EXPECT_EQ(first_line.y, kTop + 24);
    EXPECT_EQ(first_line.x, kLeft);
    const int bottom = on_page.back()->y + 12;
    if (page < 3) {
      EXPECT_EQ(bottom, kTop + 720);
    }
  }
  EXPECT_NE(canvas.Find("Line150"), nullptr);
  EXPECT_TRUE(p.errors().empty());
}

TEST_F(PrintRtfTest, WordsThatDoNotFitStartTheNextLineAtTheLeftIndent) {
  settings.line_size = 10;  // 72 dots: twelve characters
  Print("\\li360\\fi-360 aaaa bbbb cccc dddd\\par \\pard aaaaaaaaaaaa bb\\par ");
  const int indent = 360 * 72 / 1440;
  // The first line starts at the left indent plus the (negative) first-line indent.
  EXPECT_EQ(canvas.Find("aaaa")->x, kLeft);
  EXPECT_EQ(canvas.Find("bbbb")->x, kLeft + 30);
  // "cccc" would pass the line's end: the next line, at the left indent only.
  EXPECT_EQ(canvas.Find("cccc")->x, kLeft + indent);
  EXPECT_EQ(canvas.Find("cccc")->y, kTop + 12);
  EXPECT_EQ(canvas.Find("dddd")->y, kTop + 12);
  // A space that ends a full line is not printed at the start of the next one.
  EXPECT_EQ(canvas.Find("bb")->x, kLeft);
  EXPECT_EQ(canvas.Find("bb")->y, kTop + 36);
  const auto spaces = std::count_if(canvas.draws.begin(), canvas.draws.end(),
                                    [](const Draw& d) { return d.text == " "; });
  EXPECT_EQ(spaces, 3);  // after aaaa, bbbb and cccc
}

TEST_F(PrintRtfTest, StylesSizesFontsAndColours) {
  Print(
      "plain \\cf2 high\\cf1  \\b1 bold\\b0  \\i1 it\\i0  \\ul1 under\\ul0  \\fs48 big\\fs24  "
      "\\f3 Yeoj\\f1  \\f7 same\\par ");
  EXPECT_FALSE(canvas.Find("plain")->font.underline);
  EXPECT_TRUE(canvas.Find("high")->font.underline);  // the highlight colour underlines
  EXPECT_TRUE(canvas.Find("bold")->font.bold);
  EXPECT_TRUE(canvas.Find("it")->font.italic);
  EXPECT_TRUE(canvas.Find("under")->font.underline);
  EXPECT_FALSE(canvas.Find("under")->font.bold);
  EXPECT_EQ(canvas.Find("big")->font.points, 24);
  EXPECT_EQ(canvas.Find("plain")->font.points, 12);
  EXPECT_EQ(canvas.Find("plain")->font.families, std::vector<std::string>{"MS Sans Serif"});
  // The Greek font's text prints as Unicode Greek in a Unicode font.
  const Draw* greek = canvas.Find("\u0398\u03b5\u03bf\u03c2");
  ASSERT_NE(greek, nullptr);
  EXPECT_EQ(greek->font.families.front(), "Galatia SIL");
  // A font number the table does not name keeps the current font.
  EXPECT_EQ(canvas.Find("same")->font.families, std::vector<std::string>{"MS Sans Serif"});
  EXPECT_EQ(printer->font_name(4), "Courier New");
  EXPECT_EQ(printer->font_name(2), "VURazo");
  EXPECT_TRUE(printer->font_name(5).empty());
}

TEST_F(PrintRtfTest, AlignmentRightToLeftAndBraces) {
  TPrintRTF& p = Printer();
  p.BeginDocument();
  p.PrintLine("\\qc ab\\par \\qr cd\\par \\{Eden\\}. x\\par ");
  EXPECT_EQ(canvas.Find("ab")->x, kLeft + (kWidth - 12) / 2);
  EXPECT_EQ(canvas.Find("cd")->x, kLeft + kWidth - 12);
  // The text of a word with an escaped brace is all printed.
  EXPECT_EQ(canvas.Find("{Eden")->y, canvas.Find("}.")->y);
  EXPECT_EQ(canvas.Find("}.")->x, kLeft + 30);
  p.SetRightToLeft(true);
  p.PrintLine("ef gh\\par ");
  EXPECT_EQ(canvas.Find("ef")->x, kLeft + kWidth - 12);
  EXPECT_EQ(canvas.Find("gh")->x, kLeft + kWidth - 18 - 12);
}

TEST_F(PrintRtfTest, LongLinesArePrintedWhole) {
  std::string content;
  for (int n = 0; n < 80; ++n) content += "w" + std::to_string(n) + " ";
  ASSERT_GT(content.size(), 255u);
  Print(content + "end\\par ");
  EXPECT_NE(canvas.Find("w79"), nullptr);
  EXPECT_NE(canvas.Find("end"), nullptr);
}

// Measuring only: nothing reaches the printer, while positions and pages advance as when
// printing.
TEST_F(PrintRtfTest, SuppressedOutputAdvancesWithoutDrawing) {
  std::string content;
  for (int n = 1; n <= 100; ++n) content += "Line " + std::to_string(n) + "\\par \r\n";
  content += "last";
  const TPrintRTF& printed = Print(content, "Title %n\\par ");
  const int pages = printed.page_count();
  const int y = printed.y();
  const int x = printed.x();
  ASSERT_EQ(pages, 2);

  RecordingCanvas quiet;
  TPrintRTF measuring(quiet, settings, ui);
  measuring.SetSuppressOutput(true);
  EXPECT_TRUE(measuring.BeginDocument());
  measuring.SetPageHeader("Title %n\\par ");
  measuring.PrintDocument(std::string(kHeader) + content + "}\r\n");
  measuring.EndDocument();
  EXPECT_EQ(quiet.begun, 0);
  EXPECT_EQ(quiet.page, 0);
  EXPECT_EQ(quiet.ended, 0);
  EXPECT_TRUE(quiet.draws.empty());
  EXPECT_EQ(measuring.page_count(), pages);
  EXPECT_EQ(measuring.y(), y);
  EXPECT_EQ(measuring.x(), x);
}

TEST_F(PrintRtfTest, ControlWordsOutsideTheTableAreReported) {
  TPrintRTF& p = Printer();
  p.BeginDocument();
  p.PrintLine("one \\super two\\par ");
  ASSERT_EQ(p.errors().size(), 1u);
  EXPECT_EQ(p.errors()[0], "Invalid RTF Code \\super ** one \\super two\\par ");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, p.errors()[0]);
  EXPECT_EQ(ui.boxes[0].title, kPrintErrorTitle);
  EXPECT_EQ(ui.boxes[0].style, box::kOk | box::kIconError);
  // The rest of the line is printed.
  EXPECT_NE(canvas.Find("two"), nullptr);
  // The first entry that is a prefix of the word wins: "\blue1" is "\b" with the
  // parameter "lue1", which is not a number (0); "\fix" is "\fi", not "\f".
  p.PrintLine("\\b1 \\blue1 x\\fix y");
  EXPECT_EQ(p.errors().size(), 1u);
  EXPECT_FALSE(canvas.Find("x")->font.bold);
}

// A document full of unknown words reports the first ones and then that the rest are not; an
// error in a long line quotes the line around the word.
TEST_F(PrintRtfTest, ManyErrorsAreReportedInBrief) {
  std::string line;
  for (int n = 0; n < 20000; ++n) line += "\\zz" + std::to_string(n % 10) + " w ";
  TPrintRTF& p = Print(line + "end\\par ");
  EXPECT_EQ(p.error_count(), 20000);
  ASSERT_EQ(p.errors().size(), size_t(kReportedRtfErrors + 1));
  EXPECT_EQ(p.errors().back(), kMoreRtfErrors);
  EXPECT_EQ(ui.boxes.size(), p.errors().size());
  EXPECT_EQ(p.errors()[0].rfind("Invalid RTF Code \\zz0 ** \\zz0 w \\zz1 w ", 0), 0u)
      << p.errors()[0];
  EXPECT_NE(canvas.Find("end"), nullptr);

  std::string words;
  for (int n = 0; n < 200; ++n) words += "w" + std::to_string(n) + " ";
  p.BeginDocument();
  EXPECT_EQ(p.error_count(), 0);
  p.PrintLine(words + "\\zap " + words);
  ASSERT_EQ(p.errors().size(), 1u);
  const std::string& error = p.errors()[0];
  EXPECT_EQ(error.rfind("Invalid RTF Code \\zap ** ...", 0), 0u) << error;
  EXPECT_NE(error.find(" w199 \\zap w0 "), std::string::npos) << error;
  EXPECT_EQ(error.substr(error.size() - 3), "...");
  EXPECT_LE(error.size(), 300u);
}

// A font size at the end of its range measures beyond any page: the positions stay in range,
// so an overlong word still starts a line of its own and text after many tall lines starts a
// page.
TEST_F(PrintRtfTest, HugeMeasuresKeepPositionsOnThePage) {
  Print("\\fs1073741824 aaaaaaa b\\par ");
  ASSERT_NE(canvas.Find("b"), nullptr);
  EXPECT_EQ(canvas.Find("b")->x, kLeft);
  EXPECT_EQ(canvas.Find(" "), nullptr);

  canvas.draws.clear();
  Print("\\fs1073741824 \\par \\par \\par \\par \\par x\\par ");
  ASSERT_NE(canvas.Find("x"), nullptr);
  EXPECT_EQ(canvas.Find("x")->y, kTop);
}

TEST(PrintWindowTest, CaptionAndPageNumberOnEveryPage) {
  RecordingCanvas canvas;
  testing::ScriptedUi ui;
  PrinterSettings settings;
  settings.page_size = 16;  // ten sixths of text below the top margin of six
  TPrintRTF printer(canvas, settings, ui);
  std::string document = kHeader;
  for (int n = 1; n <= 20; ++n) document += "Verse " + std::to_string(n) + "\\par \r\n";
  document += "\\par \\par \\par }\r\n";
  ASSERT_TRUE(PrintWindowDocument(printer, "John 3", document));
  // 8 lines of text a page: 20 verses on 3 pages, and no page for the empty paragraphs.
  EXPECT_EQ(printer.page_count(), 3);
  int captions = 0;
  for (const Draw& d : canvas.draws) {
    if (d.text == "John") {
      ++captions;
      EXPECT_TRUE(d.font.underline);
      EXPECT_EQ(d.y, 72);
    }
  }
  EXPECT_EQ(captions, 3);
  EXPECT_EQ(canvas.ended, 1);
}

}  // namespace
}  // namespace versara
