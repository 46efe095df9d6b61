// Our RTF documents as they leave the program: legacy script fonts named as Unicode fonts,
// their runs as "\uN?" in reading order, everything else kept.
#include "windows/document/rtf_unicode_export.h"

#include <gtest/gtest.h>

namespace versara {
namespace {

UnicodeRtfFonts Fonts() {
  UnicodeRtfFonts fonts;
  fonts.table_of = [](int number, std::string_view) {
    return number == 2   ? DisplayFont::kHebrew
           : number == 3 ? DisplayFont::kGreek
                         : DisplayFont::kWindows;
  };
  fonts.unicode_font = [](DisplayFont font) {
    return std::string(font == DisplayFont::kGreek ? "Greek Unicode" : "Hebrew Unicode");
  };
  return fonts;
}

// Display codes of a font for a Unicode text.
std::string Codes(std::u32string_view text, DisplayFont font) {
  std::string codes;
  for (char32_t c : text) {
    uint8_t code = 0;
    EXPECT_TRUE(UnicodeToDisplay(c, font, code)) << uint32_t(c);
    codes.push_back(char(code));
  }
  return codes;
}

TEST(RtfUnicodeExportTest, ScriptRunsBecomeUnicodeInUnicodeFontsAndTheRestStays) {
  const std::string header =
      "{\\rtf\\ansi {\\colortbl;\\red0\\green0\\blue0;}\r\n{\\fonttbl {\\f1 Times New Roman;}"
      "{\\f2\\froman\\fcharset2\\fprq2 VURazo;}{\\f3\\froman\\fcharset2\\fprq2 RIRudu;}"
      "{\\f4 Courier;}}\\pard\\plain\\f1\\fs24\\cf1\\b0 ";
  // Hebrew codes come in display order: the last letter first.
  const std::string hebrew = Codes(U"\u05d1\u05d0", DisplayFont::kHebrew);
  const std::string rtf = header + "a \\i1 b\\i0 \\{x\\} caf\xe9 \\f3 \\b0 " +
                          Codes(U"\u03bb\u03bf", DisplayFont::kGreek) + "\\f1 \\b0 \\f2 " + hebrew +
                          "\\f1 \\par }";
  const std::string out = RtfToUnicodeRtf(rtf, Fonts());
  EXPECT_NE(out.find("{\\f2\\fnil\\fcharset0 Hebrew Unicode;}{\\f3\\fnil\\fcharset0 Greek "
                     "Unicode;}{\\f4 Courier;}}"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("RIRudu"), std::string::npos);
  EXPECT_NE(out.find("a \\i1 b\\i0 \\{x\\} caf\\u233? \\f3 \\b0 \\u955?\\u959?\\f1 \\b0 "),
            std::string::npos)
      << out;
  // Reading order: alef, then bet.
  EXPECT_NE(out.find("\\f2 \\u1488?\\u1489?\\f1 \\par }"), std::string::npos) << out;
  // Text before a group closes stays before it.
  EXPECT_EQ(RtfToUnicodeRtf("{\\rtf\\ansi {\\i1 a} b}", Fonts()), "{\\rtf\\ansi {\\i1 a} b}");
}

TEST(RtfUnicodeExportTest, CodePointsAsRtf) {
  struct Case {
    char32_t code_point;
    const char* rtf;
  } cases[] = {
      {U'a', "a"},
      {U'{', "\\{"},
      {U'\\', "\\\\"},
      {0x05D0, "\\u1488?"},
      {0xFB2A, "\\u-1238?"},             // above 0x7FFF: negative
      {0x1D11E, "\\u-10188?\\u-8930?"},  // a surrogate pair
      {U'\x01', ""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendRtfCodePoint(out, c.code_point);
    EXPECT_EQ(out, c.rtf) << uint32_t(c.code_point);
  }
}

TEST(RtfUnicodeExportTest, LongLinesAreBrokenAfterABlank) {
  std::string text = "{\\rtf\\ansi ";
  for (int i = 0; i < 100; ++i) text += "word ";
  const std::string out = RtfToUnicodeRtf(text + "}", Fonts());
  const size_t br = out.find("\r\n");
  ASSERT_NE(br, std::string::npos);
  EXPECT_GE(br, kUnicodeRtfLineStep);
  EXPECT_EQ(out[br - 1], ' ');
}

}  // namespace
}  // namespace versara
