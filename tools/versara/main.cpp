// versara: the command-line face of the module store.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command_registry.h"
#include "store/core/fatal_error.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: versara [--home DIR] COMMAND ...\ncommands:\n");
  for (const auto& e : versara::tool::RegisteredCommands())
    std::fprintf(stderr, "  versara %s\n", e.usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string home;
  while (!args.empty() && args[0] == "--home") {
    if (args.size() < 2) {
      std::fprintf(stderr, "versara: --home needs a folder\n");
      return 2;
    }
    home = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) return Usage();
  std::string name = args.front();
  args.erase(args.begin());
  for (const auto& e : versara::tool::RegisteredCommands()) {
    if (name != e.name) continue;
    try {
      versara::tool::ToolContext context(home);
      return e.run(context, args);
    } catch (const versara::FatalErrorException&) {
      // The message has been shown through the UI seam.
      return 3;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "versara: %s\n", error.what());
      return 3;
    }
  }
  std::fprintf(stderr, "versara: unknown command '%s'\n", name.c_str());
  return Usage();
}
