// The SZDD compressed-file form (doc/formats/szdd.md): a 14-byte header that gives the
// expanded size, then an LZ77 stream over a 4096-byte window. Expansion writes exactly the
// size the header gives and never more; a stream that ends early or a header that is not
// SZDD's is reported, never guessed at. Qt-free and free of the store, so that the
// bootstrapper can link it alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace versara::install {

inline constexpr size_t kSzddHeaderBytes = 14;

struct SzddHeader {
  char missing_char = 0;  // the last character of the original name, or 0
  uint32_t size = 0;      // the expanded size
};

enum class SzddStatus {
  kExpanded,   // the whole size was produced
  kNotSzdd,    // the data does not begin with SZDD's signature
  kBadHeader,  // the signature is there, the compression mode or the size field is not
  kTruncated,  // the stream ended before the size was reached
};

// True when data begins with the SZDD signature (the header may still be damaged).
bool HasSzddSignature(std::span<const uint8_t> data);
// Reads the header; false when the signature or the mode byte ('A') is wrong or the header
// is cut.
bool ReadSzddHeader(std::span<const uint8_t> data, SzddHeader& header);

// Expands SZDD data into out (replaced). On kTruncated out holds what could be expanded.
SzddStatus ExpandSzdd(std::span<const uint8_t> data, std::vector<uint8_t>& out);

// A one-line English description of a status, for messages and the tool.
const char* SzddStatusText(SzddStatus status);

}  // namespace versara::install
