// libFuzzer target over the chunk codec's expander and the .VSR image files. The first byte
// picks what the input is: a .VSR file to expand, a codec stream expanded in pieces and
// output spaces the next bytes choose (which must give what the whole-buffer expander
// gives), or bytes that must come back unchanged through the compressor and expander and
// through an image file compressed and expanded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "builder/codec/chunk_codec.h"
#include "builder/codec/image_files.h"
#include "testing/temp_dir.h"

namespace {

using namespace versara::builder;
using Bytes = std::vector<uint8_t>;

const versara::testing::TempDir& Folder() {
  static const versara::testing::TempDir dir;
  return dir;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  const std::string text = Folder().Read(path.filename().string());
  return Bytes(text.begin(), text.end());
}

void ExpandFile(std::span<const uint8_t> vsr) {
  const auto& dir = Folder();
  dir.WriteBytes("in.VSR", Bytes(vsr.begin(), vsr.end()));
  ExpandImageFile(dir.path() / "in.VSR", dir.path() / "out.BMP");
  std::filesystem::remove(dir.path() / "out.BMP");
}

// The stream cut by the sizes in `cuts` (input pieces and output spaces by turns).
void ExpandInPieces(std::span<const uint8_t> cuts, std::span<const uint8_t> stream) {
  Bytes whole;
  const bool whole_ok = ExpandBytes(stream, whole);
  auto state = std::make_unique<ExpanderState>();
  Bytes pieces;
  Bytes buffer(256);
  size_t offset = 0, turn = 0;
  for (int calls = 0; calls < 100000; ++calls) {
    const size_t piece = std::min<size_t>(1 + cuts[turn++ % cuts.size()], stream.size() - offset);
    const bool last = offset + piece == stream.size();
    uint16_t consumed = uint16_t(piece);
    uint16_t produced = uint16_t(1 + cuts[turn++ % cuts.size()]);
    const bool finished =
        ExpandChunk(stream.data() + offset, consumed, buffer.data(), produced, *state, last);
    Check(consumed <= piece && produced <= buffer.size());
    pieces.insert(pieces.end(), buffer.begin(), buffer.begin() + produced);
    offset += consumed;
    if (finished || (last && consumed == 0 && produced == 0)) break;
  }
  if (whole_ok && state->ended() && !state->damaged()) Check(pieces == whole);
}

void RoundTrip(std::span<const uint8_t> bytes) {
  Bytes expanded;
  Check(ExpandBytes(CompressBytes(bytes), expanded));
  Check(expanded == Bytes(bytes.begin(), bytes.end()));

  const auto& dir = Folder();
  dir.WriteBytes("map.BMP", Bytes(bytes.begin(), bytes.end()));
  if (CompressImageFile(dir.path() / "map.BMP", dir.path() / "map.VSR") != ImageConversion::kDone)
    return;  // incompressible: the bitmap stays
  Check(ExpandImageFile(dir.path() / "map.VSR", dir.path() / "map.BMP") == ImageConversion::kDone);
  Check(ReadFile(dir.path() / "map.BMP") == Bytes(bytes.begin(), bytes.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  std::span<const uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      ExpandFile(rest);
      break;
    case 1:
      ExpandInPieces(rest.first(2), rest.subspan(2));
      break;
    default:
      RoundTrip(rest);
      break;
  }
  return 0;
}
