#include "plain_text.h"

#include "store/versions/code_page.h"
#include "store/versions/display_unicode.h"
#include "store/versions/unicode_text.h"

namespace versara::tool {

namespace {

// Which font a stretch of the line is shown in, as the screen's markup switches them: each
// switch opens its font and, at its next occurrence, goes back to the display font.
enum class Stretch { kDisplay, kOwn, kGreek, kHebrew };

struct Switches {
  bool greek = false, hebrew = false, own = false;
  Stretch current = Stretch::kDisplay;

  void Flip(char key) {
    bool& on = key == '~' ? greek : key == '^' ? hebrew : own;
    on = !on;
    Stretch font = key == '~' ? Stretch::kGreek : key == '^' ? Stretch::kHebrew : Stretch::kOwn;
    current = on ? font : Stretch::kDisplay;
  }
};

// One stretch of the line as text for the terminal: its display codes in its font, in reading
// order and composed. With keep_markup, a backslash and the character after it and the "|" of
// the verse marks stay as they are, so that the markup reads.
void AppendStretch(std::string& out, std::string_view text, Stretch stretch, int code_page,
                   const CharTables& tables, bool keep_markup) {
  const bool version_table =
      CodePageOf(code_page) != CodePage::kGreek && CodePageOf(code_page) != CodePage::kHebrew;
  const DisplayFont font = stretch == Stretch::kGreek    ? DisplayFont::kGreek
                           : stretch == Stretch::kHebrew ? DisplayFont::kHebrew
                           : stretch == Stretch::kOwn    ? FontOfCodePage(code_page)
                                                         : DisplayFont::kWindows;
  std::string display;
  auto flush = [&] {
    out += DisplayToUnicodeText(display, font);
    display.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (keep_markup && (c == '\\' || c == '|')) {
      flush();
      out.push_back(static_cast<char>(c));
      if (c == '\\' && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) < 128) {
        out.push_back(text[++i]);
      }
      continue;
    }
    if (stretch == Stretch::kHebrew && c == 31) {
      c = '[';
    } else if (stretch == Stretch::kOwn || stretch == Stretch::kDisplay) {
      // Greek and Hebrew versions keep their table for their own font; outside the runs
      // only the paragraph sign is mapped.
      c = version_table ? tables.b[c] : (c == 20 ? 182 : c);
    }
    display.push_back(static_cast<char>(c));
  }
  flush();
}

// Walks the line stretch by stretch, a stretch ending at each font switch and highlight
// mark; `stretch_text` turns a stretch's bytes into what is converted, `switch_text` gives
// the text that stands for a switch or mark (never converted).
template <typename StretchText, typename SwitchText>
std::string Convert(std::string_view line, int code_page, const CharTables& tables,
                    bool keep_markup, StretchText stretch_text, SwitchText switch_text) {
  std::string work(line);
  std::string out;
  std::string piece;
  if (CodePageOf(code_page) == CodePage::kNone) {
    piece = stretch_text(work);
    AppendStretch(out, piece, Stretch::kDisplay, code_page, tables, keep_markup);
    return out;
  }
  Replacements::ConvertRuns(work);
  Switches switches;
  size_t start = 0;
  for (size_t i = 0; i + 1 < work.size(); ++i) {
    if (work[i] != '\\') continue;
    const char next = work[i + 1];
    // A highlight mark switches no font, but its text must not go through one.
    if (next != '~' && next != '^' && next != '=' && next != '\\') continue;
    piece = stretch_text(work.substr(start, i - start));
    AppendStretch(out, piece, switches.current, code_page, tables, keep_markup);
    out += switch_text(work.substr(i, 2));
    if (next != '\\') switches.Flip(next);
    start = i + 2;
    ++i;
  }
  piece = stretch_text(work.substr(start));
  AppendStretch(out, piece, switches.current, code_page, tables, keep_markup);
  return out;
}

}  // namespace

void InstallPlainTextRows(Replacements& replacements) {
  replacements.ClearReplacements(markup_group::kPlain);
  replacements.SetReplacementGroup(markup_group::kPlain);
  replacements.AddReplacement("||", "", "");
  replacements.AddReplacement("\\_", "", "");
  replacements.AddReplacement("\\\\", "'", "'");
  replacements.AddReplacement("\\~", "~", "~");
  replacements.AddReplacement("\\^", "^", "^");
  replacements.AddReplacement("\\n", " ", " ");
  for (const char* key : {"\\m", "\\=", "\\+", "\\-"}) replacements.AddReplacement(key, "", "");
}

std::string MarkedLineToUtf8(std::string_view line, int code_page, const CharTables& tables) {
  return Convert(
      line, code_page, tables, true, [](std::string text) { return text; },
      [](std::string text) { return text; });
}

std::string PlainLineToUtf8(std::string_view line, Replacements& replacements, int code_page,
                            const CharTables& tables) {
  const uint16_t saved = replacements.active_mask();
  replacements.SetReplacementGroup(markup_group::kPlain);  // runs are converted separately
  auto rows = [&](std::string text) {
    // The plain rows never lengthen a text, so its own size plus a margin is limit enough.
    replacements.ApplyMarkup(text, text.size() + 8, code_page);
    return text;
  };
  // A Greek or Hebrew version's verse is one run of its own script: its run switches mark
  // nothing the plain text needs.
  const std::string own_switch = CodePageOf(code_page) == CodePage::kGreek    ? "\\~"
                                 : CodePageOf(code_page) == CodePage::kHebrew ? "\\^"
                                                                              : "";
  auto switches = [&](std::string text) {
    if (!own_switch.empty() && text == own_switch) return std::string();
    return rows(std::move(text));
  };
  std::string out = Convert(line, code_page, tables, false, rows, switches);
  replacements.SetReplacementGroup(saved);

  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  const size_t last = out.find_last_not_of(' ');
  return out.substr(first, last - first + 1);
}

}  // namespace versara::tool
