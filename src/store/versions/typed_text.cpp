#include "store/versions/typed_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>

#include "store/versions/code_page.h"
#include "store/versions/display_unicode.h"
#include "store/versions/unicode_text.h"

namespace versara {

namespace {

bool IsScript(int code_page) {
  return CodePageOf(code_page) == CodePage::kGreek || CodePageOf(code_page) == CodePage::kHebrew;
}

bool IsCombining(char32_t point) {
  return utf8proc_get_property(utf8proc_int32_t(point))->combining_class != 0;
}

// UTF-8 taken apart into base letters and marks (canonical decomposition).
std::string Decomposed(std::string_view utf8) {
  std::string out(utf8);
  utf8proc_uint8_t* parts = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), utf8proc_ssize_t(utf8.size()), &parts,
      utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE));
  if (length >= 0) out.assign(reinterpret_cast<const char*>(parts), size_t(length));
  std::free(parts);
  return out;
}

// The file code of a display code through the version's tables; 0 when the file code would
// show as another character. Of the display codes that show a character, one whose file code
// is a letter or mark of the version wins (the Greek grave has two).
uint8_t FileCodeOf(char32_t point, DisplayFont font, const CharTables& tables) {
  uint8_t first = 0;
  if (!UnicodeToDisplay(point, font, first)) return 0;
  uint8_t fallback = 0;
  for (int d = -1; d < 256; ++d) {
    const uint8_t display = d < 0 ? first : uint8_t(d);
    if (d >= 0 && (display == first || DisplayCodePoint(display, font) != point)) continue;
    const uint8_t file = tables.c[display];
    if (tables.b[file] != display) continue;
    if (tables.cls[file] != char_class::kOther) return file;
    if (fallback == 0) fallback = file;
  }
  return fallback;
}

// One typed character as a file code of the version ("?" when it has none).
uint8_t TypedCharacter(char32_t point, int code_page, const CharTables& tables) {
  const bool script = IsScript(code_page);
  if (point < 0x80) return uint8_t(script ? point : tables.c[point]);
  if (script) {
    const uint8_t file = FileCodeOf(point, FontOfCodePage(code_page), tables);
    return file == 0 ? uint8_t('?') : file;
  }
  uint8_t code = '?';
  if (!UnicodeToDisplay(point, FontOfCodePage(code_page), code) &&
      !UnicodeToDisplay(point, DisplayFont::kWindows, code)) {
    code = '?';
  }
  const uint8_t file = tables.c[code];
  return tables.b[file] == code ? file : uint8_t('?');
}

}  // namespace

std::string TypedToVersionText(std::string_view utf8, int code_page, const CharTables& tables,
                               bool reverse) {
  const std::u32string points =
      DecodeUtf8(IsScript(code_page) ? std::string_view(Decomposed(utf8)) : utf8);
  const bool reorder = reverse && CodePageOf(code_page) == CodePage::kHebrew;
  std::string out;
  std::string cluster;  // a Hebrew letter with its points, reverse text
  auto flush = [&] {
    std::reverse(cluster.begin(), cluster.end());
    out += cluster;
    cluster.clear();
  };
  for (char32_t point : points) {
    const uint8_t file = TypedCharacter(point, code_page, tables);
    if (!reorder) {
      out.push_back(char(file));
      continue;
    }
    if (!IsCombining(point)) flush();
    cluster.push_back(char(file));
  }
  flush();
  return out;
}

std::string TypedToSearchText(std::string_view utf8, int code_page, const CharTables& tables,
                              bool reverse) {
  std::string text = TypedToVersionText(utf8, code_page, tables, reverse);
  if (reverse) std::reverse(text.begin(), text.end());
  return text;
}

std::string SearchTextToTyped(std::string_view text, int code_page, const CharTables& tables,
                              bool reverse) {
  const DisplayFont font = FontOfCodePage(code_page);
  std::u32string points;
  for (char byte : text) {
    const uint8_t display = tables.b[uint8_t(byte)];
    const char32_t point = DisplayCodePoint(display, font);
    points.push_back(point != 0 ? point : char32_t(display < 0x80 ? display : '?'));
  }
  if (reverse) {
    // The search text holds each letter with its marks after it, the letters from the right:
    // the letters go back into reading order, each keeping its marks.
    std::u32string turned;
    size_t end = points.size();
    for (size_t i = points.size(); i-- > 0;) {
      if (IsCombining(points[i]) && i > 0) continue;
      turned.append(points, i, end - i);
      end = i;
    }
    points = std::move(turned);
  }
  return ComposeUtf8(EncodeUtf8(points));
}

std::string TypedToWindowsText(std::string_view utf8) {
  std::string out;
  for (char32_t point : DecodeUtf8(utf8)) {
    uint8_t code = '?';
    if (point < 0x80) {
      code = uint8_t(point);
    } else if (!UnicodeToDisplay(point, DisplayFont::kWindows, code)) {
      code = '?';
    }
    out.push_back(char(code));
  }
  return out;
}

}  // namespace versara
