#include "import/bible_collector.h"

namespace versara::import {

namespace {

size_t WordCount(std::u32string_view text) {
  size_t words = 0;
  bool in_word = false;
  for (char32_t c : text) {
    if (c != U' ' && !in_word) ++words;
    in_word = c != U' ';
  }
  return words;
}

}  // namespace

BibleCollector::BibleCollector(bool strongs) : strongs_(strongs) {}

void BibleCollector::RefuseEntry(std::string_view key, size_t markup_bytes) {
  End();
  tally_.too_long.push_back(std::string(key) + ": " + std::to_string(markup_bytes) +
                            " bytes of markup");
}

void BibleCollector::BeginVerse(int book, int chapter, int verse) {
  End();
  if (book < 0 || book >= kCanonBooks || chapter < 1 || verse < 1) return;
  if (chapter > kMaxChapter || verse > kMaxVerse) {
    ++tally_.out_of_range;
    return;
  }
  book_ = book;
  chapter_ = chapter;
  verse_ = verse;
  heading_ = false;
  text_ = std::make_unique<VerseText>(dos_);
}

void BibleCollector::BeginHeading() {
  End();
  heading_ = true;
  text_ = std::make_unique<VerseText>(dos_);
}

void BibleCollector::OtherBookVerse(const std::string& book) {
  End();
  for (auto& [name, count] : tally_.other_books) {
    if (name == book) {
      ++count;
      return;
    }
  }
  tally_.other_books.emplace_back(book, 1);
}

void BibleCollector::Paragraph() {
  if (text_ && !heading_) {
    text_->ParagraphMark();
  } else {
    pending_paragraph_ = true;
  }
}

void BibleCollector::End() {
  if (!text_) return;
  VerseText::Result result = text_->Finish();
  text_.reset();
  if (heading_) {
    heading_ = false;
    if (!result.text.empty()) ++tally_.headings;
    if (result.paragraph || result.paragraph_after) pending_paragraph_ = true;
    return;
  }
  const std::string where =
      CanonAbbreviation(book_) + " " + std::to_string(chapter_) + ":" + std::to_string(verse_);
  if (result.too_long) {
    tally_.too_long.push_back(where + ": more than " + std::to_string(kMaxVerseCharacters) +
                              " characters");
    return;
  }
  if (const size_t words = WordCount(result.text); words > kMaxVerseWords) {
    tally_.too_long.push_back(where + ": " + std::to_string(words) + " words");
    return;
  }
  std::string text = dos_.Convert(result.text);
  SourceBook& book = books_[size_t(book_)];
  if (book.chapters.size() < size_t(chapter_)) book.chapters.resize(size_t(chapter_));
  std::vector<SourceVerse>& chapter = book.chapters[size_t(chapter_ - 1)];
  if (chapter.size() < size_t(verse_)) chapter.resize(size_t(verse_));
  SourceVerse& verse = chapter[size_t(verse_ - 1)];
  if (verse.present) {
    ++tally_.duplicate_verses;
    if (!text.empty()) verse.text += (verse.text.empty() ? "" : " ") + text;
  } else {
    verse.present = true;
    verse.text = std::move(text);
    verse.paragraph = result.paragraph || pending_paragraph_;
  }
  pending_paragraph_ = result.paragraph_after;
}

}  // namespace versara::import
