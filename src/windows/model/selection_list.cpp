/*
 * Keeps three arrays of one length, indexed by list position: selected now, selected at opening,
 * and click order. Open sizes them, Click changes flag and order together, and Chosen compares the
 * orders to pick the current module.
 */
#include "windows/model/selection_list.h"

#include <algorithm>

namespace versara {

void SelectionList::Open(int count, const ModuleSelection& selection) {
  const size_t n = size_t(std::clamp(count, 0, kSelectionListCapacity));
  selected_.assign(n, 0);
  initially_.assign(n, 0);
  order_.assign(n, 0);
  counter_ = 0;
  information_ = -1;
  for (int m : selection.entries) {
    if (!In(m)) continue;
    selected_[size_t(m)] = 1;
    initially_[size_t(m)] = 1;
  }
}

void SelectionList::Click(int position) {
  if (!In(position)) return;
  ++counter_;
  const size_t p = size_t(position);
  if (!(first_fixed_ && position == 0)) selected_[p] = selected_[p] ? 0 : 1;
  // Tested after the toggle, so a fixed first item that is on still takes the new click order.
  if (selected_[p]) {
    order_[p] = counter_;
    information_ = position;
  } else {
    order_[p] = 0;
    information_ = -1;
  }
}

std::vector<int> SelectionList::SelectedPositions() const {
  std::vector<int> positions;
  for (int p = 0; p < count(); ++p)
    if (selected_[size_t(p)]) positions.push_back(p);
  return positions;
}

int SelectionList::Chosen() const {
  // Starts below 0 so that an item selected at opening and never clicked, with order 0, can be
  // chosen; the strict comparison keeps the first of equals.
  int32_t best = -1;
  int chosen = 0;
  for (int p : SelectedPositions()) {
    if (order_[size_t(p)] > best) {
      best = order_[size_t(p)];
      chosen = p;
    }
  }
  return chosen;
}

ListKeyEffect SelectionListKey(bool down, bool shift, bool with_shift, int top, int count) {
  ListKeyEffect effect{top, -1};
  if (with_shift && shift) {
    effect.toggle = top;
    if (!down) return effect;
  }
  if (down) {
    if (top < count) effect.top = top + 1;
  } else if (top > 0) {
    effect.top = top - 1;
  }
  return effect;
}

}  // namespace versara
