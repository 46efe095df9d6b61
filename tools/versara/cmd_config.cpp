// versara config: runs the start-up of the store on the home folder and prints the
// configuration model, one fact per line.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"

namespace versara::tool {

namespace {

// Starts the store and writes its configuration to standard output, one fact per line, each opened
// by a keyword such as base, dir or res. CmdConfig takes no arguments and returns the status of a
// failed start before printing anything. Empty names appear as a dash, which keeps the number of
// columns in a dir line fixed.
void Fact(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

std::string NameOrDash(const std::string& name) {
  return name.empty() ? "-" : name;
}

}  // namespace

int CmdConfig(ToolContext& context, std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: versara config\n");
    return 2;
  }
  if (int status = context.Start(); status != 0) return status;
  const Configuration& c = context.store.config;
  Fact("base " + c.base_directory);
  Fact("user " + c.user_directory);
  Fact("hd " + c.hd_path);
  Fact("cd " + c.cd_path);
  // last_directory is the highest index in use and not a count, hence the <=.
  for (int d = 0; d <= c.last_directory; ++d) {
    std::string line = "dir " + std::to_string(d) + " " + c.directory_list[d];
    for (int k = 0; k < 3; ++k) line += " " + NameOrDash(c.name_lists[k][d]);
    Fact(line);
  }
  for (size_t i = 0; i < c.version_names.size(); ++i) {
    const VersionNameEntry& e = c.version_names[i];
    Fact("name " + std::to_string(i) + " " + e.name + " " + std::to_string(e.directory) + " " +
         std::to_string(e.slot_bit));
  }
  for (int s = 0; s < kResourceSlots; ++s)
    if (!c.resource_dirs[s].directory.empty())
      Fact("res " + std::to_string(s) + " " + c.resource_dirs[s].directory);
  // Output is buffered, so a write error may surface only at this flush; it turns the status into
  // 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace versara::tool
