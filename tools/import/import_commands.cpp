/*
 * Holds the table that ties the name of each import sub-command to the function that runs it and
 * to its usage text.
 */
#include "import/import_commands.h"

#include "import/lexicon_command.h"
#include "import/xref_import.h"

namespace versara::import {

const std::vector<ImportCommand>& ImportCommands() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<ImportCommand> commands = {
      {"bible", RunImportBible, "--source FILE_OR_MODULE --out DIR [--name NAME] [--strongs]"},
      {"lexicon", RunImportLexicon, kLexiconUsage},
      {"topics", RunImportTopics, kTopicsUsage},
      {"commentary", RunImportCommentary, kCommentaryUsage},
      {"noteset", RunImportNoteSet, kNoteSetUsage},
      {"xrefs", RunImportXrefs, kXrefsUsage},
      {"hebrew-ot", RunImportHebrewOt, kHebrewOtUsage},
      {"greek-nt", RunImportGreekNt, kGreekNtUsage},
  };
  return commands;
}

}  // namespace versara::import
