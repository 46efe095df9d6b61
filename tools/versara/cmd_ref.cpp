// versara ref [--version NAME] TEXT...: each reference as its absolute verse and both
// reference styles. A text that names no verse is reported on standard error, and the exit
// status is then 1.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "store/core/text.h"
#include "store/versions/display_unicode.h"

namespace versara::tool {

int CmdRef(ToolContext& context, std::vector<std::string>& args) {
  std::string version;
  TakeOption(args, "--version", version);
  if (args.empty()) {
    std::fprintf(stderr, "usage: versara ref [--version NAME] TEXT...\n");
    return 2;
  }
  if (int status = context.Start(); status != 0) return status;
  if (context.SelectVersion(version) < 0) return 1;
  References& refs = context.store.refs;
  int status = 0;
  for (const std::string& text : args) {
    int v = refs.ParseRef(text);
    if (v == 0) {
      // The references that are read are still shown; the exit says one was not.
      status = text::Trim(text).empty() ? Failure("ref", "the reference is blank")
                                        : Failure("ref", "'" + text + "' names no verse");
      continue;
    }
    std::string brief = refs.VerseToRef(v, 0);
    std::string full = refs.VerseToRef(v, 1);
    std::printf("%d %s | %s\n", v, DisplayToUtf8(brief, DisplayFont::kWindows).c_str(),
                DisplayToUtf8(full, DisplayFont::kWindows).c_str());
  }
  return status;
}

}  // namespace versara::tool
