// Verses to Clipboard: ranges of verses of one version, each followed by its citation line,
// as plain text (Unicode) or as an RTF document in the printer's fonts (display codes; the
// clipboard turns it into Unicode RTF).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/refs/verse_entry.h"
#include "windows/model/window_services.h"

namespace versara {

inline constexpr size_t kExportLimit = 31998;       // characters of the export buffer
inline constexpr size_t kExportVerseLimit = 31742;  // a verse that would reach this is left out
inline constexpr size_t kExportEntryLimit = 1000;   // entries of a list that are walked
inline constexpr size_t kExportNameCapacity = 16;   // the version's name in the citation

struct ExportRange {
  int first = 0;
  int last = 0;
  bool operator==(const ExportRange&) const = default;
};

// The ranges of a verse list in which an entry 0 between two verses stands for the range
// between them: such a triple is one range; other runs of consecutive verses (each one more
// than the one before) are merged. Only the first 1,000 entries are walked.
std::vector<ExportRange> ExportRanges(const std::vector<int16_t>& entries);

// "Genesis 1:1-3", "Genesis 1:31-2:2", "Genesis 50:26-Exodus 1:1", or the first reference
// alone when the range is one verse.
std::string CitationReference(References& refs, const ExportRange& range);

class VerseExport {
 public:
  // Exports in the version selected now (with its flags); `name` is its short name, which
  // the citation gives in capitals. With `rtf` the buffer starts with the printer header.
  VerseExport(WindowServices& services, std::string name, bool rtf, const DocumentFonts& printer);

  // Appends the verses of the range and its citation line.
  void Add(const ExportRange& range);
  // The finished buffer: the plain text, or the RTF document closed with "}".
  std::string Finish();

 private:
  void Append(const std::string& text, size_t limit);
  // Display codes in plain mode are converted to UTF-8: count characters, not bytes.
  size_t Length() const;

  WindowServices& services_;
  std::string name_;
  bool rtf_;
  std::string buffer_;
};

}  // namespace versara
