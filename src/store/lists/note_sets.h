// The user's note sets on disk: making a new set (its map and its entry folders, and its line
// in Bible.Win), the radix code its map ends with, and rebuilding a map from the entry files.
//
// A set named N under a base folder B (B ends in a backslash) has the map B + N + ".map" and
// the 11 entry folders B + P + "00", "03", ..., "30", where P is N's first 6 characters
// without blanks at either end; the entry files in them are "v" + five digits. The map is
// the note bitmap (kNoteMapBytes) and the radix code as a 16-bit little-endian word: the
// number of notes per entry file written in hexadecimal digits (50 as 0x50). See
// doc/formats/note-map.md.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "store/config/bible_ctl.h"
#include "store/config/configuration.h"
#include "store/io/iolib.h"
#include "store/messages/message_catalog.h"
#include "store/messages/message_numbers.h"

namespace versara {

inline constexpr size_t kNoteSetNameLimit = 8;
inline constexpr size_t kNoteSetPrefixLimit = 6;
// The radix code of a set made without a choice (50 notes per file), as the first start
// makes the set "NOTES".
inline constexpr int kDefaultRadixCode = 80;
inline constexpr std::array<std::string_view, 11> kNoteFolderSuffixes = {
    "00", "03", "06", "09", "12", "15", "18", "21", "24", "27", "30"};

// Messages of the rebuild.
// Fatal error numbers (through IoFatal).
namespace note_set_fatal {
inline constexpr int kCreateMap = 4;
inline constexpr int kReadEntryFile = 50;
inline constexpr int kWriteMap = 51;
}  // namespace note_set_fatal

// Results of CreateNoteSet.
namespace create_note_set {
inline constexpr int kCreated = 0;
inline constexpr int kExists = 1;         // the map exists: the set is left alone
inline constexpr int kInvalidName = 2;    // empty, too long, or holding a path separator
inline constexpr int kNoFolder = 3;       // made, but an entry folder could not be created
inline constexpr int kNotRegistered = 4;  // made, but there is no Bible.Win to add it to
}  // namespace create_note_set

// Where the rebuild shows the entry file it reads; repainted at once by the dialog.
using NoteSetStatus = std::function<void(std::string_view text)>;

class NoteSets {
 public:
  NoteSets(IoLib& io, Configuration& config, BibleCtl& bible_ctl, MessageCatalog& messages);

  // Makes the set `name` under HdPath unless its map exists: the entry folders, the map (all
  // bits clear, then `code`) and, with register_set, the line 2n="HdPath + name" in
  // Bible.Win, saved into HdPath. A set whose map exists but which Bible.Win does not name
  // (a run stopped before its last step) is registered. The running configuration does not
  // change: the set is offered from the next start on. A map that cannot be created is
  // fatal (4).
  int CreateNoteSet(std::string_view name, int code, bool register_set);

  // Notes per entry file of the set whose map is base + ".map": 50 for a map without a
  // code, 12, 25 and 50 for the codes 18, 37 and 80, any other code as it is; 0 when the
  // map cannot be opened.
  int ReadNoteSetRadix(std::string_view base);

  // Rewrites base + name + ".map" from the entry files of the set: a note number's bit is
  // set when its entry holds a text line other than a single space. An entry number that
  // occurs twice is shown as message 966 and the rebuild goes on. The map ends with the
  // code of `radix`. status is given each entry file's name, and one space at the end.
  // An entry file that cannot be read (50) or a map that cannot be written (51) is fatal.
  void RebuildNoteMap(std::string_view name, int radix, const NoteSetStatus& status,
                      std::string_view base);

  // The dialog's Rebuild for a typed name: the set's map in HdPath, or in maintenance mode
  // under CdPath + "bible\", is rebuilt. Without a map (or for a name that is no plain
  // file name) message 965 is shown and nothing is written; the result is then false.
  bool RebuildTypedNoteSet(std::string_view typed, const NoteSetStatus& status);

  // A typed name as the dialog makes a set of it: blanks at both ends removed, cut to 8
  // characters, every character but 0-9, A-Z and a-z turned to "_".
  static std::string CleanNoteSetName(std::string_view typed);
  // A typed name as the rebuild reads it: blanks at both ends removed, cut to 8 characters.
  static std::string TrimNoteSetName(std::string_view typed);
  // The folder prefix of a set: its first 6 characters without blanks at either end.
  static std::string NoteSetPrefix(std::string_view name);
  // The radix code of a number of notes per file: 5, 18, 37, and 80 for any other radix.
  static int RadixCode(int radix);

  // Called after a map has been rewritten, so that cached copies of maps can be dropped.
  std::function<void()> on_map_written;

 private:
  void ScanEntryFile(const std::string& path, std::string& bitmap);
  // Replaces a map file whole; a failure is fatal (`fatal`, naming the map). Returns success.
  bool WriteMap(const std::string& map, const std::string& bytes, int fatal);

  IoLib& io_;
  Configuration& config_;
  BibleCtl& bible_ctl_;
  MessageCatalog& messages_;
};

}  // namespace versara
