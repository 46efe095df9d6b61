// The rows of the replacement table that turn verse and note markup into RTF (screen, note
// text, print) or plain text, and the render modes that select among them.
#include "windows/document/rtf_writer.h"

namespace versara {

namespace mg = markup_group;

void RtfWriter::InstallMarkupTable() {
  Replacements& r = replacements_;
  r.ClearReplacements(0);
  const std::string reset = ResetText();
  auto add = [&r](uint16_t group, std::string_view key, std::string_view open,
                  std::string_view close) {
    r.SetReplacementGroup(group);
    r.AddReplacement(key, open, close);
  };

  // Registration order decides which row wins when two active rows share a key.
  add(mg::kScreen, "||", "\\li360\\fi-360 ", "\\par ");
  add(mg::kPrint, "||", "", "");
  add(mg::kPrint, "\\\\", "\\ul1 ", "\\ul0 ");
  add(mg::kPrint, "\\_", "\\ul1 \\b1 ", "\\ul0 \\b0 ");
  add(mg::kNote, "||", "", "\\par ");
  add(mg::kPlain, "||", "", "");
  add(mg::kPlain, "\\_", "", "");
  add(mg::kPlain, "\\\\", "'", "'");
  add(mg::kPlain, "\\~", "~", "~");
  add(mg::kPlain, "\\^", "^", "^");
  add(mg::kPlain, "\\n", " ", " ");
  for (std::string_view key : {"\\m", "\\=", "\\+", "\\-"}) add(mg::kPlain, key, "", "");
  // In these scripts square brackets are text.
  const int t = script_type();
  if (t != 1 && t != 3 && t != 4 && t != 5) {
    add(mg::kItalic, "[", "\\i1 ", "\\i1 ");
    add(mg::kItalic, "]", "\\i0 ", "\\i0 ");
  }
  add(mg::kRich, "\\\\", "\\cf2 ", "\\cf1 ");
  add(mg::kRich, "\\_", "\\ul1 \\cf2 ", "\\ul0 \\cf1 ");
  add(mg::kRich, "\\~", "\\f3 \\b0 ", reset);
  add(mg::kRich, "\\^", "\\f2 \\b0 ", reset);
  add(mg::kRich, "{", "\\{", "\\{");
  add(mg::kRich, "}", "\\}", "\\}");
  add(mg::kRich, "\\%", "\\ul1 ", " \\ul0 ");
  add(mg::kRich, "\\@", "\\i1 ", "\\i0 ");
  add(mg::kRich, "\\=", "\\f5 ", reset);
  add(mg::kRich, "\\-", "\\f4 ", "\\f4 ");
  add(mg::kRich, "\\+", reset, reset);

  // The rows are in; the active groups are those of the current mode again.
  r.SetReplacementGroup(MaskOf(mode_));
}

uint16_t RtfWriter::MaskOf(RenderMode mode) const {
  switch (mode) {
    case rmScreen: {
      uint16_t mask = mg::kScreen | mg::kRich | mg::kItalic;
      const int t = script_type();
      if (t == 4 || t == 5) mask |= mg::kFontMap;
      return mask;
    }
    case rmNoteText:
      return mg::kNote | mg::kRich | mg::kFontMap;
    case rmPrint:
      return mg::kPrint | mg::kItalic | mg::kRich | mg::kFontMap;
    case rmPlainText:
      return mg::kPlain | mg::kFontMap;
  }
  return 0;
}

void RtfWriter::SetRenderMode(RenderMode mode) {
  mode_ = mode;
  replacements_.SetReplacementGroup(MaskOf(mode));
  if (on_render_mode) on_render_mode(mode);
}

}  // namespace versara
