// versara-import KIND ...: the importers of public data, run by "versara import". The kinds
// and their functions are the table of import/import_commands.h.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "import/import_commands.h"
#include "store/core/fatal_error.h"

namespace {

int ImportUsage() {
  std::fprintf(stderr, "usage:\n");
  for (const versara::import::ImportCommand& command : versara::import::ImportCommands())
    std::fprintf(stderr, "  versara import %s %s\n", command.name, command.usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return ImportUsage();
  const std::string kind = args.front();
  for (const versara::import::ImportCommand& command : versara::import::ImportCommands()) {
    if (kind != command.name) continue;
    args.erase(args.begin());
    try {
      return command.run(args);
    } catch (const versara::FatalErrorException&) {
      return 3;  // the message has been shown through the UI seam
    } catch (const std::exception& error) {
      std::fprintf(stderr, "versara import: %s\n", error.what());
      return 3;
    }
  }
  std::fprintf(stderr, "versara import: unknown kind '%s'\n", kind.c_str());
  return ImportUsage();
}
