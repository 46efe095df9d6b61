// versara bible-win write DIR LINE...: writes DIR/Bible.Win through TBibleCtl, so that its
// version and note lines stand in the order the configuration keeps them. The old file is
// replaced whole, in one rename, or left as it was.
#include <cstdio>

#include "command_registry.h"

namespace versara::tool {
namespace {

int RunBibleWin(ToolContext& context, std::vector<std::string>& args) {
  if (args.size() < 2 || args[0] != "write") {
    std::fprintf(stderr, "usage: versara bible-win write DIR LINE...\n");
    return 2;
  }
  const std::string dos = context.DosArgument(args[1]);
  if (dos.empty() || !context.host.IsDirectory(dos)) {
    std::fprintf(stderr, "versara bible-win: no folder '%s'\n", args[1].c_str());
    return 1;
  }
  BibleCtl& ctl = context.store.bible_ctl;
  ctl.Clear();
  for (size_t i = 2; i < args.size(); ++i) ctl.InsertLine(args[i]);
  if (!ctl.Save(dos)) {
    // The file is replaced in one rename or not at all: a failure leaves the old one.
    std::fprintf(stderr, "versara bible-win: %sBible.Win not replaced: %s\n", dos.c_str(),
                 ctl.save_error.c_str());
    return 1;
  }
  return 0;
}

const CommandRegistration kBibleWin{"bible-win", RunBibleWin, "bible-win write DIR LINE..."};

}  // namespace
}  // namespace versara::tool
