#include "store/core/canon_chapters.h"

#include <gtest/gtest.h>

#include <string>

namespace versara {
namespace {

// The table and the constants every layer numbers verses by must agree.
TEST(CanonChapterTableTest, AddsUpToTheCanonsCounts) {
  const auto& books = CanonChapterTable();
  ASSERT_EQ(int(books.size()), kCanonBooks);
  int chapters = 0, verses = 0, first_new_testament = 0;
  for (const CanonBookChapters& book : books) {
    if (std::string(book.name) == "Matthew") first_new_testament = verses + 1;
    chapters += int(book.verses_per_chapter.size());
    for (int n : book.verses_per_chapter) verses += n;
  }
  EXPECT_EQ(chapters, kCanonChapters);
  EXPECT_EQ(verses, kCanonVerses);
  EXPECT_EQ(first_new_testament, kCanonFirstNewTestament);
  EXPECT_EQ(books[18].verses_per_chapter[118], 176);  // Psalm 119
}

}  // namespace
}  // namespace versara
