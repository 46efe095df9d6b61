/*
 * Collects the commands that static registration objects add before main runs, and hands out
 * sorted copies.
 */
#include "command_registry.h"

#include <algorithm>
#include <cstring>

namespace versara::tool {

namespace {
std::vector<CommandEntry>& Table() {
  // Made on first use, so registrations in other source files may run in any order.
  static std::vector<CommandEntry> table;
  return table;
}
}  // namespace

CommandRegistration::CommandRegistration(const char* name, Command run, const char* usage) {
  Table().push_back({name, run, usage});
}

std::vector<CommandEntry> RegisteredCommands() {
  std::vector<CommandEntry> entries = Table();
  std::sort(entries.begin(), entries.end(), [](const CommandEntry& a, const CommandEntry& b) {
    return std::strcmp(a.name, b.name) < 0;
  });
  return entries;
}

}  // namespace versara::tool
