// The compressing side of the chunk codec: a resumable state machine. A call runs until the
// input or the output space runs out and picks up at the same point in the next call.
#include <algorithm>
#include <iterator>

#include "builder/codec/chunk_codec.h"

namespace versara::builder {

using namespace codec;

struct CompressorState::Call {
  const uint8_t* in;
  const uint8_t* in_end;
  uint8_t* out;
  size_t pos;
  size_t space;
  bool last;
};

void ResetCompressor(CompressorState& state) {
  state.model_.Reset();
  state.step_ = CompressorState::Step::kStart;
  state.current_ = 0;
  state.symbol_ = 0;
  state.first_ = 0;
  state.previous_byte_ = CompressorState::kNone;
  state.run_ = 0;
  state.queued_ = 0;
  state.bits_ = 0;
  state.bit_count_ = 0;
  std::fill(std::begin(state.heads_), std::end(state.heads_), int16_t(0));
}

// The run-length stage: the next symbol, the end mark when the last piece is used up, or
// kSuspend when a piece that is not the last one is used up.
int CompressorState::NextSymbol(Call& call) {
  if (queued_ > 0) return queue_[--queued_];
  if (run_ > 0) return CountRun(call);
  if (previous_byte_ == kMarker) {
    previous_byte_ = kNone;
    return 0;
  }
  if (call.in == call.in_end) return call.last ? kEndMark : kSuspend;
  int b = *call.in++;
  if (b != previous_byte_) {
    previous_byte_ = b;
    return b;
  }
  run_ = 2;
  return CountRun(call);
}

// Counts a run of previous_byte_ (run_ bytes so far) up to 255, then sends it as the byte
// itself, twice or three times, or as the byte, the marker and the count.
int CompressorState::CountRun(Call& call) {
  int stop;
  for (;;) {
    if (call.in == call.in_end) {
      if (!call.last) return kSuspend;
      stop = kEndMark;
      break;
    }
    int b = *call.in++;
    if (run_ < 255 && b == previous_byte_) {
      ++run_;
      continue;
    }
    stop = b;
    break;
  }
  int repeated = previous_byte_;
  int n = run_;
  run_ = 0;
  previous_byte_ = stop;
  queue_[0] = stop;
  if (n >= 4) {
    queue_[1] = n;
    queued_ = 2;
    return kMarker;
  }
  if (n == 3) {
    queue_[1] = repeated;
    queued_ = 2;
    return repeated;
  }
  queued_ = 1;
  return repeated;
}

int16_t CompressorState::Find(int16_t prefix, int suffix) const {
  uint32_t key = Key(prefix, suffix);
  for (int16_t k = heads_[Chain(key)]; k != 0; k = next_[k])
    if (keys_[k] == key) return k;
  return 0;
}

void CompressorState::Insert(int code) {
  keys_[code] = model_.key(code);
  int chain = Chain(keys_[code]);
  next_[code] = heads_[chain];
  heads_[chain] = int16_t(code);
}

// Takes a code out of its chain; called before the code's entry is overwritten.
void CompressorState::Remove(int code) {
  int16_t* link = &heads_[Chain(keys_[code])];
  while (*link != 0 && *link != code) link = &next_[*link];
  if (*link == code) *link = next_[code];
}

void CompressorState::StartString(int symbol) {
  model_.set_previous_code(current_);
  current_ = LiteralCode(symbol);
  first_ = uint8_t(symbol);
}

// Adds a code of at most 14 bits. Its callers have made sure of 2 free bytes at least (a
// code and the 7 bits that may wait make at most 2 whole bytes), so both are written at
// once and the position moves by the whole bytes filled.
inline void CompressorState::Put(Call& call, uint32_t value, int bits) {
  bits_ |= (value & ((1u << bits) - 1)) << bit_count_;
  bit_count_ += bits;
  call.out[call.pos] = uint8_t(bits_);
  call.out[call.pos + 1] = uint8_t(bits_ >> 8);
  const int whole = bit_count_ >> 3;
  call.pos += size_t(whole);
  bits_ >>= 8 * whole;
  bit_count_ &= 7;
}

// Writes a literal, string or end code (0) in the current layout.
inline void CompressorState::PutCode(Call& call, int16_t code) {
  int width = model_.width();
  if (model_.plain())
    Put(call, uint32_t(code + 256), width);
  else if (code < 0)
    Put(call, uint32_t(LiteralSymbol(code)) << 1, 9);
  else
    Put(call, (uint32_t(code) << 1) | 1, width + 1);
}

bool CompressChunk(const uint8_t* input, uint16_t& input_count, uint8_t* output,
                   uint16_t& output_space, CompressorState& state, bool last) {
  using Step = CompressorState::Step;
  CompressorState::Call call{input, input + input_count, output, 0, output_space, last};
  CompressorState& s = state;
  for (;;) {
    switch (s.step_) {
      case Step::kStart: {
        if (call.in == call.in_end) {
          s.step_ = Step::kEnd;
          break;
        }
        if (call.space - call.pos < 2) goto suspend;
        int c0 = *call.in++;
        s.Put(call, uint32_t(c0) << 1, 9);
        s.current_ = LiteralCode(c0);
        s.previous_byte_ = c0;
        s.step_ = Step::kFirstSymbol;
        break;
      }
      case Step::kFirstSymbol: {
        int symbol = s.NextSymbol(call);
        if (symbol == CompressorState::kSuspend) goto suspend;
        if (symbol == CompressorState::kEndMark) {
          s.step_ = Step::kEnd;
          break;
        }
        s.StartString(symbol);
        s.step_ = Step::kMatch;
        break;
      }
      case Step::kMatch: {
        // The string and the run detection live in locals here: every age written would
        // otherwise make the state's fields be read again.
        int16_t current = s.current_;
        int previous = s.previous_byte_;
        bool plain_input = s.queued_ == 0 && s.run_ == 0;
        for (;;) {
          int symbol;
          if (plain_input && call.in != call.in_end && *call.in != previous &&
              previous != kMarker) {
            symbol = *call.in++;  // the common case: a byte that starts no run
            previous = symbol;
          } else {
            s.previous_byte_ = previous;
            symbol = s.NextSymbol(call);
            previous = s.previous_byte_;
            plain_input = s.queued_ == 0 && s.run_ == 0;
            if (symbol == CompressorState::kSuspend) {
              s.current_ = current;
              goto suspend;
            }
          }
          if (symbol != CompressorState::kEndMark) {
            int16_t k = s.Find(current, symbol);
            if (k != 0) {
              current = k;
              s.model_.Touch(k);
              continue;
            }
          }
          s.symbol_ = symbol;
          break;
        }
        s.current_ = current;
        s.previous_byte_ = previous;
        s.model_.WindowStep(s.current_ > 0);
        s.step_ = Step::kCode;
        [[fallthrough]];
      }
      case Step::kCode: {
        if (call.space - call.pos < 3) goto suspend;
        s.PutCode(call, s.current_);
        s.model_.CheckMode();
        bool reuse = s.model_.last_code() == kMaxCode;
        int code = s.model_.AssignCode();
        if (reuse) s.Remove(code);
        s.model_.SetEntry(code, s.model_.previous_code(), s.first_);
        s.Insert(code);
        if (s.symbol_ == CompressorState::kEndMark) {
          s.step_ = Step::kEnd;
        } else {
          s.StartString(s.symbol_);
          s.step_ = Step::kMatch;
        }
        break;
      }
      case Step::kEnd: {
        if (call.space - call.pos < 4) goto suspend;
        s.PutCode(call, 0);
        if (s.bit_count_ > 0) call.out[call.pos++] = uint8_t(s.bits_);
        s.bits_ = 0;
        s.bit_count_ = 0;
        s.step_ = Step::kDone;
        input_count = uint16_t(call.in - input);
        output_space = uint16_t(call.pos);
        return true;
      }
      case Step::kDone:
        input_count = 0;
        output_space = 0;
        return true;
    }
  }
suspend:
  input_count = uint16_t(call.in - input);
  output_space = uint16_t(call.pos);
  return false;
}

}  // namespace versara::builder
