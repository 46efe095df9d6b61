/*
 * Converts display codes to QString by way of UTF-8, and back one code point at a time.
 */
#include "windows/study/display_text.h"

#include <QList>

namespace versara {

QString FromDisplay(std::string_view display, DisplayFont font) {
  const std::string utf8 = DisplayToUtf8(display, font);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string ToDisplay(const QString& text, DisplayFont font) {
  std::string out;
  // Going by code points makes an unmappable surrogate pair one "?", not two.
  for (const char32_t code_point : text.toUcs4()) {
    uint8_t code = 0;
    out.push_back(UnicodeToDisplay(code_point, font, code) ? char(code) : '?');
  }
  return out;
}

}  // namespace versara
