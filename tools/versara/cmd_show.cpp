// versara show: the verses of a reference list as plain text, one verse per line.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "plain_text.h"
#include "store/core/text.h"
#include "store/refs/verse_entry.h"
#include "store/versions/display_unicode.h"

namespace versara::tool {

namespace {

constexpr int kDefaultStyle = 1;  // "Ge 1:1" labels

// Line breaks inside a verse (between parallel texts) shown as their control pictures, so
// that a verse stays on one line.
std::string OneLine(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      AppendUtf8(out, 0x240D);
    } else if (c == '\n') {
      AppendUtf8(out, 0x240A);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

int CmdShow(ToolContext& context, std::vector<std::string>& args) {
  std::string version;
  std::string style_text;
  TakeOption(args, "--version", version);
  const bool strongs = TakeFlag(args, "--strongs");
  const bool footnotes = TakeFlag(args, "--footnotes");
  const bool variants = TakeFlag(args, "--variants");
  const bool markup = TakeFlag(args, "--markup");
  int style = kDefaultStyle;
  if (TakeOption(args, "--style", style_text)) {
    long n = 0;
    if (!text::ParseInt(style_text, n) || n < 0 || n > 3) {
      std::fprintf(stderr, "versara show: --style takes 0, 1, 2 or 3\n");
      return 2;
    }
    style = static_cast<int>(n);
  }
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      std::fprintf(stderr, "versara show: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (args.empty()) {
    std::fprintf(stderr, "versara show: no reference given\n");
    return 2;
  }

  int result = context.Start();
  if (result != 0) return result;
  const int name = context.SelectVersion(version, footnotes, variants, strongs);
  if (name < 0) return 1;
  Store& store = context.store;

  // The arguments form one reference list, as if typed into one verse-list entry: read in
  // turn, each with the reference before it as its context, so that "Ge 1:1" may come as
  // two words from the shell.
  std::string entry;
  for (const std::string& arg : args) {
    if (!entry.empty()) entry += ' ';
    entry += arg;
  }
  RangeList ranges;
  std::string offending;
  result = ParseVerseEntry(store.refs, entry, ranges, &offending);
  if (result != 0) {
    std::fprintf(stderr, "versara show: cannot read the reference '%s' (%s, error %d)\n",
                 entry.c_str(), offending.c_str(), result);
    return 1;
  }
  VerseList verses;
  ExpandRangeList(verses, ranges);
  // A "/name" in the list may have selected another version; the verses are shown in the
  // version asked for.
  if (store.versions.SetVOpt(name, footnotes, variants, strongs) != 0) {
    std::fprintf(stderr, "versara show: the version cannot be opened\n");
    return 1;
  }

  Replacements& replacements = store.replacements;
  InstallPlainTextRows(replacements);
  replacements.SetReplacementGroup(0);  // GetVerseText leaves the markup to the conversion
  const int code_page = store.versions.record().code_page;
  const CharTables& tables = store.versions.state().tables;
  std::string line;
  for (int16_t v : verses) {
    const int rendered = store.renderer.GetVerseText(v, style, line);
    if (rendered == kVerseTextInvalidVerse) continue;
    if (rendered == kVerseTextCut) {
      std::fprintf(stderr, "versara show: %s was cut to fit the verse line\n",
                   store.refs.VerseToRef(v, 0).c_str());
    }
    const std::string shown = markup ? OneLine(MarkedLineToUtf8(line, code_page, tables))
                                     : PlainLineToUtf8(line, replacements, code_page, tables);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}

}  // namespace versara::tool
