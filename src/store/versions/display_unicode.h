// The display codes the screen receives, as Unicode: the Windows code page for ordinary text,
// and one table per legacy script font, so that runs meant for those fonts show as real
// Greek, Hebrew, Cyrillic and Vietnamese letters. The importers and keyboard input use the
// same tables the other way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace versara {

enum class DisplayFont {
  kWindows,     // Windows-1252
  kCyrillic,    // "Natasha"  (code page 2)
  kGreek,       // "RIRudu"   (code page 4, and \~ runs)
  kHebrew,      // "VURazo"   (code page 5, and \^ runs)
  kVietnamese,  // "Thanhoa"  (code page 6)
};

// The font a version's text is shown in, by its code page.
DisplayFont FontOfCodePage(int code_page);
// One display code as a Unicode code point (0 when the font has no character for it).
char32_t DisplayCodePoint(uint8_t code, DisplayFont font);
// Display codes as UTF-8.
std::string DisplayToUtf8(std::string_view display, DisplayFont font);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);
// The code points of a UTF-8 text. A byte that starts no valid sequence (a stray continuation
// byte, a cut-off sequence, an overlong form, a surrogate, a code point above U+10FFFF) gives
// U+FFFD, and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view utf8);
// Code points as UTF-8 (each as AppendUtf8 writes it).
std::string EncodeUtf8(std::u32string_view text);
// The display code that shows a code point in a font; false when the font lacks it.
bool UnicodeToDisplay(char32_t code_point, DisplayFont font, uint8_t& code);

}  // namespace versara
