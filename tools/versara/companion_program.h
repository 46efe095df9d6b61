// Commands whose work needs libraries this tool does not link (Qt for printing, the XML
// parser for importing) run a companion program that sits beside the tool.
#pragma once

#include <string>
#include <vector>

namespace versara::tool {

// Runs `program` from the tool's own folder with the arguments passed through (no shell
// sees them) and returns its exit status; messages name `command`.
int RunCompanion(const char* program, const char* command, std::vector<std::string>& args);

}  // namespace versara::tool
