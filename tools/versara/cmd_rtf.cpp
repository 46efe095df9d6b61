// versara rtf: the RTF document a passage window would hold for the verses of a reference
// list: the header, one screen paragraph per verse, the padded trailer.
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "store/refs/verse_entry.h"
#include "windows/document/paragraph_buffer.h"
#include "windows/document/rtf_writer.h"

namespace versara::tool {

namespace {

// The script fonts the main window sets at start, where the configuration left them empty.
void FillScriptFonts(Store& store) {
  const std::string defaults[8] = {
      store.config.dialog_font, "", "Natasha", "", "RIRudu", "VURazo", "Thanhoa", ""};
  for (size_t t = 0; t < 8; ++t) {
    std::string& font = store.versions.script_fonts[t];
    if (font.empty()) font = defaults[t];
  }
}

int RunRtf(ToolContext& context, std::vector<std::string>& args) {
  std::string version;
  TakeOption(args, "--version", version);
  const bool strongs = TakeFlag(args, "--strongs");
  const bool footnotes = TakeFlag(args, "--footnotes");
  const bool variants = TakeFlag(args, "--variants");
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      std::fprintf(stderr, "versara rtf: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  if (args.empty()) {
    std::fprintf(stderr, "versara rtf: no reference given\n");
    return 2;
  }

  int result = context.Start();
  if (result != 0) return result;
  Store& store = context.store;
  FillScriptFonts(store);
  const int name = context.SelectVersion(version, footnotes, variants, strongs);
  if (name < 0) return 1;

  // The arguments form one reference list, as in versara show.
  std::string entry;
  for (const std::string& arg : args) {
    if (!entry.empty()) entry += ' ';
    entry += arg;
  }
  RangeList ranges;
  std::string offending;
  result = ParseVerseEntry(store.refs, entry, ranges, &offending);
  if (result != 0) {
    std::fprintf(stderr, "versara rtf: cannot read the reference '%s' (%s, error %d)\n",
                 entry.c_str(), offending.c_str(), result);
    return 1;
  }
  VerseList verses;
  ExpandRangeList(verses, ranges);
  if (store.versions.SetVOpt(name, footnotes, variants, strongs) != 0) {
    std::fprintf(stderr, "versara rtf: the version cannot be opened\n");
    return 1;
  }

  // The display settings a study program starts with: the language's fonts, 10 points.
  RtfWriter writer(store.versions, store.replacements);
  writer.fonts.font_name = store.config.dialog_font;
  writer.fonts.fixed_font_name = store.config.second_font;
  writer.InstallMarkupTable();
  writer.SetRenderMode(rmScreen);
  ParagraphBuffer buffer(writer, context.ui);
  buffer.Reset(true);

  int status = 0;
  std::string line;
  for (int16_t v : verses) {
    const int rendered = writer.RenderScreenVerse(store.renderer, v, line);
    if (rendered == kVerseTextInvalidVerse) continue;
    if (rendered == kVerseTextCut) {
      std::fprintf(stderr, "versara rtf: %s was cut to fit the verse line\n",
                   store.refs.VerseToRef(v, 0).c_str());
    }
    if (!buffer.ParaInsert(buffer.last(), line)) {
      // The document is full (the warning has been shown); it ends with what fitted.
      std::fprintf(stderr, "versara rtf: the document ends before %s\n",
                   store.refs.VerseToRef(v, 0).c_str());
      status = 1;
      break;
    }
  }
  const std::string_view document = buffer.document();
  std::fwrite(document.data(), 1, document.size(), stdout);
  return status;
}

const versara::tool::CommandRegistration kRtf{
    "rtf", RunRtf, "rtf [--version NAME] [--strongs] [--footnotes] [--variants] REF..."};

}  // namespace

}  // namespace versara::tool
