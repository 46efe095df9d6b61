/*
 * Works out key bindings, button texts and tool bar rectangles from the arguments alone, keeping
 * no state.
 */
#include "shell/function_keys.h"

namespace versara::shell {

int KeyBoundTo(const FunctionKeyTable& table, int command) {
  // Zero marks an unbound key, so searching for it in the default table would wrongly report F6.
  if (command <= 0) return 0;
  for (int k = 1; k <= kFunctionKeys; ++k)
    if (table[size_t(k - 1)] == command) return k;
  return 0;
}

std::string KeyLabel(int k) {
  return "F" + std::to_string(k);
}

ButtonText UnboundButton(int k, const std::string& hint_message) {
  return {"f" + std::to_string(k), hint_message, true};
}

ButtonText BoundButton(int k, const std::string& short_name, int toolbar_rows, bool show_hints) {
  const std::string label = KeyLabel(k);
  if (toolbar_rows == 1) return {label, label + " " + short_name, true};
  return {label + " " + short_name, label, show_hints};
}

std::vector<ButtonRect> LayoutButtons(int width, int button_height, const ToolbarShape& shape) {
  std::vector<ButtonRect> rects;
  const int rows = shape.rows > 0 ? shape.rows : 1;
  const int columns = shape.columns > 0 ? shape.columns : 1;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      // Each width runs to the next column's left edge, so rounding leaves no gaps: 100 pixels in
      // 6 columns give 16, 17, 17, 16, 17, 17.
      const int left = width * (c - 1) / columns;
      rects.push_back(
          {left, (r - 1) * button_height + 1, width * c / columns - left, button_height});
    }
  }
  return rects;
}

}  // namespace versara::shell
