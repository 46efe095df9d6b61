#include "store/versions/display_unicode.h"

#include <gtest/gtest.h>

#include <string>

#include "store/versions/char_tables.h"

namespace versara {
namespace {

constexpr DisplayFont kFonts[] = {DisplayFont::kWindows, DisplayFont::kCyrillic,
                                  DisplayFont::kGreek, DisplayFont::kHebrew,
                                  DisplayFont::kVietnamese};

TEST(DisplayUnicodeTest, FontsByCodePage) {
  EXPECT_EQ(FontOfCodePage(0), DisplayFont::kWindows);
  EXPECT_EQ(FontOfCodePage(1), DisplayFont::kWindows);
  EXPECT_EQ(FontOfCodePage(2), DisplayFont::kCyrillic);
  EXPECT_EQ(FontOfCodePage(3), DisplayFont::kWindows);
  EXPECT_EQ(FontOfCodePage(4), DisplayFont::kGreek);
  EXPECT_EQ(FontOfCodePage(5), DisplayFont::kHebrew);
  EXPECT_EQ(FontOfCodePage(6), DisplayFont::kVietnamese);
}

TEST(DisplayUnicodeTest, TextOfEachFont) {
  EXPECT_EQ(DisplayToUtf8("caf\xE9 \xB6 \x80\x81", DisplayFont::kWindows),
            "caf\u00e9 \u00b6 \u20ac");
  EXPECT_EQ(DisplayToUtf8("a\x14\r\n", DisplayFont::kWindows), "a\r\n");  // controls dropped
  // File "lo/gov" is shown as l o 198 g o j.
  EXPECT_EQ(DisplayToUtf8("lo\xC6goj", DisplayFont::kGreek),
            "\u03bb\u03bf\u0301\u03b3\u03bf\u03c2");
  EXPECT_EQ(DisplayToUtf8("Yy Qq", DisplayFont::kGreek), "\u0398\u03b8 \u03a8\u03c8");
  EXPECT_EQ(DisplayToUtf8("a\xBF\xC0", DisplayFont::kGreek), "\u03b1\u0314\u0313");
  EXPECT_EQ(DisplayToUtf8("$~!@#", DisplayFont::kHebrew), "\u05da\u05dd\u05df\u05e3\u05e5");
  EXPECT_EQ(DisplayToUtf8("bC[", DisplayFont::kHebrew), "\u05d1\u05b8\u05b6");
  EXPECT_EQ(DisplayToUtf8("Moskva", DisplayFont::kCyrillic),
            "\u041c\u043e\u0441\u043a\u0432\u0430");
  EXPECT_EQ(DisplayToUtf8("7\xAC"
                          "8 9",
                          DisplayFont::kCyrillic),
            "\u0416\u042c\u0436 \u044c");
  EXPECT_EQ(DisplayToUtf8("\xD5\xFD\xF0\xEC", DisplayFont::kVietnamese),
            "\u01a0\u01b0\u0111\u0301");
}

// Every character a font shows comes back to a code that shows the same character; every
// character the inverse accepts shows as itself.
TEST(DisplayUnicodeTest, TablesRoundTrip) {
  for (DisplayFont font : kFonts) {
    SCOPED_TRACE(int(font));
    int shown = 0;
    for (int c = 0; c < 256; ++c) {
      char32_t cp = DisplayCodePoint(uint8_t(c), font);
      if (cp == 0) continue;
      ++shown;
      uint8_t code = 0;
      ASSERT_TRUE(UnicodeToDisplay(cp, font, code)) << c;
      EXPECT_EQ(DisplayCodePoint(code, font), cp) << c;
    }
    EXPECT_GT(shown, 180);
    uint8_t code = 0;
    EXPECT_FALSE(UnicodeToDisplay(0x4E00, font, code));
  }
}

TEST(DisplayUnicodeTest, InverseGivesTheCodesTheFontMapsProduce) {
  uint8_t code = 0;
  ASSERT_TRUE(UnicodeToDisplay('[', DisplayFont::kGreek, code));
  EXPECT_EQ(code, 206);
  ASSERT_TRUE(UnicodeToDisplay('-', DisplayFont::kGreek, code));
  EXPECT_EQ(code, 196);
  ASSERT_TRUE(UnicodeToDisplay(0x03C2, DisplayFont::kGreek, code));  // final sigma
  EXPECT_EQ(code, 'j');
  ASSERT_TRUE(UnicodeToDisplay(0x05B6, DisplayFont::kHebrew, code));  // segol
  EXPECT_EQ(code, '[');
  ASSERT_TRUE(UnicodeToDisplay(0x00B6, DisplayFont::kWindows, code));
  EXPECT_EQ(code, 182);
  EXPECT_FALSE(UnicodeToDisplay('0', DisplayFont::kCyrillic, code));  // the slot holds a letter
}

// What the built-in Greek and Hebrew maps and the Greek and Hebrew runs send to the screen
// is something those fonts show.
TEST(DisplayUnicodeTest, ScriptFontsShowWhatTheMapsProduce) {
  for (int code_page : {4, 5}) {
    SCOPED_TRACE(code_page);
    CharTables t;
    ResetToIdentity(t);
    std::string font_name;
    ApplyBuiltInFontMap(code_page, t, font_name);
    DisplayFont font = FontOfCodePage(code_page);
    for (int c = 32; c < 127; ++c) EXPECT_NE(DisplayCodePoint(t.b[size_t(c)], font), 0u) << c;
    EXPECT_EQ(DisplayCodePoint(t.b[20], font), 0x00B6u);
  }
  // Codes only the runs produce: "{" 214, "}" 216; Hebrew "e" first becomes 31.
  for (uint8_t c : {uint8_t(214), uint8_t(216)}) {
    EXPECT_NE(DisplayCodePoint(c, DisplayFont::kGreek), 0u);
    EXPECT_NE(DisplayCodePoint(c, DisplayFont::kHebrew), 0u);
  }
  EXPECT_EQ(DisplayCodePoint(31, DisplayFont::kHebrew), 0x05B6u);
}

TEST(DisplayUnicodeTest, Utf8Encoding) {
  std::string s;
  for (char32_t cp :
       {char32_t(0x41), char32_t(0xE9), char32_t(0x20AC), char32_t(0x1F600), char32_t(0xD800)})
    AppendUtf8(s, cp);
  EXPECT_EQ(s, "A\u00e9\u20ac\U0001F600\uFFFD");
}

// Each byte that starts no valid sequence is one U+FFFD; the bytes after it are read again.
TEST(DisplayUnicodeTest, Utf8Decoding) {
  struct Case {
    std::string utf8;
    std::u32string points;
  };
  const Case cases[] = {
      {"A\u00e9\u20ac\U0001F600", U"A\u00e9\u20ac\U0001F600"},
      {"\x80Z", U"\uFFFDZ"},                              // stray continuation byte
      {"\xE2\x82", U"\uFFFD\uFFFD"},                      // cut off at the end
      {"\xE2Z", U"\uFFFDZ"},                              // cut off by a letter
      {"\xC0\x80", U"\uFFFD\uFFFD"},                      // overlong NUL
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},            // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", std::u32string(5, U'\uFFFD')},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.utf8), c.points) << c.utf8;
}

}  // namespace
}  // namespace versara
