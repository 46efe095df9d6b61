// The lines of a version's Fonts.Map, applied one by one to the character tables of the
// version: DefaultFont, SetEuropeanDefaults, comments and mapping lines.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>

#include "platform/ui_services.h"
#include "store/versions/char_tables.h"

namespace versara {

// Words as Bible.Win and Fonts.Map split them: separated by spaces, CR and LF; a word that
// begins with a double quote runs to the next one (quotes dropped); a word that begins with
// ";" ends the line. 1-based; empty past the last word. Letter case is kept.
std::string FontMapWord(std::string_view line, int n);

struct FontsMapTarget {
  CharTables& tables;
  std::bitset<256>& mapped_codes;   // internal codes mapped so far
  std::string& font_name;           // the version's font (at most 32 characters)
  std::string& script_font;         // the ScriptFonts entry of the version's code page
  const std::string& default_font;  // the display settings' default font
};

class FontsMapReader {
 public:
  // file_name is directory + "Fonts.Map", for the messages.
  FontsMapReader(FontsMapTarget target, UiServices& ui, std::string file_name);
  // One line of the file; lines are counted from 1 in the order they come.
  void ReadLine(std::string_view line);

 private:
  void MapLine(std::string_view line);
  int Field(std::string_view line, std::string_view word, bool is_t4);
  [[noreturn]] void Invalid(std::string_view line, std::string_view word);

  FontsMapTarget target_;
  UiServices& ui_;
  std::string file_name_;
  int line_number_ = 0;
};

}  // namespace versara
