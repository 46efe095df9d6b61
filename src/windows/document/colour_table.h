// The 37 colours a colour index names: the sixteen colours of the standard 16-colour palette
// and the 21 system colours, which are resolved through a seam when they are used.
#pragma once

#include <array>
#include <cstdint>

namespace versara {

// An RGB value as the display takes it: red in the low byte, green in the second, blue in
// the third.
using ColourRef = uint32_t;

constexpr ColourRef Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return ColourRef(red) | ColourRef(green) << 8 | ColourRef(blue) << 16;
}
constexpr uint8_t RedOf(ColourRef c) {
  return uint8_t(c);
}
constexpr uint8_t GreenOf(ColourRef c) {
  return uint8_t(c >> 8);
}
constexpr uint8_t BlueOf(ColourRef c) {
  return uint8_t(c >> 16);
}

inline constexpr int kColourTableSize = 37;
inline constexpr int kPaletteColours = 16;  // entries 0..15
inline constexpr int kSystemColours = 21;   // entries 16..36: system colours 0..20

// The current values of the system colours (scroll bar, desktop, active caption, ...,
// button highlight). The default answers with the classic desktop scheme; the program
// answers from the running desktop's palette.
class SystemColours {
 public:
  virtual ~SystemColours() = default;
  // n in 0..20.
  virtual ColourRef SystemColour(int n) const;
};

// The colour of a table entry, the index first clamped to 0..36.
ColourRef ColourOf(int index, const SystemColours& system);

// The indexes of the three colours of the display settings.
struct DocumentColours {
  int text = 0;         // 0..15
  int background = 21;  // 0..36: the system window colour
  int highlight = 2;    // 0..15
};

}  // namespace versara
