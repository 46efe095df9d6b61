// versara entry, link and notes: lexicon entries, topics and verse notes of the resource
// folders, as text; what a link leads to; an entry out to its working file and back.
//   versara entry (greek|hebrew|topic|note) [--module N] [--raw] NUMBER_OR_REF
//   versara link [--kind K] [--number N] [--module N] TEXT
//   versara notes export|import KIND NUMBER_OR_REF [--module N] [--append]
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "plain_text.h"
#include "store/core/text.h"
#include "store/messages/message_catalog.h"
#include "store/messages/startup_messages.h"
#include "store/refs/verse_entry.h"
#include "store/resources/link_parser.h"
#include "store/resources/resource_store.h"

namespace versara::tool {

namespace {

constexpr char kInvalidByte = char(255);

struct KindName {
  const char* name;
  int kind;
};
constexpr KindName kKindNames[] = {
    {"greek", resource_kind::kGreek},  {"hebrew", resource_kind::kHebrew},
    {"topic", resource_kind::kTopics}, {"picture", resource_kind::kImage},
    {"note", resource_kind::kNotes},
};

int KindByName(std::string_view name) {
  const std::string lower = text::Lower(name);
  for (const KindName& k : kKindNames)
    if (lower == k.name) return k.kind;
  return -1;
}

// The kinds whose entries are text (pictures are images).
bool TextKind(std::string_view name) {
  const int kind = KindByName(name);
  return kind >= 0 && kind != resource_kind::kImage;
}

bool HasUnknownOption(const char* command, const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      std::fprintf(stderr, "versara %s: unknown option %s\n", command, a.c_str());
      return true;
    }
  }
  return false;
}

// What a failed export or import result means; entry: "greek entry '3056'".
std::string ExportFailure(int result, const std::string& entry, const std::string& working) {
  switch (result) {
    case export_result::kInvalid:
    case export_result::kNoEntry:
      return "there is no " + entry + " to export";
    case export_result::kNoWorkingFile:
      return "cannot write the working file " + working;
    default:
      return "writing the working file " + working + " failed";
  }
}

std::string ImportFailure(int result, const std::string& entry, const std::string& working,
                          const std::string& file, const std::string& map) {
  switch (result) {
    case import_result::kInvalid:
      return "there is no " + entry;
    case import_result::kNoTemporary:
      return "cannot write beside " + file;
    case import_result::kCopyFailed:
      return "cannot copy the entries of " + file;
    case import_result::kNotReplaced:
      return file + " could not be replaced; it is as it was";
    case import_result::kMapFailed:
      return "the note is saved in " + file + ", but its map " + map +
             " cannot be updated now (the next reading of the notes does it); the working file " +
             working + " is kept until then";
    case import_result::kHeaderFailed:
      return "cannot write the entry's header into " + file;
    case import_result::kLineFailed:
      return "a line of " + working + " cannot be stored (a line holds at most 254 characters)";
    default:
      return "import failed (" + std::to_string(result) + ")";
  }
}

// A whole number 0..limit, or -1.
int SmallNumber(std::string_view text, long limit) {
  long n = 0;
  if (!text::ParseInt(text, n) || n < 0 || n > limit) return -1;
  return int(n);
}

// An entry number, or for notes a verse reference (a verse number is taken too).
int EntryNumber(Store& store, int kind, const std::string& text) {
  if (kind == resource_kind::kNotes) {
    const int v = store.refs.ParseRef(text);
    if (v > 0) return v;
  }
  return SmallNumber(text, kTopicLast);
}

// The references of a topic's "#" lines that name no verse, on standard error, each with
// its line: the entry itself is shown whole, and a reader sees what a click would pass over.
void ReportPassedOverReferences(References& refs, int number, int line_number,
                                std::string_view line) {
  if (line.find('#') == std::string_view::npos) return;
  refs.VerseToRef(1, 1);
  RangeList list;
  std::vector<std::string> skipped;
  refs.ParseRefLine(LinkParser::CleanLinkText(line), list, skipped);
  for (const std::string& text : skipped)
    std::fprintf(stderr, "versara entry: topic %d line %d: no such verse: %s\n", number,
                 line_number, text.c_str());
}

// What every command here shares: the store started, a version selected for the book
// tables and the character tables, and the resource store over the store's parts.
struct Session {
  explicit Session(ToolContext& context)
      : store(context.store),
        resources(store.io, store.config, store.versions, store.refs, store.replacements) {}
  Store& store;
  ResourceStore resources;
};

// Lexicon entries and topics are shown without a version when none can be opened; notes
// need one for their references.
int StartWithVersion(ToolContext& context, const char* command, bool need_version) {
  if (int status = context.Start(); status != 0) return status;
  if (context.SelectVersion("") < 0 && need_version) {
    std::fprintf(stderr, "versara %s: notes need a version for their references\n", command);
    return 1;
  }
  return 0;
}

int ReadModule(std::vector<std::string>& args, const char* command, int& sub) {
  std::string module;
  sub = 0;
  if (!TakeOption(args, "--module", module)) return 0;
  sub = SmallNumber(module, 254);
  if (sub < 0) {
    std::fprintf(stderr, "versara %s: --module takes a module number\n", command);
    return 2;
  }
  return 0;
}

int CmdEntry(ToolContext& context, std::vector<std::string>& args) {
  int sub = 0;
  if (int status = ReadModule(args, "entry", sub); status != 0) return status;
  const bool raw = TakeFlag(args, "--raw");
  if (HasUnknownOption("entry", args)) return 2;
  if (args.size() < 2 || !TextKind(args[0])) {
    std::fprintf(stderr,
                 "usage: versara entry (greek|hebrew|topic|note) [--module N] [--raw] "
                 "NUMBER_OR_REF\n");
    return 2;
  }
  const int kind = KindByName(args[0]);
  const std::string key = JoinArguments({args.begin() + 1, args.end()});
  if (int status = StartWithVersion(context, "entry", kind == resource_kind::kNotes); status != 0)
    return status;
  Session session(context);
  const int number = EntryNumber(session.store, kind, key);
  if (number < 0 || !session.resources.OpenEntry(kind, sub, number)) {
    std::fprintf(stderr, "versara entry: no %s entry '%s' in module %d\n", args[0].c_str(),
                 key.c_str(), sub);
    return 1;
  }
  Replacements& replacements = session.store.replacements;
  InstallPlainTextRows(replacements);
  const int code_page = session.store.versions.record().code_page;
  const CharTables& tables = session.store.versions.state().tables;
  std::string line;
  for (int n = 1; session.resources.ReadEntryLine(n, true, line); ++n) {
    if (kind == resource_kind::kTopics)
      ReportPassedOverReferences(session.store.refs, number, n, line);
    if (!raw) {
      // The indentation beyond the stored leading space is kept; the rest is shown as the
      // plain-text rows and the display fonts give it.
      const size_t lead = line.find_first_not_of(' ');
      const size_t indent = lead == std::string::npos || lead == 0 ? 0 : lead - 1;
      for (char& c : line) {
        if (c == kInvalidByte) c = ' ';
      }
      line = std::string(indent, ' ') + PlainLineToUtf8(line, replacements, code_page, tables);
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  session.resources.CloseEntry();
  return 0;
}

int CmdLink(ToolContext& context, std::vector<std::string>& args) {
  std::string kind_text, number_text;
  int sub = 0;
  if (int status = ReadModule(args, "link", sub); status != 0) return status;
  const bool has_kind = TakeOption(args, "--kind", kind_text);
  const bool has_number = TakeOption(args, "--number", number_text);
  if (HasUnknownOption("link", args)) return 2;
  if (args.empty()) {
    std::fprintf(stderr, "usage: versara link [--kind K] [--number N] [--module N] TEXT\n");
    return 2;
  }
  int kind = 0;
  if (has_kind) {
    kind = KindByName(kind_text);
    if (kind < 0) kind = SmallNumber(kind_text, link_kind::kVerseList);
    if (kind < 0) {
      std::fprintf(stderr, "versara link: --kind takes 0 to 6 or a kind name\n");
      return 2;
    }
  }
  if (int status = StartWithVersion(context, "link", false); status != 0) return status;
  Session session(context);
  Store& store = session.store;
  int number = 0;
  if (has_number) {
    number = EntryNumber(store, resource_kind::kNotes, number_text);
    if (number < 0) {
      std::fprintf(stderr, "versara link: --number takes a number or a verse reference\n");
      return 2;
    }
  }
  // The keyword lists come from the message file; without one, links are read by their
  // last word.
  MessageCatalog messages;
  messages.LoadMessages(store.io, MessageFileName(store.config.hd_path, store.config.language));
  store.refs.select_version = [&store](std::string_view name, int& index) {
    index = store.config.FindVersionName(text::Upper(name));
    return index >= 0 && store.versions.SetVOpt(index, 0, 0, 0) == 0;
  };
  LinkParser links(session.resources, store.refs, store.config, messages);
  RangeList list;
  // A reference list is read as a topic's line is: what names no verse is passed over.
  std::vector<std::string> skipped;
  const std::string text = JoinArguments(args);
  const int result = links.ParseLink(text, list, kind, number, sub, &skipped);
  if (result != link_result::kTarget)
    return Failure("link", "'" + text + "' leads nowhere (" + std::to_string(result) + ")");
  std::printf("result %d\nlanguage %s\nkind %d\nnumber %d\nsub %d\n", result, list.language.c_str(),
              int(list.kind), int(list.number), int(list.sub_index));
  VerseList verses;
  ExpandRangeList(verses, list);
  for (int16_t v : verses) std::printf("verse %s\n", store.refs.VerseToRef(v, 0).c_str());
  for (const std::string& text : skipped) std::printf("skipped %s\n", text.c_str());
  return 0;
}

int CmdNotes(ToolContext& context, std::vector<std::string>& args) {
  int sub = 0;
  if (int status = ReadModule(args, "notes", sub); status != 0) return status;
  const bool append = TakeFlag(args, "--append");
  if (HasUnknownOption("notes", args)) return 2;
  const bool is_export = !args.empty() && args[0] == "export";
  if (args.size() < 3 || (!is_export && args[0] != "import") || !TextKind(args[1])) {
    std::fprintf(stderr,
                 "usage: versara notes export|import KIND NUMBER_OR_REF [--module N] "
                 "[--append]\n");
    return 2;
  }
  const int kind = KindByName(args[1]);
  const std::string key = JoinArguments({args.begin() + 2, args.end()});
  if (int status = StartWithVersion(context, "notes", kind == resource_kind::kNotes); status != 0)
    return status;
  Session session(context);
  const int number = EntryNumber(session.store, kind, key);
  if (number < 0) return Failure("notes", "no entry '" + key + "'");
  const std::string working = session.resources.WorkingFilePath(kind, sub, number);
  const std::string entry = args[1] + " entry '" + key + "'";
  if (working.empty()) return Failure("notes", "there is no " + entry);
  if (!context.StaysInLibrary(working))
    return Failure("notes", "the working file " + working + " is a link out of the library");
  if (is_export) {
    const int result = session.resources.ExportEntry(kind, sub, number, append);
    return result == export_result::kDone ? 0
                                          : Failure("notes", ExportFailure(result, entry, working));
  }
  const ResourceLocation location = session.resources.ResourceFile(kind, sub, number);
  const int result = session.resources.ImportEntry(kind, sub, number, append);
  return result == import_result::kDone
             ? 0
             : Failure("notes", ImportFailure(result, entry, working, location.path,
                                              session.resources.NoteMapPath(sub)));
}

const CommandRegistration kEntry{
    "entry", CmdEntry, "entry (greek|hebrew|topic|note) [--module N] [--raw] NUMBER_OR_REF"};
const CommandRegistration kLink{"link", CmdLink, "link [--kind K] [--number N] [--module N] TEXT"};
const CommandRegistration kNotes{"notes", CmdNotes,
                                 "notes export|import KIND NUMBER_OR_REF [--module N] [--append]"};

}  // namespace

}  // namespace versara::tool
