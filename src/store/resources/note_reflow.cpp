/*
 * Turns the stored lines of an entry into RTF one line per call, carrying the state of the open
 * paragraph from call to call. Next settles what needs no layout, such as blank lines,
 * preformatted text and the end of the entry. It hands the remaining lines to Reflow, which judges
 * by indentation and first word whether a line opens a paragraph or continues one. Lines must
 * therefore come in stored order after Reset, with nullptr last.
 */
#include "store/resources/note_reflow.h"

#include <cstdlib>

namespace versara {

namespace {

constexpr std::string_view kPar = "\\par ";
constexpr int kDeepIndent = 11;  // lines indented this far are paragraphs of their own

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLowerLetter(char c) {
  return c >= 'a' && c <= 'z';
}
bool EndsItem(char c) {
  return c == ')' || c == '.';
}

// Whether a two-character code starts within the first four characters.
bool CodeNearStart(const std::string& line, std::string_view code) {
  const size_t at = line.find(code);
  return at != std::string::npos && at <= 3;
}

std::string Indent(int left, int first) {
  return "\\li" + std::to_string(left * kTwipsPerColumn) + " \\fi" +
         std::to_string(first * kTwipsPerColumn);
}

}  // namespace

void NoteReflow::Reset(bool preformatted) {
  reflow_ = !preformatted;
  ended_ = false;
  paragraphs_ = 0;
  line_in_para_ = 0;
  hanging_ = 0;
  base_ = 1;
  first_indent_ = 0;
  second_indent_ = 0;
  after_hash_ = false;
  brace_ = false;
}

bool NoteReflow::Next(const std::string* raw, const Convert& convert, std::string& out) {
  out.clear();
  if (ended_) return false;
  if (raw == nullptr) {
    ended_ = true;
    if (paragraphs_ < 1) return false;
    out = kPar;
    return true;
  }
  std::string line = *raw == " ////" ? std::string(" ") : *raw;
  // Measured before trailing spaces are cut, so padding counts towards the limit; a later "\+"
  // turns reflow on again.
  if (line.size() >= kReflowLongLine) reflow_ = false;
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32) line.pop_back();
  // A line of spaces (or of nothing but control characters) ends the paragraph.
  if (line.empty()) {
    line_in_para_ = 0;
    brace_ = false;
    out = kPar;
    return true;
  }
  if (CodeNearStart(line, "\\-")) {
    line_in_para_ = 0;
    reflow_ = false;
    out = convert("\\- ") + "\\par \\fi0 \\par ";
    return true;
  }
  if (CodeNearStart(line, "\\+")) reflow_ = true;
  if (!reflow_) {
    out = convert(line) + std::string(kPar);
    return true;
  }
  out = Reflow(line, convert);
  return true;
}

std::string NoteReflow::Reflow(const std::string& line, const Convert& convert) {
  const size_t lead = line.find_first_not_of(' ');  // the line has a character besides spaces
  // " 1. Item" has lead 1 and d 0, "    continues" has lead 4 and d 3; in both, rest keeps one
  // space in front of the text.
  const int d = lead == 0 ? 0 : int(lead) - 1;      // indentation past the stored space
  const std::string rest = line.substr(size_t(d));
  size_t word_end = line.find(' ', lead);
  if (word_end == std::string::npos) word_end = line.size();
  const std::string w = line.substr(lead, std::min(word_end - lead, kReflowWordLimit));

  bool rule_line = false;
  // Runs at most twice: the restart below sets line_in_para_ to 0, and the second pass counts it
  // up to 1 and breaks.
  for (;;) {
    if (line_in_para_ == 0) hanging_ = 0;
    if (line.size() >= 5 && (line.compare(1, 4, "++++") == 0 || line.compare(1, 4, "----") == 0)) {
      rule_line = true;
      hanging_ = 0;
      line_in_para_ = 0;
    }
    if (!brace_ && IsDigit(w[0]) && EndsItem(w.back())) {
      // The hang is the label plus one space: "1." gives 3 columns, which at d 0 becomes \li240
      // \fi-240.
      hanging_ = int(w.size()) + 1;
      line_in_para_ = 0;
    } else if (!brace_ && w.size() == 2 && IsLowerLetter(w[0]) && EndsItem(w[1])) {
      hanging_ = 3;
      line_in_para_ = 0;
    } else if (brace_ && w[0] == '{') {
      hanging_ = int(w.size()) + 1;
      line_in_para_ = 0;
    } else if (w.compare(0, 2, "``") == 0) {
      hanging_ = 2;
      line_in_para_ = 0;
    }
    if (w[0] == '#') {
      line_in_para_ = 0;
      after_hash_ = true;
    } else if (after_hash_) {
      line_in_para_ = 0;
      after_hash_ = false;
    }
    if (d >= kDeepIndent && hanging_ == 0) line_in_para_ = 0;

    ++line_in_para_;
    if (line_in_para_ >= 3 && std::abs(d - second_indent_) >= 2 && hanging_ == 0) {
      line_in_para_ = 0;  // the indentation changed: a new paragraph
      continue;
    }
    break;
  }
  const std::string tail = rule_line ? std::string(kPar) : std::string();

  if (line_in_para_ == 1) {
    ++paragraphs_;
    if (w[0] == '{' && paragraphs_ >= 2) {
      // From here until a blank line or Reset, numbered and lettered labels no longer open items;
      // a first word starting with "{" does.
      brace_ = true;
      hanging_ = int(w.size()) + 1;
    }
    std::string prefix = paragraphs_ >= 2 ? std::string(kPar) : std::string();
    if (hanging_ >= 1) {
      base_ = d + hanging_;
      prefix += Indent(base_, -hanging_);
    } else if (d < 1) {
      prefix += "\\li0 \\fi0";
      base_ = 1;
    } else if (d < base_) {
      prefix += "\\li0 \\fi0" + std::string(size_t(d), ' ');
      base_ = d;
    } else {
      prefix += "\\li0 \\fi0 " + std::string(size_t(d - base_), ' ');
    }
    first_indent_ = d;
    return prefix + (prefix.empty() ? "" : " ") + convert(rest) + tail;
  }
  if (line_in_para_ == 2) {
    if (hanging_ >= 1 && first_indent_ < d) {
      second_indent_ = d;
      return convert(rest) + tail;
    }
    // A line no deeper than its item's label ends the hang, which lets the indentation test in the
    // loop act from the third line on.
    hanging_ = 0;
    second_indent_ = d;
    base_ = d;
    // Replaces the indents set by the opening line: first_indent_ 0 and d 2 give \li160 \fi-160,
    // so the first line stays at column 0.
    if (d >= 1) return Indent(d, first_indent_ - d) + " " + convert(rest) + tail;
    return convert(rest) + tail;
  }
  return convert(rest) + tail;
}

}  // namespace versara
