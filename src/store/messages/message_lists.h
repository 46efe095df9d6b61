// Readers of the messages that hold lists rather than captions: the menu lines after
// message 10, the range words of message 232, and lists that end at their first empty line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/messages/message_catalog.h"
#include "store/messages/message_numbers.h"

namespace versara {

inline constexpr int kMenuCommands = 100;

// One command line of the main menu: "caption" or "caption $short".
struct MenuLine {
  std::string caption;     // trimmed text before the first "$" (the whole trimmed line)
  std::string short_name;  // text after the first "$", as written (callers trim or not)
  bool has_short_name = false;
};
MenuLine SplitMenuLine(std::string_view line);

// The 100 lines after message 10; missing lines are empty.
std::vector<std::string> MenuCommandLines(MessageCatalog& messages);

// The first three words of message 232, from its first line on (fewer when it has fewer).
std::vector<std::string> RangeWords(MessageCatalog& messages);

// The lines after the first line of message n up to, not including, the first empty one.
std::vector<std::string> LinesUpToEmpty(MessageCatalog& messages, int n);

}  // namespace versara
