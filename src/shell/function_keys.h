// The twelve function-key buttons: which command each key is bound to, their labels and
// hints as the message file and the bindings make them, and the layout of the buttons on
// the tool bar.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace versara::shell {

inline constexpr int kFunctionKeys = 12;
// FunctionKeyTable[k - 1]: the command bound to F<k>; 0 = unbound.
using FunctionKeyTable = std::array<uint8_t, kFunctionKeys>;

// F1 Getting Started Tutorial, F2 View Passage, F3 View Note, F4 View Topic, F5 Verses to
// Clipboard, F7 Search Phrase, F8 Select Versions, F9 Select Notes, F10 Edit Verse List.
constexpr FunctionKeyTable DefaultFunctionKeys() {
  return {97, 32, 34, 36, 12, 0, 28, 40, 41, 26, 0, 0};
}

// The lowest key (1..12) bound to command n, or 0.
int KeyBoundTo(const FunctionKeyTable& table, int command);

// "F" + k, the label of a bound key and the name of its shortcut.
std::string KeyLabel(int k);

// What one button shows.
struct ButtonText {
  std::string caption;
  std::string hint;
  bool hints_on = true;
  friend bool operator==(const ButtonText&, const ButtonText&) = default;
};
// An unbound (or not yet labelled) key: caption "f" + k, the hint text of message 582.
ButtonText UnboundButton(int k, const std::string& hint_message);
// A key bound to a command with that short name (trimmed): with one toolbar row the caption
// is the label and the hint label + " " + name with hints forced on; otherwise the caption
// is label + " " + name, the hint the label, and hints follow show_hints.
ButtonText BoundButton(int k, const std::string& short_name, int toolbar_rows, bool show_hints);

// The shape of the tool bar: 2 rows of 6, or 1 row of 12 (the icon tool bar).
struct ToolbarShape {
  int rows = 2;
  int columns = 6;
};

struct ButtonRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ButtonRect&, const ButtonRect&) = default;
};
// LayoutToolbar: button (r - 1) * C + c gets left W * (c - 1) div C, the width up to
// W * c div C, height h and top (r - 1) * h + 1. Twelve rectangles in button order.
std::vector<ButtonRect> LayoutButtons(int width, int button_height, const ToolbarShape& shape);
// The height of ToolBarArea: h * R + 2.
inline int ToolbarHeight(int button_height, const ToolbarShape& shape) {
  return button_height * shape.rows + 2;
}

}  // namespace versara::shell
