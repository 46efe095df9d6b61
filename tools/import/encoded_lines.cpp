/*
 * Splits encoded text at its two-character markers and hands the pieces to EntryLines in order,
 * breakable text through Add and whole runs, markers included, through AddUnit.
 */
#include "import/encoded_lines.h"

namespace versara::import {

void AddEncodedText(EntryLines& lines, std::string_view encoded) {
  size_t at = 0;
  while (at < encoded.size()) {
    const size_t open = encoded.find('\\', at);
    // A backslash at the very end has no second character to form a marker, so it stays plain
    // text.
    if (open == std::string_view::npos || open + 1 >= encoded.size()) {
      lines.Add(encoded.substr(at));
      break;
    }
    lines.Add(encoded.substr(at, open - at));
    const size_t close = encoded.find(encoded.substr(open, 2), open + 2);
    const size_t end = close == std::string_view::npos ? encoded.size() : close + 2;
    lines.AddUnit(encoded.substr(open, end - open));
    at = end;
  }
}

}  // namespace versara::import
