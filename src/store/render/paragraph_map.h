// paragrap.map: one bit per verse of the common canon (kCanonVerses verses), New Testament
// first. Only versions of exactly that many verses consult it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "store/core/verse_limits.h"
#include "store/io/iolib.h"

namespace versara {

inline constexpr size_t kParagraphMapBytes = size_t(kCanonMapBytes);
static_assert(kParagraphMapBytes == 3888);

struct ParagraphMap {
  std::vector<uint8_t> bits;  // empty when not read
  // Reads directory + "paragrap.map"; a missing or short file leaves the map unread.
  bool Load(IoLib& io, std::string_view directory);
  bool loaded() const { return bits.size() == kParagraphMapBytes; }
};

// Position of a verse in the New-Testament-first order (0 for v < 1).
int CanonOrder(int v, int first_nt_verse, int number_of_verses);

}  // namespace versara
