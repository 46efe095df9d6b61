// Positions of the text the view shows (UTF-16 units, one per paragraph break) against the
// visible characters of the document as the paragraph buffer counts them (two per
// paragraph break, nothing for control words, one for every shown or dropped text byte).
#pragma once

#include <vector>

namespace versara {

class CaretMap {
 public:
  CaretMap() : visible_at_{0} {}
  // visible_at[p] for every position p = 0..document length, never decreasing.
  explicit CaretMap(std::vector<int> visible_at);

  // Visible characters before the view position (clamped to the document).
  int VisibleAt(int position) const;
  // The last view position with at most that many visible characters before it: a
  // position inside a paragraph break is the end of the paragraph.
  int PositionAt(int visible) const;

  int document_length() const { return int(visible_at_.size()) - 1; }
  int visible_length() const { return visible_at_.back(); }

 private:
  std::vector<int> visible_at_;
};

}  // namespace versara
