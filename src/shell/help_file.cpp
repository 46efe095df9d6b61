/*
 * Turns the bytes of a help file into topics and splits a topic's lines into text and link spans.
 * Parse goes through the bytes once, line by line: a marker with a usable number opens a topic,
 * the lines after it are added to that topic, and a refused marker leaves a warning. SplitHelpLine
 * needs no parsed file. Both read numbers through ContextNumber, so markers and links accept the
 * same digits, except that 0 can head a topic but never makes a link.
 */
#include "shell/help_file.h"

#include <charconv>

namespace versara::shell {

namespace {

constexpr std::string_view kTopicMarker = "@@";
constexpr std::string_view kLinkOpen = "[[";
constexpr std::string_view kLinkClose = "]]";
constexpr int kMaxContext = 99999;

// A decimal number of 1 to 5 digits filling the whole text; -1 otherwise.
int ContextNumber(std::string_view digits) {
  int value = 0;
  if (digits.empty() || digits.size() > 5) return -1;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character that is no digit, so "12a" gives 12 with end short of
  // the text and is refused here.
  if (error != std::errc() || end != digits.data() + digits.size() || value > kMaxContext)
    return -1;
  return value;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

bool HelpFile::Parse(std::string_view bytes) {
  topics_.clear();
  warnings_.clear();
  if (bytes.size() > kMaxHelpFileSize) {
    warnings_.push_back("the help file is larger than " + std::to_string(kMaxHelpFileSize) +
                        " bytes");
    return false;
  }
  HelpTopic* current = nullptr;
  bool skipping = false;  // inside a topic that was refused
  size_t line_number = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    // Trimming drops the '\r' of CRLF files and turns a line of blanks into an empty one, which
    // later counts as a paragraph break.
    std::string_view line = TrimRight(bytes.substr(pos, end - pos));
    // For a last line without '\n' this lands one past the size, which ends the loop.
    pos = end + 1;
    ++line_number;
    if (line.substr(0, kTopicMarker.size()) != kTopicMarker) {
      // Text before the first marker has no topic to go to and is dropped without a warning.
      if (current != nullptr && !skipping) current->lines.emplace_back(line);
      continue;
    }
    std::string_view rest = line.substr(kTopicMarker.size());
    // Without a space the whole rest is the number and the title stays empty; in "@@ no number"
    // the space is at 0, so the number is empty and refused.
    size_t space = rest.find(' ');
    int context = ContextNumber(rest.substr(0, space));
    std::string where = "line " + std::to_string(line_number);
    if (context < 0) {
      warnings_.push_back(where + ": a topic marker without a context number");
      // Without this the refused topic's lines would be added to the topic before it.
      skipping = true;
      continue;
    }
    if (Find(context) != nullptr) {
      warnings_.push_back(where + ": context " + std::to_string(context) +
                          " again; the first topic is kept");
      skipping = true;
      continue;
    }
    skipping = false;
    HelpTopic topic;
    topic.context = context;
    if (space != std::string_view::npos) topic.title = std::string(rest.substr(space + 1));
    topics_.push_back(std::move(topic));
    // Taken anew after every push_back, since growing the vector may move the topics and leave the
    // old pointer dangling.
    current = &topics_.back();
  }
  // Blank lines at the end of a topic are not part of it.
  for (HelpTopic& topic : topics_)
    while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
  return true;
}

const HelpTopic* HelpFile::Find(int context) const {
  for (const HelpTopic& topic : topics_)
    if (topic.context == context) return &topic;
  return nullptr;
}

std::vector<HelpSpan> SplitHelpLine(std::string_view line) {
  std::vector<HelpSpan> spans;
  std::string plain;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t open = line.find(kLinkOpen, pos);
    if (open == std::string_view::npos) break;
    size_t close = line.find(kLinkClose, open + kLinkOpen.size());
    if (close == std::string_view::npos) break;
    // In "see [[25]]" open is 4 and close is 8, so the number is the 2 characters from 6.
    int context = ContextNumber(line.substr(open + 2, close - open - 2));
    if (context <= 0) {
      // Not a link: the brackets are text.
      plain += line.substr(pos, open + kLinkOpen.size() - pos);
      // Only the opening brackets are passed over, so a link further on is still found: "[[x
      // [[7]]" gives the text "[[x " and a link to 7.
      pos = open + kLinkOpen.size();
      continue;
    }
    plain += line.substr(pos, open - pos);
    if (!plain.empty()) spans.push_back({std::move(plain), 0});
    // A moved-from string has no specified content, so it is emptied before more text is added.
    plain.clear();
    spans.push_back({"", context});
    pos = close + kLinkClose.size();
  }
  plain += line.substr(pos < line.size() ? pos : line.size());
  if (!plain.empty()) spans.push_back({std::move(plain), 0});
  return spans;
}

}  // namespace versara::shell
