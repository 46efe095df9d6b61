/*
 * Turns the one-byte codes a screen font shows into Unicode and back, and reads and writes UTF-8.
 * Each font has one table holding both directions: an array from code to character and a hash map
 * from character to code. The tables are built together at the first lookup and only read
 * afterwards, so callers need no set-up call. DisplayToUtf8 sends each code through the array and
 * then AppendUtf8, while UnicodeToDisplay searches the map. The UTF-8 functions use no table and
 * replace what they cannot represent with U+FFFD.
 */
#include "store/versions/display_unicode.h"

#include <array>
#include <span>
#include <unordered_map>

#include "store/versions/code_page.h"

namespace versara {

namespace {

// Windows-1252 and Windows-1258 from 0x80 on; 0 where the code page has no character.
constexpr std::array<char32_t, 128> kCp1252High = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // F8
};

// Differs from the table above in three ways: 0x8A, 0x8E, 0x9A and 0x9E are empty, some letters
// are Vietnamese (0xD0 is U+0110), and five codes are combining tone marks (0xCC, 0xD2, 0xDE,
// 0xEC, 0xF2). A mark applies to the letter before it, and nothing here joins the two: 'a'
// followed by 0xEC stays two code points, U+0061 U+0301.
constexpr std::array<char32_t, 128> kCp1258High = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0000, 0x2039, 0x0152, 0x0000, 0x0000, 0x0000,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0000, 0x203A, 0x0153, 0x0000, 0x0000, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x0300, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x0110, 0x00D1, 0x0309, 0x00D3, 0x00D4, 0x01A0, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x01AF, 0x0303, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0301, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x0111, 0x00F1, 0x0323, 0x00F3, 0x00F4, 0x01A1, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x01B0, 0x20AB, 0x00FF,  // F8
};

// A code the script font shows differently from the Windows code page. Where two codes
// show the same character, the one listed first is what UnicodeToDisplay gives.
struct Special {
  // A code may be listed once only in a font's list. A second entry would replace the first in the
  // array, while the inverse map still sent the first character to this code.
  uint8_t code;
  // May be plain ASCII: Greek code 196 shows '-', which gives that font two codes for the hyphen,
  // 45 and 196.
  char32_t code_point;
};

// RIRudu: Greek letters on the ASCII letters (q/y/Q/Y swapped against the files, j the
// final sigma), accents and breathings as combining marks on the codes the files' marks
// are moved to.
constexpr Special kGreek[] = {
    {'a', 0x03B1}, {'b', 0x03B2},  {'c', 0x03BE}, {'d', 0x03B4}, {'e', 0x03B5}, {'f', 0x03C6},
    {'g', 0x03B3}, {'h', 0x03B7},  {'i', 0x03B9}, {'j', 0x03C2}, {'k', 0x03BA}, {'l', 0x03BB},
    {'m', 0x03BC}, {'n', 0x03BD},  {'o', 0x03BF}, {'p', 0x03C0}, {'q', 0x03C8}, {'r', 0x03C1},
    {'s', 0x03C3}, {'t', 0x03C4},  {'u', 0x03C5}, {'w', 0x03C9}, {'x', 0x03C7}, {'y', 0x03B8},
    {'z', 0x03B6}, {'A', 0x0391},  {'B', 0x0392}, {'C', 0x039E}, {'D', 0x0394}, {'E', 0x0395},
    {'F', 0x03A6}, {'G', 0x0393},  {'H', 0x0397}, {'I', 0x0399}, {'K', 0x039A}, {'L', 0x039B},
    {'M', 0x039C}, {'N', 0x039D},  {'O', 0x039F}, {'P', 0x03A0}, {'Q', 0x03A8}, {'R', 0x03A1},
    {'S', 0x03A3}, {'T', 0x03A4},  {'U', 0x03A5}, {'W', 0x03A9}, {'X', 0x03A7}, {'Y', 0x0398},
    {'Z', 0x0396}, {'\'', 0x0300},                                // grave (files: `)
    {'`', 0x0300},                                                // grave as Greek runs leave it
    {182, 0x00B6},                                                // paragraph mark
    {185, 0x0308},                                                // diaeresis (files: ")
    {189, 0x0304},                                                // macron (files: &)
    {191, 0x0314},                                                // rough breathing (files: ()
    {192, 0x0313},                                                // smooth breathing (files: ))
    {196, '-'},                                                   // hyphen
    {198, 0x0301},                                                // acute (files: /)
    {199, 0x0387},                                                // ano teleia (files: :)
    {201, 0x00AB},                                                // << (files: <)
    {203, 0x00BB},                                                // >> (files: >)
    {205, 0x0306},                                                // breve (files: @)
    {206, '['},    {208, ']'},     {212, '{'},    {213, 0x0345},  // iota subscript (files: |)
    {214, '}'},    {215, 0x0342},                                 // circumflex (files: ~)
    {216, '}'},
};

// VURazo: consonants on lower-case letters, the five final forms on $ ~ ! @ #, vowel points
// as combining marks on upper-case letters and "[".
constexpr Special kHebrew[] = {
    {'a', 0x05D0}, {'b', 0x05D1}, {'g', 0x05D2}, {'d', 0x05D3}, {'h', 0x05D4},
    {'w', 0x05D5}, {'z', 0x05D6}, {'x', 0x05D7}, {'j', 0x05D8}, {'y', 0x05D9},
    {'k', 0x05DB}, {'l', 0x05DC}, {'m', 0x05DE}, {'n', 0x05E0}, {'v', 0x05E1},
    {'s', 0x05E2}, {'p', 0x05E4}, {'c', 0x05E6}, {'q', 0x05E7}, {'r', 0x05E8},
    {'f', 0x05E9}, {'t', 0x05EA}, {'$', 0x05DA}, {'~', 0x05DD}, {'!', 0x05DF},
    {'@', 0x05E3}, {'#', 0x05E5},  // finals
    {'W', 0x05B0},                 // sheva
    {'F', 0x05B1},                 // hataf segol
    {'G', 0x05B2},                 // hataf patah
    {'H', 0x05B3},                 // hataf qamats
    {'I', 0x05B4},                 // hiriq
    {'E', 0x05B5},                 // tsere
    {'[', 0x05B6},                 // segol (files: e)
    {31, 0x05B6},                  // segol as Hebrew runs first write it
    {'A', 0x05B7},                 // patah
    {'C', 0x05B8},                 // qamats
    {'O', 0x05B9},                 // holam
    {'U', 0x05BB},                 // qubuts
    {'D', 0x05BC},                 // dagesh
    {'B', 0x05BD},                 // meteg
    {'S', 0x05C1},                 // shin dot
    {'Z', 0x05C2},                 // sin dot
    {182, 0x00B6}, {185, '"'},    {189, '&'},    {191, '('},    {192, ')'},
    {196, 0x05BE},                 // maqaf
    {198, '/'},    {199, 0x05C3},  // sof pasuq
    {201, '<'},    {203, '>'},    {205, '@'},    {206, '['},    {208, ']'},
    {212, '{'},    {213, '|'},    {214, '}'},    {215, '~'},    {216, '}'},
};

// Natasha: the Cyrillic alphabet on the case pairs of the built-in Cyrillic table.
constexpr Special kCyrillic[] = {
    {'A', 0x0410}, {'B', 0x0411}, {'V', 0x0412},  {'G', 0x0413}, {'D', 0x0414}, {'E', 0x0415},
    {'7', 0x0416}, {'Z', 0x0417}, {'I', 0x0418},  {'J', 0x0419}, {'K', 0x041A}, {'L', 0x041B},
    {'M', 0x041C}, {'N', 0x041D}, {'O', 0x041E},  {'P', 0x041F}, {'R', 0x0420}, {'S', 0x0421},
    {'T', 0x0422}, {'U', 0x0423}, {'F', 0x0424},  {'X', 0x0425}, {'C', 0x0426}, {'H', 0x0427},
    {'W', 0x0428}, {'5', 0x0429}, {'\\', 0x042A}, {'Y', 0x042B}, {172, 0x042C}, {'3', 0x042D},
    {'1', 0x042E}, {'Q', 0x042F}, {'a', 0x0430},  {'b', 0x0431}, {'v', 0x0432}, {'g', 0x0433},
    {'d', 0x0434}, {'e', 0x0435}, {'8', 0x0436},  {'z', 0x0437}, {'i', 0x0438}, {'j', 0x0439},
    {'k', 0x043A}, {'l', 0x043B}, {'m', 0x043C},  {'n', 0x043D}, {'o', 0x043E}, {'p', 0x043F},
    {'r', 0x0440}, {'s', 0x0441}, {'t', 0x0442},  {'u', 0x0443}, {'f', 0x0444}, {'x', 0x0445},
    {'c', 0x0446}, {'h', 0x0447}, {'w', 0x0448},  {'6', 0x0449}, {'0', 0x044A}, {'y', 0x044B},
    {'9', 0x044C}, {'4', 0x044D}, {'2', 0x044E},  {'q', 0x044F}, {'`', 0x0301},  // stress accent
};

// Both directions of one font. In to_unicode, 0 means that the font shows nothing for the code.
// Several codes may show one character but to_code keeps a single one, so going from code to
// character and back can end on another code that looks the same: Greek 216 shows '}', which comes
// back as 214.
struct FontTable {
  std::array<char32_t, 256> to_unicode{};
  std::unordered_map<char32_t, uint8_t> to_code;
};

// Fills the array from ASCII and the upper half, lays the font's own entries over it, and derives
// the inverse from the result. The order of the two inverse passes decides which code wins when a
// character has several.
FontTable Build(const std::array<char32_t, 128>& high, std::span<const Special> specials) {
  FontTable t;
  for (int c = 0; c < 256; ++c) {
    // The upper half starts at code 128, so code 0xE9 (233) reads high[105]. Control codes other
    // than tab, line feed and carriage return, and code 127, keep the 0 they were initialised with
    // unless a special entry fills them, as Hebrew does for 31.
    if (c >= 128)
      t.to_unicode[c] = high[c - 128];
    else if ((c >= 32 && c < 127) || c == '\t' || c == '\n' || c == '\r')
      t.to_unicode[c] = char32_t(c);
  }
  // Marks the codes already entered in the inverse by the special list, which the last pass then
  // skips.
  std::array<bool, 256> special{};
  for (const Special& s : specials) {
    t.to_unicode[s.code] = s.code_point;
    special[s.code] = true;
    // emplace leaves an existing key alone, so the first entry listed wins. Hebrew lists '['
    // before 31 for U+05B6, and the inverse therefore gives '['. Assigning with operator[] would
    // turn that preference round.
    t.to_code.emplace(s.code_point, s.code);
  }
  // Runs after the specials so that a font's own code beats the ordinary one: Greek '-' is already
  // entered as 196, and code 45 does not replace it. A character whose slot was taken over and
  // that appears nowhere else gets no entry. In Cyrillic the slot of '0' shows U+044A, so the
  // digit 0 cannot be displayed.
  for (int c = 0; c < 256; ++c)
    if (!special[c] && t.to_unicode[c] != 0) t.to_code.emplace(t.to_unicode[c], uint8_t(c));
  return t;
}

// The first call, for whichever font, builds all five tables. Initialisation of local statics is
// thread-safe in C++, and the returned references stay valid until the program shuts down. The
// three script fonts start from the Windows-1252 half, so codes they do not list keep their
// Windows character; Vietnamese needs no special entries because its whole upper half is its own
// table.
const FontTable& TableOf(DisplayFont font) {
  static const FontTable windows = Build(kCp1252High, {});
  static const FontTable greek = Build(kCp1252High, kGreek);
  static const FontTable hebrew = Build(kCp1252High, kHebrew);
  static const FontTable cyrillic = Build(kCp1252High, kCyrillic);
  static const FontTable vietnamese = Build(kCp1258High, {});
  switch (font) {
    case DisplayFont::kGreek:
      return greek;
    case DisplayFont::kHebrew:
      return hebrew;
    case DisplayFont::kCyrillic:
      return cyrillic;
    case DisplayFont::kVietnamese:
      return vietnamese;
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case DisplayFont::kWindows:
      break;
  }
  return windows;
}

}  // namespace

// Expects the stored byte. CodePageOf converts to an eight-bit enumeration, so a larger number
// would lose its upper bits: 258 would be taken as 2, Cyrillic.
DisplayFont FontOfCodePage(int code_page) {
  switch (CodePageOf(code_page)) {
    case CodePage::kCyrillic:
      return DisplayFont::kCyrillic;
    case CodePage::kGreek:
      return DisplayFont::kGreek;
    case CodePage::kHebrew:
      return DisplayFont::kHebrew;
    case CodePage::kVietnamese:
      return DisplayFont::kVietnamese;
    // Covers both Western pages, the page without a map, and bytes above 6, so an unknown page
    // still gets a font.
    default:
      return DisplayFont::kWindows;
  }
}

// The eight-bit parameter keeps the index within the 256 entries. A plain char above 127 must be
// converted to uint8_t by way of its byte value, as DisplayToUtf8 does.
char32_t DisplayCodePoint(uint8_t code, DisplayFont font) {
  return TableOf(font).to_unicode[code];
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values above U+10FFFF have no valid UTF-8 form. Replacing them before the
  // length is chosen keeps the output well formed and means four bytes are enough for what
  // remains.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    // Two bytes carry 5 and 6 bits: U+00E9 gives 0xC0|3 and 0x80|0x29, that is C3 A9.
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC gives E2 82 AC.
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    // Four bytes carry 3, 6, 6 and 6 bits: U+1F600 gives F0 9F 98 80.
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Enough for any input, since each code point uses up at least one byte.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    // The smallest code point that needs a sequence of this length. Anything below it was written
    // too long: C0 80 decodes to 0, which is under 0x80, and is refused.
    char32_t minimum = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, minimum = 0x10000;
    } else {
      // Reached by continuation bytes (0x80 to 0xBF) standing alone and by 0xF8 to 0xFF, which
      // start no sequence.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The last byte needed is at i + extra and must lie inside the text, or the loop below would
    // read past its end. For E2 82 alone, 0 + 2 < 2 is false.
    bool valid = i + size_t(extra) < text.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(text[i + size_t(k)]);
      if ((n & 0xC0) != 0x80) {
        valid = false;
      } else {
        // Each continuation byte adds six low bits. For E2 82 AC the value grows from 0x2 to 0x82
        // to 0x20AC.
        c = (c << 6) | (n & 0x3F);
      }
    }
    if (!valid || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Steps over the lead byte only, whatever length it announced, so a good character right
      // after a broken start is kept: E2 5A gives U+FFFD and then 'Z'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += size_t(extra) + 1;
  }
  return out;
}

// Valid text survives DecodeUtf8 followed by this unchanged; each U+FFFD that stood for a bad byte
// is written out as the three bytes EF BF BD.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::string DisplayToUtf8(std::string_view display, DisplayFont font) {
  const FontTable& t = TableOf(font);
  std::string out;
  // An estimate, not a limit: code 0x80 in the Windows font takes three bytes, and the string
  // grows if needed.
  out.reserve(display.size() * 2);
  for (char c : display) {
    // The cast matters where char is signed: 0xE9 would otherwise be a negative index.
    char32_t cp = t.to_unicode[uint8_t(c)];
    // Codes without a character vanish from the output instead of becoming NUL bytes or U+FFFD.
    if (cp != 0) AppendUtf8(out, cp);
  }
  return out;
}

// Looks up a single code point and does not take accented letters apart. Greek has alpha and
// U+0301 but not U+03AC, so a caller must split that letter first. When the result is false, code
// keeps its old value.
bool UnicodeToDisplay(char32_t code_point, DisplayFont font, uint8_t& code) {
  const FontTable& t = TableOf(font);
  auto it = t.to_code.find(code_point);
  if (it == t.to_code.end()) return false;
  code = it->second;
  return true;
}

}  // namespace versara
