// Greek and Hebrew words as the resource files keep them: "\~" and "\^" runs whose bytes are
// the file codes that the renderer's run conversion (Replacements::ConvertRuns) turns into
// the display codes of the Greek and Hebrew fonts (UnicodeToDisplay). Hebrew runs are kept
// in display order: the letters of a run come last first, each followed by its points.
// Everything else goes through the code page 0 text (DosText). doc/formats/import-lexicon.md
// lists the codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/dos_text.h"

namespace versara::import {

enum class Script { kGreek, kHebrew };

struct ScriptOptions {
  bool greek_runs = true;
  bool hebrew_runs = true;
};

class ScriptRuns {
 public:
  ScriptRuns();

  // The file code of one code point inside a run of the script; false when the font cannot
  // show it, when no file code turns into its display code, or when that display code would
  // be changed by the DOS-to-Windows translation of note lines.
  bool FileCode(Script script, char32_t c, uint8_t& code) const;
  // The display code a file code becomes inside a run (after the run conversion and the
  // final character 31 to "[" step of the renderer).
  uint8_t DisplayCode(Script script, uint8_t file_code) const;

  // A text with its Greek and Hebrew words in runs and everything else in code page 0
  // bytes. A letter of either script inside a Latin word (a Latin letter right before or
  // after it) is ordinary text. Marks a run cannot show are dropped and letters it cannot
  // show are written as ordinary text, both counted in `dos`.
  std::string Encode(std::u32string_view text, DosText& dos, ScriptOptions options = {}) const;

  // One word or phrase of the script as a run, "\~...\~" or "\^...\^" (empty when nothing
  // of it can be shown). Unshowable characters are counted in `dos` and left out.
  std::string Run(Script script, std::u32string_view word, DosText& dos) const;

  static bool IsGreekLetter(char32_t c);
  static bool IsHebrewLetter(char32_t c);
  static bool IsHebrewMark(char32_t c);  // points, accents and the maqaf
  static bool IsCombiningMark(char32_t c);
  static bool IsLatinLetter(char32_t c);

 private:
  struct Table {
    std::array<uint8_t, 256> file_of_display{};  // 0: none
    std::array<uint8_t, 256> display_of_file{};
  };
  const Table& TableOf(Script script) const { return script == Script::kGreek ? greek_ : hebrew_; }
  static Table Build(Script script);
  // Ordinary text: the code page byte, or for an accented Latin letter without one the
  // letter with one of its accents that has a byte, else its base letter (counted).
  static void AppendLatin(char32_t c, DosText& dos, std::string& out);
  Table greek_;
  Table hebrew_;
};

}  // namespace versara::import
