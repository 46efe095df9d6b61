// versara backup --kind KIND --module NAME [--range TEXT] [--compress] --to DIR: writes the
// module's archive (NAME.101, NAME.102, ..., the last NAME.8nn) into DIR, one volume name a
// line on standard output. KIND: lexicons, topics, pictures, notes or versions (or 0 to 5).
#include <cstdio>

#include "command_registry.h"
#include "install/backup_module.h"
#include "store/core/text.h"

namespace versara::tool {
namespace {

using install::ModuleKind;

// Case does not matter. The word "lexicons" means the Greek one alone; the Hebrew lexicon needs
// "hebrew" or "1". On false, kind is left as it was.
bool KindOfWord(std::string_view word, ModuleKind& kind) {
  static const struct {
    const char* word;
    ModuleKind kind;
  } kWords[] = {{"lexicons", ModuleKind::kGreek},    {"greek", ModuleKind::kGreek},
                {"hebrew", ModuleKind::kHebrew},     {"topics", ModuleKind::kTopics},
                {"pictures", ModuleKind::kPictures}, {"images", ModuleKind::kPictures},
                {"notes", ModuleKind::kNotes},       {"versions", ModuleKind::kVersions},
                {"0", ModuleKind::kGreek},           {"1", ModuleKind::kHebrew},
                {"2", ModuleKind::kTopics},          {"3", ModuleKind::kPictures},
                {"4", ModuleKind::kNotes},           {"5", ModuleKind::kVersions}};
  for (const auto& w : kWords)
    if (text::Lower(word) == w.word) {
      kind = w.kind;
      return true;
    }
  return false;
}

int RunBackup(ToolContext& context, std::vector<std::string>& args) {
  std::string kind_word, module, range, to;
  const bool compress = TakeFlag(args, "--compress");
  TakeOption(args, "--kind", kind_word);
  TakeOption(args, "--module", module);
  TakeOption(args, "--range", range);
  TakeOption(args, "--to", to);
  ModuleKind kind{};
  // The options taken above are gone from args, so whatever remains is unknown or surplus. A
  // missing kind is an empty word, which matches no row of the table. All this is settled before
  // the store is started.
  if (!args.empty() || module.empty() || to.empty() || !KindOfWord(kind_word, kind)) {
    std::fprintf(
        stderr,
        "usage: versara backup --kind lexicons|topics|pictures|notes|versions --module NAME "
        "[--range TEXT] [--compress] --to DIR\n");
    return 2;
  }
  if (int status = context.Start(); status != 0) return status;
  Store& store = context.store;
  const std::vector<std::string> choices = install::BackupChoices(store, kind);
  // The request names the module by its position in the list of choices, so the name is looked up
  // without regard to case. If two names differ only in case, the later one wins.
  int index = -1;
  for (size_t i = 0; i < choices.size(); ++i)
    if (text::Lower(choices[i]) == text::Lower(module)) index = int(i);
  if (index < 0) return Failure("backup", "no " + kind_word + " module '" + module + "'");
  // A range of notes needs a selected version first; without a range this step is skipped.
  if (kind == ModuleKind::kNotes && !range.empty() && context.SelectVersion("") < 0)
    return kExitFailure;
  // The store works with DOS paths, so the folder is translated before it is tested, while the
  // message shows it as the user typed it.
  const std::string destination = context.DosArgument(to);
  if (destination.empty() || !context.host.IsDirectory(destination))
    return Failure("backup", "no folder '" + to + "'");

  install::ModuleBackup backup(store);
  install::BackupRequest request;
  request.kind = kind;
  request.index = index;
  request.range = range;
  request.compress = compress;
  request.destination = destination;
  const install::BackupResult result = backup.BackupModule(request);
  // A failure without a text of its own still gets a message.
  if (!result.written)
    return Failure("backup", result.failure.empty() ? "no archive was written" : result.failure);
  for (const std::string& volume : result.volumes) {
    // Volumes come back as DOS paths; one that has no host path is printed unchanged.
    const auto host = context.host.ToHost(volume);
    std::printf("%s\n", host ? host->string().c_str() : volume.c_str());
  }
  return 0;
}

const CommandRegistration kBackup{
    "backup", RunBackup, "backup --kind KIND --module NAME [--range TEXT] [--compress] --to DIR"};

}  // namespace
}  // namespace versara::tool
