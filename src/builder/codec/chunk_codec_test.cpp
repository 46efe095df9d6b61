#include "builder/codec/chunk_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace versara::builder {
namespace {

using Bytes = std::vector<uint8_t>;

// Compresses `input` in pieces of `piece` bytes into output buffers of `space` bytes; a call
// that stops short of its piece is repeated with the rest, as a caller that flushes its
// buffer would.
Bytes CompressInPieces(const Bytes& input, size_t piece, size_t space,
                       CompressorState* kept = nullptr) {
  auto own = std::make_unique<CompressorState>();
  CompressorState* state = kept ? kept : own.get();
  Bytes result;
  Bytes buffer(space);
  size_t offset = 0;
  for (int calls = 0;; ++calls) {
    EXPECT_LT(calls, 100000000);
    size_t n = std::min(piece, input.size() - offset);
    bool last = offset + n == input.size();
    uint16_t consumed = uint16_t(n);
    uint16_t produced = uint16_t(space);
    bool finished =
        CompressChunk(input.data() + offset, consumed, buffer.data(), produced, *state, last);
    EXPECT_LE(consumed, n);
    EXPECT_LE(produced, space);
    result.insert(result.end(), buffer.begin(), buffer.begin() + produced);
    offset += consumed;
    if (finished) break;
  }
  EXPECT_EQ(offset, input.size());
  return result;
}

struct Expanded {
  Bytes bytes;
  bool ended = false;
  bool damaged = false;
};

Expanded ExpandInPieces(const Bytes& input, size_t piece, size_t space) {
  auto state = std::make_unique<ExpanderState>();
  Expanded result;
  Bytes buffer(space);
  size_t offset = 0;
  for (;;) {
    size_t n = std::min(piece, input.size() - offset);
    bool last = offset + n == input.size();
    uint16_t consumed = uint16_t(n);
    uint16_t produced = uint16_t(space);
    bool finished =
        ExpandChunk(input.data() + offset, consumed, buffer.data(), produced, *state, last);
    EXPECT_LE(consumed, n);
    EXPECT_LE(produced, space);
    result.bytes.insert(result.bytes.end(), buffer.begin(), buffer.begin() + produced);
    offset += consumed;
    if (finished || (consumed == 0 && produced == 0 && n == 0)) break;
  }
  result.ended = state->ended();
  result.damaged = state->damaged();
  return result;
}

// Text-like bytes: words of a fixed vocabulary drawn with falling frequencies.
Bytes TextLike(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) {
    std::string w;
    int n = 2 + int(rng() % 9);
    for (int j = 0; j < n; ++j) w += char('a' + rng() % 26);
    words.push_back(w);
  }
  std::vector<double> weights;
  for (size_t i = 0; i < words.size(); ++i) weights.push_back(1.0 / double(i + 1));
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  Bytes out;
  while (out.size() < size) {
    const std::string& w = words[pick(rng)];
    out.insert(out.end(), w.begin(), w.end());
    out.push_back(rng() % 12 == 0 ? '\n' : ' ');
  }
  out.resize(size);
  return out;
}

Bytes Random(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out(size);
  for (auto& b : out) b = uint8_t(rng());
  return out;
}

// Bitmap-like bytes: runs of every length around the run-length limits (including runs of
// the marker byte and of 255 and more), mixed with noise.
Bytes BitmapLike(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  const uint8_t palette[] = {0x00, 0x90, 0xFF, 0x41, 0x90, 0x07, 0x8F, 0x91};
  const size_t lengths[] = {1, 2, 3, 4, 5, 143, 144, 145, 254, 255, 256, 257, 510, 511, 1000};
  Bytes out;
  while (out.size() < size) {
    if (rng() % 5 == 0) {
      for (int i = 0, n = int(rng() % 40); i < n; ++i) out.push_back(uint8_t(rng()));
    } else {
      out.insert(out.end(), lengths[rng() % std::size(lengths)], palette[rng() % 8]);
    }
  }
  out.resize(size);
  return out;
}

TEST(ChunkCodec, SmallStreamsHaveTheirDocumentedBytes) {
  struct Case {
    Bytes input;
    Bytes stream;
  } cases[] = {
      {{}, {0x01}},
      {{0x41}, {0x82, 0x02}},
      {{0x41, 0x42}, {0x82, 0x08, 0x05}},
      {{0x41, 0x41, 0x41, 0x41}, {0x82, 0x40, 0x22, 0x08}},
      {{0x90}, {0x20, 0x01, 0x04}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompressBytes(c.input), c.stream);
    Bytes back;
    EXPECT_TRUE(ExpandBytes(c.stream, back));
    EXPECT_EQ(back, c.input);
  }
}

}  // namespace
}  // namespace versara::builder

namespace versara::builder {
namespace {

TEST(ChunkCodec, FirstEmptyPieceClosesTheStreamEvenWhenNotLast) {
  auto state = std::make_unique<CompressorState>();
  uint8_t out[8];
  uint16_t consumed = 0, produced = sizeof out;
  EXPECT_TRUE(CompressChunk(nullptr, consumed, out, produced, *state, false));
  ASSERT_EQ(produced, 1);
  EXPECT_EQ(out[0], 0x01);
}

TEST(ChunkCodec, CompressorSuspendsBelowThreeBytesForACodeAndFourForTheEnd) {
  auto state = std::make_unique<CompressorState>();
  const uint8_t input[] = {0x41, 0x42};
  uint8_t out[8];
  Bytes stream;
  auto call = [&](uint16_t n, uint16_t space) {
    uint16_t consumed = n, produced = space;
    bool finished = CompressChunk(input + (2 - n), consumed, out, produced, *state, true);
    stream.insert(stream.end(), out, out + produced);
    return std::tuple(finished, int(consumed), int(produced));
  };
  // The first byte is written at once; the second needs 3 free bytes, with 1 byte written.
  EXPECT_EQ(call(2, 3), std::tuple(false, 2, 1));
  // Now the code fits, but the end code needs 4 free bytes, with 1 byte written.
  EXPECT_EQ(call(0, 3), std::tuple(false, 0, 1));
  EXPECT_EQ(call(0, 4), std::tuple(true, 0, 1));
  EXPECT_EQ(stream, (Bytes{0x82, 0x08, 0x05}));
}

struct LongInput {
  const char* name;
  Bytes data;
  int reaches_plain_mode;  // 1 yes, 0 no, -1 either
  // FNV-1a of the compressed stream: the streams are stored in modules and archives, so any
  // change to the model that changes a single bit of them is a fault, even when it still
  // expands to itself.
  uint64_t stream_fingerprint;
};

uint64_t Fingerprint(const Bytes& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

class ChunkCodecLong : public ::testing::TestWithParam<int> {
 protected:
  static const std::vector<LongInput>& Inputs() {
    static const std::vector<LongInput> inputs = {
        {"text", TextLike(2 << 20, 1), 1, 7051551029252185325ull},
        {"random", Random(2 << 20, 2), 0, 15126671578660284908ull},
        {"bitmap", BitmapLike(2 << 20, 3), -1, 11979333537421947899ull},
    };
    return inputs;
  }
};

// Long inputs go through both layouts and the replacement of old entries, come out the same
// whatever the cutting of input and output, and expand to themselves.
TEST_P(ChunkCodecLong, SameStreamForAnyCuttingAndExpandsToItself) {
  const LongInput& input = Inputs()[GetParam()];
  SCOPED_TRACE(input.name);
  auto state = std::make_unique<CompressorState>();
  Bytes whole = CompressBytes(input.data);
  EXPECT_EQ(Fingerprint(whole), input.stream_fingerprint);
  {
    // Statistics of the model after the whole stream.
    Bytes probe = CompressInPieces(input.data, 65535, 65535, state.get());
    EXPECT_EQ(probe, whole);
    EXPECT_GT(state->model().replacements(), 0u);
    EXPECT_EQ(state->model().last_code(), codec::kMaxCode);
    if (input.reaches_plain_mode >= 0) {
      EXPECT_EQ(state->model().mode_switches() > 0, input.reaches_plain_mode == 1);
    }
  }
  EXPECT_LT(whole.size(), input.data.size() * 9 / 8 + 16);
  for (size_t piece : {size_t(1), size_t(7), size_t(4096)})
    EXPECT_EQ(CompressInPieces(input.data, piece, 65535), whole) << "piece " << piece;
  for (size_t space : {size_t(4), size_t(5), size_t(17)})
    EXPECT_EQ(CompressInPieces(input.data, 65535, space), whole) << "space " << space;

  Bytes back;
  EXPECT_TRUE(ExpandBytes(whole, back));
  EXPECT_TRUE(back == input.data);
  for (auto [piece, space] :
       {std::pair<size_t, size_t>{1, 65535}, {7, 3}, {4096, 1}, {65535, 4096}, {3, 7}}) {
    Expanded e = ExpandInPieces(whole, piece, space);
    EXPECT_TRUE(e.ended);
    EXPECT_FALSE(e.damaged);
    EXPECT_TRUE(e.bytes == input.data) << "piece " << piece << " space " << space;
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ChunkCodecLong, ::testing::Values(0, 1, 2));

// Short inputs with runs and marker bytes at every position of a cut.
TEST(ChunkCodec, ShortMixedInputsSurviveEveryCutting) {
  for (unsigned seed = 0; seed < 40; ++seed) {
    Bytes input = BitmapLike(1 + seed * 97, seed);
    Bytes whole = CompressBytes(input);
    for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(255), size_t(256)}) {
      ASSERT_EQ(CompressInPieces(input, piece, 4), whole) << seed << " " << piece;
      Expanded e = ExpandInPieces(whole, piece, piece);
      ASSERT_TRUE(e.ended && !e.damaged);
      ASSERT_TRUE(e.bytes == input) << seed << " " << piece;
    }
  }
}

}  // namespace
}  // namespace versara::builder

namespace versara::builder {
namespace {

// The replacement choice reads ages a word at a time; it must pick the very code, move the
// cursor and age the codes exactly as the walk one code at a time does. Both run over the
// same ages, both as the model uses them (chosen code renewed, some codes used in between)
// and over ages drawn at random, with ages of 0 and 255, codes of age 1 near the end of the
// codes and cursors at either end.
TEST(ChunkCodec, FastReplacementChoiceMatchesTheWalk) {
  using codec::kAgesSize;
  using codec::kMaxCode;
  std::mt19937 rng(11);
  struct Ages {
    uint8_t v[kAgesSize] = {};
  };
  auto both = std::make_unique<std::pair<Ages, Ages>>();
  Ages& fast = both->first;
  Ages& walk = both->second;
  int chosen = 0;
  auto compare = [&](int& fast_cursor, int& walk_cursor, const char* what, int trial) {
    chosen = 0;
    const int chosen_fast = codec::ChooseOldest(fast.v, fast_cursor);
    const int chosen_walk = codec::WalkOldest(walk.v, walk_cursor);
    ASSERT_EQ(chosen_fast, chosen_walk) << what << " " << trial;
    ASSERT_EQ(fast_cursor, walk_cursor) << what << " " << trial;
    ASSERT_TRUE(std::equal(fast.v, fast.v + kAgesSize, walk.v)) << what << " " << trial;
    chosen = chosen_fast;
  };
  {  // as the model uses them: every choice is renewed, used codes become 4 again
    for (int c = 1; c <= kMaxCode; ++c) fast.v[c] = codec::kAgeNew;
    walk = fast;
    int fast_cursor = 1, walk_cursor = 1;
    for (int trial = 0; trial < 200000; ++trial) {
      compare(fast_cursor, walk_cursor, "model", trial);
      ASSERT_NE(chosen, 0);
      fast.v[chosen] = walk.v[chosen] = codec::kAgeNew;
      for (int used = int(rng() % 6); used > 0; --used) {
        const int c = 1 + int(rng() % kMaxCode);
        fast.v[c] = walk.v[c] = codec::kAgeUsed;
      }
    }
  }
  const uint8_t rare[] = {0, 1, 255, 5, 200};
  for (int trial = 0; trial < 20000; ++trial) {
    const int kind = trial % 4;
    for (int c = 1; c <= kMaxCode; ++c) {
      uint8_t age = uint8_t(2 + rng() % 3);
      if (kind != 3 && rng() % (kind == 0 ? 8 : 64) == 0) age = rare[rng() % std::size(rare)];
      fast.v[c] = age;
    }
    int cursor = 1 + int(rng() % kMaxCode);
    if (kind == 1) cursor = kMaxCode - int(rng() % 40);  // walks that come round to code 1
    if (kind == 2) cursor = int(rng() % 2) ? kMaxCode : 1;
    walk = fast;
    int fast_cursor = cursor, walk_cursor = cursor;
    compare(fast_cursor, walk_cursor, "random", trial);  // kind 3: no age below 2 at all
  }
}

}  // namespace
}  // namespace versara::builder
