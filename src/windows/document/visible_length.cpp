#include "windows/document/visible_length.h"

#include <algorithm>

namespace versara {

int VisibleLength(std::string_view text, size_t length, int target) {
  const size_t end = std::min(length, text.size());
  auto at = [&](size_t i) -> unsigned char {
    return i < end ? static_cast<unsigned char>(text[i]) : 0;
  };
  int depth = 1;
  bool hidden = false;
  bool in_control_word = false;
  int count = 0;
  size_t i = 0;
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
        // The space that delimits "\par" is skipped with it; a following control word
        // starts at its own backslash.
        next = at(i + 4) == '\\' ? i + 4 : i + 5;
      } else if (n == '{' || n == '}') {
        ++count;
        next = i + 2;
      } else if (n == 0) {
        in_control_word = true;
      } else {
        in_control_word = true;
        next = i + 2;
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
    i = std::min(next, end);
    // A "\par" counts two at once; a target between the two is taken as reached.
    if (count >= target) return int(i);
  }
  return count;
}

}  // namespace versara
