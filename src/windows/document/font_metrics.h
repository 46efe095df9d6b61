// What the RTF font table needs to know about an installed font: its pitch-and-family byte
// and its character set, as the text metrics of the font report them once it is selected
// for drawing. The default knows no font; the program answers from the fonts it can load.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace versara {

// Bits of the pitch-and-family byte.
namespace font_pitch {
inline constexpr uint8_t kFixed = 0x01;  // set for a fixed-pitch font
inline constexpr uint8_t kVector = 0x02;
inline constexpr uint8_t kTrueType = 0x04;
inline constexpr uint8_t kDevice = 0x08;
}  // namespace font_pitch

namespace font_family {
inline constexpr uint8_t kDontCare = 0x00;
inline constexpr uint8_t kRoman = 0x10;
inline constexpr uint8_t kSwiss = 0x20;
inline constexpr uint8_t kModern = 0x30;
inline constexpr uint8_t kScript = 0x40;
inline constexpr uint8_t kDecorative = 0x50;
}  // namespace font_family

struct FontTextMetrics {
  uint8_t pitch_and_family = 0;  // family in the high nibble, pitch bits in the low one
  uint8_t char_set = 0;          // 0 Western, 2 symbol, 204 Cyrillic, ...
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // The metrics of the named font; nullopt when they cannot be obtained.
  virtual std::optional<FontTextMetrics> MetricsOf(std::string_view font_name) const {
    return std::nullopt;
  }
};

}  // namespace versara
