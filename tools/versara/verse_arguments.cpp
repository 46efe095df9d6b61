/*
 * Turns the argument list of a verse command into a version choice and a list of verses. The order
 * matters: options must leave args first, because the check rejects leftover "--" words and the
 * reader joins whatever remains into one reference text. The name index from the selection is then
 * passed to the reader.
 */
#include "verse_arguments.h"

#include <cstdio>

namespace versara::tool {

VerseOptions TakeVerseOptions(std::vector<std::string>& args) {
  VerseOptions options;
  TakeOption(args, "--version", options.version);
  options.strongs = TakeFlag(args, "--strongs");
  options.footnotes = TakeFlag(args, "--footnotes");
  options.variants = TakeFlag(args, "--variants");
  return options;
}

int CheckReferenceArguments(const char* command, const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // A bare "--" is refused too, while a word with a single dash goes on to the reference parser.
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      std::fprintf(stderr, "versara %s: unknown option %s\n", command, arg.c_str());
      return 2;
    }
  }
  if (args.empty()) {
    std::fprintf(stderr, "versara %s: no reference given\n", command);
    return 2;
  }
  return 0;
}

int SelectVerseVersion(ToolContext& context, const VerseOptions& options) {
  return context.SelectVersion(options.version, options.footnotes, options.variants,
                               options.strongs);
}

int ReadVerseArguments(const char* command, ToolContext& context, const VerseOptions& options,
                       int name, const std::vector<std::string>& args, VerseList& verses) {
  Store& store = context.store;
  // Read in turn, each with the reference before it as its context, so that "Ge 1:1" may
  // come as two words from the shell.
  std::string entry;
  for (const std::string& arg : args) {
    // "Ge" and "1:1" become "Ge 1:1"; empty leading arguments add no space.
    if (!entry.empty()) entry += ' ';
    entry += arg;
  }
  RangeList ranges;
  std::string offending;
  const int result = ParseVerseEntry(store.refs, entry, ranges, &offending);
  if (result != 0) {
    std::fprintf(stderr, "versara %s: cannot read the reference '%s' (%s, error %d)\n", command,
                 entry.c_str(), offending.c_str(), result);
    return 1;
  }
  // Reached only once the whole entry has parsed, so a bad reference leaves verses untouched; a
  // failure below returns with it already expanded.
  ExpandRangeList(verses, ranges);
  // The verses are shown in the version asked for.
  if (store.versions.SetVOpt(name, options.footnotes, options.variants, options.strongs) != 0) {
    std::fprintf(stderr, "versara %s: the version cannot be opened\n", command);
    return 1;
  }
  return 0;
}

}  // namespace versara::tool
