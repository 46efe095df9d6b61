#include "builder/codec/codec_model.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace versara::builder {

using namespace codec;

void CodecModel::Reset() {
  width_ = 1;
  limit_ = 2;
  plain_ = false;
  last_code_ = 0;
  cursor_ = 1;
  window_pos_ = 0;
  window_count_ = 0;
  previous_code_ = 0;
  mode_switches_ = 0;
  replacements_ = 0;
  std::fill(std::begin(window_), std::end(window_), false);
}

void CodecModel::SwitchMode() {
  plain_ = !plain_;
  SetLimit();
  ++mode_switches_;
}

namespace codec {

int WalkOldest(uint8_t* ages, int& cursor) {
  int smallest = 257;
  int candidate = 0;
  // Visits from..to in order; the code whose age ran out, or 0 when none did.
  auto visit = [&](int from, int to) {
    for (int code = from; code <= to; ++code) {
      uint8_t age = ages[code];
      if (age < smallest) {
        smallest = age;
        candidate = code;
      }
      ages[code] = uint8_t(age - 1);
      if (age == 1) return code;
    }
    return 0;
  };
  int stop = cursor < kMaxCode ? visit(cursor + 1, kMaxCode) : 0;
  if (stop == 0) stop = visit(1, cursor);
  cursor = stop != 0 ? stop : cursor;
  return candidate;
}

// The common case: a code of age 1 comes within a few words after the cursor, with no code
// of age 0 before it and without the walk coming round to code 1. Every code the walk
// passes before it is then at least 2 old, so that code is both where the walk stops and
// the youngest it saw, and ageing the span is a plain subtraction in which no byte borrows
// from the next. Anything else takes the walk.
int ChooseOldest(uint8_t* ages, int& cursor) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  constexpr int kWords = 4;
  const int start = cursor < kMaxCode ? cursor + 1 : 1;
  // The cursor moves on by a few codes per call: the ages it reaches a few calls later have
  // long left the nearest cache.
  __builtin_prefetch(ages + std::min(start + 64, kMaxCode), 1);
  int stop = 0;
  for (int at = start; at <= kMaxCode && at < start + 8 * kWords; at += 8) {
    uint64_t word;
    std::memcpy(&word, ages + at, sizeof word);
    // The lowest flagged byte is exactly the first one below 2; flags above it may be false.
    const uint64_t young = (word - 2 * kOnes) & ~word & kHigh;
    if (young != 0) {
      const int code = at + std::countr_zero(young) / 8;
      if (code <= kMaxCode && ages[code] == 1) stop = code;
      break;
    }
  }
  if (stop == 0) return WalkOldest(ages, cursor);
  int at = start;
  for (; at + 8 <= stop + 1; at += 8) {
    uint64_t word;
    std::memcpy(&word, ages + at, sizeof word);
    word -= kOnes;
    std::memcpy(ages + at, &word, sizeof word);
  }
  if (const int rest = stop + 1 - at; rest > 0) {
    uint64_t word;
    std::memcpy(&word, ages + at, sizeof word);
    word -= kOnes >> (8 * (8 - rest));
    std::memcpy(ages + at, &word, sizeof word);
  }
  cursor = stop;
  return stop;
}

}  // namespace codec

}  // namespace versara::builder
