/*
 * Turns a commentary export into a note set in two phases. The source is first read and converted
 * wholly in memory: CollectNotes walks the entries in file order, holds introductions back until a
 * verse of their book takes them, and gathers the lines in a map sorted by note number. Only then
 * does ImportCommentary create the set, write its entry files and rebuild its map from them, so an
 * unreadable source or one without text leaves no set behind. CreateEmptyNoteSet shares just the
 * name check and the creation step.
 */
#include "import/commentary_import.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "import/canon_books.h"
#include "import/commentary_canon.h"
#include "import/commentary_entry.h"
#include "import/commentary_export.h"
#include "import/export_file.h"
#include "import/lexicon_entry_files.h"
#include "import/lexicon_source.h"
#include "import/note_set_store.h"
#include "import/utf8.h"
#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "platform/ui_services.h"
#include "store/config/bible_ctl.h"
#include "store/config/configuration.h"
#include "store/core/fatal_error.h"
#include "store/io/iolib.h"
#include "store/lists/note_sets.h"
#include "store/messages/message_catalog.h"

namespace versara::import {

namespace fs = std::filesystem;

namespace {

constexpr size_t kNameLimit = 8;

// Makes the folder and the set (map and folders); 0, or 1 with a message.
int MakeSet(NoteSetStore& store, const std::string& name, bool& existed, std::string& error) {
  existed = false;
  if (!store.usable()) {
    error = "no drive of the drive map holds the folder";
    return 1;
  }
  try {
    const int made = store.sets().CreateNoteSet(name, kCommentaryRadixCode, false);
    if (made == create_note_set::kExists) {
      existed = true;
      return 0;
    }
    if (made != create_note_set::kCreated) {
      error = "the note set " + name + " cannot be made in " + store.home();
      return 1;
    }
  } catch (const FatalErrorException&) {
    error = "the map of " + name + " cannot be written in " + store.home();
    return 1;
  }
  return 0;
}

// The lines of note 0: the module's Description, or the source's name when there is none, then
// About after a blank line. A source read from a file has no module and gives the name alone.
std::vector<std::string> IntroductionLines(const ImportSource& source, const ScriptRuns& runs,
                                           DosText& dos) {
  EntryLines lines;
  const std::string title = source.module && !source.module->Field("Description").empty()
                                ? source.module->Field("Description")
                                : source.name;
  lines.Add(runs.Encode(DecodeUtf8(title), dos, {false, false}));
  if (source.module && !source.module->Field("About").empty()) {
    lines.BlankLine();
    lines.Add(runs.Encode(DecodeUtf8(source.module->Field("About")), dos, {false, false}));
  }
  return lines.Finish();
}

// The export of a file, or of an installed module read with the driver that can read it.
bool ReadCommentarySource(const std::string& name, ImportSource& source, ImportReport& report,
                          std::string& error) {
  std::error_code ec;
  // A file in the working folder wins over an installed module of the same name. Text that cannot
  // be a module name goes the file way as well, so the failure comes from ReadImportSource.
  if (fs::is_regular_file(name, ec) || !IsModuleName(name)) {
    if (!ReadImportSource(name, source, error)) return false;
  } else {
    source.module = FindSwordModule(name);
    if (!source.module) {
      error = "no file and no installed SWORD module named '" + name + "'";
      return false;
    }
    source.name = source.module->name;
    bool read_errors = false;
    if (!ExportModuleQuietly(*source.module, source.content, read_errors, error)) return false;
    std::string driver;
    for (const auto& [key, value] : source.module->fields)
      if (key == "ModDrv") driver = value;
    const std::string replacement = ReplacementDriver(driver);
    // Two signs lead to a second export: reported read errors, or an export whose verse keys have
    // no text. Without a known replacement the first export stands, and the check below decides
    // whether it holds enough.
    if ((read_errors || !HasVerseEntries(source.content)) && !replacement.empty()) {
      if (!ExportWithDriver(*source.module, replacement, source.content, error)) return false;
      report.Note("read with the driver " + replacement + " (its .conf names " + driver + ")");
    }
  }
  // Applies to all ways of reading: a file, the first export and the one with the replaced driver.
  if (!HasVerseEntries(source.content)) {
    error = source.name + " holds no verse of a commentary";
    return false;
  }
  return true;
}

// A set whose map exists is not touched.
bool CheckNoSetMap(const fs::path& out, const std::string& name, std::string& error) {
  // The map file alone stands for the set. This early look spares the conversion; MakeSet reports
  // an existing set once more when the store is asked to create it.
  const fs::path map = out / (name + ".map");
  std::error_code ec;
  if (fs::exists(map, ec)) {
    error = "the note set " + name + " exists in " + out.string() + " (" + map.filename().string() +
            "); remove it first";
    return false;
  }
  return true;
}

// One note in the making. header_rest is what follows the number in the entry's heading: "-Ge1.1"
// for Genesis 1:1, whose heading then reads "07958-Ge1.1".
struct Note {
  std::string header_rest;
  std::vector<std::string> lines;
};
using NotesByNumber = std::map<int, Note>;

// A section's lines join the note of its verse, which is headed by its first section.
void AddToNote(NotesByNumber& notes, int v, int book, int chapter, int verse,
               const std::vector<std::string>& lines) {
  // Looking up the number creates an empty note when there is none, so empty lines mean that this
  // is the first section. Callers must therefore not pass empty `lines`, or the next section would
  // set the heading again.
  Note& note = notes[CanonNoteNumber(v)];
  if (!note.lines.empty()) {
    note.lines.push_back(" ");
  } else {
    note.header_rest =
        "-" + CanonAbbreviation(book) + std::to_string(chapter) + "." + std::to_string(verse);
  }
  note.lines.insert(note.lines.end(), lines.begin(), lines.end());
}

// Introductions (verses 0) held for the next verse of their book; what no later verse of
// its book takes opens the note of the first verse of its chapter.
class WaitingIntroductions {
 public:
  WaitingIntroductions(ImportReport& report, NotesByNumber& notes)
      : report_(report), notes_(notes) {}

  // What waits for another book is settled first.
  void SettleUnless(int book) {
    if (book != book_) Settle();
  }
  void Settle() {
    if (lines_.empty()) return;
    // The introduction of a whole book can have chapter 0; it goes to chapter 1, as there is no
    // verse 0:1 to carry it.
    const int chapter = chapter_ < 1 ? 1 : chapter_;
    if (const int v = CanonVerse(book_, chapter, 1); v != 0) {
      AddToNote(notes_, v, book_, chapter, 1, lines_);
    } else {
      report_.LeaveOut("introductions of chapters the common canon does not have", key_);
    }
    lines_.clear();
  }
  // Several introductions pile up with a blank line between them, such as a book's and then its
  // first chapter's. Chapter and key are those of the last one added, so Settle places the whole
  // pile there. The caller must run SettleUnless first, or lines of two books would mix under the
  // later book.
  void Add(int book, int chapter, const std::string& key, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    if (!lines_.empty()) lines_.push_back(" ");
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    book_ = book;
    chapter_ = chapter;
    key_ = key;
  }
  // What waits for `book` opens the lines of its verse.
  void OpenVerse(int book, std::vector<std::string>& lines) {
    // The book has to match but not the chapter, so an introduction goes to whichever verse of its
    // book comes next.
    if (lines_.empty() || book_ != book) return;
    // The blank line is added only between two texts. A verse without text of its own gets the
    // introduction alone, with no blank line at its end.
    if (!lines.empty()) lines_.push_back(" ");
    lines.insert(lines.begin(), lines_.begin(), lines_.end());
    lines_.clear();
  }

 private:
  ImportReport& report_;
  NotesByNumber& notes_;
  std::vector<std::string> lines_;
  int book_ = -1;
  int chapter_ = 0;
  std::string key_;
};

// Whether the export holds its notes by chapter: every verse with text is the first of its
// chapter, in at least two chapters.
bool ByChapter(const std::vector<ExportEntry>& entries) {
  int chapters = 0;
  std::string book;
  int chapter = 0, verse = 0;
  for (const ExportEntry& entry : entries) {
    if (!ParseVerseKey(entry.key, book, chapter, verse) || verse == 0) continue;
    if (entry.text.find_first_not_of(" \t\r\n") == std::string_view::npos) continue;
    if (verse != 1) return false;
    ++chapters;
  }
  return chapters >= 2;
}

// The export's sections as notes by note number; false with a message when an entry is too
// long or no section has text. A commentary by chapter gives each verse its part.
bool CollectNotes(const ImportSource& source, CommentaryConverter& converter, ImportReport& report,
                  NotesByNumber& notes, std::string& error) {
  WaitingIntroductions waiting(report, notes);
  const std::vector<ExportEntry> entries = ReadExportEntries(source.content);
  const bool by_chapter = ByChapter(entries);
  if (by_chapter) report.Note("notes by chapter: cut into the verses their markers name");
  for (const ExportEntry& entry : entries) {
    // The assignment also clears `error` for each entry that passes. The length is tested before
    // the key is read, so an overlong module heading stops the import as well.
    if (error = EntryTooLong(source.name, entry.key, entry.text.size()); !error.empty())
      return false;
    std::string book_name;
    int chapter = 0, verse = 0;
    if (!ParseVerseKey(entry.key, book_name, chapter, verse)) continue;  // module headings
    const int book = FindCanonBook(book_name);
    if (book < 0) {
      report.LeaveOut("sections of books outside the common canon", std::string(entry.key));
      continue;
    }
    // Has to come before both branches below: Add relies on the waiting lines being of the same
    // book, and OpenVerse would pass over those of another one.
    waiting.SettleUnless(book);
    const std::string key(entry.key);
    if (verse == 0) {
      waiting.Add(book, chapter, key, converter.Convert(entry.text, key, book));
      continue;
    }
    const int v = CanonVerse(book, chapter, verse);
    // The verse is left out, but an introduction waiting for it stays and goes to the next verse
    // that exists.
    if (v == 0) {
      report.LeaveOut("sections of verses the common canon does not have", key);
      continue;
    }
    std::vector<VersePart> parts;
    // CanonVersesIn gives the converter the number of verses in the chapter. Other verses of such
    // an export have no text, so the plain way is enough for them.
    if (by_chapter && verse == 1) {
      parts = converter.ConvertChapter(entry.text, key, book, CanonVersesIn(book, chapter));
    } else {
      parts.push_back({verse, converter.Convert(entry.text, key, book)});
    }
    // The front part must exist for OpenVerse. An empty one lets a waiting introduction become the
    // note of a verse without text; if none waits, the loop below reports the section as left out.
    if (parts.empty()) parts.push_back({verse, {}});
    waiting.OpenVerse(book, parts.front().lines);
    for (const VersePart& part : parts) {
      if (part.lines.empty()) {
        report.LeaveOut("sections without text", key);
        continue;
      }
      AddToNote(notes, CanonVerse(book, chapter, part.verse), book, chapter, part.verse,
                part.lines);
    }
  }
  // The last book has no following book to settle its introductions, so what still waits is placed
  // here, before the test for an empty result.
  waiting.Settle();
  if (notes.empty()) {
    error = source.name + " holds no section with text";
    return false;
  }
  return true;
}

// The entry files of the set: note 0 describes the module, then the notes.
bool WriteNoteFiles(const fs::path& out, const std::string& name, const ImportSource& source,
                    const ScriptRuns& runs, DosText& dos, NotesByNumber& notes,
                    ImportReport& report, std::string& error) {
  ResourceFolder folder;
  folder.directory = out / name;
  folder.letter = 'v';
  folder.per_file = kCommentaryRadix;
  EntryFileWriter writer(folder);
  writer.Add(0, "", IntroductionLines(source, runs, dos));
  // Moving the lines out empties the notes but keeps their numbers in the map, so notes.size()
  // below is still right. The writer's count is one higher, for note 0.
  for (auto& [number, note] : notes) writer.Add(number, note.header_rest, std::move(note.lines));
  if (!writer.Write(error)) return false;
  report.entries = long(writer.size());
  report.verses = long(notes.size());
  report.files = long(writer.files_written());
  return true;
}

}  // namespace

// Plain ASCII ranges are compared, so the answer does not depend on the locale. A dot, slash or
// space is refused, which keeps NAME.map and the folders named after the set directly in the
// output folder.
bool IsNoteSetName(const std::string& name) {
  if (name.empty() || name.size() > kNameLimit) return false;
  for (char c : name) {
    const bool ok =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!ok) return false;
  }
  return true;
}

int CreateEmptyNoteSet(const std::string& out, const std::string& name, bool& existed,
                       std::string& error) {
  if (!IsNoteSetName(name)) {
    error = "'" + name + "' is no note-set name (1 to 8 letters, digits or _)";
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  // The folder itself is tested instead of `ec`, so a folder that was already there and a new one
  // are treated alike.
  if (!fs::is_directory(out)) {
    error = "cannot make the folder " + out;
    return 1;
  }
  NoteSetStore store(fs::absolute(out));
  return MakeSet(store, name, existed, error);
}

// The order matters: the checks and the conversion come before anything is written, the set must
// exist before its entry files are added, and the map is rebuilt last because it is made from
// those files.
int ImportCommentary(const CommentaryImportOptions& options, ImportReport& report, DosText& dos,
                     std::string& error) {
  if (!IsNoteSetName(options.name)) {
    error = "'" + options.name + "' is no note-set name (1 to 8 letters, digits or _)";
    return 1;
  }
  ImportSource source;
  if (!ReadCommentarySource(options.source, source, report, error)) return 1;
  const fs::path out = fs::absolute(options.out);
  if (!CheckNoSetMap(out, options.name, error)) return 1;
  const ScriptRuns runs;
  // Links to the commentary's own notes name it as the module ("Scofield:Ge 1:28").
  const std::string module =
      source.module ? source.module->name : fs::path(source.name).stem().string();
  CommentaryConverter converter(runs, dos, report, options.name, module);
  NotesByNumber notes;
  if (!CollectNotes(source, converter, report, notes, error)) return 1;

  std::error_code ec;
  fs::create_directories(out, ec);
  NoteSetStore store(out);
  bool existed = false;
  if (MakeSet(store, options.name, existed, error) != 0) return 1;
  if (existed) {
    error = "the note set " + options.name + " exists in " + out.string();
    return 1;
  }
  if (!WriteNoteFiles(out, options.name, source, runs, dos, notes, report, error)) return 1;
  return store.RebuildMap(options.name, kCommentaryRadix, error) ? 0 : 1;
}

}  // namespace versara::import
