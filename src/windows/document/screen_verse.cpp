// A verse as the paragraph a passage window shows.
#include "windows/document/screen_verse.h"

#include "store/render/verse_renderer.h"
#include "store/versions/code_page.h"
#include "windows/document/rtf_writer.h"

namespace versara {

void LineToDisplayCodes(std::string& line, int code_page, const CharTables& tables) {
  const bool backslash_is_markup = CodePageOf(code_page) != CodePage::kNone;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '|') continue;
    if (c == '\\' && backslash_is_markup) {
      ++i;  // the key character after the backslash stays as it is
      continue;
    }
    line[i] = char(tables.b[uint8_t(c)]);
  }
}

int OwnFontSwitches(const std::string& line, int code_page) {
  if (CodePageOf(code_page) == CodePage::kNone) return 0;  // backslashes are text there
  int n = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] != '\\') continue;
    if (line[i + 1] == '=') ++n;
    ++i;
  }
  return n;
}

std::string RtfWriter::ResetText() const {
  return fonts.bold ? "\\f1 \\b1 " : "\\f1 \\b0 ";
}

int RtfWriter::RenderScreenVerse(VerseRenderer& renderer, int v, std::string& out, int style) {
  const int code_page = script_type();
  if (CodePageOf(code_page) == CodePage::kGreek || CodePageOf(code_page) == CodePage::kHebrew) {
    // The run conversion of the screen mode makes the display codes of the runs.
    const int result = renderer.GetVerseText(v, style, out);
    for (char& c : out) {
      if (c == kParagraphMark) c = kParagraphSign;
    }
    return result;
  }
  // The line without any row, its text converted, then the rows of the mode.
  const uint16_t mask = replacements_.active_mask();
  replacements_.SetReplacementGroup(0);
  int result = renderer.GetVerseText(v, style, out);
  replacements_.SetReplacementGroup(mask);
  if (result == kVerseTextInvalidVerse) return result;
  LineToDisplayCodes(out, code_page, versions_.state().tables);
  // The switch to the version's own font after the label is never switched back within
  // the line; the paragraph goes back to the display font at its end, so that the next
  // verse's number is not shown in the version's font.
  const bool reset_font =
      (mask & markup_group::kRich) != 0 && OwnFontSwitches(out, code_page) % 2 == 1;
  replacements_.ApplyMarkup(out, kVerseTextLimit, code_page);
  if (reset_font) out += ResetText();
  return replacements_.last_cut() ? kVerseTextCut : result;
}

}  // namespace versara
