#include "windows/document/colour_table.h"

#include <algorithm>

namespace versara {

namespace {

// Black, maroon, green, olive, navy, purple, teal, grey, silver, red, lime, yellow, blue,
// fuchsia, aqua, white.
constexpr std::array<ColourRef, kPaletteColours> kPalette = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(128, 128, 128),
    Rgb(192, 192, 192), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255),
};

// Scroll bar, desktop, active caption, inactive caption, menu, window, window frame, menu
// text, window text, caption text, active border, inactive border, application workspace,
// highlight, highlight text, button face, button shadow, grey text, button text, inactive
// caption text, button highlight.
constexpr std::array<ColourRef, kSystemColours> kClassicScheme = {
    Rgb(192, 192, 192), Rgb(0, 128, 128),   Rgb(0, 0, 128),     Rgb(128, 128, 128),
    Rgb(192, 192, 192), Rgb(255, 255, 255), Rgb(0, 0, 0),       Rgb(0, 0, 0),
    Rgb(0, 0, 0),       Rgb(255, 255, 255), Rgb(192, 192, 192), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 128),     Rgb(255, 255, 255), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(0, 0, 0),       Rgb(192, 192, 192),
    Rgb(255, 255, 255),
};

}  // namespace

ColourRef SystemColours::SystemColour(int n) const {
  return kClassicScheme[size_t(std::clamp(n, 0, kSystemColours - 1))];
}

ColourRef ColourOf(int index, const SystemColours& system) {
  index = std::clamp(index, 0, kColourTableSize - 1);
  if (index < kPaletteColours) return kPalette[size_t(index)];
  return system.SystemColour(index - kPaletteColours);
}

}  // namespace versara
