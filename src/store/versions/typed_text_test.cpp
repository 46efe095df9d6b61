#include "store/versions/typed_text.h"

#include <gtest/gtest.h>

#include "store/versions/code_page.h"

namespace versara {
namespace {

CharTables TablesOf(CodePage page) {
  CharTables t;
  ResetToIdentity(t);
  ApplyDefaultCase(t);
  std::string font_name;
  ApplyBuiltInFontMap(StoredCodePage(page), t, font_name);
  return t;
}

// Typed text reaches the version's code page and comes back unchanged, for each script.
TEST(TypedTextTest, RoundTripsEveryScript) {
  struct Case {
    CodePage page;
    bool reverse;
    const char* typed;
  };
  const Case cases[] = {
      {CodePage::kWestern, false, "in the beginning"},
      {CodePage::kWestern, false, "coraz\xC3\xB3n"},                          // corazón
      {CodePage::kGreek, false, "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82"},  // λόγος
      {CodePage::kHebrew, false, "\xD7\x91\xD6\xB0\xD7\xA8\xD6\xB5"},         // בְרֵ
      {CodePage::kHebrew, true, "\xD7\x91\xD6\xB0\xD7\xA8\xD6\xB5"},
  };
  for (const Case& c : cases) {
    const CharTables t = TablesOf(c.page);
    const int page = StoredCodePage(c.page);
    const std::string stored = TypedToSearchText(c.typed, page, t, c.reverse);
    EXPECT_EQ(stored.find('?'), std::string::npos) << c.typed;
    EXPECT_EQ(SearchTextToTyped(stored, page, t, c.reverse), c.typed) << c.typed;
  }
}

TEST(TypedTextTest, WesternLettersTakeTheDosCodes) {
  const CharTables t = TablesOf(CodePage::kWestern);
  // ó is 0xA2 in the DOS code page; a curly quote has no DOS code and matches no word.
  EXPECT_EQ(TypedToSearchText("\xC3\xB3", 0, t, false), "\xA2");
  EXPECT_EQ(TypedToSearchText("\xE2\x80\x9C"
                              "a",
                              0, t, false),
            "?a");
}

// A reverse-text Hebrew version takes the letters from the right, each followed by its points.
TEST(TypedTextTest, ReverseHebrewIsTypedFromTheRight) {
  const CharTables t = TablesOf(CodePage::kHebrew);
  const int page = StoredCodePage(CodePage::kHebrew);
  const std::string forward = TypedToSearchText("\xD7\x91\xD6\xB0\xD7\xA8", page, t, false);
  ASSERT_EQ(forward.size(), 3u);  // bet, sheva, resh
  const std::string reverse = TypedToSearchText("\xD7\x91\xD6\xB0\xD7\xA8", page, t, true);
  EXPECT_EQ(reverse, (std::string{forward[2], forward[0], forward[1]}));
}

TEST(TypedTextTest, WindowsTextOfMessageBoxes) {
  EXPECT_EQ(TypedToWindowsText("caf\xC3\xA9 \xCE\xBB"), "caf\xE9 ?");
}

}  // namespace
}  // namespace versara
