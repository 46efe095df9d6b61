// versara import KIND ...: public data (Bibles, lexicons, topics, commentaries) into the
// builder's and the store's formats. The importers need the XML parser, which this tool
// does not link: it runs versara-import from its own folder with the arguments passed
// through.
#include "command_registry.h"
#include "companion_program.h"

namespace versara::tool {

namespace {

int CmdImport(ToolContext&, std::vector<std::string>& args) {
  return RunCompanion("versara-import", "import", args);
}

const CommandRegistration kImport{"import", CmdImport,
                                  "import KIND ... (versara import for the kinds)"};

}  // namespace
}  // namespace versara::tool
