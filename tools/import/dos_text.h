// Text in the Western code page of the modules (code page 0: DOS code page 437 bytes, shown
// through the DOS-to-Windows table), with a fallback for every character that has no such
// byte. The fallbacks are counted, so an import can say what it changed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace versara::import {

// The mark that stands before the digits of a Strong's number in the importers' text
// streams; the code page has no character of its own there.
inline constexpr char32_t kStrongsMark = 0x01;

struct Replacement {
  std::string text;  // what was written instead (code page bytes, ASCII in practice)
  long count = 0;
};

class DosText {
 public:
  // With western_extras, the letters that DOS 437 lacks (and "¡") get the bytes of the
  // widened code page of western_font_map.h instead of a fallback; the text then needs that
  // Fonts.Map.
  explicit DosText(bool western_extras = false);

  // Appends the code page form of one code point. A code point without a byte of its own
  // gets its fallback (see Fallback) and is counted. kStrongsMark is kept as the byte 1.
  void Append(char32_t c, std::string& out);
  std::string Convert(std::u32string_view text);

  // Counts a character the caller replaced itself (as `text`).
  void Count(char32_t c, std::string_view text);

  long replaced() const { return replaced_; }
  const std::map<char32_t, Replacement>& replacements() const { return replacements_; }
  // The characters written on bytes of the widened code page, with their counts.
  const std::map<char32_t, long>& extras_used() const { return extras_used_; }

  // The code page byte of a code point, or 0 when it has none (ASCII text and the letters
  // and signs the DOS-to-Windows table maps).
  uint8_t ByteOf(char32_t c) const;
  // The documented fallback of a code point without a byte: straight quotes, "-" and "--"
  // for dashes, "..." for the ellipsis, the base letter of an accented Latin letter, a
  // transliteration of Greek and Hebrew letters, nothing for combining marks, Hebrew
  // points and the inverted exclamation mark, "?" for anything else.
  static std::string Fallback(char32_t c);

 private:
  std::array<uint8_t, 256> from_windows_{};  // Windows-1252 code -> DOS byte (0: none)
  std::map<char32_t, Replacement> replacements_;
  long replaced_ = 0;
  bool western_extras_ = false;
  std::map<char32_t, long> extras_used_;
};

}  // namespace versara::import
