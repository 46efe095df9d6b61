/*
 * Turns absolute verse numbers into reference texts, remembering where the last one lay. Ref asks
 * Locate for book, chapter and verse, and Locate moves its book and chapter walk onwards or, for
 * an earlier verse, starts again through StartBook. Ref then rewrites only the verse number while
 * book and chapter stay the same. The remembered position and text make each call depend on the
 * one before.
 */
#include "store/refs/ref_sequence.h"

#include <charconv>

namespace versara {

RefSequence::RefSequence(const References& refs, int style)
    : refs_(refs),
      record_(refs.version_record()),
      style_(style),
      books_(refs.NumberOfBooks()),
      verses_(refs.NumberOfVerses()),
      book_texts_(size_t(books_)) {
  // Equal neighbours still count as ascending; a single decrease makes Locate look up the book for
  // every verse.
  for (int k = 1; k < books_; ++k)
    if (record_.first_verse[size_t(k)] < record_.first_verse[size_t(k) - 1])
      ascending_books_ = false;
}

void RefSequence::StartBook(int b) {
  book_ = b;
  chapters_ = refs_.ChaptersInBook(b);
  walk_ = {1, record_.first_chapter[size_t(b)], 0};
}

// Decompose's result. Onwards from the verse before, the book can only move on (the first
// verses ascend) and the chapter walk goes on where it stopped.
bool RefSequence::Locate(int v, CurrentRef& out) {
  // Rejected before any state changes, so an invalid verse between two others does not disturb the
  // walk.
  if (v <= 0 || v > verses_) return false;
  if (!ascending_books_ || book_ < 0 || v < last_verse_) {
    const int b = refs_.BookContaining(v);
    if (b < 0) return false;
    StartBook(b);
  }
  while (book_ + 1 < books_ && record_.first_verse[size_t(book_) + 1] <= v) StartBook(book_ + 1);
  // Counted from 1 within the book: if it starts at verse 100, verse 104 has offset 5, and with 3
  // verses before the chapter it is verse 2.
  const int offset = v - record_.first_verse[size_t(book_)] + 1;
  refs_.WalkChapters(chapters_, offset, walk_);
  last_verse_ = v;
  out.verse = v;
  out.book = book_;
  out.chapter = walk_.chapter;
  out.verse_in_chapter = offset - walk_.before;
  return true;
}

const std::string& RefSequence::Ref(int v) {
  CurrentRef ref;
  if (!Locate(v, ref)) {
    text_.clear();
    // text_ no longer holds the prefix, so the next call must build it again.
    prefix_book_ = -1;
    return text_;
  }
  char number[24];
  if (ref.book != prefix_book_ || ref.chapter != prefix_chapter_) {
    // "Book chapter:" stays for the verses after it in the same chapter.
    std::optional<std::string>& book = book_texts_[size_t(ref.book)];
    if (!book) book = refs_.BookText(ref.book, style_);
    text_ = *book;
    text_ += ' ';
    text_.append(number, std::to_chars(number, number + sizeof number, ref.chapter).ptr);
    text_ += ':';
    prefix_book_ = ref.book;
    prefix_chapter_ = ref.chapter;
    prefix_size_ = text_.size();
  }
  // Cuts off the previous verse number: "Ge 1:9" becomes "Ge 1:" before 10 is appended.
  text_.resize(prefix_size_);
  text_.append(number, std::to_chars(number, number + sizeof number, ref.verse_in_chapter).ptr);
  if (text_.size() > kRefTextCapacity) {
    text_.resize(kRefTextCapacity);
    // The cut may have reached into the prefix, so it cannot be reused.
    prefix_book_ = -1;
  }
  return text_;
}

}  // namespace versara
