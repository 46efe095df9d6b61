// versara import commentary --source MODULE_OR_FILE --out DIR --name NAME
// versara import noteset --out DIR --name NAME
#include <cstdio>

#include "import/commentary_import.h"
#include "import/lexicon_args.h"
#include "import/lexicon_command.h"

namespace versara::import {

// Returns 2 for wrong arguments, 1 for a failed import and 0 once the report is printed. The
// arguments are checked completely before ImportCommentary runs, so a bad name stops the command
// before the import begins.
int RunImportCommentary(std::vector<std::string>& args) {
  ImportArgs parsed(args);
  CommentaryImportOptions options;
  const bool has_source = parsed.Value("--source", options.source);
  const bool has_out = parsed.Value("--out", options.out);
  const bool has_name = parsed.Value("--name", options.name);
  if (!parsed.Done("commentary", kCommentaryUsage)) return 2;
  if (!has_source || !has_out || !has_name) {
    std::fprintf(stderr, "usage: versara import commentary %s\n", kCommentaryUsage);
    return 2;
  }
  if (!IsNoteSetName(options.name)) {
    std::fprintf(stderr, "versara import commentary: --name takes 1 to 8 letters, digits or _\n");
    return 2;
  }
  ImportReport report;
  // The import and report.Lines below take the same DosText, so it has to live until the report is
  // printed.
  DosText dos;
  std::string error;
  if (ImportCommentary(options, report, dos, error) != 0) {
    std::fprintf(stderr, "versara import commentary: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& line : report.Lines(dos)) std::printf("%s\n", line.c_str());
  return 0;
}

// Uses the same exit codes as RunImportCommentary, but missing options and a bad name share one
// usage message.
int RunImportNoteSet(std::vector<std::string>& args) {
  ImportArgs parsed(args);
  std::string out, name;
  const bool has_out = parsed.Value("--out", out);
  const bool has_name = parsed.Value("--name", name);
  if (!parsed.Done("noteset", kNoteSetUsage)) return 2;
  if (!has_out || !has_name || !IsNoteSetName(name)) {
    std::fprintf(stderr, "usage: versara import noteset %s (NAME: 1 to 8 letters, digits or _)\n",
                 kNoteSetUsage);
    return 2;
  }
  bool existed = false;
  std::string error;
  if (CreateEmptyNoteSet(out, name, existed, error) != 0) {
    std::fprintf(stderr, "versara import noteset: %s\n", error.c_str());
    return 1;
  }
  // A set that was there already is no failure: the word printed changes to "exists" and the
  // command still returns 0.
  std::printf("%s %s\n", existed ? "exists" : "created", name.c_str());
  return 0;
}

}  // namespace versara::import
