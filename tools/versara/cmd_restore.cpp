// versara restore ARCHIVE [--list]: restores an archive (its first volume NAME.101 or
// NAME.801, or a folder holding exactly one such set) into the home folder. Nothing already
// installed changes unless every file of the archive was read with a matching check value.
// --list reads the archive without writing anything and prints a line per entry:
//   KIND NAME SIZE DATE CHECK STATE
// with the stored check value in hexadecimal and STATE "ok" or "differs".
#include <cstdio>
#include <ctime>

#include "command_registry.h"
#include "install/archive_reader.h"
#include "install/restore_archive.h"
#include "store/core/text.h"

namespace versara::tool {
namespace {

const char* KindWord(const std::optional<install::StoredKind>& kind) {
  if (!kind) return "unknown";
  static const char* const kWords[] = {"greek", "hebrew", "topics", "notes", "version", "pictures"};
  return kWords[int(*kind)];
}

std::string DateText(uint32_t date) {
  const std::time_t t = std::time_t(date);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

// The first volume named by the argument: the file itself, or the one set in a folder.
bool FirstVolume(ToolContext& context, const std::string& argument, std::string& first,
                 std::string& why) {
  const std::string dos = context.DosArgument(argument);
  if (dos.empty()) return why = "no drive holds '" + argument + "'", false;
  if (!context.host.IsDirectory(dos)) {
    if (!context.host.Exists(dos)) return why = "no archive '" + argument + "'", false;
    first = dos;
    return true;
  }
  std::vector<std::string> sets;
  for (const char* pattern : {"*.101", "*.801"})
    for (const std::string& name :
         context.host.List(text::WithBackslash(dos) + pattern, attr::kAnyFile))
      sets.push_back(text::WithBackslash(dos) + name);
  if (sets.size() != 1)
    return why = (sets.empty() ? "no first volume (.101 or .801) in '" : "several archives in '") +
                 argument + "': name the first volume",
           false;
  first = sets.front();
  return true;
}

int ListArchive(ToolContext& context, const std::string& first) {
  install::ArchiveReader reader(context.store.io, context.store.messages);
  if (!reader.Open(first)) return Failure("restore", reader.failure);
  install::ArchiveEntry entry;
  bool all_ok = true;
  while (reader.NextEntry(entry)) {
    const install::DataResult data =
        reader.ReadData(entry, [](const uint8_t*, size_t) { return true; });
    if (data == install::DataResult::kFailed) break;
    all_ok = all_ok && data == install::DataResult::kOk;
    std::printf("%s %s %u %s %04X %s\n", KindWord(entry.kind), entry.name.c_str(),
                entry.header.size, DateText(entry.header.date).c_str(), reader.stored_check,
                data == install::DataResult::kOk ? "ok" : "differs");
  }
  if (!reader.failure.empty()) return Failure("restore", reader.failure);
  if (!all_ok) return Failure("restore", "check values differ");
  return 0;
}

int RunRestore(ToolContext& context, std::vector<std::string>& args) {
  const bool list = TakeFlag(args, "--list");
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: versara restore ARCHIVE-FOLDER-OR-FIRST-VOLUME [--list]\n");
    return 2;
  }
  if (int status = context.Start(); status != 0) return status;
  std::string first, why;
  if (!FirstVolume(context, args[0], first, why)) return Failure("restore", why);
  if (list) return ListArchive(context, first);

  install::ArchiveRestore restore(context.store);
  const install::RestoreResult result = restore.RestoreArchive(first);
  if (!result.installed) {
    std::string what = result.failure;
    for (const std::string& name : result.check_failed) what += "; check value differs: " + name;
    // Files are only moved in once every check value matched; a move that failed on the way
    // leaves those moved before it in place.
    return Failure("restore", what + (result.files.empty() ? " (nothing installed was changed)"
                                                           : " (some files were put in place)"));
  }
  std::printf("restored %zu files of %s\n", result.files.size(), result.base.c_str());
  return 0;
}

const CommandRegistration kRestore{"restore", RunRestore,
                                   "restore ARCHIVE-FOLDER-OR-FIRST-VOLUME [--list]"};

}  // namespace
}  // namespace versara::tool
