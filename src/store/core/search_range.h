// The verse range searches are confined to, with its display text for the status line.
// Set by the reference parser, lowered by the version registry when a smaller version opens.
#pragma once

#include <string>

namespace versara {

struct SearchRange {
  int from = 1;
  int to = 31102;
  std::string text;  // at most 32 characters
};

}  // namespace versara
