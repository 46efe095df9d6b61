// versara refs [--version NAME] TEXT: a reference list read with the first verse as the
// current reference; the result, then one range-list entry per line. A list that cannot be
// read fails with its result on standard error.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "store/core/text.h"

namespace versara::tool {

int CmdRefs(ToolContext& context, std::vector<std::string>& args) {
  std::string version;
  TakeOption(args, "--version", version);
  if (args.empty()) {
    std::fprintf(stderr, "usage: versara refs [--version NAME] TEXT\n");
    return 2;
  }
  std::string text;
  for (const std::string& word : args) text += (text.empty() ? "" : " ") + word;
  if (int status = context.Start(); status != 0) return status;
  if (context.SelectVersion(version) < 0) return 1;

  Store& store = context.store;
  References& refs = store.refs;
  // "/NAME" in a list switches to the version of that name.
  refs.select_version = [&store](std::string_view name, int& index) {
    index = store.config.FindVersionName(text::Upper(name));
    return index >= 0 && store.versions.SetVOpt(index, 0, 0, 0) == 0;
  };
  refs.VerseToRef(1, 1);
  RangeList list;
  std::string offending;
  int result = refs.ParseRefList(text, list, &offending);
  if (result != 0 || list.entries.empty()) {
    if (text::Trim(text).empty()) return Failure("refs", "the reference list is blank");
    if (result == 0) return Failure("refs", "'" + text + "' names no verse");
    const std::string what = offending.empty() ? text : offending;
    return Failure("refs", "cannot read '" + what + "' (" + std::to_string(result) + ")");
  }
  std::printf("%d\n", result);
  for (int16_t entry : list.entries) std::printf("%d\n", entry);
  return 0;
}

}  // namespace versara::tool
