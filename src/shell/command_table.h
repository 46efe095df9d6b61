// The main menu's commands, numbered 1 to 100: the menu item of each number, its design
// caption (the fallback until the message file's captions apply), the submenu it sits in and
// its help context. Numbers 84 to 86 name no command.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "shell/command_numbers.h"

namespace versara::shell {

inline constexpr int kMainWindowHelp = 1016;

struct CommandInfo {
  constexpr CommandInfo(Command command, std::string_view item_name, std::string_view caption,
                        int help_context, Command parent_menu, bool is_submenu)
      : number(CommandNumber(command)),
        item(item_name),
        design_caption(caption),
        help(help_context),
        parent(CommandNumber(parent_menu)),
        submenu(is_submenu) {}

  int number = 0;
  std::string_view item;            // the menu item's object name, e.g. "FileExit"
  std::string_view design_caption;  // e.g. "E&xit*"
  int help = 0;                     // help context
  int parent = 0;                   // command number of its submenu; 0 on the menu bar
  bool submenu = false;
};

// The assigned commands in number order (97 entries: 1 to 83 and 87 to 100).
const std::array<CommandInfo, 97>& CommandTable();
// The command of that number; null for 84 to 86 and numbers outside 1..100.
const CommandInfo* FindCommand(int number);
// Whether a number is one the menu must hold (1..100 except 84..86).
constexpr bool IsAssignedCommand(int number) {
  return number >= 1 && number <= kCommandCount && (number < 84 || number > 86);
}

// The check after filling the command table: the first assigned number whose slot is
// empty, or nothing when every assigned number has its item. filled[n] for n = 1..100.
std::optional<int> FirstUndefinedCommand(const std::array<bool, kCommandCount + 1>& filled);
inline constexpr std::string_view kUndefinedMenuItem = "Undefined MenuItem ";

// The help contexts the hidden help test walks through, in order (94 of them).
const std::array<int, 94>& HelpTestContexts();

}  // namespace versara::shell
