// versara import KIND ...: public data (Bibles, lexicons, topics, commentaries) into the
// builder's and the store's formats. The kinds and their functions are the table of
// import/import_commands.h.
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "import/import_commands.h"

namespace versara::tool {

namespace {

int ImportUsage() {
  std::fprintf(stderr, "usage:\n");
  for (const import::ImportCommand& command : import::ImportCommands())
    std::fprintf(stderr, "  versara import %s %s\n", command.name, command.usage);
  return 2;
}

int CmdImport(ToolContext& context, std::vector<std::string>& args) {
  if (args.empty()) return ImportUsage();
  const std::string kind = args.front();
  for (const import::ImportCommand& command : import::ImportCommands()) {
    if (kind != command.name) continue;
    args.erase(args.begin());
    return command.run(args);
  }
  std::fprintf(stderr, "versara import: unknown kind '%s'\n", kind.c_str());
  return ImportUsage();
}

const CommandRegistration kImport{"import", CmdImport,
                                  "import KIND ... (versara import for the kinds)"};

}  // namespace
}  // namespace versara::tool
