// The export format of SWORD's mod2imp: entries, each a key line "$$$" + key followed by
// the entry's text (OSIS markup for the Bibles) up to the next key line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versara::import {

// The most markup one lexicon, topic or commentary entry may have: no entry of a real
// module comes near it, and an import holds several times an entry while it converts it,
// so a longer one is refused (by name) rather than read.
inline constexpr size_t kMaxEntryMarkup = size_t(16) << 20;

// The refusal of an entry longer than kMaxEntryMarkup: "SOURCE: the entry KEY holds N bytes
// of markup, more than 16777216"; empty when the entry is not too long.
std::string EntryTooLong(std::string_view source, std::string_view key, size_t bytes);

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
