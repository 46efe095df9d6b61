// A picture for the codec benchmarks: an 8-bit palette bitmap file drawn like a Bible-atlas
// map (sea, shaded hills with contour lines, rivers, a grid, labels, dithered parchment), the
// kind of image the compressed pictures hold. The same bytes on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace versara::bench {

inline constexpr int kTestBitmapWidth = 800;
inline constexpr int kTestBitmapHeight = 600;

// The whole .bmp file: file header, info header, 256-entry palette, rows bottom-up.
std::vector<uint8_t> MakeTestBitmap();

}  // namespace versara::bench
