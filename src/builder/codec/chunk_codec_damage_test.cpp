// Damaged streams: the expander must stay inside its buffers, terminate, and say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "builder/codec/chunk_codec.h"

namespace versara::builder {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(size_t size) {
  const std::string words[] = {"in ",  "the ",   "beginning ", "was ",   "word ",
                               "and ", "light ", "darkness ",  "earth ", "\r\n"};
  std::mt19937 rng(7);
  Bytes out;
  while (out.size() < size) {
    const std::string& w = words[rng() % std::size(words)];
    out.insert(out.end(), w.begin(), w.end());
  }
  out.resize(size);
  return out;
}

// Expands in small pieces into small buffers, like a careful caller would.
struct Result {
  Bytes bytes;
  bool ended;
  bool damaged;
};
Result Expand(const Bytes& stream, size_t piece, size_t space) {
  auto state = std::make_unique<ExpanderState>();
  Result r{{}, false, false};
  // Guard bytes around the buffer catch writes past the space given.
  Bytes buffer(space + 16, 0xA5);
  size_t offset = 0;
  for (;;) {
    size_t n = std::min(piece, stream.size() - offset);
    bool last = offset + n == stream.size();
    uint16_t consumed = uint16_t(n), produced = uint16_t(space);
    bool finished =
        ExpandChunk(stream.data() + offset, consumed, buffer.data(), produced, *state, last);
    EXPECT_LE(consumed, n);
    EXPECT_LE(produced, space);
    EXPECT_TRUE(
        std::all_of(buffer.begin() + space, buffer.end(), [](uint8_t b) { return b == 0xA5; }));
    r.bytes.insert(r.bytes.end(), buffer.begin(), buffer.begin() + produced);
    offset += consumed;
    if (finished || (n == 0 && produced == 0)) break;
  }
  r.ended = state->ended();
  r.damaged = state->damaged();
  return r;
}

TEST(ChunkCodecDamage, UndefinedCodeGivesByte255AndMarksTheStream) {
  // The literal 'A', then string code 1 before any entry exists, then the end code.
  Result r = Expand({0x82, 0x0E}, 2, 100);
  EXPECT_EQ(r.bytes, (Bytes{0x41, 0xFF}));
  EXPECT_TRUE(r.ended);
  EXPECT_TRUE(r.damaged);
  Bytes out;
  EXPECT_FALSE(ExpandBytes(Bytes{0x82, 0x0E}, out));
}

TEST(ChunkCodecDamage, InputAfterTheEndCodeIsConsumedAndIgnored) {
  auto state = std::make_unique<ExpanderState>();
  const uint8_t stream[] = {0x82, 0x02, 0xFF, 0x13, 0x77};
  uint8_t out[8];
  uint16_t consumed = sizeof stream, produced = sizeof out;
  EXPECT_TRUE(ExpandChunk(stream, consumed, out, produced, *state, false));
  EXPECT_EQ(consumed, sizeof stream);
  ASSERT_EQ(produced, 1);
  EXPECT_EQ(out[0], 0x41);
  // Later calls on the ended stream take their input and produce nothing.
  consumed = 2;
  produced = sizeof out;
  EXPECT_TRUE(ExpandChunk(stream, consumed, out, produced, *state, false));
  EXPECT_EQ(produced, 0);
}

TEST(ChunkCodecDamage, TruncatedStreamGivesAPrefixAndNoEnd) {
  Bytes input = Text(50000);
  Bytes stream = CompressBytes(input);
  for (size_t cut : {size_t(0), size_t(1), stream.size() / 2, stream.size() - 1}) {
    Bytes front(stream.begin(), stream.begin() + cut);
    Result r = Expand(front, 7, 100);
    EXPECT_FALSE(r.ended);
    EXPECT_LE(r.bytes.size(), input.size());
    EXPECT_TRUE(std::equal(r.bytes.begin(), r.bytes.end(), input.begin())) << cut;
    Bytes out;
    EXPECT_FALSE(ExpandBytes(front, out));
  }
}

// Flipped bits in a valid stream and pure noise (long enough to fill the dictionary and
// reach the replacement of entries) must end without faults, whatever bytes come out.
TEST(ChunkCodecDamage, CorruptStreamsTerminateInsideTheirBuffers) {
  Bytes good = CompressBytes(Text(60000));
  std::mt19937 rng(11);
  for (int round = 0; round < 60; ++round) {
    Bytes bad = good;
    if (round % 3 == 2) {
      bad.resize(8000 + rng() % 40000);
      for (auto& b : bad) b = uint8_t(rng());
    } else {
      for (int flips = 1 + round % 5; flips > 0; --flips)
        bad[rng() % bad.size()] ^= uint8_t(1 << (rng() % 8));
    }
    size_t piece = 1 + rng() % 5000, space = 1 + rng() % 5000;
    Result r = Expand(bad, piece, space);
    Bytes out;
    bool ok = ExpandBytes(bad, out);
    EXPECT_EQ(out, r.bytes) << round;
    EXPECT_EQ(ok, r.ended && !r.damaged);
  }
}

}  // namespace
}  // namespace versara::builder
