/*
 * Converts between view positions and visible character counts, by indexing one non-decreasing
 * table and by binary search in it.
 */
#include "windows/rtfview/caret_map.h"

#include <algorithm>

namespace versara {

CaretMap::CaretMap(std::vector<int> visible_at) : visible_at_(std::move(visible_at)) {
  // Keeps at least one entry, so the document length is never negative and the clamp below has a
  // valid range.
  if (visible_at_.empty()) visible_at_.push_back(0);
}

int CaretMap::VisibleAt(int position) const {
  position = std::clamp(position, 0, document_length());
  return visible_at_[size_t(position)];
}

int CaretMap::PositionAt(int visible) const {
  // With the table {0, 1, 3}, 2 visible characters stop at the entry 3 and give position 1.
  const auto after = std::upper_bound(visible_at_.begin(), visible_at_.end(), visible);
  if (after == visible_at_.begin()) return 0;
  return int(after - visible_at_.begin()) - 1;
}

}  // namespace versara
