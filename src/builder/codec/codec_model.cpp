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

namespace {
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = 0x8080808080808080ull;
}  // namespace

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

// As ChooseOldest, for a code of age 1 within a few words after the cursor; anything else
// takes the walk.
int ChooseOldestFar(uint8_t* ages, int& cursor) {
  constexpr int kWords = 4;
  const int start = cursor < kMaxCode ? cursor + 1 : 1;
  int stop = 0;
  for (int at = start; at <= kMaxCode && at < start + 8 * kWords; at += 8) {
    const uint64_t word = LoadAges(ages + at);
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
    StoreAges(ages + at, LoadAges(ages + at) - kOnes);
  }
  if (const int rest = stop + 1 - at; rest > 0) {
    StoreAges(ages + at, LoadAges(ages + at) - (kOnes >> (8 * (8 - rest))));
  }
  cursor = stop;
  return stop;
}

}  // namespace codec

}  // namespace versara::builder
