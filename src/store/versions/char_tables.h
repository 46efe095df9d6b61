// The six 256-entry character tables of a version: case folding, character classes, and the
// conversions between the code page of its files and the code of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace versara {

namespace char_class {
inline constexpr uint8_t kUpper = 1;
inline constexpr uint8_t kLower = 2;
inline constexpr uint8_t kDigit = 4;
inline constexpr uint8_t kOther = 8;
}  // namespace char_class

struct CharTables {
  std::array<uint8_t, 256> lower{};
  std::array<uint8_t, 256> upper{};
  std::array<uint8_t, 256> cls{};
  std::array<uint8_t, 256> a{};  // file -> display, for Strong's-tagged and special runs
  std::array<uint8_t, 256> b{};  // file -> display
  std::array<uint8_t, 256> c{};  // display -> file (typed text to searched text)
};

// Every table the identity, every class kOther except the digits (kDigit).
void ResetToIdentity(CharTables& t);
// The default case tables: "A".."Z" paired with "a".."z" (class kUpper / kLower), "#" a
// lower-case letter, digits kDigit, everything else kOther and its own case. A, B, C stay.
void ApplyDefaultCase(CharTables& t);
// The built-in map of a code page (used when a version has no Fonts.Map): the tables and
// the version's font name. Code pages without a map leave both as they are.
void ApplyBuiltInFontMap(int code_page, CharTables& t, std::string& font_name);

// The DOS (437) to Windows (1252) table of the Western code page and its inverse.
const std::array<uint8_t, 256>& DosToWindows();
const std::array<uint8_t, 256>& WindowsToDos();

}  // namespace versara
