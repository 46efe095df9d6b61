// What versara show and versara rtf read alike: the version with its display options, and
// the rest of the arguments as one reference list.
#pragma once

#include <string>
#include <vector>

#include "store/refs/verse_entry.h"
#include "tool_context.h"

namespace versara::tool {

struct VerseOptions {
  std::string version;  // empty: the first
  bool strongs = false;
  bool footnotes = false;
  bool variants = false;
};

// Takes --version NAME, --strongs, --footnotes and --variants out of args.
VerseOptions TakeVerseOptions(std::vector<std::string>& args);

// Once the command's options are taken: 2 after a message when an option is left over or no
// reference is given, else 0.
int CheckReferenceArguments(const char* command, const std::vector<std::string>& args);

// Selects the version of the options with their display flags: its name index, or -1
// after an error.
int SelectVerseVersion(ToolContext& context, const VerseOptions& options);

// Reads args as one reference list, as if typed into one verse-list entry, into verses, then
// selects version `name` again with the display flags (a "/name" in the list may have
// selected another). 0, or 1 after a message.
int ReadVerseArguments(const char* command, ToolContext& context, const VerseOptions& options,
                       int name, const std::vector<std::string>& args, VerseList& verses);

}  // namespace versara::tool
