#include "import/western_font_map.h"

#include <gtest/gtest.h>

#include "import/dos_text.h"
#include "store/versions/display_unicode.h"

namespace versara::import {
namespace {

CharTables BuiltInWestern() {
  CharTables t;
  ResetToIdentity(t);
  std::string font;
  ApplyBuiltInFontMap(0, t, font);
  return t;
}

uint8_t Display(char32_t c) {
  uint8_t code = 0;
  EXPECT_TRUE(UnicodeToDisplay(c, DisplayFont::kWindows, code)) << uint32_t(c);
  return code;
}

// A version whose text holds none of the extra bytes reads, searches and folds its text
// with the map exactly as with the built-in code page 0.
TEST(WesternFontMapTest, OutsideTheExtraLettersTheMapIsTheBuiltInCodePage) {
  const CharTables& map = WesternTables();
  const CharTables built_in = BuiltInWestern();
  for (int b = 0; b < 256; ++b) {
    if (IsWesternExtraByte(uint8_t(b))) continue;
    EXPECT_EQ(map.a[b], built_in.a[b]) << b;
    EXPECT_EQ(map.b[b], built_in.b[b]) << b;
    EXPECT_EQ(map.cls[b], built_in.cls[b]) << b;
    EXPECT_EQ(map.lower[b], built_in.lower[b]) << b;
    // The small letters whose capitals only the map has (à: À) get them as partners.
    const char32_t shown = DisplayCodePoint(map.b[b], DisplayFont::kWindows);
    if (!IsWesternExtraByte(map.upper[b])) {
      EXPECT_EQ(map.upper[b], built_in.upper[b]) << b;
    } else {
      EXPECT_NE(DisplayCodePoint(map.b[map.upper[b]], DisplayFont::kWindows), shown) << b;
    }
    // Typed characters that have a DOS byte are searched as before.
    if (!IsWesternExtraByte(map.c[b])) {
      EXPECT_EQ(map.c[b], built_in.c[b]) << b;
    }
  }
}

TEST(WesternFontMapTest, TheLettersDos437LacksGetBytesOfTheirOwn) {
  const CharTables& map = WesternTables();
  struct Case {
    char32_t capital, small;
  } pairs[] = {{U'Á', U'á'}, {U'Í', U'í'}, {U'Ó', U'ó'}, {U'Ú', U'ú'}, {U'Î', U'î'},
               {U'Ã', U'ã'}, {U'Œ', U'œ'}, {U'Š', U'š'}, {U'Ÿ', U'ÿ'}, {U'À', U'à'}};
  DosText dos(true);
  for (const Case& c : pairs) {
    const uint8_t capital = uint8_t(dos.Convert(std::u32string(1, c.capital))[0]);
    const uint8_t small = uint8_t(dos.Convert(std::u32string(1, c.small))[0]);
    ASSERT_TRUE(IsWesternExtraByte(capital)) << uint32_t(c.capital);
    EXPECT_EQ(map.b[capital], Display(c.capital));
    EXPECT_EQ(map.b[small], Display(c.small));
    EXPECT_EQ(map.c[Display(c.capital)], capital);  // what the user types is found
    EXPECT_EQ(map.cls[capital], char_class::kUpper);
    EXPECT_EQ(map.cls[small], char_class::kLower);
    EXPECT_EQ(map.lower[capital], small);
    EXPECT_EQ(map.upper[small], capital);
  }
  EXPECT_EQ(dos.replaced(), 0);
  // "¡" opens like "¿" and is punctuation.
  const uint8_t exclamation = InvertedExclamationByte();
  EXPECT_EQ(WesternExtraByte(U'¡'), exclamation);
  EXPECT_EQ(map.b[exclamation], Display(U'¡'));
  EXPECT_EQ(map.c[Display(U'¡')], exclamation);
  EXPECT_EQ(map.cls[exclamation], char_class::kOther);
  // Characters with a DOS byte keep it; without western extras the fallbacks stay.
  EXPECT_EQ(WesternExtraByte(U'á'), 0);
  EXPECT_EQ(DosText().Convert(U"¡Á"), "A");
  // No extra byte is one the builder or the renderer reads as markup or a dash.
  for (int b = 0; b < 256; ++b)
    if (IsWesternExtraByte(uint8_t(b))) {
      EXPECT_GE(b, 128) << b;
      EXPECT_NE(b, 196) << b;
      EXPECT_NE(b, 255) << b;
      EXPECT_EQ(DosToWindows()[size_t(b)], b) << b;  // a byte the DOS table leaves alone
    }
}

}  // namespace
}  // namespace versara::import
