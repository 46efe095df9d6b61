// Our RTF documents as other programs read them. On screen and on paper the Greek, Hebrew and
// other script runs are display codes of the legacy script fonts; word processors have no
// such fonts, so a document that leaves the program carries every character beyond ASCII as
// "\uN?" (N the UTF-16 unit as a signed number, "?" the fallback) and names a Unicode font in
// place of each legacy one. Runs are composed (NFC), Hebrew is in reading order. Control
// words (italics, underline, fonts, colours, paragraphs) stay as they are.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "store/versions/display_unicode.h"

namespace versara {

inline constexpr size_t kUnicodeRtfLineStep = 200;  // the output's lines are broken about here

struct UnicodeRtfFonts {
  // The display table of font number n of the font table, named `name`.
  std::function<DisplayFont(int number, std::string_view name)> table_of;
  // The Unicode font that takes the place of a legacy script font.
  std::function<std::string(DisplayFont font)> unicode_font;
};

// The document with its text in Unicode. The font table's entries of legacy script fonts
// become "{\fN\fnil\fcharset0 " + the Unicode font + ";}". Line breaks of the input (CR, LF:
// no text in RTF) are dropped and the output is broken after the first blank past every
// 200 characters of a line, to keep its lines short.
std::string RtfToUnicodeRtf(std::string_view rtf, const UnicodeRtfFonts& fonts);

// One code point as RTF: itself for printable ASCII (braces and backslash escaped), "\uN?"
// otherwise (two of them, a surrogate pair, beyond U+FFFF).
void AppendRtfCodePoint(std::string& out, char32_t code_point);

}  // namespace versara
