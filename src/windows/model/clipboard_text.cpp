#include "windows/model/clipboard_text.h"

#include "store/versions/code_page.h"
#include "store/versions/display_unicode.h"
#include "store/versions/unicode_text.h"

namespace versara {

namespace {

bool IsContinuationByte(char c) {
  return (uint8_t(c) & 0xC0) == 0x80;
}

// The font of the stretch that follows a switch, given which switches are open: each switch
// opens its font and, at its next occurrence, goes back to the display font.
struct OpenSwitches {
  bool greek = false, hebrew = false, own = false;
  DisplayFont current = DisplayFont::kWindows;

  void Flip(char key, DisplayFont own_font) {
    bool& on = key == '~' ? greek : key == '^' ? hebrew : own;
    on = !on;
    const DisplayFont font = key == '~'   ? DisplayFont::kGreek
                             : key == '^' ? DisplayFont::kHebrew
                                          : own_font;
    current = on ? font : DisplayFont::kWindows;
  }
};

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

size_t CharacterCount(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8) n += IsContinuationByte(c) ? 0 : 1;
  return n;
}

std::string CutCharacters(std::string_view utf8, size_t limit) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (IsContinuationByte(utf8[i])) continue;
    if (n == limit) return std::string(utf8.substr(0, i));
    ++n;
  }
  return std::string(utf8);
}

std::string AppendedClipboardText(std::string_view current, std::string_view text, bool append) {
  std::string result = append ? CutCharacters(current, kClipboardTextLimit) : std::string();
  result += text;
  result = CutCharacters(result, kClipboardTextLimit);
  result += "  ";
  return result;
}

std::string PlainLineText(std::string line, Replacements& replacements, int code_page) {
  const uint16_t saved = replacements.active_mask();
  replacements.SetReplacementGroup(markup_group::kPlain);  // the runs are converted here
  auto rows = [&](std::string text) {
    // The plain rows never lengthen a text: its own size plus a margin is limit enough.
    replacements.ApplyMarkup(text, text.size() + 8, code_page);
    return text;
  };
  const CodePage page = CodePageOf(code_page);
  const DisplayFont own_font = FontOfCodePage(code_page);
  std::string out;
  if (page == CodePage::kNone) {
    // Backslashes are text in this code page: the line is one stretch of the version's font.
    out = DisplayToUnicodeText(rows(std::move(line)), own_font);
  } else {
    Replacements::ConvertRuns(line);
    const char own_switch = page == CodePage::kGreek ? '~' : page == CodePage::kHebrew ? '^' : 0;
    OpenSwitches switches;
    auto flush = [&](size_t from, size_t to) {
      std::string stretch = rows(line.substr(from, to - from));
      for (char& c : stretch) {
        if (c == 31) c = '[';  // as the run conversion leaves it for the rows
      }
      out += DisplayToUnicodeText(stretch, switches.current);
    };
    size_t start = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i] != '\\') continue;
      const char key = line[i + 1];
      // A highlight mark switches no font, but its text must not go through one.
      if (key != '~' && key != '^' && key != '=' && key != '\\') continue;
      flush(start, i);
      if (key != own_switch) out += rows(line.substr(i, 2));
      if (key != '\\') switches.Flip(key, own_font);
      start = i + 2;
      ++i;
    }
    flush(start, line.size());
  }
  replacements.SetReplacementGroup(saved);
  return ComposeUtf8(Trimmed(out));
}

}  // namespace versara
