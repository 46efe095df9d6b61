/*
 * Copies the store's chapter table into fixture books on the first call and returns the same list
 * on later calls.
 */
#include "testing/canon.h"

#include "store/core/canon_chapters.h"

namespace versara::testing {

const std::vector<CanonBook>& Canon() {
  static const std::vector<CanonBook> books = [] {
    std::vector<CanonBook> out;
    for (const CanonBookChapters& book : CanonChapterTable())
      out.push_back({book.name, book.verses_per_chapter});
    return out;
  }();
  return books;
}

}  // namespace versara::testing
