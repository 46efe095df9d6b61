#include "builder/codec/codec_model.h"

#include <algorithm>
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

// Walks on from the cursor, ageing every code it passes, until a code's age runs out or the
// walk comes round to the cursor again; the first of the youngest codes seen is reused.
int CodecModel::LeastRecentlyUsed() {
  int smallest = 257;
  int candidate = 0;
  // Visits from..to in order; the code whose age ran out, or 0 when none did.
  auto visit = [&](int from, int to) {
    for (int code = from; code <= to; ++code) {
      uint8_t age = entries_[code].age;
      if (age < smallest) {
        smallest = age;
        candidate = code;
      }
      entries_[code].age = uint8_t(age - 1);
      if (age == 1) return code;
    }
    return 0;
  };
  int stop = cursor_ < kMaxCode ? visit(cursor_ + 1, kMaxCode) : 0;
  if (stop == 0) stop = visit(1, cursor_);
  cursor_ = stop != 0 ? stop : cursor_;
  return candidate;
}

}  // namespace versara::builder
