#include "import/lexicon_lines.h"

#include <algorithm>

namespace versara::import {

namespace {

// Stands for a blank inside a unit while a line is wrapped; no stored text holds it.
constexpr char kKeptBlank = '\x1F';
constexpr std::string_view kBlanks = " \x1F";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void EntryLines::SetIndent(int indent) {
  indent_ = std::clamp(indent, 0, 10);
}

void EntryLines::Add(std::string_view text) {
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!pending_.empty() && pending_.back() != ' ') pending_.push_back(' ');
      continue;
    }
    if (pending_.empty()) line_indent_ = indent_;
    pending_.push_back(c);
  }
}

void EntryLines::AddUnit(std::string_view unit) {
  if (unit.empty()) return;
  if (pending_.empty()) line_indent_ = indent_;
  for (char c : unit) pending_.push_back(c == ' ' ? kKeptBlank : c);
}

bool EntryLines::OpensParagraph(std::string_view rest) {
  // The first word (up to the first blank of either kind: never a search through the
  // whole rest of a long text).
  const std::string_view w = rest.substr(0, rest.find_first_of(kBlanks));
  if (w.empty()) return false;
  if (IsDigit(w[0]) && (w.back() == ')' || w.back() == '.')) return true;
  if (w.size() == 2 && w[0] >= 'a' && w[0] <= 'z' && (w[1] == ')' || w[1] == '.')) return true;
  if (w[0] == '{' || w[0] == '#' || w.substr(0, 2) == "``") return true;
  const std::string_view head = rest.substr(0, 4);
  return head.find("\\-") != std::string_view::npos || head.find("\\+") != std::string_view::npos;
}

void EntryLines::Wrap(const std::string& text) {
  const std::string prefix = " " + std::string(size_t(line_indent_), ' ');
  auto emit = [&](std::string_view piece) {
    std::string line = prefix + std::string(piece);
    std::replace(line.begin() + std::ptrdiff_t(prefix.size()), line.end(), kKeptBlank, ' ');
    lines_.push_back(std::move(line));
  };
  // The text not yet emitted: a view that moves on, so that every line costs its own
  // length only, however long the text.
  std::string_view rest = text;
  while (prefix.size() + rest.size() > width_) {
    const size_t fits = width_ - prefix.size();
    const size_t limit = kEntryLineLimit - prefix.size();
    size_t cut = std::string::npos;
    // The last blank that fits, unless what follows it would open a paragraph; then the
    // blanks before it; then the first good blank past the width, up to the line limit.
    for (size_t at = rest.rfind(' ', fits); at != std::string::npos && at > 0;
         at = rest.rfind(' ', at - 1)) {
      if (!OpensParagraph(rest.substr(at + 1))) {
        cut = at;
        break;
      }
    }
    if (cut == std::string::npos) {
      // (Searched within the line limit only.)
      const std::string_view window = rest.substr(0, limit + 1);
      for (size_t at = window.find(' ', fits); at != std::string::npos;
           at = window.find(' ', at + 1)) {
        if (!OpensParagraph(rest.substr(at + 1))) {
          cut = at;
          break;
        }
      }
    }
    if (cut == std::string::npos) {
      if (rest.size() <= limit) break;  // one long line rather than a wrong paragraph
      cut = rest.rfind(' ', limit);
      if (cut == std::string::npos || cut == 0) {
        emit(rest.substr(0, limit));  // no blank at all: the line is cut
        rest.remove_prefix(limit);
        continue;
      }
    }
    emit(rest.substr(0, cut));
    rest.remove_prefix(cut + 1);
  }
  if (!rest.empty()) emit(rest);
}

void EntryLines::EndLine() {
  while (!pending_.empty() && pending_.back() == ' ') pending_.pop_back();
  if (!pending_.empty()) Wrap(pending_);
  pending_.clear();
}

void EntryLines::BlankLine() {
  EndLine();
  if (!lines_.empty() && lines_.back() != " ") lines_.push_back(" ");
}

std::vector<std::string> EntryLines::Finish() {
  EndLine();
  while (!lines_.empty() && lines_.back() == " ") lines_.pop_back();
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

}  // namespace versara::import
