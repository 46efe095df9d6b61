/*
 * Checks the sum against known values, over one span, over none and over two pieces.
 */
#include "install/crc16.h"

#include <gtest/gtest.h>

#include <string_view>

namespace versara::install {
namespace {

std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(Crc16Test, KnownValuesAndPiecewise) {
  EXPECT_EQ(Crc16Update(kCrc16Start, Bytes("123456789")), 0x4B37);
  EXPECT_EQ(Crc16TableEntry(1), 0xC0C1);
  // An empty span never enters the loop, so the start value comes back.
  EXPECT_EQ(Crc16Update(kCrc16Start, {}), 0xFFFF);
  // Pieces give the value of the whole.
  EXPECT_EQ(Crc16Update(Crc16Update(kCrc16Start, Bytes("1234")), Bytes("56789")), 0x4B37);
}

}  // namespace
}  // namespace versara::install
