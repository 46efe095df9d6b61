// The code page of a version's files: the character set its text is written in, stored as
// one byte of the version record. It decides the built-in character map, the display font,
// and whether backslashes are markup.
#pragma once

#include <cstdint>

namespace versara {

enum class CodePage : uint8_t {
  kWestern = 0,         // Western (DOS), converted to the Windows set
  kWesternPilcrow = 1,  // Western with the pilcrow at code 20
  kCyrillic = 2,
  kNone = 3,  // no map: the text is shown as stored and backslashes are text
  kGreek = 4,
  kHebrew = 5,
  kVietnamese = 6,
};

// The code page of a stored byte; bytes above 6 name no code page and match none of them.
constexpr CodePage CodePageOf(int stored) {
  return static_cast<CodePage>(stored);
}
constexpr uint8_t StoredCodePage(CodePage page) {
  return static_cast<uint8_t>(page);
}

}  // namespace versara
