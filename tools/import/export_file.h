// The export format of SWORD's mod2imp: entries, each a key line "$$$" + key followed by
// the entry's text (OSIS markup for the Bibles) up to the next key line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versara::import {

struct ExportEntry {
  std::string_view key;   // without "$$$"
  std::string_view text;  // the lines after the key line, without the last line end
};

// Whether a file's content begins (after a byte-order mark and blank lines) with a key line.
bool LooksLikeExport(std::string_view content);
// The entries in file order; text before the first key line is ignored.
std::vector<ExportEntry> ReadExportEntries(std::string_view content);

// A verse key "Book C:V" (the book name may hold blanks: "I Samuel 3:4", "Revelation of
// John 1:1"). False for other keys ("[ Module Heading ]").
bool ParseVerseKey(std::string_view key, std::string& book, int& chapter, int& verse);

}  // namespace versara::import
