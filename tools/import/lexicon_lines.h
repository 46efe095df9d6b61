// The stored text lines of one resource entry, as the lexicon, topic and commentary
// importers write them: each line begins with the one space of stored text, then its
// indentation. Text is wrapped at blanks, never inside a unit (a Greek or Hebrew run, a
// link), and never so that a continuation line begins the way the note reflow reads as the
// start of a new paragraph (a numbered or lettered item, a brace group, a "#" reference
// line, "``" or the "\-" and "\+" switches).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versara::import {

// Lines stay below the length at which the note reflow stops joining lines (128), with room
// for the indentation.
inline constexpr size_t kEntryLineWidth = 78;
// A line is never longer than the store reads (255 characters).
inline constexpr size_t kEntryLineLimit = 254;

class EntryLines {
 public:
  explicit EntryLines(size_t width = kEntryLineWidth) : width_(width) {}

  // Indentation (beyond the stored space) of the lines of the text that comes next.
  void SetIndent(int indent);
  // Code page text; runs of blanks become one blank, a line never begins with one.
  void Add(std::string_view text);
  // Bytes that stay on one line (their blanks do not break).
  void AddUnit(std::string_view unit);
  // Ends the current line when it holds anything.
  void EndLine();
  // Ends the current line and adds one empty line, unless the text is empty so far or
  // already ends with one.
  void BlankLine();
  // The stored lines (each beginning with a space), without empty lines at the end.
  std::vector<std::string> Finish();

  // Whether a line beginning with this text would begin a new paragraph in the reflow.
  static bool OpensParagraph(std::string_view rest);

 private:
  void Wrap(const std::string& text);

  size_t width_;
  int indent_ = 0;
  int line_indent_ = 0;
  std::string pending_;  // the current line, blanks of units held as kKeptBlank
  std::vector<std::string> lines_;
};

}  // namespace versara::import
