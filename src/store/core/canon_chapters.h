// The verses of every chapter of the 66 books of the common canon, book by book in canon
// order (kCanonBooks books, kCanonChapters chapters, kCanonVerses verses), with each book's
// name as the public exports spell it.
#pragma once

#include <vector>

#include "store/core/verse_limits.h"

namespace versara {

struct CanonBookChapters {
  const char* name;  // e.g. "Genesis", "I Samuel", "Revelation of John"
  std::vector<int> verses_per_chapter;
};

const std::vector<CanonBookChapters>& CanonChapterTable();

}  // namespace versara
