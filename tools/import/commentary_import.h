// versara import commentary: a verse commentary (a mod2imp export of MHCC, or the installed
// module) as a note set: the set NAME in the folder DIR, its map DIR/NAME.map with the
// radix code of 50 notes per file, its 11 entry folders, and its entry files, the note of
// each section under the first verse of the section, numbered in New-Testament-first order
// (Matthew 1:1 is note 1). Introductions of a book or chapter (the export's verses 0) open
// the note of the first verse after them; note 0 describes the module. The set is made and
// its map rebuilt from the written files by the store's own note-set code; a set whose map
// exists is not touched. See doc/formats/import-topics.md and import-commentary.md.
#pragma once

#include <string>

#include "import/dos_text.h"
#include "import/lexicon_report.h"

namespace versara::import {

inline constexpr int kCommentaryRadix = 50;
inline constexpr int kCommentaryRadixCode = 80;

struct CommentaryImportOptions {
  std::string source;  // a file of mod2imp output or a module name
  std::string out;     // the folder that holds the set
  std::string name;    // the set's name: 1 to 8 of A-Z, a-z, 0-9 and "_"
};

// 0 done; 1 with a message when the source cannot be read or holds no verse, the set exists
// already, or its files cannot be written.
int ImportCommentary(const CommentaryImportOptions& options, ImportReport& report, DosText& dos,
                     std::string& error);

// An empty note set NAME in DIR, as the first start makes the user's own (CreateNoteSet):
// 0 made, 1 with a message when it cannot be made; `existed` when its map was there and the
// set was left alone.
int CreateEmptyNoteSet(const std::string& out, const std::string& name, bool& existed,
                       std::string& error);

// Whether a name can name a note set made here.
bool IsNoteSetName(const std::string& name);

}  // namespace versara::import
