// The speed-key dialog as data: the list of every command the menus have, each line marked
// with the menu it comes from, the text a pressed key is shown as, and what Add and Remove
// do with the function key pressed.
#pragma once

#include <string>
#include <vector>

namespace versara {

class MessageCatalog;

inline constexpr int kShortcutDialogMessage = 588;  // caption, then five captions

// The menus the list draws on, in list order.
enum class ShortcutMenu { kMain, kPopup, kEdit, kImage };

struct ShortcutItem {
  std::string text;  // as listed: "Main ", "Popup ", "Edit " or "Image " and the item's text
  ShortcutMenu menu = ShortcutMenu::kMain;
  // The command number of a main-menu entry (1..100); for the other menus the item's
  // position in its message, from 1.
  int number = 0;
};

// "Main " and the trimmed text after "$" of every one of the 100 command lines after message
// 10 that has one; then "Popup " and each line after message 801, "Edit " and each line
// after message 310 and "Image " and each line after message 320, each up to the first empty
// line.
std::vector<ShortcutItem> ShortcutItems(MessageCatalog& messages);

// A key as the dialog shows it: "Shift+", "Ctrl+" and "Alt+" as held, then the key's name.
// Empty for a key without a name.
std::string ShortcutKeyText(const std::string& key_name, bool shift, bool ctrl, bool alt);

// What Add or Remove does with the item chosen and the key last pressed (function_key 1..12
// for F1..F12 pressed without Shift, Ctrl or Alt, else 0).
struct ShortcutAssignment {
  enum class Action { kNone, kBind, kClear } action = Action::kNone;
  int key = 0;      // 1..12
  int command = 0;  // the command bound (kBind)
  friend bool operator==(const ShortcutAssignment&, const ShortcutAssignment&) = default;
};
// Add binds the function key to a main-menu command; the other menus have no command
// numbers, so they bind nothing, and neither does any key other than F1..F12.
ShortcutAssignment AddShortcut(const ShortcutItem* item, int function_key);
// Remove unbinds the function key pressed.
ShortcutAssignment RemoveShortcut(int function_key);

}  // namespace versara
