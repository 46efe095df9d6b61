// The 16-bit check value of archive entries and of the medium's file list: the CRC with the
// reflected polynomial 0xA001, started at 0xFFFF, without a final inversion (over the ASCII
// digits "123456789" it is 0x4B37). Computed over a file's bytes in order, piece by piece.
#pragma once

#include <cstdint>
#include <span>

namespace versara::install {

inline constexpr uint16_t kCrc16Start = 0xFFFF;

// The check value after `bytes`, continuing from `crc` (kCrc16Start for a new file).
uint16_t Crc16Update(uint16_t crc, std::span<const uint8_t> bytes);

// Table entry n: the CRC step of the byte n (entry 1 is 0xC0C1).
uint16_t Crc16TableEntry(uint8_t n);

}  // namespace versara::install
