/*
 * Carries out the copy commands of the study windows. Install registers them, each guarded by
 * Offers, and a chosen command comes back to CopyText, CopyRtf or CopyWindow with its window.
 * These collect plain text, RTF or both from the selection, the verse or note, or the window's
 * buffer, and pass them to the shared Clipboard. RTF goes through ExportRtf on the way, and plain
 * text taken from the control through SelectionText.
 */
#include "windows/clipboard/window_clipboard.h"

#include <QTextCursor>

#include "store/versions/unicode_text.h"
#include "windows/model/clipboard_copy.h"
#include "windows/model/clipboard_text.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/rtfview/script_fonts.h"
#include "windows/study/display_text.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {

namespace {

// The Hebrew text of the control (in display order) in reading order.
QString HebrewInReadingOrder(const QString& run) {
  // The control's characters are first mapped back to display codes, because the conversion that
  // restores reading order starts from those.
  return QString::fromStdString(
      DisplayToUnicodeText(ToDisplay(run, DisplayFont::kHebrew), DisplayFont::kHebrew));
}

}  // namespace

// Scans the selection once and gathers Hebrew between an override mark and its closing mark, to be
// reordered as a piece; the marks themselves are dropped. Other characters are passed on as they
// come.
QString SelectionText(const RtfView& box) {
  const QString selected = box.textCursor().selectedText();
  QString out;
  QString hebrew;
  bool in_hebrew = false;
  for (QChar c : selected) {
    if (c == QChar(kLeftToRightOverride)) {
      in_hebrew = true;
    } else if (c == QChar(kPopDirectionalFormatting)) {
      // A selection that starts inside a run holds only its end.
      out += HebrewInReadingOrder(hebrew);
      hebrew.clear();
      in_hebrew = false;
    } else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      // The piece gathered so far is written before the break, so text never moves across lines.
      // in_hebrew stays set, since the run goes on until its closing mark.
      if (in_hebrew) {
        out += HebrewInReadingOrder(hebrew);
        hebrew.clear();
      }
      out += "\r\n";
    } else if (in_hebrew) {
      hebrew += c;
    } else {
      out += c;
    }
  }
  // A selection that stops inside a run has no closing mark, and its last piece is still waiting
  // here.
  if (!hebrew.isEmpty()) out += HebrewInReadingOrder(hebrew);
  return out.normalized(QString::NormalizationForm_C);
}

WindowClipboard::WindowClipboard(Clipboard& clipboard, WindowServices& services,
                                 std::function<DocumentFonts()> printer_fonts)
    : clipboard_(clipboard), services_(services), printer_fonts_(std::move(printer_fonts)) {}

bool WindowClipboard::Offers(const MdiChild& child) {
  return child.window() != nullptr &&
         (child.passage() != nullptr || child.list() != nullptr || child.note() != nullptr);
}

void WindowClipboard::CopyText(MdiChild& child, bool append) {
  if (!Offers(child)) return;
  WindowServices& services = services_;
  const WindowState& state = child.window()->state;
  RtfView& box = child.box();
  std::string text;
  if (box.textCursor().hasSelection()) {
    text = SelectionText(box).toStdString();
    // Only in note windows is the selection cut to the limit and then removed; in the others it
    // stays.
    if (child.note() != nullptr) {
      text = CutCharacters(text, kSelectionCopyLimit);
      QTextCursor cursor = box.textCursor();
      cursor.clearSelection();
      box.setTextCursor(cursor);
    }
  } else if (child.note() != nullptr) {
    text = NoteCopyText(services, state);
  } else {
    text = VerseCopyText(services, state, child.menu_verse());
  }
  clipboard_.ClipboardAppendText(text, append);
}

void WindowClipboard::CopyRtf(MdiChild& child) {
  if (!Offers(child)) return;
  WindowServices& services = services_;
  const WindowState& state = child.window()->state;
  // Without a font source the defaults of DocumentFonts apply.
  const DocumentFonts fonts = printer_fonts_ ? printer_fonts_() : DocumentFonts{};
  std::string rtf, plain;
  if (child.note() != nullptr) {
    rtf = NoteCopyRtf(services, state, fonts);
    plain = NoteCopyText(services, state);
  } else {
    rtf = VerseCopyRtf(services, state, child.menu_verse(), fonts);
    plain = VerseCopyText(services, state, child.menu_verse());
  }
  // Returning here leaves the previous clipboard content in place, even if there is plain text.
  if (rtf.empty()) return;
  clipboard_.ClipboardPutRtf(ExportRtf(rtf, services.writer.script_type()), plain);
}

void WindowClipboard::CopyWindow(MdiChild& child) {
  if (!Offers(child)) return;
  RtfView& box = child.box();
  // Saved before selectAll, which replaces the cursor; SelectionText needs the whole document
  // selected.
  const QTextCursor saved = box.textCursor();
  box.selectAll();
  const std::string plain = SelectionText(box).toStdString();
  QTextCursor caret = saved;
  caret.clearSelection();
  box.setTextCursor(caret);
  // The document without the empty paragraphs that let the last verse scroll to the top.
  std::string document(child.window()->buffer.document());
  const std::string padded = RtfWriter::BuildRtfTrailer(true);
  // The size check comes first because the subtraction is unsigned and would wrap for a document
  // shorter than the trailer.
  if (document.size() >= padded.size() &&
      document.compare(document.size() - padded.size(), padded.size(), padded) == 0)
    document.replace(document.size() - padded.size(), padded.size(),
                     RtfWriter::BuildRtfTrailer(false));
  clipboard_.ClipboardPutRtf(ExportRtf(document, box.script_type()), plain);
}

void WindowClipboard::Install(StudyWindows& studies) {
  auto offers = [](const MdiChild& child) { return Offers(child); };
  // The handlers keep this pointer, so the object must live as long as the windows can run
  // commands.
  studies.SetContextCommand(kCmdClipboardCopy,
                            {offers, [this](MdiChild& c) { CopyText(c, false); }});
  studies.SetContextCommand(kCmdClipboardAppend,
                            {offers, [this](MdiChild& c) { CopyText(c, true); }});
  studies.SetContextCommand(kCmdCopyWindow, {offers, [this](MdiChild& c) { CopyWindow(c); }});
  studies.SetContextCommand(kCmdCopyRtf, {offers, [this](MdiChild& c) { CopyRtf(c); }});
}

}  // namespace versara
