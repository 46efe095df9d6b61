// versara verselist and noteset: verse-list files and the user's note sets.
//
//   verselist export FILE [--version NAME] [--search TEXT] [--append] [--line-size N] REF...
//       writes the verses of the reference lists as a verse-list file
//   verselist import FILE [--version NAME]
//       reads a verse-list file; one reference per line ("Ge 1:1")
//   noteset create NAME [--radix 50|25|12|5]
//       makes a note set in the home folder and adds it to Bible.Win; prints its folder
//   noteset rebuild N
//       rebuilds the map of note set N (0 the user's notes) from its entry files
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "store/core/text.h"
#include "store/lists/note_sets.h"
#include "store/lists/verse_lists.h"
#include "store/messages/message_box.h"
#include "store/messages/startup_messages.h"

namespace versara::tool {

namespace {

constexpr int kExitUsage = 2;

// Returns the exit status as well as printing, so a caller can report and leave in one statement.
int Usage(const char* command, const std::string& problem) {
  std::fprintf(stderr, "versara %s: %s\n", command, problem.c_str());
  return kExitUsage;
}

// Has to run after the known options are taken out of args, since whatever still begins with two
// dashes counts as unknown. A bare "--" is refused too, while "-x" passes as an ordinary argument.
// The message is already printed when this returns true, so callers only return the status.
bool HasUnknownOption(const char* command, const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      Usage(command, "unknown option " + arg);
      return true;
    }
  }
  return false;
}

// Arguments are checked in full before the store starts, so a usage mistake gives 2 without
// loading anything; failures after the start give 1. The reference then goes from text to ranges
// to single verses, and only the last step writes the file.
int RunExport(ToolContext& context, std::vector<std::string>& args) {
  std::string version, search, size_text;
  TakeOption(args, "--version", version);
  TakeOption(args, "--search", search);
  const bool append = TakeFlag(args, "--append");
  int line_size = kDefaultPrinterLineSize;
  if (TakeOption(args, "--line-size", size_text)) {
    long value = 0;
    // The range is tested on the long, before the narrowing to int; 40 and 255 themselves are
    // accepted.
    if (!text::ParseInt(size_text, value) || value < kMinPrinterLineSize ||
        value > kMaxPrinterLineSize)
      return Usage("verselist", "the line size must be a number from 40 to 255");
    line_size = int(value);
  }
  if (HasUnknownOption("verselist", args)) return kExitUsage;
  if (args.size() < 2) return Usage("verselist", "export needs a file and a reference");
  const std::string file = args[0];
  const std::vector<std::string> reference(args.begin() + 1, args.end());
  // The words after the file become one entry, so a reference may be quoted whole or spread over
  // several arguments.
  const std::string entry = JoinArguments(reference);

  if (int status = context.Start(); status != 0) return status;
  if (context.SelectVersion(version) < 0) return 1;
  // The store works with DOS paths; an empty result means that no configured drive covers the host
  // path, and there is nothing to open.
  const std::string dos = context.DosArgument(file);
  if (dos.empty()) return Failure("verselist", "no drive holds the file '" + file + "'");

  Store& store = context.store;
  // The returned text is dropped: the call can matter only for what it leaves in store.refs, which
  // the parser uses next.
  store.refs.VerseToRef(1, 1);
  RangeList ranges;
  std::string offending;
  // Parsing is all or nothing here: one unreadable part ends the command, and offending carries
  // the text to name in the message.
  if (ParseVerseEntry(store.refs, entry, ranges, &offending) != 0) {
    std::fprintf(stderr, "versara verselist: cannot read the reference '%s'\n", offending.c_str());
    return 1;
  }
  VerseLists lists;
  ExpandRangeList(lists.current_verse_list, ranges);
  // A list without a verse is refused before the file is touched.
  if (lists.current_verse_list.empty())
    return NoVerseShown("verselist", reference, lists.current_verse_list);
  if (lists.ExportVerseList(store.io, store.refs, dos, search, append, line_size) != 0) {
    std::fprintf(stderr, "versara verselist: cannot write '%s'\n", file.c_str());
    return 1;
  }
  return 0;
}

// Reads the list into verse numbers and prints them back through the selected version, so the
// version has to be chosen before the import.
int RunImport(ToolContext& context, std::vector<std::string>& args) {
  std::string version;
  TakeOption(args, "--version", version);
  if (HasUnknownOption("verselist", args)) return kExitUsage;
  if (args.size() != 1) return Usage("verselist", "import needs one file");
  const std::string file = args[0];

  if (int status = context.Start(); status != 0) return status;
  if (context.SelectVersion(version) < 0) return 1;
  const std::string dos = context.DosArgument(file);
  Store& store = context.store;
  VerseLists lists;
  // The empty path is tested first, so the import is never called without a file name; both cases
  // share one message, which shows the host path as typed.
  if (dos.empty() || lists.ImportVerseList(store.io, store.refs, dos, false) != 0)
    return Failure("verselist", "cannot open '" + file + "'");
  // A file that opens but yields no verse is a failure of its own, told apart from one that cannot
  // be opened.
  if (lists.current_verse_list.empty())
    return Failure("verselist", "'" + file + "' holds no verse reference");
  // With 0 as the second argument the reference comes out in its short form, such as "Ge 1:1", the
  // form the import reads.
  for (int16_t v : lists.current_verse_list)
    std::printf("%s\n", store.refs.VerseToRef(v, 0).c_str());
  return 0;
}

// The action word is removed before the handler runs, so the handler's args[0] is the file.
int RunVerseList(ToolContext& context, std::vector<std::string>& args) {
  if (args.empty()) return Usage("verselist", "export or import?");
  const std::string action = args[0];
  args.erase(args.begin());
  if (action == "export") return RunExport(context, args);
  if (action == "import") return RunImport(context, args);
  return Usage("verselist", "unknown action '" + action + "'");
}

// Runs with the store already started, because the set is made under the configured home folder;
// usage errors found here therefore come after the start messages.
int RunCreate(ToolContext& context, std::vector<std::string>& args, NoteSets& sets) {
  std::string radix_text = "50";
  TakeOption(args, "--radix", radix_text);
  if (HasUnknownOption("noteset", args)) return kExitUsage;
  // Compared as text, so "050" is refused and the stoi below only ever sees one of these four
  // numbers.
  if (radix_text != "50" && radix_text != "25" && radix_text != "12" && radix_text != "5")
    return Usage("noteset", "the radix is 50, 25, 12 or 5");
  if (args.size() != 1) return Usage("noteset", "create needs one name");
  // Named as the dialog names a new set.
  const std::string name = NoteSets::CleanNoteSetName(args[0]);
  if (name.empty()) return Usage("noteset", "the name '" + args[0] + "' is empty once cleaned");

  const int code = NoteSets::RadixCode(std::stoi(radix_text));
  // Joined without a separator, so hd_path has to end with one. This string serves the output
  // only; CreateNoteSet is given the bare name.
  const std::string base = context.store.config.hd_path + name;
  switch (sets.CreateNoteSet(name, code, true)) {
    case create_note_set::kCreated:
      std::printf("%s\n", base.c_str());
      return 0;
    case create_note_set::kExists:
      std::fprintf(stderr, "versara noteset: the note set %s exists already\n", base.c_str());
      return 1;
    case create_note_set::kNoFolder:
      std::fprintf(stderr, "versara noteset: not every folder of %s could be made\n", base.c_str());
      return 1;
    // The set exists on disk at this point, so its folder is still printed on standard output, but
    // the status is 1 because the library does not list it.
    case create_note_set::kNotRegistered:
      std::printf("%s\n", base.c_str());
      std::fprintf(stderr, "versara noteset: Bible.Win could not be updated\n");
      return 1;
    default:
      return Usage("noteset", "the name '" + name + "' is no note-set name");
  }
}

// Finds the set's folder by its number, splits it into parent and name, and rebuilds the map from
// the entry files. A set whose map file is missing is refused rather than given a new one.
int RunRebuild(ToolContext& context, std::vector<std::string>& args, NoteSets& sets,
               MessageCatalog& messages) {
  if (HasUnknownOption("noteset", args)) return kExitUsage;
  long n = -1;
  if (args.size() != 1 || !text::ParseInt(args[0], n))
    return Usage("noteset", "rebuild needs the number of a note set");
  const Configuration& config = context.store.config;
  // The bounds are checked on the long before the cast, so a huge number cannot wrap round to a
  // valid slot. An unused slot gives an empty directory and ends in the same message.
  const std::string directory =
      n >= 0 && n < kResourceSlots ? config.ResourceDirectory(resource_kind::kNotes, int(n)) : "";
  if (directory.empty()) {
    std::fprintf(stderr, "versara noteset: there is no note set %ld\n", n);
    return 1;
  }
  // For example "c:\bible\tsk" splits into "c:\bible\" and "tsk". With neither separator present,
  // npos + 1 wraps to 0, which leaves the base empty and the whole text as the name.
  const size_t slash = directory.find_last_of("\\:");
  const std::string base = directory.substr(0, slash + 1);
  const std::string name = directory.substr(slash + 1);
  if (name.empty() || !context.store.io.FileExists(directory + ".map")) {
    ShowNumberedMessage(messages, context.ui, message_number::kNoNoteMap, name);
    return 1;
  }
  // The radix is read from the existing set and handed on, so the rebuild keeps the number of
  // notes per file the set was made with.
  sets.RebuildNoteMap(name, sets.ReadNoteSetRadix(directory), {}, base);
  std::printf("%s.map\n", directory.c_str());
  return 0;
}

// The action is checked before the start, so a mistyped one costs no loading. The start must come
// before the rest, since the messages and the note sets both work from the configuration it fills.
int RunNoteSet(ToolContext& context, std::vector<std::string>& args) {
  if (args.empty()) return Usage("noteset", "create or rebuild?");
  const std::string action = args[0];
  args.erase(args.begin());
  if (action != "create" && action != "rebuild")
    return Usage("noteset", "unknown action '" + action + "'");

  if (int status = context.Start(); status != 0) return status;
  Store& store = context.store;
  MessageCatalog messages;
  // Without a usable message file the boxes lose their texts, nothing else.
  LoadStartupMessages(messages, store.io, context.ui, store.config);
  NoteSets sets(store.io, store.config, store.bible_ctl, messages);
  if (action == "create") return RunCreate(context, args, sets);
  return RunRebuild(context, args, sets, messages);
}

const CommandRegistration kVerseList{
    "verselist", RunVerseList,
    "verselist export FILE [--version NAME] [--search TEXT] [--append] [--line-size N] REF... | "
    "verselist import FILE [--version NAME]"};
const CommandRegistration kNoteSet{"noteset", RunNoteSet,
                                   "noteset create NAME [--radix 50|25|12|5] | noteset rebuild N"};

}  // namespace

}  // namespace versara::tool
