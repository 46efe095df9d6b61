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
// The display code that shows a code point in a font; false when the font lacks it.
bool UnicodeToDisplay(char32_t code_point, DisplayFont font, uint8_t& code);

}  // namespace versara
