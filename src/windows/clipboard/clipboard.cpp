/*
 * Puts text and RTF on the Qt clipboard and turns RTF in display codes into Unicode RTF.
 * ClipboardPutRtf converts nothing, so a caller passes its document through ExportRtf first. The
 * clipboard is replaced as a whole, which is why appending reads the old text back and writes it
 * again with the new.
 */
#include "windows/clipboard/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "windows/model/clipboard_text.h"
#include "windows/rtfview/script_fonts.h"

namespace versara {

UnicodeRtfFonts ExportRtfFonts(int script_type) {
  UnicodeRtfFonts fonts;
  fonts.table_of = [script_type](int number, std::string_view name) {
    return DocumentFontTable(number, name, script_type);
  };
  fonts.unicode_font = [](DisplayFont font) {
    const std::vector<std::string>& families = UnicodeFamilies(font);
    // A display font without Unicode families still needs a name in the exported font table.
    return families.empty() ? std::string("Gentium Plus") : families.front();
  };
  return fonts;
}

std::string ExportRtf(std::string_view rtf, int script_type) {
  return RtfToUnicodeRtf(rtf, ExportRtfFonts(script_type));
}

Clipboard::Clipboard(QClipboard* clipboard)
    : clipboard_(clipboard != nullptr ? clipboard : QGuiApplication::clipboard()) {}

void Clipboard::ClipboardAppendText(std::string_view text, bool append) {
  const std::string current = append ? CurrentText() : std::string();
  if (!append) ClipboardClear();
  const std::string result = AppendedClipboardText(current, text, append);
  clipboard_->setText(QString::fromStdString(result));
}

void Clipboard::ClipboardPutRtf(std::string_view rtf, std::string_view plain) {
  if (rtf.empty()) return;
  ClipboardClear();
  // One object carries all forms, since setMimeData replaces the whole content; the clipboard then
  // owns it.
  auto* data = new QMimeData;
  const QByteArray bytes(rtf.data(), qsizetype(rtf.size()));
  data->setData(kRtfMimeType, bytes);
  data->setData(kRtfFormatName, bytes);
  if (!plain.empty()) data->setText(QString::fromUtf8(plain.data(), qsizetype(plain.size())));
  clipboard_->setMimeData(data);
}

void Clipboard::ClipboardClear() {
  clipboard_->clear();
}

std::string Clipboard::CurrentText() const {
  return clipboard_->text().toStdString();
}

}  // namespace versara
