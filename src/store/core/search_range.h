// The verse range searches are confined to, with its display text for the status line.
// Set by the reference parser, lowered by the version registry when a smaller version opens.
#pragma once

#include <algorithm>
#include <string>

#include "store/core/verse_limits.h"

namespace versara {

struct SearchRange {
  int from = 1;
  int to = kMaxVersionVerses;
  // The range ends at the last verse of the version it was set in ("all", "ge - re"): it
  // then ends at the last verse of whichever version is searched, whose count may differ.
  bool to_last_verse = true;
  std::string text;  // at most 32 characters

  // The last verse searched in a version of number_of_verses verses.
  int LastVerseIn(int number_of_verses) const {
    return to_last_verse ? number_of_verses : std::min(to, number_of_verses);
  }
};

}  // namespace versara
