// Which display table the text of a document font is in, and the Unicode fonts that show
// the legacy script fonts' text. Font numbers have fixed meanings in our documents: \f2 is
// the Hebrew font, \f3 the Greek font, \f5 the selected version's own font; any other font
// is read by its name, and a name that is not one of the legacy script fonts is Windows-1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/versions/display_unicode.h"

namespace versara {

inline constexpr int kHebrewFontNumber = 2;
inline constexpr int kGreekFontNumber = 3;
inline constexpr int kVersionFontNumber = 5;

// The legacy script font of that name ("Natasha", "RIRudu", "VURazo", "Thanhoa", any case);
// kWindows for any other name.
DisplayFont LegacyFontByName(std::string_view name);

// The table of font number n named `name` in a document of a version of `script_type`
// (negative when not known: \f5 is then read by its name).
DisplayFont DocumentFontTable(int number, std::string_view name, int script_type);

// The families, best first, that show the Unicode text of a legacy script font: Galatia SIL
// for Greek, Ezra SIL for Hebrew, Gentium Plus for Cyrillic and Vietnamese. Empty for
// kWindows (the document's own font is used).
const std::vector<std::string>& UnicodeFamilies(DisplayFont font);

// Left-to-right override and its end: the text between them keeps the order it has.
inline constexpr char16_t kLeftToRightOverride = 0x202D;
inline constexpr char16_t kPopDirectionalFormatting = 0x202C;
// Whether text of the font holds right-to-left letters, which need the override to stay in
// the display order the store gives them.
inline bool NeedsLeftToRightOverride(DisplayFont font) {
  return font == DisplayFont::kHebrew;
}

}  // namespace versara
