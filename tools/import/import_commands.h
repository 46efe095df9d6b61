// The sub-commands of "versara import": one row per kind of public data, each run by a
// function of its own file (bible_command.cpp, and lexicon_*, topic_*, commentary_* for the
// resource importers). To add one, declare its function here and add its row to the table
// in import_commands.cpp.
#pragma once

#include <string>
#include <vector>

namespace versara::import {

// Takes the arguments after the sub-command; prints its report to standard output and its
// errors to standard error; returns the exit status (0 done, 1 failed, 2 wrong usage).
using ImportRun = int (*)(std::vector<std::string>& args);

struct ImportCommand {
  const char* name;  // "bible"
  ImportRun run;
  const char* usage;  // the arguments after "versara import NAME"
};

// bible_command.cpp
int RunImportBible(std::vector<std::string>& args);

// script_version_command.cpp: Hebrew and Greek texts as script versions
int RunImportHebrewOt(std::vector<std::string>& args);
int RunImportGreekNt(std::vector<std::string>& args);
extern const char* const kHebrewOtUsage;
extern const char* const kGreekNtUsage;

// The sub-commands in the order the usage lists them.
const std::vector<ImportCommand>& ImportCommands();

}  // namespace versara::import
