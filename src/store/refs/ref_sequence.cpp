#include "store/refs/ref_sequence.h"

#include <charconv>

namespace versara {

namespace {
constexpr size_t kRefTextCapacity = 64;  // as VerseToRef cuts its text
}

RefSequence::RefSequence(const References& refs, int style)
    : refs_(refs),
      record_(refs.version_record()),
      style_(style),
      books_(refs.NumberOfBooks()),
      verses_(refs.NumberOfVerses()),
      book_texts_(size_t(books_)),
      book_text_made_(size_t(books_), false) {
  for (int k = 1; k < books_; ++k)
    if (record_.first_verse[size_t(k)] < record_.first_verse[size_t(k) - 1])
      ascending_books_ = false;
}

// Decompose's result. Onwards from the verse before, the book can only move on (the first
// verses ascend) and the chapter walk goes on where it stopped: every chapter it passed for
// the verse before it passes for a later verse of the same book as well.
bool RefSequence::Locate(int v, CurrentRef& out) {
  if (v <= 0 || v > verses_) return false;
  auto start_book = [this](int b) {
    book_ = b;
    chapter_ = 1;
    running_ = record_.first_chapter[size_t(b)];
    before_ = 0;
    chapters_ = refs_.ChaptersInBook(b);
  };
  if (!ascending_books_ || book_ < 0 || v < last_verse_) {
    if (!refs_.Decompose(v, out)) return false;
    start_book(out.book);
  }
  while (book_ + 1 < books_ && record_.first_verse[size_t(book_) + 1] <= v) start_book(book_ + 1);
  const int offset = v - record_.first_verse[size_t(book_)] + 1;
  const int chapters = chapters_;
  const std::vector<int>& counts = record_.chapter_counts;
  auto in_chapter = [&counts](int c) {
    return c >= 1 && c <= int(counts.size()) ? counts[size_t(c) - 1] : 0;
  };
  while (chapter_ < chapters && offset - before_ > in_chapter(running_)) {
    before_ += in_chapter(running_);
    ++running_;
    ++chapter_;
  }
  last_verse_ = v;
  out.verse = v;
  out.book = book_;
  out.chapter = chapter_;
  out.verse_in_chapter = offset - before_;
  return true;
}

const std::string& RefSequence::BookText(int b) {
  if (!book_text_made_[size_t(b)]) {
    std::string& text = book_texts_[size_t(b)];
    if (style_ == 1) {
      text = record_.book_names[size_t(b)];
      // 1Samuel is shown as 1 Samuel.
      if (text.size() > 1 && text[0] >= '1' && text[0] <= '3' && text[1] != ' ')
        text.insert(1, " ");
    } else {
      text = refs_.BookAbbrev(b);
    }
    book_text_made_[size_t(b)] = true;
  }
  return book_texts_[size_t(b)];
}

const std::string& RefSequence::Ref(int v) {
  CurrentRef ref;
  if (!Locate(v, ref)) {
    text_.clear();
    prefix_book_ = -1;
    return text_;
  }
  char number[24];
  if (ref.book != prefix_book_ || ref.chapter != prefix_chapter_) {
    // "Book chapter:" stays for the verses after it in the same chapter.
    text_ = BookText(ref.book);
    text_ += ' ';
    text_.append(number, std::to_chars(number, number + sizeof number, ref.chapter).ptr);
    text_ += ':';
    prefix_book_ = ref.book;
    prefix_chapter_ = ref.chapter;
    prefix_size_ = text_.size();
  }
  text_.resize(prefix_size_);
  text_.append(number, std::to_chars(number, number + sizeof number, ref.verse_in_chapter).ptr);
  if (text_.size() > kRefTextCapacity) {
    text_.resize(kRefTextCapacity);
    prefix_book_ = -1;
  }
  return text_;
}

}  // namespace versara
