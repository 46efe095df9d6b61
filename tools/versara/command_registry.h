// The table of the tool's commands. Each command file registers itself:
//   const CommandRegistration kRegistration{"name", RunFunction, "usage line"};
#pragma once

#include <vector>

#include "tool_context.h"

namespace versara::tool {

struct CommandEntry {
  const char* name;
  Command run;
  const char* usage;
};

struct CommandRegistration {
  CommandRegistration(const char* name, Command run, const char* usage);
};

// The registered commands, in name order.
std::vector<CommandEntry> RegisteredCommands();

}  // namespace versara::tool
