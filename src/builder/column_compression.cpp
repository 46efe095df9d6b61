/*
 * Packs a file of ascending 24-bit values into fixed-size blocks, trying wider deltas when
 * narrower ones do not fit. A try decodes and packs the input wholly in memory before it creates
 * the output, so a column that does not fit is found before a byte is written. The block size also
 * selects the width: any size but the two smaller ones is handled as 16-bit. A try passes nothing
 * on to the next, which reads the input again.
 */
#include "builder/column_compression.h"

#include "builder/buffered_files.h"
#include "builder/builder_run.h"
#include "store/core/bytes.h"

namespace versara {

namespace {

// Largest delta a block size holds.
uint32_t DeltaLimit(int block_size) {
  switch (block_size) {
    case column_block::kOpt08:
      return 0xFF;
    case column_block::kOpt12:
      return 0xFFF;
    default:
      return 0xFFFF;
  }
}

// Expects deltas already held to DeltaLimit, because the casts cut off higher bits without a sign.
void PutDeltas(uint8_t* d, int block_size, const uint32_t* deltas) {
  for (int j = 0; j < column_block::kValues; ++j) {
    switch (block_size) {
      case column_block::kOpt08:
        d[j] = uint8_t(deltas[j]);
        break;
      case column_block::kOpt12:
        // A pair is written at its even index and the odd index does nothing; kValues is even, so
        // j + 1 stays inside the array. The deltas 0x123 and 0xABC give the bytes 0x23, 0xC1,
        // 0xAB.
        if (j % 2 == 0) {
          uint8_t* g = d + 3 * (j / 2);
          const uint32_t d1 = deltas[j];
          const uint32_t d2 = deltas[j + 1];
          g[0] = uint8_t(d1);
          g[1] = uint8_t(((d1 >> 8) & 0x0F) | ((d2 & 0x0F) << 4));
          g[2] = uint8_t(d2 >> 4);
        }
        break;
      default:
        bytes::Put16(d + 2 * j, uint16_t(deltas[j]));
        break;
    }
  }
}

}  // namespace

std::string OptName(int block_size) {
  switch (block_size) {
    case column_block::kOpt08:
      return "Opt 08";
    case column_block::kOpt12:
      return "Opt 12";
    default:
      return "Opt 16";
  }
}

std::vector<uint32_t> ColumnValues(std::span<const uint8_t> data) {
  std::vector<uint32_t> values(data.size() / 3);
  for (size_t i = 0; i < values.size(); ++i) values[i] = bytes::Get24(&data[3 * i]);
  return values;
}

std::optional<std::vector<uint8_t>> PackColumn(std::span<const uint32_t> values, int block_size,
                                               uint32_t& spread) {
  spread = 0;
  const size_t size = size_t(block_size);
  // Blocks start 32 values apart, but a block's last delta reaches the next block's base: 32
  // values need one block, 33 need two. Empty input is handled apart because size() - 1 would wrap
  // around.
  const size_t blocks = values.empty() ? 0 : (values.size() - 1) / column_block::kValues + 1;
  std::vector<uint8_t> out((blocks + 1) * size, 0);
  out[0] = 1;
  out[1] = uint8_t(block_size);
  const uint32_t limit = DeltaLimit(block_size);
  uint32_t deltas[column_block::kValues];
  for (size_t b = 0; b < blocks; ++b) {
    const size_t first = b * column_block::kValues;
    if (values[first] > kMaxColumnValue) return std::nullopt;
    for (int j = 0; j < column_block::kValues; ++j) {
      const size_t i = first + size_t(j) + 1;
      // The array is reused from block to block, so old deltas must be cleared; slots past the
      // last value stay 0.
      deltas[j] = 0;
      if (i < values.size()) {
        // A value below its predecessor is no ascending column: no width holds it.
        if (values[i] < values[i - 1] || values[i] > kMaxColumnValue) return std::nullopt;
        deltas[j] = values[i] - values[i - 1];
        // Taken before the limit check, so after a refusal spread includes the delta that did not
        // fit.
        if (deltas[j] > spread) spread = deltas[j];
        if (deltas[j] > limit) return std::nullopt;
      }
    }
    uint8_t* block = &out[(b + 1) * size];
    bytes::Put24(block, values[first] & kMaxColumnValue);
    PutDeltas(block + 3, block_size, deltas);
  }
  return out;
}

bool OptColumn(BuilderRun& run, int block_size, std::string_view input, std::string_view output) {
  IoLib& io = run.store.io;
  const std::string name = OptName(block_size);
  std::vector<uint8_t> data;
  if (!ReadWholeFile(io, input, data)) {
    run.LogLine(name + " - Unable to open input file - " + std::string(input));
    return false;
  }
  const std::vector<uint32_t> values = ColumnValues(data);
  uint32_t spread = 0;
  std::optional<std::vector<uint8_t>> packed = PackColumn(values, block_size, spread);
  if (!packed) {
    // This try has created nothing yet, so a file found here is an older one.
    if (io.FileExists(output)) io.DeleteFile(output);
    if (block_size == column_block::kOpt16)
      run.LogLine(name + " - Index > 64K " + std::string(output));
    return false;
  }
  IoFile* file = nullptr;
  if (!io.VBOpen(output, io_kind::kBinaryCreate, file)) {
    run.LogLine(name + " - Unable to open output file - " + std::string(output));
    return false;
  }
  bool ok = true;
  if (!PutAll(io, file, packed->data(), size_t(block_size))) {
    run.LogLine(name + " - Disk Full - 1 " + std::string(output));
    ok = false;
  } else if (!PutAll(io, file, packed->data() + block_size, packed->size() - size_t(block_size))) {
    run.LogLine(name + " - Disk full - 2 " + std::string(output));
    ok = false;
  }
  // The file is closed after a failed write too, but a close error is logged just when the writes
  // went well, so a failure gives one line.
  if (io.VBClose(file) != 0 && ok) {
    run.LogLine(name + " - Disk full - 2 " + std::string(output));
    ok = false;
  }
  if (!ok) return false;
  run.LogLine(name + " - Count - " + std::to_string(values.size()) + ", Spread - " +
              std::to_string(spread) + " File " + std::string(input));
  return true;
}

bool CompressColumn(BuilderRun& run, ColumnKind kind, std::string_view input,
                    std::string_view output) {
  if (kind == ColumnKind::kNarrow && OptColumn(run, column_block::kOpt08, input, output))
    return true;
  if (OptColumn(run, column_block::kOpt12, input, output)) return true;
  return OptColumn(run, column_block::kOpt16, input, output);
}

}  // namespace versara
