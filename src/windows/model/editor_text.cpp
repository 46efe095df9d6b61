/*
 * Works on the editor's text as a list of UTF-8 lines: converts between positions and places,
 * searches, replaces, indents, splits and joins. A place has a 0-based line and a 1-based column,
 * and columns count decoded characters, so lines are decoded before an offset is used. The
 * searches all end in Find, which takes 0-based offsets; that is the reason for the steps of one
 * between column and offset. Whether case matters is decided by the search text alone.
 */
#include "windows/model/editor_text.h"

#include <algorithm>

#include "store/versions/display_unicode.h"

namespace versara {

namespace {

// The two characters the control counts between lines.
constexpr int kLineBreak = 2;

// Capitals of the Latin letters the code pages hold: A..Z and the Latin-1 capitals.
bool IsCapital(char32_t c) {
  // 0xD7 is the multiplication sign, which sits among the Latin-1 capitals and has no small form.
  return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

char32_t Lower(char32_t c) {
  // Small letters lie 0x20 above their capitals in both ranges, for example 0xC0 and 0xE0. One
  // character always gives one character, so an offset found in folded text also fits the
  // original.
  return IsCapital(c) ? c + 0x20 : c;
}

std::u32string Folded(std::u32string text, bool ignore_case) {
  if (ignore_case) std::transform(text.begin(), text.end(), text.begin(), Lower);
  return text;
}

std::optional<int> Find(const std::u32string& line, const std::u32string& search, int from,
                        bool ignore_case) {
  // from may equal the line length, which simply finds nothing; anything larger is turned away
  // here.
  if (search.empty() || from < 0 || size_t(from) > line.size()) return std::nullopt;
  const size_t at = Folded(line, ignore_case).find(Folded(search, ignore_case), size_t(from));
  if (at == std::u32string::npos) return std::nullopt;
  return int(at);
}

}  // namespace

int CharCount(std::string_view utf8) {
  return int(DecodeUtf8(utf8).size());
}

LinePlace PlaceOfPosition(const EditorLines& lines, int position) {
  if (lines.empty()) return {};
  int start = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const int length = CharCount(lines[k]);
    if (position < start + length + kLineBreak || k + 1 == lines.size())
      return {int(k), std::clamp(position - start, 0, length) + 1};
    start += length + kLineBreak;
  }
  return {};
}

int PositionOfPlace(const EditorLines& lines, LinePlace place) {
  int position = 0;
  for (int k = 0; k < place.line && size_t(k) < lines.size(); ++k)
    position += CharCount(lines[size_t(k)]) + kLineBreak;
  return position + place.column - 1;
}

bool SearchIgnoresCase(std::string_view search) {
  const std::u32string s = DecodeUtf8(search);
  // One capital makes the search exact: "lord" finds "Lord" too, while "Lord" does not find
  // "lord".
  return std::none_of(s.begin(), s.end(), IsCapital);
}

std::optional<int> FindInLine(std::string_view line, std::string_view search, int from) {
  return Find(DecodeUtf8(line), DecodeUtf8(search), from, SearchIgnoresCase(search));
}

bool MatchesAt(std::string_view line, int at, std::string_view search) {
  // FindInLine returns the first match at or after the offset, so a match further on has to be
  // ruled out by the comparison.
  const std::optional<int> found = FindInLine(line, search, at);
  return found && *found == at;
}

std::optional<LinePlace> FindNext(const EditorLines& lines, LinePlace caret,
                                  std::string_view search) {
  if (search.empty()) return std::nullopt;
  const int skip = CharCount(search);
  for (size_t k = size_t(std::max(caret.line, 0)); k < lines.size(); ++k) {
    // On the caret's line the search starts a full search length behind the caret, so a match at
    // the caret is not found again. Later lines are searched from their beginning.
    const int from = int(k) == caret.line ? caret.column - 1 + skip : 0;
    if (const std::optional<int> at = FindInLine(lines[k], search, from))
      return LinePlace{int(k), *at + 1};
  }
  return std::nullopt;
}

std::optional<LinePlace> FindPrevious(const EditorLines& lines, LinePlace caret,
                                      std::string_view search) {
  if (search.empty() || lines.empty()) return std::nullopt;
  const int skip = CharCount(search);
  for (int k = std::min(caret.line, int(lines.size()) - 1); k >= 0; --k) {
    const std::string& line = lines[size_t(k)];
    // Only the part before the caret counts on the caret's line.
    const int limit = k == caret.line ? caret.column - 1 : CharCount(line);
    std::optional<int> last;
    // Steps by one character, so overlapping matches count, and keeps the last match that ends
    // before the caret. In "aaaa" with "aa" and the caret at column 4 the limit is 3: offsets 0
    // and 1 fit, 2 does not, and the result is column 2.
    for (std::optional<int> at = FindInLine(line, search, 0); at && *at + skip <= limit;
         at = FindInLine(line, search, *at + 1))
      last = at;
    if (last) return LinePlace{k, *last + 1};
  }
  return std::nullopt;
}

bool FixAt(EditorLines& lines, LinePlace& caret, std::string_view search,
           std::string_view replacement) {
  if (search.empty() || caret.line < 0 || size_t(caret.line) >= lines.size()) return false;
  std::string& line = lines[size_t(caret.line)];
  // Replaces only when a match starts exactly at the caret; otherwise neither text nor caret
  // changes.
  if (!MatchesAt(line, caret.column - 1, search)) return false;
  std::u32string text = DecodeUtf8(line);
  const std::u32string with = DecodeUtf8(replacement);
  text.replace(size_t(caret.column - 1), DecodeUtf8(search).size(), with);
  line = EncodeUtf8(text);
  // Leaves the caret just behind the inserted text.
  caret.column += int(with.size());
  return true;
}

int ReplaceAll(EditorLines& lines, std::string_view search, std::string_view replacement) {
  if (search.empty()) return 0;
  const std::u32string s = DecodeUtf8(search);
  const std::u32string r = DecodeUtf8(replacement);
  const bool ignore_case = SearchIgnoresCase(search);
  int count = 0;
  for (std::string& line : lines) {
    std::u32string text = DecodeUtf8(line);
    bool changed = false;
    // Continues behind the inserted text, so replacements are not searched again; replacing "a"
    // with "aa" would otherwise never end.
    for (std::optional<int> at = Find(text, s, 0, ignore_case); at;
         at = Find(text, s, *at + int(r.size()), ignore_case)) {
      text.replace(size_t(*at), s.size(), r);
      changed = true;
      ++count;
    }
    if (changed) line = EncodeUtf8(text);
  }
  return count;
}

int CountMatches(const EditorLines& lines, std::string_view search) {
  if (search.empty()) return 0;
  const int length = CharCount(search);
  int count = 0;
  for (const std::string& line : lines)
    for (std::optional<int> at = FindInLine(line, search, 0); at;
         at = FindInLine(line, search, *at + length))
      ++count;
  return count;
}

void ShiftLines(EditorLines& lines, int first, int last, bool right) {
  // Limiting both ends lets callers pass a range that reaches outside the text; an empty list
  // makes last -1 and the loop does not run.
  first = std::max(first, 0);
  last = std::min(last, int(lines.size()) - 1);
  for (int k = first; k <= last; ++k) {
    std::string& line = lines[size_t(k)];
    if (right)
      line.insert(0, 1, ' ');
    else if (!line.empty() && line[0] == ' ')
      line.erase(0, 1);
  }
}

std::string IndentOf(std::string_view line) {
  const size_t text = line.find_first_not_of(' ');
  // A line of nothing but spaces counts as indent over its whole length.
  return std::string(text == std::string_view::npos ? line.size() : text, ' ');
}

EditorLines SplitLines(std::string_view text) {
  // Starts with one line, so empty text gives one empty line, and text that ends in a line break
  // gets an empty last line.
  EditorLines lines(1);
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\r' || c == '\n') {
      // Takes the LF of a CR LF pair along, so the pair counts as one break; a lone CR or LF is a
      // break as well.
      if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

std::string JoinLines(const EditorLines& lines) {
  std::string text;
  for (size_t k = 0; k < lines.size(); ++k) {
    // The break goes between lines and not after the last, so SplitLines gives the same lines
    // back, provided there is at least one and none contains a CR or LF.
    if (k > 0) text += '\n';
    text += lines[k];
  }
  return text;
}

}  // namespace versara
