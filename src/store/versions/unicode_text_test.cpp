#include "store/versions/unicode_text.h"

#include <gtest/gtest.h>

#include <string>

namespace versara {
namespace {

TEST(UnicodeTextTest, ComposesWhatTheFontsShowAsLetterAndMarks) {
  const struct {
    const char* display;
    DisplayFont font;
    const char* text;
  } cases[] = {
      // File "lo/gov": omicron and a combining acute become one letter.
      {"lo\xC6goj", DisplayFont::kGreek, "\u03bb\u03cc\u03b3\u03bf\u03c2"},
      // Smooth breathing and acute; rough breathing, circumflex and iota subscript.
      {"a\xC0\xC6", DisplayFont::kGreek, "\u1f04"},
      {"w\xBF\xD7\xD5", DisplayFont::kGreek, "\u1fa7"},
      // Vietnamese letters with combining tone marks: "Vi\u1ec7t Nam" and "ti\u1ebfng".
      {"Vi\xEA\xF2t Nam", DisplayFont::kVietnamese, "Vi\u1ec7t Nam"},
      {"ti\xEA\xECng", DisplayFont::kVietnamese, "ti\u1ebfng"},
      // Spanish letters are whole already and stay as they are.
      {"\xC1ngel, \xA1Jes\xFAs!", DisplayFont::kWindows, "\u00c1ngel, \u00a1Jes\u00fas!"},
      // The stress accent of Cyrillic has no composed letter: it stays a mark.
      {"slo`vo", DisplayFont::kCyrillic, "\u0441\u043b\u043e\u0301\u0432\u043e"},
      // The paragraph code unmapped, other controls dropped, codes without a character.
      {"\x14 a\x01\x81", DisplayFont::kWindows, "\u00b6 a\ufffd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayToUnicodeText(c.display, c.font), c.text) << c.display;
  }
}

TEST(UnicodeTextTest, HebrewInReadingOrder) {
  const struct {
    const char* display;
    const char* text;
  } cases[] = {
      // As the screen shows it left to right: final mem first; each letter keeps its points.
      {"~yhIlOaF", "\u05d0\u05b1\u05dc\u05b9\u05d4\u05b4\u05d9\u05dd"},
      // Two words; the points of a letter in their canonical order (qamats before dagesh).
      {"#r[aChC arCbDC",
       "\u05d1\u05b8\u05bc\u05e8\u05b8\u05d0 \u05d4\u05b8\u05d0\u05b8\u05e8\u05b6\u05e5"},
      // Numbers read left to right inside the run, with their separators.
      {"ba 3:16 gd", "\u05d3\u05d2 3:16 \u05d0\u05d1"},
      {"ba 12", "12 \u05d0\u05d1"},
      // Brackets turn round with the text; the sof pasuq at the left end ends the verse.
      {"(ba)", "(\u05d0\u05d1)"},
      {"\xC7gd\xC4"
       "ba",
       "\u05d0\u05d1\u05be\u05d3\u05d2\u05c3"},
      // Blanks at the ends belong to the text around the run; each line turns on its own.
      {" ba ", " \u05d0\u05d1 "},
      {"ba\r\n 5 gd", "\u05d0\u05d1\r\n \u05d3\u05d2 5"},
      {"", ""},
      {"  ", "  "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayToUnicodeText(c.display, DisplayFont::kHebrew), c.text) << c.display;
  }
  // Other fonts keep the order they have.
  EXPECT_EQ(DisplayToUnicodeText("ab 12", DisplayFont::kGreek), "\u03b1\u03b2 12");
}

TEST(UnicodeTextTest, ComposeRepairsMalformedText) {
  EXPECT_EQ(ComposeUtf8("e\xCC\x81\xFF"
                        "a\xCC"),
            "\u00e9\ufffda\ufffd");
  EXPECT_EQ(ComposeUtf8("plain"), "plain");
}

}  // namespace
}  // namespace versara
