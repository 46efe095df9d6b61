// versara: the command-line face of the module store.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command_registry.h"
#include "fatal_numbers.h"
#include "store/core/fatal_error.h"

namespace {

// The usage text: on standard output and success when asked for, else on standard error.
int Usage(std::FILE* out = stderr) {
  std::fprintf(out, "usage: versara [--home DIR] COMMAND ...\ncommands:\n");
  for (const auto& e : versara::tool::RegisteredCommands())
    std::fprintf(out, "  versara %s\n", e.usage);
  return out == stdout ? 0 : 2;
}

constexpr int kExitFatal = 3;

// Runs one command; every way it can fail ends with a message on standard error.
int Run(const versara::tool::CommandEntry& entry, const std::string& home,
        std::vector<std::string>& args) {
  using versara::tool::Failure;
  try {
    versara::tool::ToolContext context(home);
    context.command = entry.name;
    context.ui.prefix = "versara " + context.command + ": ";
    return entry.run(context, args);
  } catch (const versara::FatalErrorException& error) {
    // The message has been shown through the UI seam; a bare number is explained.
    if (std::string meaning = versara::tool::FatalNumberMeaning(error.what()); !meaning.empty())
      Failure(entry.name, meaning);
    return kExitFatal;
  } catch (const std::exception& error) {
    Failure(entry.name, error.what());
    return kExitFatal;
  }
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
  if (name == "--help" || name == "-h" || name == "help") return Usage(stdout);
  args.erase(args.begin());
  for (const auto& e : versara::tool::RegisteredCommands()) {
    if (name == e.name) return Run(e, home, args);
  }
  std::fprintf(stderr, "versara: unknown command '%s'\n", name.c_str());
  return Usage();
}
