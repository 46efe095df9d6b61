/*
 * Numbers the verses of the canon by adding up the chapter lengths of CanonChapterTable; the
 * totals before each book are summed once, on first use.
 */
#include "import/commentary_canon.h"

#include <vector>

#include "store/core/canon_chapters.h"
#include "store/render/paragraph_map.h"

namespace versara::import {

namespace {

// The absolute verse before the first verse of each book.
const std::vector<int>& BookStarts() {
  static const std::vector<int> starts = [] {
    std::vector<int> s;
    int total = 0;
    for (const CanonBookChapters& book : CanonChapterTable()) {
      s.push_back(total);
      for (int n : book.verses_per_chapter) total += n;
    }
    return s;
  }();
  return starts;
}

}  // namespace

int CanonVersesIn(int book, int chapter) {
  if (book < 0 || book >= int(CanonChapterTable().size())) return 0;
  const std::vector<int>& chapters = CanonChapterTable()[size_t(book)].verses_per_chapter;
  if (chapter < 1 || chapter > int(chapters.size())) return 0;
  return chapters[size_t(chapter - 1)];
}

int CanonVerse(int book, int chapter, int verse) {
  // CanonVersesIn gives 0 for a book or chapter outside the canon, so this one test also guards
  // the index into BookStarts. With 31 verses in Genesis 1, Genesis 2:3 becomes 0 + 31 + 3 = 34.
  if (verse < 1 || verse > CanonVersesIn(book, chapter)) return 0;
  int v = BookStarts()[size_t(book)];
  for (int c = 1; c < chapter; ++c) v += CanonVersesIn(book, c);
  return v + verse;
}

int CanonNoteNumber(int verse) {
  return CanonOrder(verse, kCanonFirstNewTestament, kCanonVerses);
}

}  // namespace versara::import
