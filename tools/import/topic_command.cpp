// versara import topics --source MODULE_OR_FILE --out DIR
#include <cstdio>

#include "import/lexicon_args.h"
#include "import/lexicon_command.h"
#include "import/topic_import.h"

namespace versara::import {

// Returns 2 for arguments it cannot use, 1 when the import fails and 0 when done. The failure
// message goes to standard error and the report to standard output, so the two can be redirected
// apart.
int RunImportTopics(std::vector<std::string>& args) {
  ImportArgs parsed(args);
  TopicImportOptions options;
  const bool has_source = parsed.Value("--source", options.source);
  const bool has_out = parsed.Value("--out", options.out);
  if (!parsed.Done("topics", kTopicsUsage)) return 2;
  if (!has_source || !has_out) {
    std::fprintf(stderr, "usage: versara import topics %s\n", kTopicsUsage);
    return 2;
  }
  ImportReport report;
  DosText dos;
  std::string error;
  if (ImportTopics(options, report, dos, error) != 0) {
    std::fprintf(stderr, "versara import topics: %s\n", error.c_str());
    return 1;
  }
  // Passed as an argument of "%s" because a line can quote names from the export, where a "%" must
  // not be read as a format.
  for (const std::string& line : report.Lines(dos)) std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace versara::import
