/*
 * Checks how a version's character tables come out, both from a Fonts.Map read line by line and
 * from the built-in map of its code page. Most tests open a small version through the registry and
 * then look at its tables, its font name, or text converted with them. In those tables b takes a
 * file's code to the screen code and c takes it back, while lower, upper and cls hold case
 * partners and character classes. The last tests call the DOS and Windows tables and the word
 * splitter directly.
 */
#include <gtest/gtest.h>

#include "store/versions/char_tables.h"
#include "store/versions/fonts_map_reader.h"
#include "store/versions/registry_fixture.h"

namespace versara::testing {
namespace {

// Gives each test a registry in which it can open several versions in turn; the checks look at the
// one opened last.
class FontMapTest : public RegistryTest {
 protected:
  // Opens a version of a code page with the given Fonts.Map (none when nullopt).
  void Open(int code_page, std::optional<std::string> fonts_map = std::nullopt) {
    // The name is built from the next directory number, so repeated calls in one test use
    // different names. A failed ASSERT here leaves only this helper, and the calling test carries
    // on.
    ModuleContents mod;
    mod.record.code_page = uint8_t(code_page);
    mod.fonts_map = fonts_map;
    int k = AddModule("v" + std::to_string(config.last_directory + 1), mod);
    ASSERT_EQ(reg.UseVersion(k), 0);
  }
  const CharTables& t() { return reg.state().tables; }
  std::string Fonts() { return config.directory_list[size_t(reg.selected())] + "Fonts.Map"; }
};

// The three fields 97, 65, 97 fill a, b and c. Then two lines claim code 65: the first is accepted
// and the second must stop the load, naming its own line number.
TEST_F(FontMapTest, MappingLineAndDuplicate) {
  Open(0, "a 065 097 *\n");
  EXPECT_EQ(t().b[65], 97);
  EXPECT_EQ(t().c[97], 65);
  EXPECT_EQ(t().a[97], 97);
  EXPECT_EQ(t().upper[65], 65);  // "*": no case partner
  EXPECT_EQ(t().cls[65], char_class::kOther);
  EXPECT_EQ(t().b[66], 66);    // the rest stays the identity
  EXPECT_EQ(t().b[130], 130);  // no built-in DOS map when a Fonts.Map exists

  std::string map = "a 065 097 *\r\nb 065 098\r\n";
  std::string message = Fatal([&] { Open(0, map); });
  EXPECT_EQ(message, "Duplicate Font Mapping at line 2 for Internal Code 65 for File " +
                         config.directory_list[size_t(config.last_directory)] + "Fonts.Map");
}

TEST_F(FontMapTest, FieldsClassesAndPartners) {
  // Each mapping line tries one form of the first or fourth field: a single character, 000, an
  // empty quoted word, the class numbers 995 to 999, a partner code, and a fourth field left out.
  // The comment and blank lines must map nothing.
  Open(0,
       "* a comment line\n"
       "\n"
       "  ; only a comment\n"
       "DefaultFont \"My Greek\"\n"
       "0 128 200 995\n"
       "000 129 201 996\n"
       "\"\" 130 202 998\n"
       "x 131 203 999\n"
       "y 132 204 144\n"
       "Q 133 205\n");
  EXPECT_EQ(reg.state().font_name, "My Greek");
  EXPECT_EQ(reg.script_fonts[0], "My Greek");
  EXPECT_EQ(t().a['0'], 200);  // a one-character field is its own code
  EXPECT_EQ(t().a[0], 0);      // t1 000: no A entry
  EXPECT_EQ(t().cls[128], char_class::kUpper);
  EXPECT_EQ(t().cls[129], char_class::kLower);
  EXPECT_EQ(t().cls[130], char_class::kOther);
  EXPECT_EQ(t().cls[131], char_class::kDigit);
  EXPECT_EQ(t().b[130], 202);
  EXPECT_EQ(t().lower[144], 132);
  EXPECT_EQ(t().upper[132], 144);
  EXPECT_EQ(t().upper[144], 144);
  EXPECT_EQ(t().cls[144], char_class::kUpper);
  EXPECT_EQ(t().cls[132], char_class::kLower);
  EXPECT_EQ(t().b[133], 205);
  EXPECT_EQ(t().a['Q'], 205);
  EXPECT_EQ(t().cls['A'], char_class::kOther);  // identity tables, no default case
  EXPECT_EQ(t().cls['7'], char_class::kDigit);
}

// The directive takes the font name from the registry's default, loads the default case tables and
// maps code 20 to 182.
TEST_F(FontMapTest, SetEuropeanDefaults) {
  reg.default_font = "Gentium";
  Open(6, "SetEuropeanDefaults\n");
  EXPECT_EQ(reg.state().font_name, "Gentium");
  EXPECT_EQ(t().b[20], 182);
  EXPECT_EQ(t().c[182], 20);
  EXPECT_EQ(t().lower['Q'], 'q');
  EXPECT_EQ(t().cls['#'], char_class::kLower);
  // The directive has already claimed code 20, so mapping it again on the next line is a
  // duplicate.
  EXPECT_NE(Fatal([&] { Open(6, "SetEuropeanDefaults\n000 020 032\n"); }), "");
}

// A field is one character or exactly three digits up to 255, and 995 to 999 count only in the
// fourth place. So 996 fails as a third field, 994 fails as a fourth, and "65" fails for having
// two digits.
TEST_F(FontMapTest, InvalidFieldsAreFatal) {
  const char* lines[][2] = {
      {"a 65 097", "65"},     {"a 0650 097", "0650"},   {"a 256 097", "256"},
      {"a 065 996", "996"},   {"a 065 097 994", "994"}, {"a 065 097 1000", "1000"},
      {"a 065 097 ab", "ab"}, {"a 06x 097", "06x"},
  };
  for (auto& [line, field] : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Fatal([&] { Open(0, std::string(line) + "\n"); }),
              std::string("Invalid Font Entry *") + line + "*" + field + "*");
  }
}

// The file's q is shown as y, the slot where the Greek font has theta. Mode 0 converts file text
// for display and mode 1 turns it back: '/' becomes 198 and a file's v becomes j, and both return.
TEST_F(FontMapTest, GreekShowsFileQAsYAndSearchesTypedYAsQ) {
  Open(4);
  EXPECT_EQ(reg.state().font_name, "RIRudu");
  EXPECT_EQ(reg.ConvertCase("Q(", 0), "Y\xBF");
  EXPECT_EQ(reg.ConvertCase("Y", 1), "Q");
  EXPECT_EQ(reg.ConvertCase("lo/gov", 0), "lo\xC6goj");
  EXPECT_EQ(reg.ConvertCase("lo\xC6goj", 1), "lo/gov");
  EXPECT_EQ(t().a['~'], 215);
  EXPECT_EQ(t().lower['Q'], 'q');  // default case tables
  uint8_t buffer[] = {'q', 20, '{'};
  reg.ConvertBytes(buffer, 3, 0);
  EXPECT_EQ(buffer[0], 'y');
  EXPECT_EQ(buffer[1], 182);
  EXPECT_EQ(buffer[2], 212);
}

// K, M, N, P and U are stored as capitals but show final letters. Each is its own lower case, so
// lowering K does not turn it into k, a different letter form.
TEST_F(FontMapTest, HebrewFinalsAreLowerCase) {
  Open(5);
  EXPECT_EQ(reg.state().font_name, "VURazo");
  EXPECT_EQ(reg.ConvertCase("UuKMNoPsve", 0), "#c$~!s@vf[");
  for (char c : std::string("KMNPU")) {
    EXPECT_EQ(t().cls[uint8_t(c)], char_class::kLower) << c;
    EXPECT_EQ(t().lower[uint8_t(c)], uint8_t(c));
  }
  EXPECT_EQ(reg.ConvertCase("#", 1), "U");
}

// Case partners here are not 32 apart as in ASCII: 7 pairs with 8, 172 with 9, and the backslash
// with 0. Digits are therefore letters, and their class must say so. The table b still leaves 'A'
// alone, since the font itself draws the Cyrillic shapes.
TEST_F(FontMapTest, CyrillicPairs) {
  Open(2);
  EXPECT_EQ(reg.state().font_name, "Natasha");
  EXPECT_EQ(t().lower['7'], '8');
  EXPECT_EQ(t().upper['8'], '7');
  EXPECT_EQ(t().lower[172], '9');
  EXPECT_EQ(t().upper['q'], 'Q');
  EXPECT_EQ(t().lower['\\'], '0');
  EXPECT_EQ(t().cls['7'], char_class::kUpper);
  EXPECT_EQ(t().cls['0'], char_class::kLower);
  EXPECT_EQ(t().cls['`'], char_class::kLower);
  EXPECT_EQ(t().cls['E'], char_class::kUpper);
  EXPECT_EQ(t().cls['!'], char_class::kOther);
  EXPECT_EQ(t().b['A'], 'A');
}

TEST_F(FontMapTest, WesternAndSmallCodePages) {
  Open(0);
  EXPECT_EQ(reg.state().font_name, "");
  EXPECT_EQ(t().b, DosToWindows());
  EXPECT_EQ(t().a, DosToWindows());
  EXPECT_EQ(t().c, WindowsToDos());
  EXPECT_EQ(t().cls[160], char_class::kLower);
  EXPECT_EQ(t().cls[128], char_class::kUpper);
  EXPECT_EQ(t().lower[128], 135);
  EXPECT_EQ(t().upper[135], 128);
  EXPECT_EQ(t().upper[129], 154);
  EXPECT_EQ(t().cls[168], char_class::kOther);

  // Code page 1 moves the pilcrow but leaves 130 alone, where code page 0 would turn it into 233.
  Open(1);
  EXPECT_EQ(t().b[20], 182);
  EXPECT_EQ(t().c[182], 20);
  EXPECT_EQ(t().b[130], 130);
  Open(3);
  for (int c = 0; c < 256; ++c) ASSERT_EQ(t().b[size_t(c)], c);
  Open(6);
  // Code 20 is shown as a space, but a space must still come back as 32 and not as 20.
  EXPECT_EQ(t().b[20], 32);
  EXPECT_EQ(t().c[32], 32);
}

TEST(CharTablesTest, DosToWindowsAndItsInverse) {
  const auto& d2w = DosToWindows();
  const auto& w2d = WindowsToDos();
  EXPECT_EQ(d2w[20], 182);
  EXPECT_EQ(d2w[130], 233);
  EXPECT_EQ(d2w[225], 223);
  EXPECT_EQ(d2w[255], 160);
  EXPECT_EQ(d2w[158], 158);
  EXPECT_EQ(d2w['A'], 'A');
  EXPECT_EQ(w2d[170], 166);
  EXPECT_EQ(w2d[160], 255);
  EXPECT_EQ(w2d[255], 152);
  int mapped = 0;
  for (int c = 0; c < 256; ++c) {
    if (d2w[size_t(c)] == c) continue;
    ++mapped;
    // Every code that moves must return to itself, which also proves that no two moved codes share
    // a target, as the inverse could give back only one of them.
    EXPECT_EQ(w2d[d2w[size_t(c)]], c) << c;
  }
  EXPECT_EQ(mapped, 44);
}

// Code page 3 has identity tables, so the changes seen with modes 2 and 3 come from the DOS and
// Windows tables, not the version's own. An unknown mode such as 7 returns the text unchanged.
TEST_F(FontMapTest, ConvertCaseDosAndWindows) {
  Open(3);
  EXPECT_EQ(reg.ConvertCase("G\x82n\x8A", 2), "G\xE9n\xE8");
  EXPECT_EQ(reg.ConvertCase("G\xE9n\xE8", 3), "G\x82n\x8A");
  EXPECT_EQ(reg.ConvertCase("abc", 7), "abc");
}

// A tab is not a separator, so it stays at the front of the third word. The semicolon ends the
// line, which hides the quoted word after it, and an unclosed quote runs to the end of the line.
TEST(FontMapWordTest, SplitsLikeTheConfigurationReader) {
  std::string line = "  DefaultFont  \"Times New\"\tx ;rest \"q\"";
  EXPECT_EQ(FontMapWord(line, 1), "DefaultFont");
  EXPECT_EQ(FontMapWord(line, 2), "Times New");
  EXPECT_EQ(FontMapWord(line, 3), "\tx");
  EXPECT_EQ(FontMapWord(line, 4), "");
  EXPECT_EQ(FontMapWord("\"open ended", 1), "open ended");
  EXPECT_EQ(FontMapWord("A b\r\n", 1), "A");
  EXPECT_EQ(FontMapWord("A b\r\n", 3), "");
}

}  // namespace
}  // namespace versara::testing
