// The adaptive dictionary model that the chunk compressor and the chunk expander both keep.
// Each side applies the same updates after every code, so both always agree on the code
// width, the code layout and the dictionary entries.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace versara::builder {

namespace codec {
inline constexpr int kMaxCode = 7935;        // highest dictionary string code
inline constexpr int kMaxString = 7936;      // most symbols a dictionary string can hold
inline constexpr int kWindowSize = 500;      // codes looked back on to choose the layout
inline constexpr int kPlainThreshold = 375;  // string codes in the window for plain layout
inline constexpr int kMarker = 0x90;         // run-length marker byte
inline constexpr uint8_t kAgeNew = 2;        // age of a freshly assigned entry
inline constexpr uint8_t kAgeUsed = 4;       // age of an entry that was just used

// The ages of the codes 1..kMaxCode at their own index, with room to read a word past the end.
inline constexpr int kAgesSize = kMaxCode + 1 + 8;

// The least-recently-used choice over ages[1..kMaxCode]. The codes after the cursor are
// visited in turn (kMaxCode followed by 1), each one aged by 1 (as a byte: 0 becomes 255),
// until a code's age runs out or the walk has visited the cursor itself; the cursor moves
// to the last code visited and the first of the youngest codes visited is returned.
// ChooseOldest makes the same choice and leaves the same ages as WalkOldest, the walk one
// code at a time, but looks at 8 ages at once in the common case.
int WalkOldest(uint8_t* ages, int& cursor);
int ChooseOldestFar(uint8_t* ages, int& cursor);

// 8 ages as one value, the first lowest.
inline uint64_t LoadAges(const uint8_t* ages) {
  uint64_t word;
  std::memcpy(&word, ages, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}
inline void StoreAges(uint8_t* ages, uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(ages, &word, sizeof word);
}

// The common case, inline: the first code of age 1 lies among the 8 after the cursor, with
// no code of age 0 before it and no wrap to code 1. Every code the walk passes before it is
// then at least 2 old, so that code is both where the walk stops and the youngest it saw,
// and ageing the span is one subtraction in which no byte borrows from the next.
inline int ChooseOldest(uint8_t* ages, int& cursor) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const int start = cursor < kMaxCode ? cursor + 1 : 1;
  // The cursor moves on by a few codes per call: the ages it reaches a few calls later have
  // long left the nearest cache.
  __builtin_prefetch(ages + (start < kMaxCode - 64 ? start + 64 : kMaxCode), 1);
  if (start <= kMaxCode - 7) {
    uint64_t word = LoadAges(ages + start);
    // The lowest flag marks exactly the first age below 2; flags above it may be false.
    const uint64_t young = (word - 2 * kOnes) & ~word & kHigh;
    const int bit = std::countr_zero(young);  // 8 * i + 7 for the age at start + i
    if (young != 0 && ((word >> (bit - 7)) & 0xFF) == 1) {
      StoreAges(ages + start, word - (kOnes >> (63 - bit)));
      cursor = start + bit / 8;
      return cursor;
    }
  }
  return ChooseOldestFar(ages, cursor);
}

// The code of a literal symbol c: -(c + 1).
inline int16_t LiteralCode(int c) {
  return int16_t(-(c + 1));
}
inline int LiteralSymbol(int16_t code) {
  return -code - 1;
}
}  // namespace codec

class CodecModel {
 public:
  void Reset();

  int width() const { return width_; }
  bool plain() const { return plain_; }
  int last_code() const { return last_code_; }
  int16_t previous_code() const { return previous_code_; }
  void set_previous_code(int16_t code) { previous_code_ = code; }

  // True when `code` is a string code that has been assigned.
  bool Defined(int code) const { return code >= 1 && code <= last_code_; }
  int16_t prefix(int code) const { return prefixes_[code]; }
  uint8_t suffix(int code) const { return suffixes_[code]; }
  // The prefix (as 16 bits) and the suffix of an entry in one value: bits 0-15 and 16-23.
  uint32_t key(int code) const {
    return uint32_t(uint16_t(prefixes_[code])) | uint32_t(suffixes_[code]) << 16;
  }
  void Touch(int code) { ages_[code] = codec::kAgeUsed; }

  // Writes the string of `code` backwards so that it ends just before `end`, marks every
  // entry passed as just used, and returns where the string starts (at most kMaxString
  // bytes before `end`). An undefined code, or a chain that leads to one or does not end
  // within kMaxString - 1 steps, stands for the byte 255 there and sets `broken`. `marked`
  // tells whether the string holds the run-length marker.
  [[gnu::always_inline]] uint8_t* Unwind(int16_t code, uint8_t* end, bool& broken, bool& marked) {
    uint8_t* const top = UnwindAbove(code, end, end - (codec::kMaxString - 1), broken, marked);
    return top ? top : UnwindBroken(end - (codec::kMaxString - 1), broken);
  }

  // As Unwind for a string that is expected to be `expected` symbols long (at most
  // kMaxString): writes it so that it ends at start + expected, and returns where it
  // begins: `start` when the expectation holds, above it for a shorter string. A longer
  // string stops the walk before it would write below `start` and yields nullptr (the
  // entries passed are marked all the same, as Unwind marks them again).
  [[gnu::always_inline]] uint8_t* UnwindAt(int16_t code, uint8_t* start, size_t expected,
                                           bool& broken, bool& marked) {
    return UnwindAbove(code, start + expected, start + 1, broken, marked);
  }

  // Records in the window whether the code just taken was a string code.
  void WindowStep(bool string_code) {
    window_count_ += int(string_code) - int(window_[window_pos_]);
    window_[window_pos_] = string_code;
    if (++window_pos_ == codec::kWindowSize) window_pos_ = 0;
  }
  // Switches the layout when the window's count of string codes crossed the threshold.
  void CheckMode() {
    bool want_flag = window_count_ < codec::kPlainThreshold;
    if (want_flag == plain_) SwitchMode();
  }
  // The code the next entry goes to: the next free one (widening the codes when needed) or,
  // once every code is in use, the least recently used one.
  int AssignCode() {
    if (last_code_ == codec::kMaxCode) {
      ++replacements_;
      return LeastRecentlyUsed();
    }
    if (++last_code_ >= limit_) {
      ++width_;
      SetLimit();
    }
    return last_code_;
  }
  void SetEntry(int code, int16_t prefix, uint8_t suffix) {
    prefixes_[code] = prefix;
    suffixes_[code] = suffix;
    ages_[code] = codec::kAgeNew;
  }

  // Counters for diagnostics and tests: layout switches and entries replaced.
  uint32_t mode_switches() const { return mode_switches_; }
  uint32_t replacements() const { return replacements_; }

 private:
  // The walk of Unwind and UnwindAt, writing suffixes down to `floor` at the lowest; nullptr
  // when the chain goes on below it (`marked` then covers the suffixes written).
  [[gnu::always_inline]] uint8_t* UnwindAbove(int16_t code, uint8_t* end, uint8_t* floor,
                                              bool& broken, bool& marked) {
    const unsigned last = unsigned(last_code_);
    uint8_t* top = end;
    unsigned hits = 0;
    int k = code;
    // One test per step for a defined string code (1..last); the rest is rare.
    while (unsigned(k - 1) < last && top != floor) {
      ages_[k] = codec::kAgeUsed;
      const uint8_t suffix = suffixes_[k];
      *--top = suffix;
      hits |= unsigned(suffix == codec::kMarker);
      k = prefixes_[k];
    }
    marked = hits != 0;
    if (unsigned(k - 1) < last) return nullptr;
    if (k >= 0) {  // undefined, or never assigned (no prefix)
      broken = true;
      k = codec::LiteralCode(255);
    }
    *--top = uint8_t(codec::LiteralSymbol(int16_t(k)));
    marked |= *top == codec::kMarker;
    return top;
  }
  // A chain that does not end within kMaxString - 1 steps: its last symbol stands for 255.
  static uint8_t* UnwindBroken(uint8_t* floor, bool& broken) {
    broken = true;
    *--floor = 255;
    return floor;
  }

  int LeastRecentlyUsed() { return codec::ChooseOldest(ages_, cursor_); }
  void SwitchMode();
  void SetLimit() { limit_ = (1 << width_) - (plain_ ? 256 : 0); }

  int width_ = 1;
  int limit_ = 2;
  bool plain_ = false;
  int last_code_ = 0;
  int cursor_ = 1;
  int window_pos_ = 0;
  int window_count_ = 0;
  int16_t previous_code_ = 0;
  uint32_t mode_switches_ = 0;
  uint32_t replacements_ = 0;
  bool window_[codec::kWindowSize] = {};
  // The entries, one array per field: following a string's prefixes reads only the
  // prefixes, and the replacement scan reads the ages 8 at a time.
  int16_t prefixes_[codec::kMaxCode + 1] = {};
  uint8_t suffixes_[codec::kMaxCode + 1] = {};
  uint8_t ages_[codec::kAgesSize] = {};
};

}  // namespace versara::builder
