#include "import/western_font_map.h"

#include <array>
#include <bitset>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

#include "platform/ui_services.h"
#include "store/versions/display_unicode.h"
#include "store/versions/fonts_map_reader.h"

namespace versara::import {

namespace {

// The characters, in the order of their bytes from kFirstExtraByte on.
constexpr std::u32string_view kExtraLetters =
    U"\u00C0\u00C1\u00C2\u00C3\u00C8\u00CA\u00CB\u00CC\u00CD\u00CE\u00CF\u00D0\u00D2\u00D3"
    U"\u00D4\u00D5\u00D8\u00D9\u00DA\u00DB\u00DD\u00DE\u0160\u0152\u017D\u0178"
    U"\u00E3\u00F0\u00F5\u00FD\u00FE\u0161\u0153\u017E";
constexpr uint8_t kFirstExtraByte = 176;
constexpr uint8_t kDosDash = 196;  // the builder reads it as "-"
// The inverted exclamation mark keeps its DOS 437 byte, which the table leaves unmapped.
constexpr char32_t kInvertedExclamation = 0xA1;
constexpr uint8_t kInvertedExclamationByte = 173;

constexpr int kUpperClass = 995;
constexpr int kLowerClass = 996;
constexpr int kOtherClass = 998;

struct Extras {
  std::map<char32_t, uint8_t> byte_of;
  std::array<bool, 256> is_extra{};
};

const Extras& TheExtras() {
  static const Extras extras = [] {
    Extras e;
    int byte = kFirstExtraByte;
    for (char32_t c : kExtraLetters) {
      if (byte == kDosDash) ++byte;
      e.byte_of[c] = uint8_t(byte);
      e.is_extra[size_t(byte)] = true;
      ++byte;
    }
    e.byte_of[kInvertedExclamation] = kInvertedExclamationByte;
    e.is_extra[kInvertedExclamationByte] = true;
    return e;
  }();
  return extras;
}

// Case partners among the Latin letters these bytes show.
char32_t LowerOf(char32_t c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x160 || c == 0x152 || c == 0x17D) return c + 1;
  if (c == 0x178) return 0xFF;
  return c;
}
char32_t UpperOf(char32_t c) {
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0x161 || c == 0x153 || c == 0x17E) return c - 1;
  if (c == 0xFF) return 0x178;
  return c;
}

struct MapLine {
  int file, display, kind;  // kind: the upper-case partner's byte, or a class code
};

std::vector<MapLine> MapLines() {
  std::vector<MapLine> lines;
  for (int c = 'a'; c <= 'z'; ++c) lines.push_back({c, c, c - 'a' + 'A'});
  lines.push_back({'#', '#', kLowerClass});
  lines.push_back({20, 182, kOtherClass});  // the paragraph mark shows as the pilcrow

  // The bytes above 127 that show a character of their own, and what they show.
  std::map<int, int> display_of;
  const std::array<uint8_t, 256>& dos = DosToWindows();
  for (int b = 128; b < 256; ++b)
    if (dos[size_t(b)] != b) display_of[b] = dos[size_t(b)];
  // Letters of the built-in map that the table does not convert: no case partners.
  constexpr int kUnconverted[] = {158, 159};
  std::map<char32_t, int> byte_of_char;
  for (const auto& [c, b] : TheExtras().byte_of) {
    uint8_t display = 0;
    UnicodeToDisplay(c, DisplayFont::kWindows, display);
    display_of[b] = display;
  }
  for (const auto& [b, d] : display_of)
    byte_of_char[DisplayCodePoint(uint8_t(d), DisplayFont::kWindows)] = b;
  for (int b : kUnconverted) display_of[b] = b;

  for (const auto& [b, d] : display_of) {
    const char32_t c = DisplayCodePoint(uint8_t(d), DisplayFont::kWindows);
    // Bytes 128..167 are letters in the built-in map, the extra bytes are letters but for
    // the inverted exclamation mark, and everything else is punctuation.
    const bool letter =
        (b >= 128 && b <= 167) || (IsWesternExtraByte(uint8_t(b)) && b != kInvertedExclamationByte);
    int kind = kOtherClass;
    if (b == kUnconverted[0] || b == kUnconverted[1]) {
      kind = kLowerClass;
    } else if (letter) {
      const auto lower = byte_of_char.find(LowerOf(c));
      const auto upper = byte_of_char.find(UpperOf(c));
      if (LowerOf(c) != c && lower != byte_of_char.end())
        kind = kUpperClass;
      else if (UpperOf(c) != c && upper != byte_of_char.end())
        kind = upper->second;
      else
        kind = kLowerClass;
    }
    lines.push_back({b, d, kind});
  }
  return lines;
}

}  // namespace

uint8_t WesternExtraByte(char32_t c) {
  const auto& byte_of = TheExtras().byte_of;
  const auto it = byte_of.find(c);
  return it == byte_of.end() ? 0 : it->second;
}

bool IsWesternExtraByte(uint8_t byte) {
  return TheExtras().is_extra[byte];
}

uint8_t InvertedExclamationByte() {
  return kInvertedExclamationByte;
}

std::string WesternFontsMap() {
  std::string text =
      "* Code page 0 with the Windows letters DOS 437 lacks on bytes of their own\r\n"
      "* (internal code, internal code, display code, upper-case partner or class)\r\n";
  char line[32];
  for (const MapLine& m : MapLines()) {
    std::snprintf(line, sizeof line, "%03d %03d %03d %03d\r\n", m.file, m.file, m.display, m.kind);
    text += line;
  }
  return text;
}

const CharTables& WesternTables() {
  static const CharTables tables = [] {
    CharTables t;
    ResetToIdentity(t);
    std::bitset<256> mapped;
    std::string font, script_font;
    const std::string default_font;
    ConsoleUi ui;
    FontsMapReader reader({t, mapped, font, script_font, default_font}, ui, "Fonts.Map");
    const std::string text = WesternFontsMap();
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      reader.ReadLine(std::string_view(text).substr(at, end - at));
      at = end + 2;
    }
    return t;
  }();
  return tables;
}

}  // namespace versara::import
