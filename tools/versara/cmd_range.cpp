// versara range [--version NAME] --type N TEXT: the code, bounds and prefix of a typed range;
// a text that is no range fails with its code on standard error.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "store/core/text.h"

namespace versara::tool {

int CmdRange(ToolContext& context, std::vector<std::string>& args) {
  std::string version, type_text;
  TakeOption(args, "--version", version);
  long type = 0;
  if (!TakeOption(args, "--type", type_text) || !text::ParseInt(type_text, type) || args.empty()) {
    std::fprintf(stderr, "usage: versara range [--version NAME] --type N TEXT\n");
    return 2;
  }
  // The words of an unquoted range ("ge 3 - 5") form one text.
  std::string range;
  for (const std::string& word : args) range += (range.empty() ? "" : " ") + word;
  if (int status = context.Start(); status != 0) return status;
  if (context.SelectVersion(version) < 0) return 1;
  RangeResult r = context.store.refs.ParseRange(range, static_cast<int>(type));
  if (r.code != 0) {
    return Failure("range", "'" + range + "' is no range of type " + std::to_string(type) + " (" +
                                std::to_string(r.code) + ")");
  }
  std::printf("%d %d %d %d\n", r.code, r.from, r.to, r.prefix);
  return 0;
}

}  // namespace versara::tool
