// The text resources of the store: Greek and Hebrew lexicon entries, topics, pictures and
// verse notes. Where an entry's file lies, reading one entry line by line (stored, converted
// or reflowed into RTF paragraphs), the note maps, and writing an entry back through its
// working text file. See doc/formats/resource-files.md and doc/formats/note-map.md.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/config/configuration.h"
#include "store/io/iolib.h"
#include "store/refs/references.h"
#include "store/render/replacements.h"
#include "store/resources/entry_file_update.h"
#include "store/resources/entry_reader.h"
#include "store/resources/note_maps.h"
#include "store/resources/note_reflow.h"
#include "store/versions/version_registry.h"

namespace versara {

// Kind letters of the entry files, by resource kind.
inline constexpr char kResourceLetters[] = "ghtiv";
// Entry numbers of the kinds.
inline constexpr int kGreekLast = 5999;
inline constexpr int kHebrewLast = 8853;
inline constexpr int kTopicLast = 32767;
inline constexpr int kPictureLast = 1999;
// Topic 23000 of the first topic module indexes the topics by letter.
inline constexpr int kLetterIndexTopic = 23000;
// A converted note line may grow through its replacement rows up to this many characters.
inline constexpr size_t kNoteLineLimit = 4096;
// CrossReferences: this sub-index stands for the cross-reference note set.
inline constexpr int kCrossReferenceSet = 255;

// Results of ExportEntry.
namespace export_result {
inline constexpr int kDone = 0;
inline constexpr int kInvalid = 1;
inline constexpr int kNoWorkingFile = 3;  // cannot be opened for writing
inline constexpr int kNoEntry = 4;
inline constexpr int kWriteFailed = 5;
}  // namespace export_result

// Results of ImportEntry.
namespace import_result {
inline constexpr int kDone = 0;  // also: there is no working file, nothing changed
inline constexpr int kInvalid = 1;
inline constexpr int kNoTemporary = 2;   // the ".$$$" file cannot be created
inline constexpr int kCopyFailed = 3;    // a line of the resource file cannot be copied
inline constexpr int kNotReplaced = 7;   // the ".$$$" file cannot replace the resource file
inline constexpr int kMapFailed = 8;     // the note map cannot be updated
inline constexpr int kHeaderFailed = 9;  // the entry's header line cannot be written
inline constexpr int kLineFailed = 12;   // a line of the working file cannot be written
}  // namespace import_result

// Where one entry lies.
struct ResourceLocation {
  std::string path;      // the entry file (the first candidate that exists, else the first)
  std::string key;       // the 5-digit entry number of the header line
  int entry = 0;         // entry number: for notes the verse in New-Testament-first order
  std::string note_ref;  // notes: book abbreviation, chapter, ".", verse ("Mt1.1")
};

// The file operations of ExportEntry and ImportEntry; tests make single steps fail through
// them.
struct ResourceFileOps {
  // A line of the working file ExportEntry writes.
  std::function<bool(IoFile* file, std::string_view line)> put_line;
  // A line of the new resource file ImportEntry writes, and the rename that puts it in place.
  std::function<bool(EntryFileWriter& out, std::string_view line)> store_line;
  std::function<FileStatus(EntryFileWriter& out)> commit;
};

class ResourceStore {
 public:
  ResourceStore(IoLib& io, Configuration& config, VersionRegistry& versions, References& refs,
                Replacements& replacements);

  // Kinds 0 to 4 (resource_kind), a sub-index within the configured directories of the kind,
  // and a number the kind has: Greek 0..5999 without 2717 and 3203..3302, Hebrew 0..8853,
  // topics 0..32767, pictures 0..1999, notes 1..NumberOfVerses of the selected version.
  bool ResourceValid(int kind, int sub, int number) const;
  // The entry's file. Note numbers are verses (0 is a note set's introduction). The path is
  // empty when the sub-index names no directory.
  ResourceLocation ResourceFile(int kind, int sub, int number) const;
  // The places the entry's file may lie, in the order they are tried: the path, and on a CD
  // that carries "_cdsize.bat" the same path with an 8-character folder below CdPath cut to
  // 5 characters. Pictures are named without their extension.
  std::vector<std::string> ResourceFileCandidates(int kind, int sub, int number) const;

  // Opens the entry for reading (closing the one open before). Entry 0 of a note set, its
  // introduction, may be opened although it is no valid note number.
  bool OpenEntry(int kind, int sub, int number);
  // Text line n (from 1) of the open entry; false after its last line. raw: as stored (an
  // empty line as one space); otherwise "||" + line + "||" through ConvertNoteLine. Entry 0
  // of a note set always comes raw. Asking for an earlier line reopens the entry.
  bool ReadEntryLine(int n, bool raw, std::string& line);
  // Line n of the open entry reflowed into RTF paragraphs; lines are asked for from 1 in
  // order. The end of the entry gives one closing "\par " when a paragraph was opened.
  bool ReadNoteLine(int n, std::string& line);
  void CloseEntry();
  bool entry_open() const { return reader_.is_open(); }

  // Whether note set `set` has a note on verse v of the selected version.
  bool HasNote(int set, int v);
  // Forgets the cached note maps (after a map file was rewritten as a whole).
  void ForgetNoteMaps() { maps_.Clear(); }
  // The working file's name, upper case: "GE1.1" for notes, "G05901" for the other kinds;
  // empty when the resource is not valid.
  std::string EntryFileName(int kind, int sub, int number) const;
  // The working file in DpDirectory, or in the home directory when DpDirectory is empty.
  std::string WorkingFilePath(int kind, int sub, int number) const;
  // The entry's stored text lines, without their leading space, into its working file (0, or
  // export_result). append adds to the file instead of replacing it.
  int ExportEntry(int kind, int sub, int number, bool append);
  // The working file's lines as the entry's text, replacing the old text or, with append,
  // after it; the note map follows. 0 or import_result. A failure at any step leaves the
  // resource file as it was; the working file is deleted only on success, and only when it
  // is still the file that was read. Importers of one resource file are serialised by its
  // lock, and the file is replaced in one rename (see EntryFileUpdate): an import stopped at
  // any point leaves the old file or one that the next reader or writer finishes.
  int ImportEntry(int kind, int sub, int number, bool append);

  // The cross references of verse list.number in note set list.sub_index (255: the
  // cross-reference set) as ranges in list.entries; the verse alone when the set has no
  // entry for it. A reference that names no verse is passed over (its text into `skipped`,
  // when given) and the rest of its line still read. Changes the current reference.
  void CrossReferences(RangeList& list, std::vector<std::string>* skipped = nullptr);
  // The next number of the kind from `number` on in the direction (positive forward,
  // otherwise backward), trying at most `step` numbers: the next valid lexicon or picture
  // number, the next topic that exists (a topic's line "next N" names its successor), the
  // next verse with a note in the set. -1 when there is none within the steps.
  int NextResource(int kind, int sub, int number, int direction, int step);

  // Unbalanced "]" kept from the replacement rows, character 255 as a space, then the active
  // replacement rows.
  std::string ConvertNoteLine(std::string_view line);
  // The entry's stored text lines (as ReadEntryLine gives them raw) without touching the
  // open entry; false when the entry does not exist.
  bool EntryLines(int kind, int sub, int number, std::vector<std::string>& lines);
  // Entries that are shown as stored, never reflowed.
  static bool IsPreformatted(int kind, int sub, int number);
  // The map file of note set `set` ("" when the set is not configured).
  std::string NoteMapPath(int set) const;

  ResourceFileOps file_ops;

 private:
  bool EntryAllowed(int kind, int sub, int number) const;
  bool SubValid(int kind, int sub) const;
  int NoteNumber(int v) const;  // the verse in New-Testament-first order
  bool OpenReader(EntryReader& reader, int kind, int sub, int number, bool backslash_rule);
  int WriteWorkingLines(IoFile* work, EntryFileWriter& out, bool& has_text);
  int MergeEntry(IoFile* in, IoFile* work, EntryFileWriter& out, const ResourceLocation& location,
                 bool notes, bool append, bool& has_text);
  int TopicSuccessor(int sub, int number);

  IoLib& io_;
  Configuration& config_;
  VersionRegistry& versions_;
  References& refs_;
  Replacements& replacements_;
  EntryReader reader_;
  NoteMaps maps_;
  EntryFileUpdate update_{io_, maps_};
  NoteReflow reflow_;
  int open_kind_ = -1;
  int open_sub_ = 0;
  int open_number_ = 0;
};

}  // namespace versara
