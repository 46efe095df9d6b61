// versara import bible: a public-domain Bible from a SWORD export (mod2imp) or an OSIS
// document into a builder source folder (see doc/formats/import-bible.md).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "import/bible_collector.h"
#include "import/bible_writer.h"

namespace versara::import {

struct BibleImportOptions {
  std::string source;    // an export file, an OSIS document, or an installed module's name
  std::string out;       // the source folder to write
  std::string name;      // the version's name; default: the module's abbreviation
  bool strongs = false;  // write the Strong's numbers of the text
};

struct BibleImportResult {
  std::string name;
  std::string source;  // what was read
  WrittenBible written;
  ImportTally tally;
  std::map<char32_t, Replacement> replacements;
  long replaced = 0;

  // The report printed at the end of an import.
  std::vector<std::string> ReportLines() const;
};

// 0 on success; 1 with a message when the source cannot be read or holds no Bible text, or
// the folder cannot be written.
int ImportBible(const BibleImportOptions& options, BibleImportResult& result, std::string& error);

}  // namespace versara::import
