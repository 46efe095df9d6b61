// The references of many verses, as References::VerseToRef writes them, for lists that are
// printed or shown one verse after another (search results, verse lists). Verses in
// ascending order cost a step onwards from the one before, not a walk over the books and
// chapters from the start; any other order gives the same texts at the cost of that walk.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/refs/references.h"

namespace versara {

class RefSequence {
 public:
  // The texts of `style` (0 abbreviated, 1 with the book's name) in the version selected
  // now; the sequence must not outlive a change of the selected version.
  RefSequence(const References& refs, int style);

  // VerseToRef(v, style); empty for a verse outside the version. The text stays valid
  // until the next call.
  const std::string& Ref(int v);

 private:
  bool Locate(int v, CurrentRef& out);
  void StartBook(int b);

  const References& refs_;
  const VersionRecord& record_;
  const int style_;
  const int books_;
  const int verses_;
  bool ascending_books_ = true;  // first verses never decrease from book to book
  // Where the walk stands: the verse before, its book (with the book's chapter count) and
  // its chapter.
  int last_verse_ = 0;
  int book_ = -1;
  int chapters_ = 0;
  References::ChapterWalk walk_;
  std::vector<std::optional<std::string>> book_texts_;  // made when first needed
  std::string text_;
  // The book and chapter whose "Book chapter:" text_ begins with, and its length.
  int prefix_book_ = -1;
  int prefix_chapter_ = 0;
  size_t prefix_size_ = 0;
};

}  // namespace versara
