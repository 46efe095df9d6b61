#include "windows/rtfview/visible_counts.h"

namespace versara {

size_t RtfHeaderEnd(std::string_view document) {
  const size_t table = document.find("{\\fonttbl");
  if (table == std::string_view::npos) return 0;
  int depth = 0;
  size_t i = table;
  for (; i < document.size(); ++i) {
    const char c = document[i];
    if (c == '\\') {
      ++i;  // an escaped brace does not open or close a group
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      break;
    }
  }
  const size_t line_end = document.find("\r\n", i);
  return line_end == std::string_view::npos ? document.size() : line_end + 2;
}

std::vector<int> VisibleCounts(std::string_view document) {
  const size_t end = document.size();
  std::vector<int> counts(end + 1, 0);
  auto at = [&](size_t i) -> unsigned char {
    return i < end ? static_cast<unsigned char>(document[i]) : 0;
  };
  const size_t start = RtfHeaderEnd(document);
  // The buffer counts each paragraph from the level of the document's outer group.
  int depth = start > 0 ? 1 : 0;
  bool hidden = false;
  bool in_control_word = false;
  int count = 0;
  size_t i = start;
  while (i < end) {
    const unsigned char c = at(i);
    size_t next = i + 1;
    if (c == 0) break;
    if (c == ' ') {
      if (!hidden) {
        if (in_control_word) {
          in_control_word = false;
        } else {
          ++count;
        }
      }
    } else if (c == '\r' || c == '\n') {
      in_control_word = false;
    } else if (c < ' ') {
      if (!hidden && !in_control_word) ++count;
    } else if (c == '\\') {
      const unsigned char n = at(i + 1);
      if (n == 'p' && at(i + 2) == 'a' && at(i + 3) == 'r') {
        count += 2;
        in_control_word = false;
        next = at(i + 4) == '\\' ? i + 4 : i + 5;
      } else if (n == '{' || n == '}') {
        ++count;
        next = i + 2;
      } else {
        in_control_word = true;
        next = n == 0 ? i + 1 : i + 2;
      }
    } else if (c == '{') {
      ++depth;
      if (depth > 1) hidden = true;
    } else if (c == '}') {
      --depth;
      if (depth < 2) hidden = false;
    } else if (!hidden && !in_control_word) {
      ++count;
    }
    next = next < end ? next : end;
    // The bytes a step walks over all come before what it counted.
    for (size_t k = i + 1; k <= next; ++k) counts[k] = count;
    i = next;
  }
  for (size_t k = i + 1; k <= end; ++k) counts[k] = count;
  return counts;
}

}  // namespace versara
