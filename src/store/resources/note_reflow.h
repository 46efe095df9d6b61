// Stored note lines reflowed into RTF paragraphs: lines of one paragraph join, numbered and
// lettered items get a hanging indent, deeper indentation opens indented paragraphs, and
// preformatted parts ("\-", lines of 128 characters or more, preformatted entries) keep
// their lines. Indents are in twips, 80 per character position.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace versara {

inline constexpr int kTwipsPerColumn = 80;
inline constexpr size_t kReflowLongLine = 128;  // a line this long switches reflow off
inline constexpr size_t kReflowWordLimit = 64;  // characters of the first word examined

class NoteReflow {
 public:
  // The replacement step the text of a line goes through (ConvertNoteLine).
  using Convert = std::function<std::string(std::string_view)>;

  // Starts an entry: reflow on unless the entry is preformatted, no paragraph yet.
  void Reset(bool preformatted);
  // The next output for stored line `raw` (nullptr past the entry's last line). False when
  // there is nothing more: after the end, or at the end of an entry that opened no
  // paragraph.
  bool Next(const std::string* raw, const Convert& convert, std::string& out);

  bool reflow() const { return reflow_; }
  int paragraphs() const { return paragraphs_; }

 private:
  std::string Reflow(const std::string& line, const Convert& convert);

  bool reflow_ = true;
  bool ended_ = false;
  int paragraphs_ = 0;       // P
  int line_in_para_ = 0;     // L
  int hanging_ = 0;          // H
  int base_ = 1;             // B
  int first_indent_ = 0;     // Q
  int second_indent_ = 0;    // S
  bool after_hash_ = false;  // the last paragraph began with "#"
  bool brace_ = false;       // items begin with "{"
};

}  // namespace versara
