// The six 256-entry character tables of a version: case folding, character classes, and the
// conversions between the code page of its files and the code of the screen.
#pragma once

#include <array>
#include <cstdint>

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

// The DOS (437) to Windows (1252) table of the Western code page and its inverse.
const std::array<uint8_t, 256>& DosToWindows();
const std::array<uint8_t, 256>& WindowsToDos();

}  // namespace versara
