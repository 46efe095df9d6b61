// Registration of the commands over the reading side of the store.
#include "command_registry.h"
#include "commands.h"

namespace versara::tool {
namespace {

const CommandRegistration kConfig{"config", CmdConfig, "config"};
const CommandRegistration kRef{"ref", CmdRef, "ref [--version NAME] TEXT..."};
const CommandRegistration kRange{"range", CmdRange, "range [--version NAME] --type N TEXT"};
const CommandRegistration kRefs{"refs", CmdRefs, "refs [--version NAME] TEXT"};
const CommandRegistration kShow{
    "show", CmdShow,
    "show [--version NAME] [--strongs] [--footnotes] [--variants] [--style N] [--markup] REF..."};

}  // namespace
}  // namespace versara::tool
