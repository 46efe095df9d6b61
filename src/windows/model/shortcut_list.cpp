/*
 * Builds the command list from the message catalogue and turns a key press into a binding request.
 * Reading is stateful: GetMessage picks a message and NextMessageLine steps through its lines, so
 * one menu is finished before the next begins. AddShortcut and RemoveShortcut store nothing
 * themselves; they return an assignment, whose action is kNone when there is nothing to do.
 */
#include "windows/model/shortcut_list.h"

#include "store/core/text.h"
#include "store/messages/message_catalog.h"
#include "store/messages/message_numbers.h"

namespace versara {

namespace {

constexpr int kMenuLines = 100;  // one per command after message 10
constexpr int kLastFunctionKey = 12;

// Each line after message n up to the first empty one (or the message's end).
void AddMenu(MessageCatalog& messages, int n, ShortcutMenu menu, const char* prefix,
             std::vector<ShortcutItem>& items) {
  messages.GetMessage(n);
  for (int position = 1;; ++position) {
    const std::string line = messages.NextMessageLine();
    if (line.empty()) break;
    items.push_back({prefix + line, menu, position});
  }
}

}  // namespace

std::vector<ShortcutItem> ShortcutItems(MessageCatalog& messages) {
  std::vector<ShortcutItem> items;
  messages.GetMessage(message_number::kMainMenu);
  for (int command = 1; command <= kMenuLines; ++command) {
    const std::string line = messages.NextMessageLine();
    const size_t dollar = line.find('$');
    if (dollar == std::string::npos) continue;
    items.push_back({"Main " + text::Trim(line.substr(dollar + 1)), ShortcutMenu::kMain, command});
  }
  AddMenu(messages, message_number::kWindowMenu, ShortcutMenu::kPopup, "Popup ", items);
  AddMenu(messages, message_number::kEditorMenu, ShortcutMenu::kEdit, "Edit ", items);
  AddMenu(messages, message_number::kImageMenu, ShortcutMenu::kImage, "Image ", items);
  return items;
}

std::string ShortcutKeyText(const std::string& key_name, bool shift, bool ctrl, bool alt) {
  // Tested first so that held modifiers are not shown alone: Shift with an unnamed key gives an
  // empty text, not "Shift+".
  if (key_name.empty()) return {};
  std::string out;
  if (shift) out += "Shift+";
  if (ctrl) out += "Ctrl+";
  if (alt) out += "Alt+";
  return out + key_name;
}

ShortcutAssignment AddShortcut(const ShortcutItem* item, int function_key) {
  if (item == nullptr || item->menu != ShortcutMenu::kMain) return {};
  if (function_key < 1 || function_key > kLastFunctionKey) return {};
  return {ShortcutAssignment::Action::kBind, function_key, item->number};
}

ShortcutAssignment RemoveShortcut(int function_key) {
  // Unlike Add, no item is consulted, so a key can be cleared with nothing chosen in the list.
  if (function_key < 1 || function_key > kLastFunctionKey) return {};
  return {ShortcutAssignment::Action::kClear, function_key, 0};
}

}  // namespace versara
