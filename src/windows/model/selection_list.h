// The multi-select list of the version and note-set selection dialogs as the dialog itself
// records it: one selected flag per position (the truth, from which the list box's
// highlighting is reset after every click), whether the position was in the selection when
// the dialog opened, and the click order that decides which selected module becomes current.
#pragma once

#include <cstdint>
#include <vector>

#include "windows/model/module_lists.h"

namespace versara {

inline constexpr int kSelectionListCapacity = 101;  // positions 0 to 100

class SelectionList {
 public:
  // The note-set list never toggles position 0 (the user's own set stays as it is).
  explicit SelectionList(bool first_fixed = false) : first_fixed_(first_fixed) {}

  // Opens over `count` positions (at most 101): every flag and click order clear, then
  // every module of `selection` below count selected and initially selected.
  void Open(int count, const ModuleSelection& selection);
  // A click on the item at `position`: the counter goes up by one; the item is toggled
  // (position 0 not in a first-fixed list); when it is now selected its click order is the
  // counter and it becomes the information item, otherwise its click order is 0 and the
  // information item -1. A position outside the list does nothing.
  void Click(int position);

  int count() const { return int(selected_.size()); }
  bool selected(int p) const { return In(p) && selected_[size_t(p)] != 0; }
  bool initially_selected(int p) const { return In(p) && initially_[size_t(p)] != 0; }
  int32_t click_order(int p) const { return In(p) ? order_[size_t(p)] : 0; }
  int32_t click_counter() const { return counter_; }
  // The position most recently clicked on, or -1 (at opening, after a click that turned
  // an item off).
  int information_item() const { return information_; }
  // The selected positions from 0 upward.
  std::vector<int> SelectedPositions() const;
  // The selected position with the highest click order, the earliest among equals; 0
  // when nothing is selected.
  int Chosen() const;

 private:
  bool In(int p) const { return p >= 0 && p < count(); }

  bool first_fixed_;
  std::vector<uint8_t> selected_;
  std::vector<uint8_t> initially_;
  std::vector<int32_t> order_;
  int32_t counter_ = 0;
  int information_ = -1;
};

// What Up or Down in a selection list does: the new top index of the list, and the
// position to toggle as by a click (-1 none).
struct ListKeyEffect {
  int top = 0;
  int toggle = -1;
};
// The version list (with_shift true) toggles the top visible item with Shift+Up and
// Shift+Down, and Shift+Down then scrolls as Down does; the note-set list only scrolls.
// Without Shift, Up scrolls up one item unless at the top, Down scrolls down one item while
// the top index is below the number of items.
ListKeyEffect SelectionListKey(bool down, bool shift, bool with_shift, int top, int count);

}  // namespace versara
