/*
 * Folds bytes into a running check value through a 256-entry table built at compile time, which
 * spares the eight shift steps per byte.
 */
#include "install/crc16.h"

#include <array>

namespace versara::install {

namespace {

constexpr uint16_t kPolynomial = 0xA001;

constexpr std::array<uint16_t, 256> MakeTable() {
  std::array<uint16_t, 256> table{};
  for (unsigned n = 0; n < 256; ++n) {
    uint16_t value = uint16_t(n);
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 1) ? uint16_t((value >> 1) ^ kPolynomial) : uint16_t(value >> 1);
    table[n] = value;
  }
  return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();

}  // namespace

uint16_t Crc16Update(uint16_t crc, std::span<const uint8_t> bytes) {
  // The low byte of crc ^ b picks the entry; the high byte moves down unchanged.
  for (uint8_t b : bytes) crc = uint16_t((crc >> 8) ^ kTable[(crc ^ b) & 0xFF]);
  return crc;
}

uint16_t Crc16TableEntry(uint8_t n) {
  return kTable[n];
}

}  // namespace versara::install
