// The expanding side of the chunk codec. It reads one code at a time, unwinds the code's
// string onto a stack, and empties the stack through the run-length decoder into the
// output; whatever does not fit waits in the state for the next call.
#include <algorithm>
#include <bit>
#include <cstring>

#include "builder/codec/chunk_codec.h"

namespace versara::builder {

using namespace codec;

struct ExpanderState::Call {
  const uint8_t* in;
  const uint8_t* in_end;
  uint8_t* out;
  size_t pos;
  size_t space;
};

void ResetExpander(ExpanderState& state) {
  state.model_.Reset();
  state.bits_ = 0;
  state.bit_count_ = 0;
  state.code_ = 0;
  state.first_ = 0;
  state.update_pending_ = false;
  state.marker_ = false;
  state.repeats_ = 0;
  state.last_byte_ = 0;
  state.ended_ = false;
  state.damaged_ = false;
  state.stack_size_ = 0;
  state.length_ = 0;
  state.previous_length_ = 0;
}

// Takes input bytes until `bits` bits are buffered; false when the input runs out first
// (the bytes taken stay buffered for the next call).
[[gnu::always_inline]] inline bool ExpanderState::Fill(Call& call, int bits) {
  while (bit_count_ < bits) {
    if (call.in == call.in_end) return false;
    bits_ |= uint32_t(*call.in++) << bit_count_;
    bit_count_ += 8;
  }
  return true;
}

// Whether the buffered bits and the remaining input hold a whole code.
bool ExpanderState::CodeAvailable(const Call& call) const {
  size_t available = size_t(bit_count_) + 8 * size_t(call.in_end - call.in);
  int need = model_.width();
  if (!model_.plain()) {
    if (available < 1) return false;
    bool string_code = bit_count_ > 0 ? (bits_ & 1) != 0 : (*call.in & 1) != 0;
    need = string_code ? need + 1 : 9;
  }
  return available >= size_t(need);
}

[[gnu::always_inline]] inline bool ExpanderState::ReadCode(Call& call, int16_t& code) {
  int width = model_.width();
  if (model_.plain()) {
    if (!Fill(call, width)) return false;
    int v = int(bits_ & ((1u << width) - 1));
    bits_ >>= width;
    bit_count_ -= width;
    code = int16_t(v - 256);
    return true;
  }
  if (!Fill(call, 1)) return false;
  int need = (bits_ & 1) ? width + 1 : 9;
  if (!Fill(call, need)) return false;
  int v = int(bits_ & ((1u << need) - 1));
  bits_ >>= need;
  bit_count_ -= need;
  code = (v & 1) ? int16_t(v >> 1) : LiteralCode(v >> 1);
  return true;
}

// Puts the string of `code` on the stack and marks every entry passed as just used. An
// undefined code, or a chain that leads to one or never ends, stands for the byte 255 and
// marks the stream as damaged.
void ExpanderState::PushString(int16_t code) {
  bool broken = false, marked = false;
  uint8_t* end = stack_ + kMaxString;
  const uint8_t* top = model_.Unwind(code, end, broken, marked);
  damaged_ |= broken;
  first_ = *top;
  stack_size_ = int(end - top);
}

namespace {
constexpr size_t kShortRun = 32;
}  // namespace

// Empties the pending repeats and the stack through the run-length decoder; false when the
// output space ran out first.
bool ExpanderState::Drain(Call& call) {
  for (;;) {
    while (repeats_ > 0) {
      if (call.pos == call.space) return false;
      size_t n = std::min(size_t(repeats_), call.space - call.pos);
      std::fill_n(call.out + call.pos, n, last_byte_);
      call.pos += n;
      repeats_ -= int(n);
    }
    if (!marker_) {  // plain symbols need no decoding
      const uint8_t* next = stack_ + kMaxString - stack_size_;
      uint8_t* out = call.out + call.pos;
      size_t n = std::min(size_t(stack_size_), call.space - call.pos);
      if (n <= kShortRun) {  // cheaper than the library calls
        size_t i = 0;
        while (i < n && next[i] != kMarker) out[i] = next[i], ++i;
        n = i;
      } else {
        const void* marker = std::memchr(next, kMarker, n);
        if (marker) n = size_t(static_cast<const uint8_t*>(marker) - next);
        std::memcpy(out, next, n);
      }
      if (n > 0) {
        last_byte_ = next[n - 1];
        call.pos += n;
        stack_size_ -= int(n);
      }
    }
    if (stack_size_ == 0) return true;
    uint8_t symbol = stack_[kMaxString - stack_size_];
    if (marker_) {
      if (symbol == 0) {
        if (call.pos == call.space) return false;
        call.out[call.pos++] = last_byte_ = kMarker;
      } else {
        repeats_ = symbol - 1;
      }
      marker_ = false;
    } else if (symbol == kMarker) {
      marker_ = true;
    } else {
      if (call.pos == call.space) return false;
      call.out[call.pos++] = last_byte_ = symbol;
    }
    --stack_size_;
  }
}

// The last `size` symbols of the string of `code`, which starts with `first`, wait on the stack
// for Drain; the model update follows once they are out.
inline void ExpanderState::Pend(int16_t code, uint8_t first, size_t size, size_t length) {
  code_ = code;
  first_ = first;
  length_ = int(length);
  stack_size_ = int(size);
  update_pending_ = true;
}

// The model update that follows a code once its string has been output.
// `length` is that of the code's string: the next entry extends it by one symbol.
[[gnu::always_inline]] inline void ExpanderState::Update(int16_t code, uint8_t first,
                                                         size_t length) {
  if (model_.previous_code() != 0) {
    model_.WindowStep(code > 0);
    model_.CheckMode();
    int entry = model_.AssignCode();
    model_.SetEntry(entry, model_.previous_code(), first);
    lengths_[entry] = uint16_t(std::min(previous_length_ + 1, kMaxString));
  }
  model_.set_previous_code(code);
  previous_length_ = int(length);
}

namespace {
// 8 input bytes as one value, the first byte lowest.
inline uint64_t LoadWord(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}
}  // namespace

// The common case, code after code while no decoded bytes wait and the input holds 8 more
// bytes. The string of a code is written straight into the output, from its end backwards:
// the length recorded for the code when it was assigned says where the end is. (A
// replaced entry can make that length stale; a shorter string is then moved down, a longer
// one is unwound onto the stack instead.) Says whether the end code was read, a string
// waits on the stack for Drain, or the general path must go on.
//
// The loop keeps the bit buffer (up to 63 bits, refilled a word at a time) and the output
// position in locals; on the way out it gives back the whole input bytes it did not use,
// so that the counts are those of reading byte by byte.
ExpanderState::Fast ExpanderState::ExpandFast(Call& call) {
  constexpr ptrdiff_t kWordBytes = 8;
  const uint8_t* const in_start = call.in;
  const uint8_t* in = call.in;
  uint8_t* const out_end = call.out + call.space;
  uint8_t* out = call.out + call.pos;
  uint8_t* const stack_end = stack_ + kMaxString;
  uint64_t bits = bits_;
  int count = bit_count_;
  bool broken = false;
  Fast result = Fast::kSlow;
  while (call.in_end - in >= kWordBytes && out != out_end) {
    bits |= LoadWord(in) << count;
    in += (63 - count) >> 3;
    count |= 56;
    const int width = model_.width();
    int16_t code;
    if (model_.plain()) {
      code = int16_t(int(bits & ((1u << width) - 1)) - 256);
      bits >>= width;
      count -= width;
    } else {
      const int need = (bits & 1) ? width + 1 : 9;
      const int v = int(bits & ((1u << need) - 1));
      bits >>= need;
      count -= need;
      code = (v & 1) ? int16_t(v >> 1) : LiteralCode(v >> 1);
    }
    if (code == 0) {
      result = Fast::kEnded;
      break;
    }
    const size_t room = size_t(out_end - out);
    size_t expected = 1;
    if (unsigned(code - 1) < unsigned(model_.last_code()))
      expected = std::max(size_t(lengths_[code]), size_t(1));
    bool marked = false;
    const uint8_t* begin =
        expected <= room ? model_.UnwindAt(code, out, expected, broken, marked) : nullptr;
    size_t size;
    if (begin) {
      size = size_t(out + expected - begin);
      if (begin != out) std::memmove(out, begin, size);
    } else {
      const uint8_t* top = model_.Unwind(code, stack_end, broken, marked);
      size = size_t(stack_end - top);
      if (size > room) {
        Pend(code, *top, size, size);
        result = Fast::kPending;
        break;
      }
      std::memcpy(out, top, size);
    }
    const uint8_t first = out[0];
    if (marked || marker_) {
      // The symbols from the first marker on (all of them when a marker's count is due)
      // go through the run-length decoder here, off the stack.
      const size_t plain =
          marker_ ? 0 : size_t(static_cast<const uint8_t*>(std::memchr(out, kMarker, size)) - out);
      std::memcpy(stack_end - (size - plain), out + plain, size - plain);
      stack_size_ = int(size - plain);
      out += plain;
      if (out != call.out) last_byte_ = out[-1];
      call.pos = size_t(out - call.out);
      const bool drained = Drain(call);
      out = call.out + call.pos;
      if (!drained) {  // the output is full: the rest waits, and so does the update
        Pend(code, first, size_t(stack_size_), size);
        result = Fast::kPending;
        break;
      }
      Update(code, first, size);
      continue;
    }
    out += size;
    Update(code, first, size);
  }
  damaged_ |= broken;
  if (out != call.out) last_byte_ = out[-1];
  call.pos = size_t(out - call.out);
  const ptrdiff_t unused = std::min(ptrdiff_t(count >> 3), in - in_start);
  in -= unused;
  count -= int(8 * unused);
  bits_ = uint32_t(bits & ((uint64_t(1) << count) - 1));
  bit_count_ = count;
  call.in = in;
  return result;
}

bool ExpandChunk(const uint8_t* input, uint16_t& input_count, uint8_t* output,
                 uint16_t& output_space, ExpanderState& state, bool last) {
  ExpanderState::Call call{input, input + input_count, output, 0, output_space};
  ExpanderState& s = state;
  bool finished = false;
  if (s.ended_) {
    output_space = 0;
    return true;
  }
  for (;;) {
    if (!s.Drain(call)) break;
    if (s.update_pending_) {
      s.update_pending_ = false;
      s.Update(s.code_, s.first_, size_t(s.length_));
    }
    switch (s.ExpandFast(call)) {
      case ExpanderState::Fast::kEnded:
        s.ended_ = true;
        output_space = uint16_t(call.pos);
        return true;
      case ExpanderState::Fast::kPending:
        continue;
      case ExpanderState::Fast::kSlow:
        break;
    }
    if (call.pos == call.space && s.CodeAvailable(call)) break;
    int16_t code;
    if (!s.ReadCode(call, code)) {
      finished = last;
      break;
    }
    if (code == 0) {
      s.ended_ = true;
      output_space = uint16_t(call.pos);
      return true;
    }
    s.code_ = code;
    s.PushString(code);
    s.length_ = s.stack_size_;
    s.update_pending_ = true;
  }
  input_count = uint16_t(call.in - input);
  output_space = uint16_t(call.pos);
  return finished;
}

}  // namespace versara::builder
