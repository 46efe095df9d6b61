// versara import xrefs --out DIR --name NAME [--source-web MODULE_OR_FILE]
//                      [--source-scofield MODULE_OR_FILE]
#include <cstdio>

#include "import/commentary_import.h"
#include "import/lexicon_args.h"
#include "import/xref_import.h"
#include "store/core/text.h"

namespace versara::import {

namespace {

// The store reads the set whose folder name begins with this as its cross references.
constexpr std::string_view kCrossReferencePrefix = "tsk";

// Case does not matter and only the start of the name counts: "TSKweb" matches, "mytsk" does not.
bool NamesTheCrossReferenceSet(const std::string& name) {
  return text::StartsWith(text::Lower(name), kCrossReferencePrefix);
}

}  // namespace

// Returns 2 for a command line it cannot use, 1 when the import itself fails and 0 on success. A
// name without the cross-reference prefix only adds a note to the output; the set is written and
// the result stays 0.
int RunImportXrefs(std::vector<std::string>& args) {
  ImportArgs parsed(args);
  XrefImportOptions options;
  const bool has_out = parsed.Value("--out", options.out);
  const bool has_name = parsed.Value("--name", options.name);
  parsed.Value("--source-web", options.web);
  parsed.Value("--source-scofield", options.scofield);
  if (!parsed.Done("xrefs", kXrefsUsage)) return 2;
  if (!has_out || !has_name) {
    std::fprintf(stderr, "usage: versara import xrefs %s\n", kXrefsUsage);
    return 2;
  }
  // ImportXrefs makes the same check but would fail with 1; testing the name here makes a bad one
  // a usage error, before any source is read.
  if (!IsNoteSetName(options.name)) {
    std::fprintf(stderr, "versara import xrefs: --name takes 1 to 8 letters, digits or _\n");
    return 2;
  }
  ImportReport report;
  XrefTotals totals;
  std::string error;
  if (ImportXrefs(options, report, totals, error) != 0) {
    std::fprintf(stderr, "versara import xrefs: %s\n", error.c_str());
    return 1;
  }
  std::printf("notes %ld (WEB cross-reference notes %ld, Scofield notes with links %ld)\n",
              totals.web_notes + totals.scofield_notes, totals.web_notes, totals.scofield_notes);
  // The first count is taken from the collector before it merges, the second from the merged lists
  // of the verses, so the two can differ.
  std::printf("references read %ld\nreferences kept %ld\n", totals.read, totals.kept);
  DosText dos;
  for (const std::string& line : report.Lines(dos)) std::printf("%s\n", line.c_str());
  if (!NamesTheCrossReferenceSet(options.name)) {
    std::printf(
        "note the store reads a set whose folder name begins with \"tsk\" as its cross "
        "references, not %s\n",
        options.name.c_str());
  }
  return 0;
}

}  // namespace versara::import
