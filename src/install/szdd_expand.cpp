#include "install/szdd_expand.h"

#include <algorithm>
#include <array>

namespace versara::install {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr uint8_t kModeA = 'A';
constexpr size_t kWindowBytes = 4096;
constexpr size_t kWindowMask = kWindowBytes - 1;
// The window starts filled with spaces and the first byte goes 16 bytes before its end.
constexpr uint8_t kWindowFill = ' ';
constexpr size_t kWindowStart = kWindowBytes - 16;
constexpr size_t kMinMatch = 3;
// A control byte and eight pairs (17 bytes) give at most 8 * 18 bytes: a size field above
// that ratio cannot be met by the data that follows, so the file is damaged or cut.
constexpr uint64_t kMaxRatio = 9;

}  // namespace

bool HasSzddSignature(std::span<const uint8_t> data) {
  return data.size() >= kSignature.size() &&
         std::equal(kSignature.begin(), kSignature.end(), data.begin());
}

bool ReadSzddHeader(std::span<const uint8_t> data, SzddHeader& header) {
  if (data.size() < kSzddHeaderBytes || !HasSzddSignature(data) || data[8] != kModeA) return false;
  header.missing_char = char(data[9]);
  header.size = uint32_t(data[10]) | uint32_t(data[11]) << 8 | uint32_t(data[12]) << 16 |
                uint32_t(data[13]) << 24;
  return true;
}

SzddStatus ExpandSzdd(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
  out.clear();
  if (!HasSzddSignature(data)) return SzddStatus::kNotSzdd;
  SzddHeader header;
  if (!ReadSzddHeader(data, header)) return SzddStatus::kBadHeader;
  const std::span<const uint8_t> stream = data.subspan(kSzddHeaderBytes);
  if (uint64_t(header.size) > uint64_t(stream.size()) * kMaxRatio + 16)
    return SzddStatus::kTruncated;
  out.reserve(header.size);

  std::array<uint8_t, kWindowBytes> window;
  window.fill(kWindowFill);
  size_t pos = kWindowStart;
  size_t in = 0;
  const auto put = [&](uint8_t byte) {
    out.push_back(byte);
    window[pos] = byte;
    pos = (pos + 1) & kWindowMask;
  };
  while (out.size() < header.size) {
    if (in >= stream.size()) return SzddStatus::kTruncated;
    const uint8_t control = stream[in++];
    for (int bit = 0; bit < 8 && out.size() < header.size; ++bit) {
      if (control & (1u << bit)) {
        if (in >= stream.size()) return SzddStatus::kTruncated;
        put(stream[in++]);
        continue;
      }
      if (in + 2 > stream.size()) return SzddStatus::kTruncated;
      const uint8_t low = stream[in++];
      const uint8_t high = stream[in++];
      size_t from = size_t(low) | size_t(high & 0xF0) << 4;
      const size_t length = size_t(high & 0x0F) + kMinMatch;
      // Byte by byte: a match may overlap the bytes it produces.
      for (size_t i = 0; i < length && out.size() < header.size; ++i) {
        put(window[from]);
        from = (from + 1) & kWindowMask;
      }
    }
  }
  return SzddStatus::kExpanded;
}

const char* SzddStatusText(SzddStatus status) {
  switch (status) {
    case SzddStatus::kExpanded:
      return "expanded";
    case SzddStatus::kNotSzdd:
      return "not an SZDD compressed file";
    case SzddStatus::kBadHeader:
      return "the SZDD header is damaged (unknown compression mode or cut header)";
    case SzddStatus::kTruncated:
      return "the compressed data ends before the size its header gives";
  }
  return "";
}

}  // namespace versara::install
