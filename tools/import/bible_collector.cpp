#include "import/bible_collector.h"

namespace versara::import {

BibleCollector::BibleCollector(bool strongs) : strongs_(strongs) {}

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
