/*
 * Builds a note set of cross references from two exports, one note per verse that has any. The
 * collector gathers the references of both sources and merges them into lists keyed by absolute
 * verse number; these become "#" lines under a chapter.verse heading, behind an introduction in
 * note 0. The set is written whole into a staging folder inside the output folder and only then
 * renamed into place, so a failure while writing leaves no part of the set under its final names.
 * Existing sets are refused, not replaced.
 */
#include "import/xref_import.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "import/canon_books.h"
#include "import/commentary_canon.h"
#include "import/commentary_import.h"
#include "import/lexicon_entry_files.h"
#include "import/lexicon_source.h"
#include "import/note_set_store.h"
#include "import/xref_sources.h"
#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "platform/ui_services.h"
#include "store/config/bible_ctl.h"
#include "store/core/fatal_error.h"
#include "store/io/iolib.h"
#include "store/lists/note_sets.h"
#include "store/messages/message_catalog.h"

namespace versara::import {

namespace fs = std::filesystem;

namespace {

// Both the entry files and the map are made with this one value; WriteSet must pass the same
// number to each.
constexpr int kRadix = kCommentaryRadix;
// A "#" line holds references up to about this many characters.
constexpr size_t kLineWidth = 72;

// The book counts from 0, chapter and verse from 1.
struct Place {
  int book = 0, chapter = 0, verse = 0;
};

// Book, chapter and verse of every absolute verse of the canon (index 0 unused).
const std::vector<Place>& Places() {
  // Filled once, on the first call. Slot 0 is a dummy so that an absolute verse number is the
  // index itself: slot 1 holds {0, 1, 1}. The chapter loop ends at the first chapter for which
  // CanonVersesIn gives no verses.
  static const std::vector<Place> places = [] {
    std::vector<Place> p(1);
    for (int b = 0; b < kCanonBooks; ++b)
      for (int c = 1; CanonVersesIn(b, c) > 0; ++c)
        for (int v = 1; v <= CanonVersesIn(b, c); ++v) p.push_back({b, c, v});
    return p;
  }();
  return places;
}

// Printable ASCII, anything else as "?": the introduction is written in code page 0.
std::string Ascii(const std::string& text) {
  std::string out;
  for (char c : text) out.push_back(c >= ' ' && c <= '~' ? c : '?');
  return out;
}

// A module with Description "D", name "m" and Version "2" gives "D (m 2)"; without a Version it
// gives "D (m)".
std::string SourceName(const ImportSource& source) {
  if (!source.module) return source.name;
  std::string name = source.module->Field("Description");
  if (name.empty()) name = source.name;
  name += " (" + source.module->name;
  if (!source.module->Field("Version").empty()) name += " " + source.module->Field("Version");
  return Ascii(name + ")");
}

// The note 0 of the set: what it holds and where it comes from.
std::vector<std::string> Introduction(const ImportSource& web, const ImportSource& scofield) {
  return {" Cross references", " ", " From the cross-reference notes of " + SourceName(web) + ",",
          " and the references of " + SourceName(scofield) + "."};
}

// The note of a verse: its references as "#" lines, each naming its first book.
std::vector<std::string> NoteLines(const std::vector<VerseRef>& refs) {
  RefListWriter writer;
  for (const VerseRef& ref : refs) writer.Add(ref);
  std::vector<std::string> lines;
  for (const std::string& line : writer.Lines(kLineWidth)) lines.push_back(" #" + line);
  return lines;
}

// The set's folders and map as they lie in `base`, the map last.
std::vector<fs::path> SetFiles(const fs::path& base, const std::string& name) {
  // The order is fixed, so equal positions in the lists of two base folders mean the same piece;
  // MoveIntoPlace pairs them by index.
  std::vector<fs::path> files;
  const std::string prefix = FolderPrefix(base / name);
  for (std::string_view suffix : kNoteFolderSuffixes)
    files.push_back(base / (prefix + std::string(suffix)));
  files.push_back(base / (name + ".map"));
  return files;
}

// Needed before the move, because a rename can silently replace an existing file. One leftover
// folder or map is enough to refuse the name.
bool NothingInTheWay(const fs::path& out, const std::string& name, std::string& error) {
  std::error_code ec;
  for (const fs::path& file : SetFiles(out, name)) {
    if (fs::exists(file, ec)) {
      error = "the note set " + name + " exists in " + out.string() + " (" +
              file.filename().string() + "); remove it first";
      return false;
    }
  }
  return true;
}

// The folders, then the map, from the staging folder into `out`; what was moved goes back
// when a move fails.
bool MoveIntoPlace(const fs::path& stage, const fs::path& out, const std::string& name,
                   std::string& error) {
  const std::vector<fs::path> from = SetFiles(stage, name), to = SetFiles(out, name);
  for (size_t i = 0; i < from.size(); ++i) {
    std::error_code ec;
    fs::rename(from[i], to[i], ec);
    if (!ec) continue;
    // The message is built before the moves back, which reuse ec. If the third move fails, the
    // first two pieces return to the staging folder.
    error = "cannot move " + from[i].string() + " to " + to[i].string() + ": " + ec.message();
    for (size_t k = 0; k < i; ++k) fs::rename(to[k], from[k], ec);
    return false;
  }
  return true;
}

// The order matters: the empty set comes first, then the entry files, and the map last, since it
// is rebuilt for the notes already written.
bool WriteSet(const fs::path& stage, const std::string& name, const XrefsByVerse& xrefs,
              const ImportSource& web, const ImportSource& scofield, ImportReport& report,
              std::string& error) {
  bool existed = false;
  if (CreateEmptyNoteSet(stage.string(), name, existed, error) != 0) return false;
  ResourceFolder folder;
  folder.directory = stage / name;
  folder.letter = 'v';
  folder.per_file = kRadix;
  EntryFileWriter writer(folder);
  writer.Add(0, "", Introduction(web, scofield));
  for (const auto& [verse, refs] : xrefs) {
    // The keys of xrefs must be absolute verse numbers of the canon, from 1 up; the lookup has no
    // bounds check.
    const Place& p = Places()[size_t(verse)];
    writer.Add(
        CanonNoteNumber(verse),
        "-" + CanonAbbreviation(p.book) + std::to_string(p.chapter) + "." + std::to_string(p.verse),
        NoteLines(refs));
  }
  if (!writer.Write(error)) return false;
  report.entries = long(writer.size());
  report.files = long(writer.files_written());
  NoteSetStore set(stage);
  return set.RebuildMap(name, kRadix, error);
}

}  // namespace

// Returns 0 on success, or 1 with the reason in error. The kept count is added to what totals
// already holds, so the caller passes a fresh XrefTotals.
int ImportXrefs(const XrefImportOptions& options, ImportReport& report, XrefTotals& totals,
                std::string& error) {
  if (!IsNoteSetName(options.name)) {
    error = "'" + options.name + "' is no note-set name (1 to 8 letters, digits or _)";
    return 1;
  }
  ImportSource web, scofield;
  if (!ReadImportSource(options.web, web, error) ||
      !ReadImportSource(options.scofield, scofield, error))
    return 1;
  XrefCollector collector(report);
  totals.web_notes = collector.AddWebExport(web.content);
  totals.scofield_notes = collector.AddScofieldExport(scofield.content);
  totals.read = collector.read();
  // Merging comes after both exports are added, so that a verse found in both gets a single list.
  // An empty result ends the import before anything is created on disk.
  const XrefsByVerse xrefs = collector.Merge();
  if (xrefs.empty()) {
    error = web.name + " and " + scofield.name + " hold no cross reference";
    return 1;
  }
  totals.verses = report.verses = long(xrefs.size());
  for (const auto& [verse, refs] : xrefs) totals.kept += long(refs.size());

  std::error_code ec;
  const fs::path out = fs::absolute(options.out);
  // The error code is not looked at; the directory test below decides, and it also catches a plain
  // file of that name.
  fs::create_directories(out, ec);
  if (!fs::is_directory(out, ec)) {
    error = "cannot make the folder " + out.string();
    return 1;
  }
  if (!NothingInTheWay(out, options.name, error)) return 1;
  // Inside the output folder, so the renames stay within one directory tree; the process id keeps
  // simultaneous runs apart. Anything left under the same name is cleared first.
  const fs::path stage = out / (".xrefs-" + options.name + "-" + std::to_string(::getpid()));
  fs::remove_all(stage, ec);
  const bool done = WriteSet(stage, options.name, xrefs, web, scofield, report, error) &&
                    MoveIntoPlace(stage, out, options.name, error);
  // Runs after success and failure alike. After a failed move it also deletes the pieces that were
  // moved back.
  fs::remove_all(stage, ec);
  return done ? 0 : 1;
}

}  // namespace versara::import
