#include "import/lexicon_script.h"

#include <algorithm>
#include <vector>

#include "import/lexicon_decompose.h"
#include "import/utf8.h"
#include "store/render/replacements.h"
#include "store/versions/char_tables.h"
#include "store/versions/display_unicode.h"

namespace versara::import {

namespace {

constexpr int kGreekCodePage = 4;
constexpr int kHebrewCodePage = 5;
constexpr uint8_t kHebrewSegolStandIn = 31;  // the renderer turns it into "[" at the end

DisplayFont FontOf(Script script) {
  return script == Script::kGreek ? DisplayFont::kGreek : DisplayFont::kHebrew;
}

// What one byte becomes inside a run, as the renderer converts it.
uint8_t ConvertedInRun(Script script, uint8_t byte) {
  const std::string marker = script == Script::kGreek ? "\\~" : "\\^";
  std::string text = marker + std::string(1, char(byte)) + marker;
  Replacements::ConvertRuns(text);
  uint8_t out = static_cast<uint8_t>(text[2]);
  if (script == Script::kHebrew && out == kHebrewSegolStandIn) out = '[';
  return out;
}

// Bytes a run may hold: no control codes, no backslash (it would begin markup), no "|" (the
// entry marks are "||"), and not 255, which notes read as a space.
bool UsableFileByte(int f) {
  return f >= 32 && f != 127 && f != 255 && f != '\\' && f != '|';
}

// Display codes that reach the font unchanged: the note windows pass entry lines through
// the DOS-to-Windows table, which must leave them alone.
bool StableDisplayCode(int d) {
  return d >= 32 && d != 127 && d != 255 && DosToWindows()[size_t(d)] == d;
}

// Greek letters the font lacks, as the letters it has: the stigma is the ligature of sigma
// and tau; the variant forms are their plain letters.
std::u32string GreekStandIn(char32_t c) {
  switch (c) {
    case 0x03DA:
      return U"\u03A3\u03A4";  // Stigma
    case 0x03DB:
      return U"\u03C3\u03C4";  // stigma
    case 0x03D0:
      return U"\u03B2";
    case 0x03D1:
      return U"\u03B8";
    case 0x03D5:
      return U"\u03C6";
    case 0x03D6:
      return U"\u03C0";
    case 0x03F0:
      return U"\u03BA";
    case 0x03F1:
      return U"\u03C1";
    case 0x03F2:
      return U"\u03C3";
    case 0x03F5:
      return U"\u03B5";
    case 0x2010:
    case 0x2011:
      return U"-";
    default:
      return std::u32string();
  }
}

// Hebrew marks that stand between letters rather than on one: maqaf, paseq, sof pasuq and
// nun hafukha.
bool IsHebrewPunctuation(char32_t c) {
  return c == 0x05BE || c == 0x05C0 || c == 0x05C3 || c == 0x05C6;
}

bool IsLetterOf(Script script, char32_t c) {
  return script == Script::kGreek ? ScriptRuns::IsGreekLetter(c) : ScriptRuns::IsHebrewLetter(c);
}

bool IsMarkOf(Script script, char32_t c) {
  if (script == Script::kGreek) return c >= 0x0300 && c <= 0x036F;
  return ScriptRuns::IsHebrewMark(c) && !IsHebrewPunctuation(c);
}

}  // namespace

ScriptRuns::ScriptRuns() : greek_(Build(Script::kGreek)), hebrew_(Build(Script::kHebrew)) {}

ScriptRuns::Table ScriptRuns::Build(Script script) {
  Table table;
  for (int f = 0; f < 256; ++f)
    table.display_of_file[size_t(f)] = ConvertedInRun(script, uint8_t(f));

  // The code page's own spelling of a display code comes first (v for the final sigma),
  // then the display code itself, then any byte the conversion turns into it.
  CharTables tables;
  ResetToIdentity(tables);
  std::string font_name;
  ApplyBuiltInFontMap(script == Script::kGreek ? kGreekCodePage : kHebrewCodePage, tables,
                      font_name);
  for (int d = 0; d < 256; ++d) {
    if (!StableDisplayCode(d)) continue;
    std::vector<int> candidates;
    for (int f = 0; f < 256; ++f)
      if (tables.b[size_t(f)] == d && f != d) candidates.push_back(f);
    candidates.push_back(d);
    for (int f = 0; f < 256; ++f) candidates.push_back(f);
    for (int f : candidates) {
      if (UsableFileByte(f) && table.display_of_file[size_t(f)] == d) {
        table.file_of_display[size_t(d)] = uint8_t(f);
        break;
      }
    }
  }
  return table;
}

bool ScriptRuns::FileCode(Script script, char32_t c, uint8_t& code) const {
  uint8_t display = 0;
  if (!UnicodeToDisplay(c, FontOf(script), display)) return false;
  code = TableOf(script).file_of_display[display];
  return code != 0;
}

uint8_t ScriptRuns::DisplayCode(Script script, uint8_t file_code) const {
  return TableOf(script).display_of_file[file_code];
}

bool ScriptRuns::IsGreekLetter(char32_t c) {
  return (c >= 0x0370 && c <= 0x0373) || c == 0x0376 || c == 0x0377 ||
         (c >= 0x037B && c <= 0x037D) || c == 0x0386 || (c >= 0x0388 && c <= 0x03FF) ||
         (c >= 0x1F00 && c <= 0x1FBC) || c == 0x1FBE || (c >= 0x1FC2 && c <= 0x1FCC) ||
         (c >= 0x1FD0 && c <= 0x1FDB) || (c >= 0x1FE0 && c <= 0x1FEC) ||
         (c >= 0x1FF2 && c <= 0x1FFC);
}

bool ScriptRuns::IsHebrewLetter(char32_t c) {
  return (c >= 0x05D0 && c <= 0x05EA) || (c >= 0x05F0 && c <= 0x05F2) ||
         (c >= 0xFB1D && c <= 0xFB4F && c != 0xFB29);
}

bool ScriptRuns::IsHebrewMark(char32_t c) {
  return c >= 0x0591 && c <= 0x05C7;
}

bool ScriptRuns::IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (IsHebrewMark(c) && !IsHebrewPunctuation(c));
}

bool ScriptRuns::IsLatinLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || (c >= 0x1E00 && c <= 0x1EFF);
}

std::string ScriptRuns::Run(Script script, std::u32string_view word, DosText& dos) const {
  const std::string marker = script == Script::kGreek ? "\\~" : "\\^";
  // File codes of one letter with its marks, or of one space or punctuation mark.
  std::vector<std::string> clusters;
  std::string out;
  auto close_run = [&] {
    if (clusters.empty()) return;
    if (script == Script::kHebrew) std::reverse(clusters.begin(), clusters.end());
    std::string codes;
    for (const std::string& cluster : clusters) codes += cluster;
    clusters.clear();
    // A run is never left with nothing but blanks.
    if (codes.find_first_not_of(' ') != std::string::npos) out += marker + codes + marker;
  };
  // One code point that has no further stand-in: its code, its parts, or counted.
  auto add = [&](char32_t c, auto&& self) -> void {
    uint8_t code = 0;
    if (FileCode(script, c, code)) {
      if (IsMarkOf(script, c) && !clusters.empty() && clusters.back() != " ") {
        clusters.back().push_back(char(code));
      } else {
        clusters.emplace_back(1, char(code));
      }
      return;
    }
    const std::u32string parts = Decompose(c);
    if (parts.size() > 1 || parts[0] != c) {
      for (char32_t p : parts) self(p, self);
      return;
    }
    if (IsMarkOf(script, c) || IsCombiningMark(c)) {
      dos.Count(c, "");  // the font has no such mark: the letter stands without it
      return;
    }
    // A letter the font cannot show: written as ordinary text between two runs.
    std::string fallback = DosText::Fallback(c);
    dos.Count(c, fallback);
    if (script == Script::kHebrew) return;  // no place for it in a reversed run
    close_run();
    out += fallback;
  };
  for (char32_t c : word) {
    const std::u32string stand_in = script == Script::kGreek ? GreekStandIn(c) : std::u32string();
    if (stand_in.empty()) {
      add(c, add);
      continue;
    }
    if (stand_in != U"-") dos.Count(c, EncodeUtf8(stand_in));
    for (char32_t s : stand_in) add(s, add);
  }
  close_run();
  return out;
}

std::string ScriptRuns::Encode(std::u32string_view text, DosText& dos,
                               ScriptOptions options) const {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const char32_t c = text[i];
    Script script = Script::kGreek;
    bool run = false;
    if (options.greek_runs && IsGreekLetter(c)) {
      run = true;
    } else if (options.hebrew_runs && IsHebrewLetter(c)) {
      run = true;
      script = Script::kHebrew;
    }
    if (!run) {
      AppendLatin(c, dos, out);
      ++i;
      continue;
    }
    // The run: letters with their marks, and single blanks (or Greek hyphens) between words.
    size_t end = i + 1;
    while (end < text.size()) {
      const char32_t d = text[end];
      if (IsLetterOf(script, d) || IsMarkOf(script, d) ||
          (script == Script::kHebrew && IsHebrewPunctuation(d))) {
        ++end;
        continue;
      }
      // Hebrew words are joined by the maqaf, which is part of the run already.
      const bool joiner = d == ' ' || (script == Script::kGreek && (d == '-' || d == 0x2010));
      if (joiner && end + 1 < text.size() && IsLetterOf(script, text[end + 1])) {
        ++end;
        continue;
      }
      break;
    }
    const bool inside_latin_word =
        (i > 0 && IsLatinLetter(text[i - 1])) || (end < text.size() && IsLatinLetter(text[end]));
    if (inside_latin_word) {
      for (size_t k = i; k < end; ++k) AppendLatin(text[k], dos, out);
    } else {
      out += Run(script, text.substr(i, end - i), dos);
    }
    i = end;
  }
  return out;
}

void ScriptRuns::AppendLatin(char32_t c, DosText& dos, std::string& out) {
  if (c == 0x00B4 || c == 0x02B9 || c == 0x02CA) {  // acute accents standing alone: stress marks
    dos.Count(c, "'");
    out.push_back('\'');
    return;
  }
  if (dos.ByteOf(c) != 0 || c < 0x80) {
    dos.Append(c, out);
    return;
  }
  // An accented letter without a byte of its own: the same letter with one of its accents,
  // when that has a byte (e with macron and acute as e with acute), else its base letter.
  const std::u32string parts = Decompose(c);
  if (parts.size() > 1 && IsLatinLetter(parts[0])) {
    char32_t written = 0;
    for (size_t k = 1; k < parts.size() && written == 0; ++k) {
      const char32_t composed = Compose(parts[0], parts[k]);
      if (composed != 0 && dos.ByteOf(composed) != 0) written = composed;
    }
    if (written == 0 && (parts[0] < 0x80 || dos.ByteOf(parts[0]) != 0)) written = parts[0];
    if (written != 0) {
      dos.Count(c, EncodeUtf8(std::u32string(1, written)));
      out.push_back(char(written < 0x80 ? uint8_t(written) : dos.ByteOf(written)));
      return;
    }
  }
  dos.Append(c, out);
}

}  // namespace versara::import
