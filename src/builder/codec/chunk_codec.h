// The chunk codec: a lossless stream compressor (a run-length stage followed by an adaptive
// dictionary coder of growing code width) whose output is cut into chunks by its callers.
// A stream is compressed by handing consecutive pieces of it to CompressChunk with one state
// that lives for the whole stream; every call's output is one chunk. ExpandChunk mirrors it.
// The bit stream is independent of how the input is cut, and the expander accepts the
// stream cut anywhere between bytes. The byte layout is in doc/formats/chunk-codec.md.
//
// The states are fixed-size records owned by the caller; nothing is allocated per call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "builder/codec/codec_model.h"

namespace versara::builder {

class CompressorState;
class ExpanderState;

// Prepares a state for the first piece of a new stream.
void ResetCompressor(CompressorState& state);
void ResetExpander(ExpanderState& state);

// Compresses up to input_count bytes of input into up to output_space bytes of output. On
// return input_count holds the bytes consumed and output_space the bytes produced. With
// `last` set and the input used up the stream is closed (end code, final partial byte) and
// the result is true. Otherwise the result is false and the partial last byte stays in the
// state, to become the first byte of the next call's output. The call stops early when
// fewer than 3 bytes of space remain for a code (4 for the end code): a caller that sees
// the input not fully consumed knows that the output space ran short.
// A stream whose first call brings no input at all is closed at once, `last` or not.
bool CompressChunk(const uint8_t* input, uint16_t& input_count, uint8_t* output,
                   uint16_t& output_space, CompressorState& state, bool last);

// Expands up to input_count bytes of compressed stream into up to output_space bytes, with
// the counts updated as for CompressChunk. Decoding stops when the input or the output space
// is used up; decoded bytes that did not fit wait in the state for the next call. The result
// is true when the end code was read (the rest of the input then counts as consumed), or
// when `last` is set, the input is used up and no decoded bytes are waiting. The expander
// never reads or writes outside the given ranges; damaged input yields wrong bytes (an
// undefined code expands to the byte 255) and sets ExpanderState::damaged().
bool ExpandChunk(const uint8_t* input, uint16_t& input_count, uint8_t* output,
                 uint16_t& output_space, ExpanderState& state, bool last);

// Whole-buffer conveniences over the chunk calls (pieces of at most 65535 bytes).
std::vector<uint8_t> CompressBytes(std::span<const uint8_t> input);
// False when the stream is damaged or ends without its end code; `output` holds what was
// decoded either way.
bool ExpandBytes(std::span<const uint8_t> input, std::vector<uint8_t>& output);

class CompressorState {
 public:
  CompressorState() { ResetCompressor(*this); }

  const CodecModel& model() const { return model_; }

 private:
  friend void ResetCompressor(CompressorState& state);
  friend bool CompressChunk(const uint8_t*, uint16_t&, uint8_t*, uint16_t&, CompressorState&, bool);

  enum class Step : uint8_t { kStart, kFirstSymbol, kMatch, kCode, kEnd, kDone };
  static constexpr int kEndMark = 256;
  static constexpr int kSuspend = -2;
  static constexpr int kNone = -1;
  static constexpr int kIndexBits = 16;
  static constexpr int kIndexSize = 1 << kIndexBits;

  struct Call;  // the input and output of one call
  int NextSymbol(Call& call);
  int CountRun(Call& call);
  int16_t Find(int16_t prefix, int suffix) const;
  void Insert(int code);
  void Remove(int code);
  // Which chain an entry is on. The choice of chains only affects speed: a lookup takes
  // the most recently assigned entry of a chain that matches exactly.
  static uint32_t Key(int16_t prefix, int suffix) {
    return uint32_t(uint16_t(prefix)) | uint32_t(suffix) << 16;
  }
  static int Chain(uint32_t key) { return int((key * 2654435761u) >> (32 - kIndexBits)); }
  void StartString(int symbol);
  void Put(Call& call, uint32_t value, int bits);
  void PutCode(Call& call, int16_t code);

  CodecModel model_;
  Step step_ = Step::kStart;
  int16_t current_ = 0;  // code of the string being matched or about to be written
  int symbol_ = 0;       // symbol that ended the match: first of the next string
  uint8_t first_ = 0;    // first symbol of the current string
  int previous_byte_ = kNone;
  int run_ = 0;  // length of the run being counted, 0 when not counting
  int queue_[2] = {};
  int queued_ = 0;
  uint32_t bits_ = 0;  // partial output byte, bit_count_ bits of it
  int bit_count_ = 0;
  int16_t heads_[kIndexSize] = {};
  // The next code on the same chain, 0 at its end, and each entry's key, kept here so that
  // a probe reads one value per entry.
  int16_t next_[codec::kMaxCode + 1] = {};
  uint32_t keys_[codec::kMaxCode + 1] = {};
};

class ExpanderState {
 public:
  ExpanderState() { ResetExpander(*this); }

  const CodecModel& model() const { return model_; }
  // The end code has been read.
  bool ended() const { return ended_; }
  // An undefined code or a broken dictionary chain was met: the stream is damaged.
  bool damaged() const { return damaged_; }

 private:
  friend void ResetExpander(ExpanderState& state);
  friend bool ExpandChunk(const uint8_t*, uint16_t&, uint8_t*, uint16_t&, ExpanderState&, bool);

  struct Call;
  bool Fill(Call& call, int bits);
  bool CodeAvailable(const Call& call) const;
  bool ReadCode(Call& call, int16_t& code);
  void PushString(int16_t code);
  bool Drain(Call& call);
  void Pend(int16_t code, uint8_t first, size_t size, size_t length);
  void Update(int16_t code, uint8_t first, size_t length);
  enum class Fast : uint8_t { kEnded, kPending, kSlow };
  Fast ExpandFast(Call& call);

  CodecModel model_;
  uint32_t bits_ = 0;  // input bits taken but not yet used, bit_count_ of them
  int bit_count_ = 0;
  int16_t code_ = 0;   // code whose string is being output
  uint8_t first_ = 0;  // first symbol of that string
  int length_ = 0;     // and its length
  bool update_pending_ = false;
  bool marker_ = false;  // a run-length marker was seen, its count follows
  int repeats_ = 0;      // copies of last_byte_ still to output
  uint8_t last_byte_ = 0;
  bool ended_ = false;
  bool damaged_ = false;
  // The decoded symbols that wait for output: stack_size_ of them, ending at the end of the
  // stack, the next one to go out first.
  int stack_size_ = 0;
  uint8_t stack_[codec::kMaxString] = {};
  // The length of each entry's string when it was assigned, and of the last code's string.
  // Replacing an entry can change the strings that lead through it, so a length is only
  // where to start writing a string, checked as it is written.
  int previous_length_ = 0;
  uint16_t lengths_[codec::kMaxCode + 1] = {};
};

}  // namespace versara::builder
