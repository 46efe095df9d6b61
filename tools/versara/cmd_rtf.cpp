// versara rtf: the RTF document a passage window would hold for the verses of a reference
// list: the header, one screen paragraph per verse, the padded trailer.
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "verse_arguments.h"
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
  const VerseOptions options = TakeVerseOptions(args);
  int result = CheckReferenceArguments("rtf", args);
  if (result != 0) return result;

  result = context.Start();
  if (result != 0) return result;
  Store& store = context.store;
  FillScriptFonts(store);
  const int name = SelectVerseVersion(context, options);
  if (name < 0) return 1;
  // The arguments form one reference list, as in versara show.
  VerseList verses;
  result = ReadVerseArguments("rtf", context, options, name, args, verses);
  if (result != 0) return result;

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
  size_t shown_verses = 0;
  for (int16_t v : verses) {
    const int rendered = writer.RenderScreenVerse(store.renderer, v, line);
    if (rendered == kVerseTextInvalidVerse) continue;
    ++shown_verses;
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
  if (shown_verses == 0) return NoVerseShown("rtf", args, verses);
  const std::string_view document = buffer.document();
  std::fwrite(document.data(), 1, document.size(), stdout);
  return status;
}

const versara::tool::CommandRegistration kRtf{
    "rtf", RunRtf, "rtf [--version NAME] [--strongs] [--footnotes] [--variants] REF..."};

}  // namespace

}  // namespace versara::tool
