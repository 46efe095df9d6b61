// How many characters a piece of the document shows in the rich-text control, counted the
// way the control counts caret positions: control words, their delimiting space, CR and LF
// and the text of nested groups show nothing, "\{" and "\}" show one brace, and every "\par"
// counts two (the control shows a paragraph break as two characters).
#pragma once

#include <cstddef>
#include <string_view>

namespace versara {

// The count above, walked one step at a time: a step is one character, or a whole "\par"
// with its delimiting space, or a control symbol ("\{", "\}", "\x").
class VisibleScan {
 public:
  // text: what is walked (a NUL ends it early); depth: the group level at its start (1 for
  // a paragraph, which sits in the document's outer group).
  VisibleScan(std::string_view text, int depth) : text_(text), depth_(depth) {}

  // Whether a step starts at i (i is before the end and no NUL).
  bool More(size_t i) const { return i < text_.size() && text_[i] != 0; }
  // Counts the step that starts at i; returns where the next one starts (at most the end).
  size_t Step(size_t i);
  // The visible characters of the steps so far.
  int count() const { return count_; }

 private:
  unsigned char At(size_t i) const {
    return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0;
  }

  std::string_view text_;
  int depth_;
  bool hidden_ = false;
  bool in_control_word_ = false;
  int count_ = 0;
};

// Walks at most `length` characters of text (stopping at a NUL). When the count reaches
// target, the result is how many characters were walked to reach it (the position, from 1,
// of the last character examined; a "\par" and the space after it are walked as one step).
// Otherwise the result is the count.
int VisibleLength(std::string_view text, size_t length, int target);

}  // namespace versara
