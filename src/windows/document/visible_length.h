// How many characters a piece of the document shows in the rich-text control, counted the
// way the control counts caret positions: control words, their delimiting space, CR and LF
// and the text of nested groups show nothing, "\{" and "\}" show one brace, and every "\par"
// counts two (the control shows a paragraph break as two characters).
#pragma once

#include <cstddef>
#include <string_view>

namespace versara {

// Walks at most `length` characters of text (stopping at a NUL). When the count reaches
// target, the result is how many characters were walked to reach it (the position, from 1,
// of the last character examined; a "\par" and the space after it are walked as one step).
// Otherwise the result is the count.
int VisibleLength(std::string_view text, size_t length, int target);

}  // namespace versara
