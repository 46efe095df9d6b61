// The expanding side of the chunk codec. It reads one code at a time, unwinds the code's
// string onto a stack, and empties the stack through the run-length decoder into the
// output; whatever does not fit waits in the state for the next call.
#include <algorithm>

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

// Puts the string of `code` on the stack, last symbol at the bottom, and marks every entry
// passed as just used. An undefined code, or a chain that leads to one or never ends,
// stands for the byte 255 and marks the stream as damaged.
[[gnu::always_inline]] inline void ExpanderState::PushString(int16_t code) {
  // Locals, since every byte stored on the stack could otherwise alias the model's fields.
  const unsigned last = unsigned(model_.last_code());
  int size = 0;
  int16_t k = code;
  // One test per step for a defined string code (1..last); the rest is rare.
  while (unsigned(k - 1) < last && size < kMaxString - 1) {
    model_.Touch(k);
    stack_[size++] = model_.suffix(k);
    k = model_.prefix(k);
  }
  if (k > 0) {  // undefined, or a chain longer than any string can be
    damaged_ = true;
    k = LiteralCode(255);
  }
  if (k == 0) {  // only an entry that was never assigned has no prefix
    damaged_ = true;
    k = LiteralCode(255);
  }
  stack_[size++] = uint8_t(LiteralSymbol(k));
  first_ = stack_[size - 1];
  stack_size_ = size;
}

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
      size_t n = std::min(size_t(stack_size_), call.space - call.pos);
      uint8_t* out = call.out + call.pos;
      const uint8_t* top = stack_ + stack_size_;
      size_t i = 0;
      for (; i < n; ++i) {
        uint8_t symbol = top[-1 - ptrdiff_t(i)];
        if (symbol == kMarker) break;
        out[i] = symbol;
      }
      if (i > 0) {
        last_byte_ = out[i - 1];
        call.pos += i;
        stack_size_ -= int(i);
      }
    }
    if (stack_size_ == 0) return true;
    uint8_t symbol = stack_[stack_size_ - 1];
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

// The model update that follows a code once its string has been output.
[[gnu::always_inline]] inline void ExpanderState::Update() {
  if (model_.previous_code() != 0) {
    model_.WindowStep(code_ > 0);
    model_.CheckMode();
    int code = model_.AssignCode();
    model_.SetEntry(code, model_.previous_code(), first_);
  }
  model_.set_previous_code(code_);
}

// The common case, code after code while no decoded bytes wait, the input holds a whole code
// and the output has room for the longest string: a literal goes straight to the output and
// a string is copied off the stack until a run-length marker turns up. Says whether the end
// code was read, a string waits on the stack for Drain, or the general path must go on.
ExpanderState::Fast ExpanderState::ExpandFast(Call& call) {
  constexpr ptrdiff_t kCodeBytes = 2;  // a code has at most 14 bits, 7 may be buffered
  if (marker_) return Fast::kSlow;
  while (call.in_end - call.in >= kCodeBytes && call.space - call.pos >= size_t(kMaxString)) {
    int16_t code = 0;
    ReadCode(call, code);
    if (code == 0) return Fast::kEnded;
    code_ = code;
    uint8_t* out = call.out + call.pos;
    if (code < 0 && code != LiteralCode(kMarker)) {
      out[0] = last_byte_ = first_ = uint8_t(LiteralSymbol(code));
      ++call.pos;
    } else {
      PushString(code);
      const int size = stack_size_;
      const uint8_t* top = stack_ + size;
      int i = 0;
      for (; i < size; ++i) {
        uint8_t symbol = top[-1 - i];
        if (symbol == kMarker) break;
        out[i] = symbol;
      }
      if (i > 0) last_byte_ = out[i - 1];
      call.pos += size_t(i);
      stack_size_ = size - i;
      if (i < size) {
        update_pending_ = true;
        return Fast::kPending;
      }
    }
    Update();
  }
  return Fast::kSlow;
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
      s.Update();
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
    s.update_pending_ = true;
  }
  input_count = uint16_t(call.in - input);
  output_space = uint16_t(call.pos);
  return finished;
}

}  // namespace versara::builder
