#include "windows/document/visible_length.h"

#include <algorithm>

namespace versara {

size_t VisibleScan::Step(size_t i) {
  const unsigned char c = At(i);
  size_t next = i + 1;
  if (c == ' ') {
    if (!hidden_) {
      if (in_control_word_) {
        in_control_word_ = false;
      } else {
        ++count_;
      }
    }
  } else if (c == '\r' || c == '\n') {
    in_control_word_ = false;
  } else if (c < ' ') {
    if (!hidden_ && !in_control_word_) ++count_;
  } else if (c == '\\') {
    const unsigned char n = At(i + 1);
    if (n == 'p' && At(i + 2) == 'a' && At(i + 3) == 'r') {
      count_ += 2;
      in_control_word_ = false;
      // The space that delimits "\par" is skipped with it; a following control word
      // starts at its own backslash.
      next = At(i + 4) == '\\' ? i + 4 : i + 5;
    } else if (n == '{' || n == '}') {
      ++count_;
      next = i + 2;
    } else {
      in_control_word_ = true;
      if (n != 0) next = i + 2;
    }
  } else if (c == '{') {
    ++depth_;
    if (depth_ > 1) hidden_ = true;
  } else if (c == '}') {
    --depth_;
    if (depth_ < 2) hidden_ = false;
  } else if (!hidden_ && !in_control_word_) {
    ++count_;
  }
  return std::min(next, text_.size());
}

int VisibleLength(std::string_view text, size_t length, int target) {
  VisibleScan scan(text.substr(0, std::min(length, text.size())), 1);
  size_t i = 0;
  while (scan.More(i)) {
    i = scan.Step(i);
    // A "\par" counts two at once; a target between the two is taken as reached.
    if (scan.count() >= target) return int(i);
  }
  return scan.count();
}

}  // namespace versara
