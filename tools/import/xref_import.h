// versara import xrefs: the cross references of the WEB's notes and of the Scofield notes
// (mod2imp exports, or the installed modules engWEB2015eb and Scofield) as the note set NAME
// in DIR, one note per verse of the common canon (New Testament first, as every note set)
// whose lines are "#" reference lists, the lines the store's CrossReferences reads. The
// store takes the set whose folder name begins with "tsk" as its cross references. The set
// is made in a folder of its own inside DIR (its map, its 11 entry folders, its entry files,
// the map rebuilt from them by the store's note-set code) and moved into DIR when it is
// complete, the map last; a set whose map or folders exist in DIR is not touched. See
// doc/formats/import-xrefs.md.
#pragma once

#include <string>
#include <vector>

#include "import/lexicon_report.h"

namespace versara::import {

inline constexpr const char* kXrefsUsage =
    "--out DIR --name NAME [--source-web MODULE_OR_FILE] [--source-scofield MODULE_OR_FILE]";
inline constexpr const char* kDefaultWebSource = "engWEB2015eb";
inline constexpr const char* kDefaultScofieldSource = "Scofield";

struct XrefImportOptions {
  std::string out;   // the folder that gets the set
  std::string name;  // the set's name: 1 to 8 of A-Z, a-z, 0-9 and "_"
  std::string web = kDefaultWebSource;
  std::string scofield = kDefaultScofieldSource;
};

// What the import found, beyond the report's entries and files.
struct XrefTotals {
  long web_notes = 0;       // cross-reference notes of the WEB
  long scofield_notes = 0;  // Scofield notes with links
  long read = 0;            // references read
  long kept = 0;            // references written
  long verses = 0;          // verses that have references
};

// 0 done; 1 with a message when a source cannot be read or exported, it holds no reference,
// the set exists, or its files cannot be written.
int ImportXrefs(const XrefImportOptions& options, ImportReport& report, XrefTotals& totals,
                std::string& error);

// The command: its report on standard output, its errors on standard error.
int RunImportXrefs(std::vector<std::string>& args);

}  // namespace versara::import
