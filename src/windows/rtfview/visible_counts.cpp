#include "windows/rtfview/visible_counts.h"

#include "windows/document/visible_length.h"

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
  const size_t start = RtfHeaderEnd(document);
  // The buffer counts each paragraph from the level of the document's outer group.
  VisibleScan scan(document, start > 0 ? 1 : 0);
  size_t i = start;
  while (scan.More(i)) {
    const size_t next = scan.Step(i);
    // The bytes a step walks over all come before what it counted.
    for (size_t k = i + 1; k <= next; ++k) counts[k] = scan.count();
    i = next;
  }
  for (size_t k = i + 1; k <= end; ++k) counts[k] = scan.count();
  return counts;
}

}  // namespace versara
