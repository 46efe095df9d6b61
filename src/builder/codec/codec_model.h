// The adaptive dictionary model that the chunk compressor and the chunk expander both keep.
// Each side applies the same updates after every code, so both always agree on the code
// width, the code layout and the dictionary entries.
#pragma once

#include <cstdint>

namespace versara::builder {

namespace codec {
inline constexpr int kMaxCode = 7935;        // highest dictionary string code
inline constexpr int kMaxString = 7936;      // most symbols a dictionary string can hold
inline constexpr int kWindowSize = 500;      // codes looked back on to choose the layout
inline constexpr int kPlainThreshold = 375;  // string codes in the window for plain layout
inline constexpr int kMarker = 0x90;         // run-length marker byte
inline constexpr uint8_t kAgeNew = 2;        // age of a freshly assigned entry
inline constexpr uint8_t kAgeUsed = 4;       // age of an entry that was just used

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
  int16_t prefix(int code) const { return entries_[code].prefix; }
  uint8_t suffix(int code) const { return entries_[code].suffix; }
  // The prefix (as 16 bits) and the suffix of an entry in one value: bits 0-15 and 16-23.
  uint32_t key(int code) const {
    return uint32_t(uint16_t(entries_[code].prefix)) | uint32_t(entries_[code].suffix) << 16;
  }
  void Touch(int code) { entries_[code].age = codec::kAgeUsed; }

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
    entries_[code] = {prefix, suffix, codec::kAgeNew};
  }

  // Counters for diagnostics and tests: layout switches and entries replaced.
  uint32_t mode_switches() const { return mode_switches_; }
  uint32_t replacements() const { return replacements_; }

 private:
  int LeastRecentlyUsed();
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
  // One record per code, so that following a string's prefixes reads one word per step.
  struct Entry {
    int16_t prefix;
    uint8_t suffix;
    uint8_t age;
  };
  Entry entries_[codec::kMaxCode + 1] = {};
};

}  // namespace versara::builder
