// versara xrefs [--version NAME] REF: the cross references of one verse as the Xrefs command
// of a passage window lists them: the references of the verse's note in the cross-reference
// note set (the set whose folder name begins with "tsk"; the user's notes when there is
// none), expanded into verses, one full reference ("John 3:16") per line, the first line of
// each entry of the cross-reference window. References of the note that name no verse are
// passed over and named on standard error, as the window names them on the status line. A
// verse without references fails with exit status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "store/core/text.h"
#include "store/refs/verse_entry.h"

namespace versara::tool {

namespace {

constexpr const char* kCommand = "xrefs";
constexpr const char* kUsage = "xrefs [--version NAME] REF";
// The folder of the cross-reference set holds this.
constexpr std::string_view kCrossReferenceFolder = "\\tsk";

int Usage(const char* problem) {
  std::fprintf(stderr, "versara xrefs: %s\nusage: versara %s\n", problem, kUsage);
  return 2;
}

int RunXrefs(ToolContext& context, std::vector<std::string>& args) {
  std::string version;
  TakeOption(args, "--version", version);
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-')
      return Usage(("unknown option " + arg).c_str());
  }
  const std::string text = text::Trim(JoinArguments(args));
  if (text.empty()) return Usage("no verse given");

  context.load_messages = false;
  if (int result = context.Start(); result != 0) return result;
  if (context.SelectVersion(version) < 0) return kExitFailure;
  Store& store = context.store;
  const int verse = store.refs.ParseRef(text);
  if (verse <= 0) return Failure(kCommand, "'" + text + "' names no verse of the version");

  const int set = store.config.tsk_note_set;
  const std::string& folder = store.config.resource_dirs[size_t(kNoteSetSlot + set)].directory;
  if (folder.find(kCrossReferenceFolder) == std::string::npos) {
    std::fprintf(stderr,
                 "versara xrefs: no note set of the library lies in a folder named tsk...; the "
                 "notes of %s are read\n",
                 folder.c_str());
  }
  RangeList list;
  list.kind = resource_kind::kNotes;
  list.number = int16_t(verse);
  list.sub_index = uint8_t(kCrossReferenceSet);
  std::vector<std::string> skipped;
  store.resources.CrossReferences(list, &skipped);
  for (const std::string& s : skipped)
    std::fprintf(stderr, "versara xrefs: passed over (no such verse): %s\n", s.c_str());

  // Without a note the store gives the verse alone, which the window shows as it is.
  std::vector<std::string> note;
  const bool has_note = store.resources.EntryLines(resource_kind::kNotes, set, verse, note);
  VerseList verses;
  ExpandRangeList(verses, list);
  if (!has_note || verses.empty())
    return Failure(kCommand, store.refs.VerseToRef(verse, 1) + " has no cross references");
  for (int16_t v : verses) std::printf("%s\n", store.refs.VerseToRef(v, 1).c_str());
  return 0;
}

const CommandRegistration kXrefs{kCommand, RunXrefs, kUsage};

}  // namespace

}  // namespace versara::tool
