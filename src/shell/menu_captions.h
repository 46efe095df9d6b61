// ApplyMenuCaptions as data: the window title, the captions of the 100 commands, the key
// each command's shortcut names and what the twelve buttons show, from the message file's
// 100 lines after message 10 and the function-key bindings. The main window applies it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_table.h"
#include "shell/function_keys.h"

namespace versara {
class MessageCatalog;
}

namespace versara::shell {

inline constexpr char kProgramRevision[] = " 7.03";

// The name of a platform as the title shows it, from Qt's kernel type ("linux" gives
// "Linux", "winnt" the classic "WIN32"); an unknown kernel shows as Qt names it.
std::string PlatformName(std::string_view kernel_type);
// The platform the program runs on.
std::string RunningPlatform();

struct MenuCaptions {
  std::string title;
  // Index n = command n (index 0 unused).
  std::array<std::string, kCommandCount + 1> captions;
  std::array<int, kCommandCount + 1> shortcut_key{};  // F-key 1..12, 0 for none
  std::array<ButtonText, kFunctionKeys> buttons;
};

// The message file's part: the title line, the 100 command lines and the hint of message
// 582. Reads the catalogue with its shared cursor.
struct MenuMessages {
  std::string title;
  std::vector<std::string> lines;  // 100 lines; missing lines are empty
  std::string hint;
};
MenuMessages ReadMenuMessages(MessageCatalog& messages);

// The title is message 10, the revision, "/" and the platform's name.
MenuCaptions ComputeMenuCaptions(const MenuMessages& messages, const FunctionKeyTable& keys,
                                 int toolbar_rows, bool show_hints, const std::string& platform);

// The short names of the command lines, for the button configuration dialog: for each line
// with "$", the trimmed text after it and the command number it belongs to.
struct ShortNameEntry {
  std::string name;
  int command = 0;
};
std::vector<ShortNameEntry> ShortNames(const MenuMessages& messages);

}  // namespace versara::shell
