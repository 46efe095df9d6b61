/*
 * Loads RTF or raw text into the text document and translates between Qt's positions and the
 * visible counts its callers use. SetRtf and SetRawText parse into an RtfDocument and hand it to
 * Show, which keeps it in model_ and fills the text document from it. Caret, selection and scroll
 * positions go through the caret map in model_, so model and text document must be replaced
 * together. ScrollToTop turns a visible position into a scroll bar value, TopPosition goes the
 * other way, and resizeEvent pairs the two.
 */
#include "windows/rtfview/rtf_view.h"

#include <QAbstractTextDocumentLayout>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "windows/document/paragraph_buffer.h"
#include "windows/rtfview/rtf_reader.h"
#include "windows/rtfview/rtf_text_document.h"
#include "windows/rtfview/script_fonts.h"

namespace versara {

RtfView::RtfView(QWidget* parent) : QTextEdit(parent) {
  setObjectName("MWPBox");
  setUndoRedoEnabled(false);
  setAcceptRichText(false);
  setReadOnly(true);
  // Read-only, but with a caret the keyboard moves and the mouse places.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QTextEdit::WidgetWidth);
}

void RtfView::SetRtf(std::string_view rtf, ColourRef background) {
  Show(ReadRtf(rtf, RtfReadOptions{script_type_}), background, false);
}

void RtfView::SetRawText(std::string_view text, ColourRef background) {
  Show(ReadRawText(text), background, true);
}

// The model is stored before the document is filled, because the final SetCaretPosition already
// maps through the new model's caret map.
void RtfView::Show(RtfDocument model, ColourRef background, bool raw) {
  model_ = std::move(model);
  raw_ = raw;
  setEnabled(true);
  TextDocumentStyle style;
  style.dots_per_inch = logicalDpiX();
  style.fallback_family = font().family();
  // Qt reports a point size of -1 for a font sized in pixels; 10 points stand in for it then.
  style.fallback_points = font().pointSizeF() > 0 ? font().pointSizeF() : 10;
  FillTextDocument(model_, *document(), style);
  QPalette colours = palette();
  colours.setColor(QPalette::Base,
                   QColor(RedOf(background), GreenOf(background), BlueOf(background)));
  setPalette(colours);
  setReadOnly(true);
  SetCaretPosition(0);
}

int RtfView::CaretPosition() const {
  return model_.caret_map.VisibleAt(textCursor().selectionStart());
}

// Both ends are mapped before subtracting, because a paragraph break is one position in Qt but two
// visible characters.
int RtfView::SelectionLength() const {
  const QTextCursor cursor = textCursor();
  return model_.caret_map.VisibleAt(cursor.selectionEnd()) -
         model_.caret_map.VisibleAt(cursor.selectionStart());
}

void RtfView::SetCaretPosition(int visible) {
  QTextCursor cursor(document());
  cursor.setPosition(model_.caret_map.PositionAt(visible));
  setTextCursor(cursor);
}

// The anchor goes to the start and the moving end after it; a negative length leaves a bare caret
// at start.
void RtfView::Select(int start, int length) {
  QTextCursor cursor(document());
  cursor.setPosition(model_.caret_map.PositionAt(start));
  cursor.setPosition(model_.caret_map.PositionAt(start + std::max(length, 0)),
                     QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

// Qt gives paragraph breaks as U+2029. The direction marks belong to the display of right-to-left
// runs, not to the text, so they are dropped.
QString RtfView::SelectedText() const {
  QString text = textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.remove(QChar(kLeftToRightOverride));
  text.remove(QChar(kPopDirectionalFormatting));
  return text;
}

void RtfView::CopyCaretTo(ParagraphBuffer& buffer) const {
  // Clamping makes a position of 70000 end as 65535; the bare cast would wrap it to 4464.
  buffer.caret = uint16_t(std::clamp(CaretPosition(), 0, 0xFFFF));
  buffer.selection_length = uint16_t(std::clamp(SelectionLength(), 0, 0xFFFF));
}

void RtfView::ScrollToTop(int visible) {
  const int position = model_.caret_map.PositionAt(visible);
  QTextDocument* doc = document();
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  layout->documentSize();  // lays the whole document out, so that the scroll range is known
  const QTextBlock block = doc->findBlock(position);
  if (!block.isValid()) return;
  // A line's y is relative to its block: a block at 200 with the line at 32 gives 232, and a
  // margin of 4 then sets the scroll bar to 228.
  qreal top = layout->blockBoundingRect(block).top();
  if (const QTextLayout* lines = block.layout(); lines != nullptr && lines->lineCount() > 0) {
    const QTextLine line = lines->lineForTextPosition(position - block.position());
    if (line.isValid()) top += line.y();
  }
  // The top line keeps the document's margin above it, as the first line does.
  verticalScrollBar()->setValue(std::max(0, int(top - doc->documentMargin() + 0.5)));
}

// ScrollToTop has to come last, since setting the cursor scrolls by itself to bring the caret into
// view.
void RtfView::ShowParagraphAtTop(const ParagraphBuffer& buffer, int paragraph) {
  const int visible = buffer.VisibleOffset(paragraph);
  SetCaretPosition(model_.caret_map.visible_length());
  SetCaretPosition(visible);
  ScrollToTop(visible);
}

void RtfView::resizeEvent(QResizeEvent* event) {
  // The scroll position is in pixels: left alone, a narrower or wider window would show
  // another line on top, and the reader's verse could leave the window.
  const bool scrolled = verticalScrollBar()->value() > 0;
  // Read before the base class lays the text out for the new width; afterwards another line could
  // be on top.
  const int top = scrolled ? TopPosition() : 0;
  QTextEdit::resizeEvent(event);
  if (scrolled) ScrollToTop(top);
}

int RtfView::TopPosition() const {
  // Just inside the document's margin, which stays above the top line.
  const int inside = int(document()->documentMargin()) + 1;
  const QTextCursor cursor = cursorForPosition(QPoint(inside, inside));
  const QTextBlock block = cursor.block();
  int position = cursor.position();
  if (const QTextLayout* lines = block.layout(); lines != nullptr && lines->lineCount() > 0) {
    const QTextLine line = lines->lineForTextPosition(position - block.position());
    // The hit may fall inside the line, so it is moved back to the line's first character.
    if (line.isValid()) position = block.position() + line.textStart();
  }
  return model_.caret_map.VisibleAt(position);
}

}  // namespace versara
