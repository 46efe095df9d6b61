// versara show: the verses of a reference list as plain text, one verse per line.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "plain_text.h"
#include "store/core/text.h"
#include "store/versions/display_unicode.h"
#include "verse_arguments.h"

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
  const VerseOptions options = TakeVerseOptions(args);
  const bool markup = TakeFlag(args, "--markup");
  int style = kDefaultStyle;
  if (std::string style_text; TakeOption(args, "--style", style_text)) {
    long n = 0;
    if (!text::ParseInt(style_text, n) || n < 0 || n > 3) {
      std::fprintf(stderr, "versara show: --style takes 0, 1, 2 or 3\n");
      return 2;
    }
    style = static_cast<int>(n);
  }
  int result = CheckReferenceArguments("show", args);
  if (result != 0) return result;

  context.load_messages = false;  // showing verses needs no message
  result = context.Start();
  if (result != 0) return result;
  const int name = SelectVerseVersion(context, options);
  if (name < 0) return 1;
  Store& store = context.store;

  // The arguments form one reference list; a "/name" in it may select another version.
  VerseList verses;
  result = ReadVerseArguments("show", context, options, name, args, verses);
  if (result != 0) return result;

  Replacements& replacements = store.replacements;
  InstallPlainTextRows(replacements);
  replacements.SetReplacementGroup(0);  // GetVerseText leaves the markup to the conversion
  const int code_page = store.versions.record().code_page;
  const CharTables& tables = store.versions.state().tables;
  std::string line;
  size_t shown_verses = 0;
  for (int16_t v : verses) {
    const int rendered = store.renderer.GetVerseText(v, style, line);
    if (rendered == kVerseTextInvalidVerse) continue;
    ++shown_verses;
    if (rendered == kVerseTextCut) {
      std::fprintf(stderr, "versara show: %s was cut to fit the verse line\n",
                   store.refs.VerseToRef(v, 0).c_str());
    }
    const std::string shown = markup ? OneLine(MarkedLineToUtf8(line, code_page, tables))
                                     : PlainLineToUtf8(line, replacements, code_page, tables);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (shown_verses == 0) return NoVerseShown("show", args, verses);
  return 0;
}

}  // namespace versara::tool
