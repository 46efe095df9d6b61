/*
 * Gathers text that arrives piece by piece into verses sorted by canon book, chapter and verse. A
 * verse or heading stays open in text_ until End closes it, and starting another one calls End
 * first. Title text waits in title_ until BeginVerse takes it over as the start of the verse. End
 * checks a verse's length, converts it to code page bytes and stores it, so Finish must come last
 * or the final verse is lost.
 */
#include "import/bible_collector.h"

#include "import/utf8.h"

namespace versara::import {

namespace {

size_t WordCount(std::u32string_view text) {
  size_t words = 0;
  bool in_word = false;
  for (char32_t c : text) {
    // A word is counted at its first character, so runs of blanks and blanks at either end add
    // nothing: "  a  b " has 2 words.
    if (c != U' ' && !in_word) ++words;
    in_word = c != U' ';
  }
  return words;
}

}  // namespace

std::string NamedCount::Line(const std::string& what) const {
  if (count == 0) return "";
  std::string line = what + " " + std::to_string(count) + ":";
  for (size_t i = 0; i < first.size(); ++i) line += (i ? ", " : " ") + first[i];
  if (size_t(count) > first.size())
    line += " and " + std::to_string(size_t(count) - first.size()) + " more";
  return line;
}

BibleCollector::BibleCollector(bool strongs) : strongs_(strongs) {}

void BibleCollector::RefuseEntry(std::string_view key, size_t markup_bytes) {
  End();
  tally_.too_long.push_back(std::string(key) + ": " + std::to_string(markup_bytes) +
                            " bytes of markup");
}

void BibleCollector::BeginVerse(int book, int chapter, int verse) {
  End();
  if (book < 0 || book >= kCanonBooks || chapter < 1 || verse < 1) {
    title_.reset();
    return;
  }
  if (chapter > kMaxChapter || verse > kMaxVerse) {
    ++tally_.out_of_range;
    NoVerse(CanonAbbreviation(book) + " " + std::to_string(chapter) + ":" + std::to_string(verse));
    return;
  }
  book_ = book;
  chapter_ = chapter;
  verse_ = verse;
  context_book_ = book;
  heading_ = false;
  // Moving the title leaves title_ empty, so it cannot be put before a second verse as well.
  text_ = title_ ? std::move(title_) : std::make_unique<VerseText>(dos_);
}

void BibleCollector::BeginHeading(int book) {
  End();
  if (book >= 0) context_book_ = book;
  heading_ = true;
  text_ = std::make_unique<VerseText>(dos_);
}

void BibleCollector::NoVerse(const std::string& reference) {
  End();
  title_.reset();  // it belonged to the verse that is left out
  tally_.no_verse.Add(reference.empty() ? "(none)" : reference);
}

bool BibleCollector::BeginTitle() {
  if (text_ && !heading_) return false;
  if (title_) {
    title_->Space();  // a second title before the same verse
  } else {
    title_ = std::make_unique<VerseText>(dos_);
  }
  in_title_ = true;
  return true;
}

void BibleCollector::EndTitle() {
  if (!in_title_) return;
  in_title_ = false;
  // The space keeps the title's last word apart from the verse's first.
  if (title_) title_->Space();
}

void BibleCollector::Finish() {
  End();
  if (!title_) return;
  if (!title_->Finish().text.empty()) ++tally_.headings;
  title_.reset();
}

void BibleCollector::OtherBookVerse(const std::string& book) {
  End();
  title_.reset();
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
  // Only the flag is cleared; title_ itself stays, because it may still be waiting for the next
  // verse.
  in_title_ = false;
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
  for (const std::u32string& debris : result.debris)
    tally_.debris.Add(where + " " + EncodeUtf8(debris));
  std::string text = dos_.Convert(result.text);
  SourceBook& book = books_[size_t(book_)];
  // The tables grow only as far as needed. If 3:16 comes first, the book gets three chapters and
  // the third gets sixteen verses, fifteen of them still absent.
  if (book.chapters.size() < size_t(chapter_)) book.chapters.resize(size_t(chapter_));
  std::vector<SourceVerse>& chapter = book.chapters[size_t(chapter_ - 1)];
  if (chapter.size() < size_t(verse_)) chapter.resize(size_t(verse_));
  SourceVerse& verse = chapter[size_t(verse_ - 1)];
  // A repeated verse adds its text after a blank, and the paragraph start of the first one stands.
  if (verse.present) {
    ++tally_.duplicate_verses;
    if (!text.empty()) verse.text += (verse.text.empty() ? "" : " ") + text;
  } else {
    verse.present = true;
    verse.text = std::move(text);
    verse.paragraph = result.paragraph || pending_paragraph_;
  }
  // A mark after the verse's last word belongs to the next verse. Refused verses return earlier
  // and leave a pending mark in place.
  pending_paragraph_ = result.paragraph_after;
}

}  // namespace versara::import
