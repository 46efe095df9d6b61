/*
 * Turns Unicode text into code page bytes one code point at a time. Append tries four ways in
 * order: the Strong's mark, the byte ByteOf finds, the widened code page if it was asked for, and
 * last the text of Fallback. The first two leave no trace, the third counts in extras_used_, and
 * the last goes through Count, so replaced() covers exactly the characters that lost their own
 * form. ByteOf depends on the reverse table the constructor builds, while Fallback is static and
 * needs no state.
 */
#include "import/dos_text.h"

#include "import/western_font_map.h"
#include "store/versions/char_tables.h"
#include "store/versions/display_unicode.h"

namespace versara::import {

namespace {

// Base letters of U+00C0..U+017F ("?" where the letter has a byte of its own and is never
// asked for, "*" for the few that need more than one letter, see kLongLatin).
constexpr std::string_view kLatinBase =
    "AAAAAA*CEEEEIIIIDNOOOOOxOUUUUY*s"   // U+00C0..U+00DF
    "aaaaaa*ceeeeiiiidnooooo/ouuuuy*y"   // U+00E0..U+00FF
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"   // U+0100..U+011F
    "GgGgHhHhIiIiIiIiIi**JjKkkLlLlLlL"   // U+0120..U+013F
    "lLlNnNnNnnNnOoOoOo**RrRrRrSsSsSs"   // U+0140..U+015F
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";  // U+0160..U+017F

// Reached only for a "*" in kLatinBase, so each "*" there needs a case here or it comes out as
// "?".
std::string LongLatin(char32_t c) {
  switch (c) {
    case 0xC6:
      return "AE";
    case 0xDE:
      return "Th";
    case 0xE6:
      return "ae";
    case 0xFE:
      return "th";
    case 0x132:
      return "IJ";
    case 0x133:
      return "ij";
    case 0x152:
      return "OE";
    case 0x153:
      return "oe";
    default:
      return "?";
  }
}

// Greek Extended U+1F00..U+1FFF by base letter: a e h(eta) i o u w(omega) r, capitals for
// capitals, "." for accents standing alone, blank for unassigned places.
constexpr std::string_view kGreekExtended =
    "aaaaaaaaAAAAAAAAeeeeee  EEEEEE  hhhhhhhhHHHHHHHHiiiiiiiiIIIIIIII"
    "oooooo  OOOOOO  uuuuuuuu U U U UwwwwwwwwWWWWWWWWaaeehhiioouuww  "
    "aaaaaaaaAAAAAAAAhhhhhhhhHHHHHHHHwwwwwwwwWWWWWWWWaaaaa aaAAAAA.i."
    "..hhh hhEEHHH...iiii  iiIIII ...uuuurruuUUUUR...  www wwOOWWW.. ";

// Greek U+0386..U+03CE the same way.
constexpr std::string_view kGreekBasic =
    "A.EHI O UWiABGDEZHQIKLMNXOPR STUFCYWIUaehiuabgdezhqiklmnxoprsstufcywiuouw";

// Spells out the one-letter codes of the two Greek tables, since a table cell has room for one
// character only: "Θ" is U+0398, cell 0x12 of kGreekBasic, which holds "Q" and gives "Th". Codes
// not listed stand for themselves.
std::string GreekLetter(char letter) {
  switch (letter) {
    case 'h':
      return "e";  // eta
    case 'H':
      return "E";
    case 'w':
      return "o";  // omega
    case 'W':
      return "O";
    case 'q':
      return "th";
    case 'Q':
      return "Th";
    case 'f':
      return "ph";
    case 'F':
      return "Ph";
    case 'c':
      return "ch";
    case 'C':
      return "Ch";
    case 'y':
      return "ps";
    case 'Y':
      return "Ps";
    case '.':
      return "";
    case ' ':
      return "?";
    default:
      return std::string(1, letter);
  }
}

// Final forms share the text of the ordinary letter, which is why "k", "m", "n", "p" and "ts"
// stand twice in the table; its order must follow the code points.
std::string Hebrew(char32_t c) {
  // U+05D0..U+05EA
  static constexpr const char* kLetters[] = {"'", "b", "g", "d",  "h",  "v", "z", "ch", "t",
                                             "y", "k", "k", "l",  "m",  "m", "n", "n",  "s",
                                             "'", "p", "p", "ts", "ts", "q", "r", "sh", "t"};
  if (c >= 0x5D0 && c <= 0x5EA) return kLetters[c - 0x5D0];
  switch (c) {
    case 0x5BE:
      return "-";  // maqaf
    case 0x5C3:
      return ":";  // sof pasuq
    case 0x5F0:
      return "vv";
    case 0x5F1:
      return "vy";
    case 0x5F2:
      return "yy";
    case 0x5F3:
      return "'";
    case 0x5F4:
      return "\"";
    default:
      return "";  // points and accents
  }
}

}  // namespace

DosText::DosText(bool western_extras) : western_extras_(western_extras) {
  const std::array<uint8_t, 256>& to_windows = DosToWindows();
  for (int b = 0; b < 256; ++b) {
    // Inverts the table: é is 0xE9 in Windows and 0x82 in DOS, so slot 0xE9 gets 0x82. When
    // several DOS bytes show the same character, the lowest wins. A byte that maps to itself gets
    // no slot, and 0 keeps meaning "none".
    const uint8_t w = to_windows[size_t(b)];
    if (w != b && w >= 0x80 && from_windows_[w] == 0) from_windows_[w] = uint8_t(b);
  }
}

uint8_t DosText::ByteOf(char32_t c) const {
  if (c >= 0x20 && c < 0x7F) return uint8_t(c);
  uint8_t windows = 0;
  // Control characters and 0x7F end here with 0, as do characters the Windows font lacks.
  if (c < 0x80 || !UnicodeToDisplay(c, DisplayFont::kWindows, windows) || windows < 0x80) return 0;
  return from_windows_[windows];
}

std::string DosText::Fallback(char32_t c) {
  // Line ends and tabs become a blank too, so a caller that needs line structure must split the
  // text before converting it.
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return " ";
  struct Group {
    std::u32string_view characters;
    const char* text;
  };
  static constexpr Group kGroups[] = {
      {U"\u00A0\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u202F"
       U"\u205F\u3000",
       " "},
      // soft hyphen, zero-width characters, and the inverted exclamation mark, which has no
      // place in the DOS-to-Windows table
      {U"\u00AD\u200B\u200C\u200D\u200E\u200F\u2060\uFEFF\u00A1", ""},
      {U"\u2018\u2019\u201A\u201B\u2032\u2035\u2039\u203A\u02BC\u02BB\u02BE\u02BF", "'"},
      {U"\u201C\u201D\u201E\u201F\u2033\u2036", "\""},
      {U"\u2010\u2011\u2012\u2013\u2212", "-"},
      {U"\u2014\u2015\u2E3A", "--"},
      {U"\u2026", "..."},
      {U"\u00D7", "x"},
      {U"\u00F7", "/"},
      {U"\u00BC", "1/4"},
      {U"\u00BD", "1/2"},
      {U"\u00BE", "3/4"},
      {U"\u00B7\u2022", "."},
  };
  // The groups come before the ranges below, so "×" and "÷", which lie inside the Latin range, are
  // settled here.
  for (const Group& group : kGroups)
    if (group.characters.find(c) != std::u32string_view::npos) return group.text;
  if (c >= 0xC0 && c <= 0x17F) {
    const char base = kLatinBase[c - 0xC0];
    return base == '*' ? LongLatin(c) : std::string(1, base);
  }
  if (c >= 0x300 && c <= 0x36F) return "";  // combining marks
  // The index is the distance from the start of the range, so each table must hold one character
  // per code point up to the end of its range; a dropped blank would shift every letter after it.
  if (c >= 0x386 && c <= 0x3CE) return GreekLetter(kGreekBasic[c - 0x386]);
  if (c >= 0x1F00 && c <= 0x1FFF) return GreekLetter(kGreekExtended[c - 0x1F00]);
  if (c >= 0x591 && c <= 0x5F4) return Hebrew(c);
  return "?";
}

// The text of the first call for a character is kept; later calls only raise the counts, even if
// they pass another text.
void DosText::Count(char32_t c, std::string_view text) {
  Replacement& r = replacements_[c];
  if (r.count == 0) r.text = std::string(text);
  ++r.count;
  ++replaced_;
}

void DosText::Append(char32_t c, std::string& out) {
  // Must come first: the mark lies below 0x20, so Fallback would turn it into a blank and count
  // it.
  if (c == kStrongsMark) {
    out.push_back('\x01');
    return;
  }
  if (const uint8_t b = ByteOf(c); b != 0) {
    out.push_back(char(b));
    return;
  }
  // Asked only after ByteOf, so a letter that code page 437 has keeps its usual byte even with the
  // extras on.
  if (const uint8_t b = western_extras_ ? WesternExtraByte(c) : 0; b != 0) {
    out.push_back(char(b));
    ++extras_used_[c];
    return;
  }
  const std::string text = Fallback(c);
  // Counted even when the fallback is empty, so dropped accents and points show up in the report
  // as well.
  Count(c, text);
  out += text;
}

std::string DosText::Convert(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) Append(c, out);
  return out;
}

}  // namespace versara::import
