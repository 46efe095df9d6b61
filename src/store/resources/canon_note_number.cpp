/*
 * Converts a book abbreviation, chapter and verse into a running canon verse number by adding the
 * verse to the number of verses before its chapter. Those sums are built on first use and kept.
 */
#include "store/resources/canon_note_number.h"

#include <array>
#include <vector>

#include "store/core/canon_chapters.h"
#include "store/core/text.h"
#include "store/versions/version_record.h"

namespace versara {

namespace {

// The canon verse before the first verse of each chapter, book by book.
const std::vector<std::vector<int>>& ChapterStarts() {
  static const std::vector<std::vector<int>> starts = [] {
    std::vector<std::vector<int>> all;
    int before = 0;
    for (const CanonBookChapters& book : CanonChapterTable()) {
      std::vector<int> chapters;
      for (int count : book.verses_per_chapter) {
        // If the first two chapters have 25 and 23 verses, their entries are 0 and 25, and verse 1
        // of the second is 26.
        chapters.push_back(before);
        before += count;
      }
      all.push_back(std::move(chapters));
    }
    return all;
  }();
  return starts;
}

int CanonBookOf(std::string_view abbreviation) {
  const std::string wanted = text::Lower(text::Trim(abbreviation));
  if (wanted.empty()) return -1;
  for (int b = 0; b < kCanonBooks; ++b) {
    // Each abbreviation fills a field of four characters, so book 2 starts at offset 8; trimming
    // drops the padding.
    const std::string_view built_in(kBuiltInAbbreviations + 4 * b, 4);
    if (text::Lower(text::Trim(built_in)) == wanted) return b;
  }
  return -1;
}

}  // namespace

int CanonVerseOf(std::string_view abbreviation, int chapter, int verse) {
  const int book = CanonBookOf(abbreviation);
  if (book < 0 || chapter < 1 || verse < 1) return 0;
  const std::vector<int>& starts = ChapterStarts()[size_t(book)];
  if (size_t(chapter) > starts.size()) return 0;
  const int count = CanonChapterTable()[size_t(book)].verses_per_chapter[size_t(chapter - 1)];
  return starts[size_t(chapter - 1)] + (verse < count ? verse : count);
}

}  // namespace versara
