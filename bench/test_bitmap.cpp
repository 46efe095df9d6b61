/*
 * Builds a complete 8-bit palette BMP in memory, with its shapes computed from sines and a small
 * generator. MakeTestBitmap writes the headers and the palette, has Labels draw a mask of place
 * names, then asks Pixel for one palette index per position. Labels and Pixel draw from the same
 * Dice, so the order of these calls and of the pixel loop decides the resulting bytes.
 */
#include "test_bitmap.h"

#include <cmath>

namespace versara::bench {

namespace {

constexpr int kPaletteSize = 256;
// 14 + 40 + 256 * 4 = 1078 bytes, which is also the offset of the first pixel row.
constexpr uint32_t kHeaderSize = 14 + 40 + kPaletteSize * 4;

// Palette indexes of the drawing.
constexpr uint8_t kInk = 1;
constexpr uint8_t kGrid = 2;
constexpr uint8_t kParchment = 10;
constexpr uint8_t kParchmentSpeck = 11;
constexpr uint8_t kSea = 20;
constexpr uint8_t kSeaWave = 21;
constexpr uint8_t kRiver = 22;
constexpr uint8_t kHillBase = 30;  // 8 shades upward
constexpr uint8_t kLabel = 3;

// Low byte first, as BMP files store numbers; bits above the 16th are dropped, so 0x1234 becomes
// 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A small deterministic generator (no library randomness, so the bytes never change).
class Dice {
 public:
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are dropped; 24 bits
    // remain.
    return state_ >> 8;
  }

 private:
  uint32_t state_ = 20240101u;
};

double Elevation(int x, int y) {
  return std::sin(x / 53.0) * std::cos(y / 41.0) + 0.5 * std::sin((x + 2 * y) / 97.0);
}

// The elevation lies within -1.5 to 1.5, which is scaled to 0 to 8: elevation 0 gives band 4. The
// clamp takes an exact 1.5 from 8 to 7, the last hill shade of the palette.
int Shade(int x, int y) {
  const int band = int(std::floor((Elevation(x, y) + 1.5) * 8.0 / 3.0));
  return band < 0 ? 0 : band > 7 ? 7 : band;
}

bool InSea(int x, int y) {
  return x < 180 + int(40 * std::sin(y / 37.0)) + int(15 * std::sin(y / 11.0));
}

bool OnRiver(int x, int y) {
  const int course = 420 + int(60 * std::sin(y / 70.0)) + int(10 * std::sin(y / 13.0));
  // The river widens downstream: 3 pixels at y = 121, 5 from y = 440 on.
  return y > 120 && x >= course && x < course + 3 + (y - 120) / 160;
}

// The first test that applies wins, so labels cover the grid, and the grid covers sea and land.
// Only parchment and hills draw from the dice; moving a test changes which pixels draw and so
// shifts the values of later ones.
uint8_t Pixel(int x, int y, Dice& dice, const std::vector<uint8_t>& labels) {
  const int w = kTestBitmapWidth, h = kTestBitmapHeight;
  if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4) return kInk;  // frame
  if (labels[size_t(y) * size_t(w) + size_t(x)]) return kLabel;
  if (x % 100 == 0 || y % 100 == 0) return kGrid;
  if (InSea(x, y)) return (y % 9 == 0 && (x / 6) % 3 != 0) ? kSeaWave : kSea;
  if (InSea(x - 1, y) || InSea(x - 2, y)) return kInk;  // coast line
  if (OnRiver(x, y)) return kRiver;
  const int shade = Shade(x, y);
  // Comparing only with the right and lower neighbours puts the line on one side of a boundary,
  // not on both.
  if (shade != Shade(x + 1, y) || shade != Shade(x, y + 1)) return kInk;  // contour
  if (shade < 3) return (dice.Next() % 23 == 0) ? kParchmentSpeck : kParchment;
  // Hills: dithered between two neighbouring shades.
  return uint8_t(kHillBase + shade - (dice.Next() % 5 == 0 ? 1 : 0));
}

// Place names: rows of 5x7 glyph cells with random strokes, at fixed places.
std::vector<uint8_t> Labels(Dice& dice) {
  const int w = kTestBitmapWidth;
  std::vector<uint8_t> mask(size_t(w) * kTestBitmapHeight, 0);
  const int places[][3] = {{230, 60, 9},   {480, 140, 6}, {300, 260, 12}, {560, 330, 7},
                           {250, 450, 10}, {600, 520, 8}, {40, 300, 5},   {660, 80, 11}};
  for (const auto& place : places) {
    for (int glyph = 0; glyph < place[2]; ++glyph) {
      // One draw shapes the whole glyph. The largest shift below is 19 (gy 5, gx 4), within the 24
      // bits drawn.
      const uint32_t strokes = dice.Next();
      for (int gy = 0; gy < 7; ++gy) {
        for (int gx = 0; gx < 5; ++gx) {
          const bool edge = gx == 0 || gy == 0 || gy == 6;
          if (!(edge ? (strokes >> (gx + gy)) & 1 : (strokes >> (gy * 3 + gx)) % 3 == 0)) continue;
          // Nothing checks bounds here, so a place must fit the picture: the rightmost column now
          // is 660 + 10 * 7 + 4 = 734, below 800.
          mask[size_t(place[1] + gy) * size_t(w) + size_t(place[0] + glyph * 7 + gx)] = 1;
        }
      }
    }
  }
  return mask;
}

}  // namespace

std::vector<uint8_t> MakeTestBitmap() {
  // BMP rows are padded to a multiple of 4 bytes: 800 stays 800, while a width of 801 would give
  // 804.
  const uint32_t row = (kTestBitmapWidth + 3) & ~3u;
  const uint32_t image = row * kTestBitmapHeight;
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize + image);
  // File header.
  out.push_back('B');
  out.push_back('M');
  Put32(out, kHeaderSize + image);
  Put32(out, 0);
  Put32(out, kHeaderSize);
  // Info header.
  Put32(out, 40);
  Put32(out, kTestBitmapWidth);
  // A positive height declares the rows bottom-up, which is why the pixel loop counts y down.
  Put32(out, kTestBitmapHeight);
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);
  Put32(out, image);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, kPaletteSize);
  Put32(out, 0);
  // Palette: a ramp of browns and greens, blues for the water, dark ink.
  for (int i = 0; i < kPaletteSize; ++i) {
    uint8_t r = uint8_t(i), g = uint8_t(i), b = uint8_t(i);
    if (i == kInk) r = g = b = 40;
    if (i == kParchment || i == kParchmentSpeck) r = 236, g = 222, b = uint8_t(180 - (i - 10) * 30);
    if (i >= kSea && i <= kRiver) r = 90, g = uint8_t(140 + (i - 20) * 20), b = 200;
    if (i >= kHillBase && i < kHillBase + 8) {
      r = uint8_t(200 - (i - kHillBase) * 12), g = uint8_t(190 - (i - kHillBase) * 8), b = 120;
    }
    out.push_back(b);
    out.push_back(g);
    out.push_back(r);
    out.push_back(0);
  }
  Dice dice;
  const std::vector<uint8_t> labels = Labels(dice);
  for (int y = kTestBitmapHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kTestBitmapWidth; ++x) out.push_back(Pixel(x, y, dice, labels));
    for (uint32_t pad = kTestBitmapWidth; pad < row; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace versara::bench
