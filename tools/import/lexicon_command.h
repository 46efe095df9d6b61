// The resource import commands of "versara import", each run as an ImportRun of
// import_commands.h: they take the arguments after the sub-command, print their report to
// standard output and errors to standard error, and return the exit status (0 done, 1
// failed, 2 wrong usage).
#pragma once

#include <string>
#include <vector>

namespace versara::import {

// versara import lexicon --source MODULE_OR_FILE --out DIR --language greek|hebrew
int RunImportLexicon(std::vector<std::string>& args);
// versara import topics --source MODULE_OR_FILE --out DIR
int RunImportTopics(std::vector<std::string>& args);
// versara import commentary --source MODULE_OR_FILE --out DIR --name NAME
int RunImportCommentary(std::vector<std::string>& args);
// versara import noteset --out DIR --name NAME: an empty note set
int RunImportNoteSet(std::vector<std::string>& args);

inline constexpr const char* kLexiconUsage =
    "--source MODULE_OR_FILE --out DIR --language greek|hebrew";
inline constexpr const char* kTopicsUsage = "--source MODULE_OR_FILE --out DIR";
inline constexpr const char* kCommentaryUsage = "--source MODULE_OR_FILE --out DIR --name NAME";
inline constexpr const char* kNoteSetUsage = "--out DIR --name NAME";

}  // namespace versara::import
