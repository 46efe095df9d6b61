// versara import lexicon: a Strong's Greek or Hebrew lexicon (a mod2imp export of
// StrongsGreek or StrongsHebrew, or the installed module) into the entry files of the
// store's lexicon directory: Greek entries below OUT/greek, Hebrew ones below OUT/hebrew,
// as the Bible.Win line l="OUT" names them. See doc/formats/import-lexicon.md.
#pragma once

#include <string>

#include "import/dos_text.h"
#include "import/lexicon_report.h"
#include "import/lexicon_script.h"

namespace versara::import {

struct LexiconImportOptions {
  std::string source;  // a file of mod2imp output or a module name
  std::string out;     // the lexicon folder (l= of Bible.Win)
  Script language = Script::kGreek;
};

// 0 done; 1 with a message when the source cannot be read, holds no lexicon entries, or
// the files cannot be written.
int ImportLexicon(const LexiconImportOptions& options, ImportReport& report, DosText& dos,
                  std::string& error);

// The folder name of a lexicon below the l= folder: "greek" or "hebrew".
const char* LexiconFolderName(Script language);

}  // namespace versara::import
