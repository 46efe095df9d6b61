// How Bible.Win and Fonts.Map lines are split into words.
#include "store/config/startup.h"

namespace versara {

namespace {

// A tab does not separate words; it stays part of the word around it.
bool IsSeparator(char c) {
  return c == ' ' || c == '\r' || c == '\n';
}

}  // namespace

// The caller hands pos back in to get the following word; word is emptied even when none is left.
bool Startup::NextWord(std::string_view line, size_t& pos, std::string& word,
                       bool semicolon_comment) {
  word.clear();
  while (pos < line.size() && IsSeparator(line[pos])) ++pos;
  if (pos >= line.size()) return false;
  if (semicolon_comment && line[pos] == ';') {
    pos = line.size();
    return false;
  }
  // The closing quote ends the word without a separator: "a b"c gives a b, then c. A quote inside
  // an unquoted word is an ordinary character.
  if (line[pos] == '"') {
    size_t close = line.find('"', pos + 1);
    size_t end = close == std::string_view::npos ? line.size() : close;
    word.assign(line.substr(pos + 1, end - pos - 1));
    pos = close == std::string_view::npos ? line.size() : close + 1;
    return true;
  }
  size_t start = pos;
  while (pos < line.size() && !IsSeparator(line[pos])) ++pos;
  word.assign(line.substr(start, pos - start));
  return true;
}

std::string Startup::NthWord(std::string_view line, int n) {
  std::string word;
  size_t pos = 0;
  for (int i = 1; i <= n; ++i)
    if (!NextWord(line, pos, word, false)) return std::string();
  // A quoted empty word and a missing one both come back empty.
  return n >= 1 ? word : std::string();
}

std::string Startup::TranslateChars(std::string_view line, std::string_view from, char to) {
  std::string result(line);
  for (char& c : result)
    if (from.find(c) != std::string_view::npos) c = to;
  return result;
}

}  // namespace versara
