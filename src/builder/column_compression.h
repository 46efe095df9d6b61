// Column compression of a file of ascending 24-bit offsets into a packed index: a header
// block, then one data block per 32 values with a base and 32 deltas of one width. The
// method ("Opt") is named by its delta width: Opt 08 (35-byte blocks, byte deltas), Opt 12
// (51 bytes, two 12-bit deltas in three bytes) and Opt 16 (67 bytes, 16-bit deltas).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace versara {

class BuilderRun;

enum class ColumnKind {
  kNarrow,  // Opt 08, then Opt 12, then Opt 16
  kWide,    // Opt 12, then Opt 16
};

namespace column_block {
inline constexpr int kOpt08 = 35;
inline constexpr int kOpt12 = 51;
inline constexpr int kOpt16 = 67;
inline constexpr int kValues = 32;  // deltas per data block
}  // namespace column_block

// Largest value a base can hold: bit 23 of a stored base is always clear.
inline constexpr uint32_t kMaxColumnValue = 0x7FFFFF;

// "Opt 08", "Opt 12" or "Opt 16" for a block size.
std::string OptName(int block_size);

// The packed form of values (header block and (n - 1) div 32 + 1 data blocks; only the
// header for no values), or nothing when a delta does not fit the block size's width.
// spread receives the largest delta.
std::optional<std::vector<uint8_t>> PackColumn(std::span<const uint32_t> values, int block_size,
                                               uint32_t& spread);

// The 24-bit little-endian values of a column file (a trailing partial value is ignored).
std::vector<uint32_t> ColumnValues(std::span<const uint8_t> bytes);

// One method over files, with its log lines. A method whose deltas do not fit fails
// silently, except Opt 16 ("Opt 16 - Index > 64K " + output); the output of a failed try
// is removed so that no partial file is taken for a result.
bool OptColumn(BuilderRun& run, int block_size, std::string_view input, std::string_view output);

// The methods of the kind in turn until one succeeds.
bool CompressColumn(BuilderRun& run, ColumnKind kind, std::string_view input,
                    std::string_view output);

}  // namespace versara
