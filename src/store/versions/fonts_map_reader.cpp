/*
 * Reads a Fonts.Map into a version's character tables, one line per call of ReadLine. The first
 * word selects a directive or a comment; other lines with content go to MapLine, which checks all
 * four fields before it writes to the tables. The line count and the set of codes already mapped
 * carry over from line to line, so one reader must see the whole map in order. A malformed field
 * or a code mapped twice ends in FatalError.
 */
#include "store/versions/fonts_map_reader.h"

#include "store/core/fatal_error.h"
#include "store/core/text.h"

namespace versara {

namespace {

constexpr size_t kFontNameCapacity = 32;

bool IsSeparator(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

// Counts words from 1. A missing word and a quoted empty one both come back as "", so callers
// cannot tell them apart.
std::string FontMapWord(std::string_view line, int n) {
  size_t i = 0;
  for (int k = 1;; ++k) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    // A semicolon starts a comment only where a word would begin; inside a word, as in a;b, it is
    // ordinary text.
    if (i >= line.size() || line[i] == ';') return "";
    std::string word;
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) end = line.size();
      word = std::string(line.substr(i + 1, end - i - 1));
      // Steps past the closing quote, or stays at the end when there is none. The next word may
      // follow the quote directly.
      i = end < line.size() ? end + 1 : end;
    } else {
      size_t start = i;
      while (i < line.size() && !IsSeparator(line[i])) ++i;
      word = std::string(line.substr(start, i - start));
    }
    if (k == n) return word;
  }
}

FontsMapReader::FontsMapReader(FontsMapTarget target, UiServices& ui, std::string file_name)
    : target_(target), ui_(ui), file_name_(std::move(file_name)) {}

void FontsMapReader::ReadLine(std::string_view line) {
  // Counted before anything is examined, so blank and comment lines keep the number in error
  // messages in step with the file.
  ++line_number_;
  std::string first = FontMapWord(line, 1);
  if (first == "DefaultFont") {
    std::string name = text::Cut(FontMapWord(line, 2), kFontNameCapacity);
    target_.font_name = name;
    target_.script_font = name;
  } else if (first == "SetEuropeanDefaults") {
    target_.font_name = text::Cut(target_.default_font, kFontNameCapacity);
    ApplyDefaultCase(target_.tables);
    // Going through MapLine marks code 20 as taken, so a later line for 020 is a duplicate.
    MapLine("000 020 182");
  } else if (first == "*") {
    // comment
  } else if (first.empty() && FontMapWord(line, 2).empty()) {
    // A blank line (or one that is all comment) maps nothing.
  } else {
    // An empty quoted first field followed by a second word also arrives here and maps without an
    // entry in a.
    MapLine(line);
  }
}

// For "y 132 204 144": b[132] = 204, c[204] = 132 and a['y'] = 204, then 132 becomes the lower
// case of 144.
void FontsMapReader::MapLine(std::string_view line) {
  std::string words[4];
  for (int k = 0; k < 4; ++k) words[k] = FontMapWord(line, k + 1);
  int t1 = Field(line, words[0], false);
  int t2 = Field(line, words[1], false);
  int t3 = Field(line, words[2], false);
  int t4 = Field(line, words[3], true);
  CharTables& t = target_.tables;
  if (target_.mapped_codes.test(size_t(t2)))
    FatalError(ui_, "Duplicate Font Mapping at line " + std::to_string(line_number_) +
                        " for Internal Code " + std::to_string(t2) + " for File " + file_name_);
  target_.mapped_codes.set(size_t(t2));
  // Only the second field is checked for repeats. If two lines share a third field, the later one
  // decides what c gives back.
  t.c[t3] = uint8_t(t2);
  t.b[t2] = uint8_t(t3);
  if (t1 != 0) t.a[t1] = uint8_t(t3);
  switch (t4) {
    case 995:
      t.cls[t2] = char_class::kUpper;
      break;
    case 996:
    case 997:
      t.cls[t2] = char_class::kLower;
      break;
    case 998:
      t.cls[t2] = char_class::kOther;
      break;
    case 999:
      t.cls[t2] = char_class::kDigit;
      break;
    case 0:  // empty or "*": no case partner
      break;
    default:
      // Field lets through nothing between 256 and 994, so t4 is a valid index here. The partner
      // is the capital and is made its own upper case.
      t.lower[t4] = uint8_t(t2);
      t.upper[t2] = uint8_t(t4);
      t.upper[t4] = uint8_t(t4);
      t.cls[t4] = char_class::kUpper;
      t.cls[t2] = char_class::kLower;
      break;
  }
}

// A single character stands for its own code, so 5 means 53 while 005 means 5.
int FontsMapReader::Field(std::string_view line, std::string_view word, bool is_t4) {
  if (word.empty()) return 0;
  if (word.size() == 1) return is_t4 && word[0] == '*' ? 0 : uint8_t(word[0]);
  if (word.size() != 3) Invalid(line, word);
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') Invalid(line, word);
    value = value * 10 + (c - '0');
  }
  if (value <= 255 || (is_t4 && value >= 995)) return value;
  Invalid(line, word);
}

// Must not return, because Field has no value to give after calling it.
void FontsMapReader::Invalid(std::string_view line, std::string_view word) {
  FatalError(ui_, "Invalid Font Entry *" + std::string(line) + "*" + std::string(word) + "*");
}

}  // namespace versara
