// The text of a note editor as lines of UTF-8, and what the editor does to it without a
// widget: caret positions as the text control counts them (every line its length plus 2 for
// CR LF), the searches with their case rule, Fix and Global replace, Count, and the shift of
// a range of lines. Columns and lengths count characters (code points), not bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versara {

using EditorLines = std::vector<std::string>;

// A caret place: line index from 0, column from 1 (column 1 is before the first character;
// a line of n characters has columns 1 to n + 1).
struct LinePlace {
  int line = 0;
  int column = 1;
  bool operator==(const LinePlace&) const = default;
};

// Characters of a UTF-8 line.
int CharCount(std::string_view utf8);

// A control position (each earlier line counts its length + 2) as line and column; the
// column is clipped to the line (past its end: after its last character), a position past
// the text to the end of the last line.
LinePlace PlaceOfPosition(const EditorLines& lines, int position);
// The way back: the sum of (length + 2) over the earlier lines + column - 1.
int PositionOfPlace(const EditorLines& lines, LinePlace place);

// The case rule of every editor search: a search text without capital letters matches
// regardless of case; one with a capital matches exactly.
bool SearchIgnoresCase(std::string_view search);
// The first match of `search` in `line` at or after character `from` (0-based), as a
// character index; nullopt when there is none (or the search text is empty).
std::optional<int> FindInLine(std::string_view line, std::string_view search, int from = 0);
// Whether the text at character `at` of `line` is the search text (case rule).
bool MatchesAt(std::string_view line, int at, std::string_view search);

// Next: the first match after the caret (the caret's line counts from the caret + the search
// length on); Previous: the last match before the caret. nullopt: none (the caller puts the
// caret at the start of the text).
std::optional<LinePlace> FindNext(const EditorLines& lines, LinePlace caret,
                                  std::string_view search);
std::optional<LinePlace> FindPrevious(const EditorLines& lines, LinePlace caret,
                                      std::string_view search);

// Fix: when the text at the caret is the search text, it becomes `replacement` and the caret
// moves after it. False when nothing was replaced.
bool FixAt(EditorLines& lines, LinePlace& caret, std::string_view search,
           std::string_view replacement);
// Global: every occurrence in every line replaced (left to right, never inside a replacement
// just made). The number of replacements.
int ReplaceAll(EditorLines& lines, std::string_view search, std::string_view replacement);
// Count: the occurrences in all lines (not overlapping).
int CountMatches(const EditorLines& lines, std::string_view search);

// Shift Text Lines: lines first..last (0-based, clipped to the text) move one column left
// (a leading space removed where there is one) or right (a space added).
void ShiftLines(EditorLines& lines, int first, int last, bool right);

// Enter at the end of a line: the spaces the new line begins with (the line's indentation).
std::string IndentOf(std::string_view line);

// Lines of a text as the control holds it (LF, CR LF or CR between lines).
EditorLines SplitLines(std::string_view text);
std::string JoinLines(const EditorLines& lines);

}  // namespace versara
