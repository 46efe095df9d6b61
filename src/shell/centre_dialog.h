// CentreDialog's arithmetic: a dialog scaled by the dialog scale factor (in quarters) and
// placed over the main window (or the screen before the main window is shown), a little
// above the middle.
#pragma once

namespace versara::shell {

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

// With scale above 4 the size is first multiplied by scale and divided by 4. Then top =
// reference top + reference height * 9 div 20 - height div 2, left = reference left +
// reference width div 2 - width div 2.
Box CentredBox(const Box& dialog, const Box& reference, int scale_quarters);

}  // namespace versara::shell
