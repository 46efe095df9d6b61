// The visible characters before every byte of a whole document, counted exactly as the
// paragraph buffer counts its paragraphs (VisibleLength): the header paragraph shows
// nothing, control words and their delimiting space show nothing, "\{" and "\}" one brace,
// and every "\par" two characters. The view maps its own positions through these counts, so
// that the caret positions it reports and accepts are the ones the buffer works with.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace versara {

// Where the header paragraph ends: just after the first CR LF that follows the font table
// group. 0 when the document has no font table (the whole text is then counted, the outer
// group being the first level).
size_t RtfHeaderEnd(std::string_view document);

// counts[i] = visible characters before byte i, for i = 0..size (counts[size] is the total).
std::vector<int> VisibleCounts(std::string_view document);

}  // namespace versara
