// Readers of the messages that hold lists rather than captions: the menu lines after
// message 10, the range words of message 232, and lists that end at their first empty line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/messages/message_catalog.h"

namespace versara {

namespace message_number {
inline constexpr int kRevision = 1;      // line 2 "(Rev 00030)", line 3 the maps picture
inline constexpr int kMainMenu = 10;     // window title, then one line per command 1..100
inline constexpr int kRangeWords = 232;  // whole version, Old and New Testament
inline constexpr int kPrinterPorts = 292;
inline constexpr int kEditorMenu = 310;
inline constexpr int kImageMenu = 320;
inline constexpr int kVersionNames = 411;
inline constexpr int kNoteSetNames = 412;
inline constexpr int kConfigurationHeader = 442;
inline constexpr int kLinkKinds = 560;
inline constexpr int kLinkWords = 561;
inline constexpr int kHint = 582;
inline constexpr int kCalendar = 587;
inline constexpr int kWindowMenu = 801;
}  // namespace message_number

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
