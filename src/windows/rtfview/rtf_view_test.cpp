// The view on the offscreen platform: a passage document as a study window loads it, the
// fonts it shows the runs in, the caret in the buffer's counting, and scrolling a verse to
// the top line.
#include "windows/rtfview/rtf_view.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "windows/document/document_test_fixture.h"
#include "windows/rtfview/gui_test_app.h"
#include "windows/rtfview/qt_font_metrics.h"
#include "windows/rtfview/rtf_reader.h"
#include "windows/rtfview/rtf_text_document.h"

namespace versara {
namespace {

using testing::DocumentHarness;

constexpr int kVerses = 14;  // the small canon

class RtfViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  void SetUp() override {
    testing::WordModule module(testing::SmallModule());
    for (int v = 1; v <= kVerses; ++v) {
      module.Verse(v, "In the beginning God created the heaven and the earth __.");
    }
    h.Open(module.Build());
    h.writer.InstallMarkupTable();
    h.writer.SetRenderMode(rmScreen);
    ASSERT_TRUE(h.buffer.Reset(true));
    std::string line;
    for (int v = 1; v <= kVerses; ++v) {
      ASSERT_EQ(h.writer.RenderScreenVerse(h.renderer, v, line), 0);
      ASSERT_TRUE(h.buffer.ParaInsert(h.buffer.last(), line));
    }
    view.resize(900, 160);
    view.show();
    h.buffer.LoadIntoBox(view);
    QApplication::processEvents();
  }

  DocumentHarness h;
  RtfView view;
};

TEST_F(RtfViewTest, ShowsTheDocument) {
  EXPECT_EQ(view.objectName(), "MWPBox");
  EXPECT_TRUE(view.isReadOnly());
  EXPECT_FALSE(view.raw());
  const QTextDocument& doc = *view.document();
  // The verses, the thirty empty paragraphs of the trailer and the last one.
  EXPECT_EQ(doc.blockCount(), kVerses + 31);
  EXPECT_EQ(doc.characterCount() - 1, view.caret_map().document_length());
  EXPECT_EQ(doc.firstBlock().text(), " 1 In the beginning God created the heaven and the earth. ");
  // The hanging indent of a screen verse, in screen pixels.
  const QTextBlockFormat block = doc.firstBlock().blockFormat();
  EXPECT_DOUBLE_EQ(block.leftMargin(), 360 * view.logicalDpiX() / 1440.0);
  EXPECT_DOUBLE_EQ(block.textIndent(), -block.leftMargin());
  EXPECT_EQ(block.layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(view.palette().color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_EQ(view.CaretPosition(), 0);
}

TEST_F(RtfViewTest, CaretInTheBuffersCounting) {
  // The caret put at the start of each verse is in that verse.
  for (int p = 1; p < h.buffer.last(); ++p) {
    view.SetCaretPosition(h.buffer.VisibleOffset(p) + 3);
    view.CopyCaretTo(h.buffer);
    EXPECT_EQ(h.buffer.ParagraphAtCaret().paragraph, p);
    EXPECT_EQ(h.buffer.ParagraphAtCaret().offset, 4);
    EXPECT_EQ(view.CaretPosition(), h.buffer.VisibleOffset(p) + 3);
  }
  // A click on the text of verse 5 is in paragraph 5.
  const QTextBlock fifth = view.document()->findBlockByNumber(4);
  QTextCursor at(fifth);
  at.setPosition(fifth.position() + 10);
  const QPoint point = view.cursorRect(at).center();
  QMouseEvent press(QEvent::MouseButtonPress, point, view.viewport()->mapToGlobal(point),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, point, view.viewport()->mapToGlobal(point),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &press);
  QApplication::sendEvent(view.viewport(), &release);
  view.CopyCaretTo(h.buffer);
  EXPECT_EQ(h.buffer.ParagraphAtCaret().paragraph, 5);
  EXPECT_NEAR(h.buffer.ParagraphAtCaret().offset, 11, 1);
  // The selection, in visible characters, and its text.
  view.Select(h.buffer.VisibleOffset(2) + 1, 4);
  view.CopyCaretTo(h.buffer);
  EXPECT_EQ(h.buffer.caret, h.buffer.VisibleOffset(2) + 1);
  EXPECT_EQ(h.buffer.selection_length, 4);
  EXPECT_EQ(view.SelectedText(), "2 In");
  // Across a paragraph break, which counts two.
  view.Select(h.buffer.VisibleOffset(3) - 3, 6);
  EXPECT_EQ(view.SelectedText(), " \n 3 ");
  EXPECT_EQ(view.SelectionLength(), 6);
}

TEST_F(RtfViewTest, ScrollsAVerseToTheTopLine) {
  view.ShowParagraphAtTop(h.buffer, 6);
  EXPECT_GT(view.verticalScrollBar()->value(), 0);
  EXPECT_EQ(view.TopPosition(), h.buffer.VisibleOffset(6));
  EXPECT_EQ(view.CaretPosition(), h.buffer.VisibleOffset(6));
  // The padded trailer lets the last verse reach the top too.
  view.ShowParagraphAtTop(h.buffer, kVerses);
  EXPECT_EQ(view.TopPosition(), h.buffer.VisibleOffset(kVerses));
  view.ScrollToTop(0);
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST_F(RtfViewTest, RawViewCountsEveryCharacter) {
  h.buffer.raw_view = true;
  h.buffer.LoadIntoBox(view);
  EXPECT_TRUE(view.raw());
  EXPECT_EQ(view.document()->firstBlock().text().left(10), "{\\rtf\\ansi");
  view.SetCaretPosition(h.buffer.VisibleOffset(2));
  view.CopyCaretTo(h.buffer);
  EXPECT_EQ(h.buffer.ParagraphAtCaret().paragraph, 2);
}

// Runs of the legacy script fonts are shown in Unicode fonts, by their explicit names.
TEST(RtfTextDocumentTest, ScriptRunsInUnicodeFonts) {
  testing::GuiTestApp();
  const RtfDocument model = ReadRtf(
      "{\\rtf\\ansi {\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
      "{\\fonttbl {\\f1 MS Sans Serif;}{\\f2 VURazo;}{\\f3 RIRudu;}{\\f4 Courier;}"
      "{\\f5 Natasha;}}\\pard\\plain\\f1\\fs20\\cf1\\b0 \r\n"
      " 1 \\f3 \\b0 Yeoj\\f1 \\b0  \\f2 ba\\f1 \\b0  \\f5 Slovo\\f1 \\b0  \\cf2 \\ul1 link\\ul0 "
      "\\cf1 "
      "\\par }\r\n");
  QTextDocument doc;
  FillTextDocument(model, doc);
  auto format_at = [&](const QString& text) {
    QTextCursor cursor(&doc);
    cursor.setPosition(int(doc.toPlainText().indexOf(text)) + 1);
    return cursor.charFormat();
  };
  EXPECT_EQ(format_at(QString::fromUtf8("Θεος")).fontFamilies().toStringList().value(0),
            "Galatia SIL");
  EXPECT_EQ(format_at(QString::fromUtf8("בא")).fontFamilies().toStringList().value(0), "Ezra SIL");
  EXPECT_EQ(format_at(QString::fromUtf8("Слово")).fontFamilies().toStringList().value(0),
            "Gentium Plus");
  const QTextCharFormat plain = format_at("1");
  EXPECT_EQ(plain.fontFamilies().toStringList().value(0), "MS Sans Serif");
  EXPECT_DOUBLE_EQ(plain.fontPointSize(), 10);
  EXPECT_EQ(plain.foreground().color(), QColor(0, 0, 0));
  const QTextCharFormat link = format_at("link");
  EXPECT_TRUE(link.fontUnderline());
  EXPECT_EQ(link.foreground().color(), QColor(0, 128, 0));
  // The Hebrew letters stay in the order they came, whatever their direction.
  EXPECT_TRUE(doc.toPlainText().contains(QString::fromUtf8("\u202dבא\u202c")));
}

// The font table learns family, charset and pitch of the fonts installed here.
TEST(QtFontMetricsTest, InstalledFontsHaveMetrics) {
  testing::GuiTestApp();
  const QtFontMetrics metrics;
  if (!QFontDatabase::families().contains("DejaVu Sans Mono")) GTEST_SKIP() << "no DejaVu fonts";
  const std::optional<FontTextMetrics> mono = metrics.MetricsOf("dejavu sans mono");
  ASSERT_TRUE(mono.has_value());
  EXPECT_EQ(mono->pitch_and_family & 0xF0, font_family::kModern);
  EXPECT_NE(mono->pitch_and_family & font_pitch::kFixed, 0);
  EXPECT_EQ(mono->char_set, 0);
  const std::optional<FontTextMetrics> serif = metrics.MetricsOf("DejaVu Serif");
  ASSERT_TRUE(serif.has_value());
  EXPECT_EQ(serif->pitch_and_family & 0xF0, font_family::kRoman);
  EXPECT_EQ(serif->pitch_and_family & font_pitch::kFixed, 0);
  EXPECT_FALSE(metrics.MetricsOf("MS Sans Serif").has_value());
  EXPECT_FALSE(metrics.MetricsOf("").has_value());
  // Through the writer: the descriptor of an installed font, and of one that is not.
  DocumentHarness h;
  const RtfWriter writer(h.versions, h.replacements, metrics);
  EXPECT_EQ(writer.FontDescriptor("DejaVu Serif"), "\\froman\\fcharset0\\fprq2 DejaVu Serif");
  EXPECT_EQ(writer.FontDescriptor("VURazo"), " VURazo");
}

}  // namespace
}  // namespace versara
