// Whole-buffer compression and expansion over the chunk calls.
#include <algorithm>
#include <memory>

#include "builder/codec/chunk_codec.h"

namespace versara::builder {

namespace {
// The chunk calls take 16-bit counts; 65536 would wrap to 0.
constexpr size_t kMaxPiece = 65535;
}

std::vector<uint8_t> CompressBytes(std::span<const uint8_t> input) {
  // On the heap because the state carries its tables inside it, heads_ alone being 128 KB.
  auto state = std::make_unique<CompressorState>();
  std::vector<uint8_t> result;
  std::vector<uint8_t> buffer(kMaxPiece);
  size_t offset = 0;
  for (;;) {
    size_t piece = std::min(kMaxPiece, input.size() - offset);
    // Empty input is `last` at once, so it still yields a closed stream.
    bool last = offset + piece == input.size();
    uint16_t consumed = uint16_t(piece);
    uint16_t produced = uint16_t(buffer.size());
    bool finished =
        CompressChunk(input.data() + offset, consumed, buffer.data(), produced, *state, last);
    result.insert(result.end(), buffer.begin(), buffer.begin() + produced);
    // Advances by what was taken, not by what was offered; bytes left over when the output space
    // ran short are offered again.
    offset += consumed;
    if (finished) return result;
  }
}

bool ExpandBytes(std::span<const uint8_t> input, std::vector<uint8_t>& output) {
  auto state = std::make_unique<ExpanderState>();
  output.clear();
  std::vector<uint8_t> buffer(kMaxPiece);
  size_t offset = 0;
  for (;;) {
    size_t piece = std::min(kMaxPiece, input.size() - offset);
    bool last = offset + piece == input.size();
    uint16_t consumed = uint16_t(piece);
    uint16_t produced = uint16_t(buffer.size());
    bool finished =
        ExpandChunk(input.data() + offset, consumed, buffer.data(), produced, *state, last);
    output.insert(output.end(), buffer.begin(), buffer.begin() + produced);
    offset += consumed;
    // A call that neither takes nor yields anything would repeat forever, so it ends the loop too.
    if (finished || (consumed == 0 && produced == 0)) break;
  }
  // ExpandChunk also returns true when the input merely runs out, so the end code is checked
  // separately here.
  return state->ended() && !state->damaged();
}

}  // namespace versara::builder
