// The verses of an imported Bible as they arrive from the OSIS walk: each verse's words in
// the builder's source format (code page bytes) and its paragraph start, by canon book,
// chapter and verse; with the tallies of what was kept, replaced and left out.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/canon_books.h"
#include "import/dos_text.h"
#include "import/verse_text.h"

namespace versara::import {

// Beyond these no book of any versification goes; such verse numbers are damage.
inline constexpr int kMaxChapter = 250;
inline constexpr int kMaxVerse = 500;

struct SourceVerse {
  bool present = false;
  bool paragraph = false;
  std::string text;  // code page bytes, words separated by blanks (see WordRules::Words)
};

struct SourceBook {
  // chapters[c - 1][v - 1]; verses the source does not have stay absent (written empty).
  std::vector<std::vector<SourceVerse>> chapters;
  bool present() const { return !chapters.empty(); }
};

// How often something was met, and the first few of them by name ("2Sa 19:24 x_").
struct NamedCount {
  static constexpr size_t kNamed = 10;
  long count = 0;
  std::vector<std::string> first;
  void Add(std::string name) {
    if (first.size() < kNamed) first.push_back(std::move(name));
    ++count;
  }
  // "WHAT N: a, b, c and 7 more"; empty when there were none.
  std::string Line(const std::string& what) const;
};

struct ImportTally {
  long strongs_written = 0;
  long strongs_left_out = 0;  // out of 1..8853, of the other testament, or not asked for
  long notes = 0;
  long variants = 0;
  long cross_references = 0;  // notes of type crossReference, left out
  long markup_remarks = 0;    // notes of type x-strongsMarkup (on the tagging), left out
  long headings = 0;          // heading entries and section titles with text, left out
  long usfm_codes = 0;        // stray USFM markers taken out of the text
  long duplicate_verses = 0;  // verses named twice; the later text is appended
  long out_of_range = 0;      // verses beyond chapter 250 or verse 500, left out
  // Verse references that name no verse (beyond chapter 250 or verse 500, no numbers, no
  // reference at all): their text is left out.
  NamedCount no_verse;
  // Debris of the tools that made the source, taken out of the text (see TakeOutDebris),
  // by verse: "2Sa 19:24 filter_string_".
  NamedCount debris;
  // Verses and entries too long for a verse of a module ("Ge 1:1: 9000 words"): refused,
  // and the import fails.
  std::vector<std::string> too_long;
  // Books outside the canon, in the order met, with their verse counts.
  std::vector<std::pair<std::string, long>> other_books;
};

class BibleCollector {
 public:
  explicit BibleCollector(bool strongs);

  bool strongs() const { return strongs_; }
  DosText& dos() { return dos_; }
  ImportTally& tally() { return tally_; }
  const ImportTally& tally() const { return tally_; }
  const DosText& dos() const { return dos_; }
  const std::array<SourceBook, kCanonBooks>& books() const { return books_; }

  // Starts a verse of a canon book (1-based chapter and verse); ends any open one.
  void BeginVerse(int book, int chapter, int verse);
  // Starts a heading (a book or chapter introduction): its text is left out, its
  // paragraph marks apply to the next verse. `book`: the canon book it introduces, when
  // known (-1 otherwise).
  void BeginHeading(int book = -1);
  // A verse reference that names no verse ("Gen.1.x", or none at all): ends any open verse,
  // and the text that follows is left out; the reference is named in the tally.
  void NoVerse(const std::string& reference);
  // The canon book the text now belongs to (from a book or chapter element), for the
  // Strong's numbers of a title that stands before its verse.
  void SetBook(int book) { context_book_ = book; }
  // A canonical title (a psalm's superscription) is text of the verse it precedes. Inside a
  // verse it is simply text (false: nothing to do). Outside one, or in a heading, its text
  // is collected (true) up to EndTitle, and the next verse begins with it.
  bool BeginTitle();
  void EndTitle();
  // The end of the source: a title that no verse followed is counted as a heading.
  void Finish();
  // Counts a verse of a book outside the canon; its text is left out.
  void OtherBookVerse(const std::string& book);
  // Ends the open verse or heading.
  void End();
  // An export entry that is too long to be read as a verse, by its key.
  void RefuseEntry(std::string_view key, size_t markup_bytes);

  // Where text goes now: the open title, verse or heading; nullptr outside them (text
  // dropped).
  VerseText* text() { return in_title_ ? title_.get() : text_.get(); }
  // The canon book of the open verse or title (-1 when none).
  int book() const { return in_title_ ? context_book_ : heading_ ? -1 : book_; }
  // A paragraph starts here: in a verse, with the verse; elsewhere at the next verse.
  void Paragraph();

 private:
  bool strongs_;
  DosText dos_{true};  // verse text: the letters DOS 437 lacks go on bytes of a Fonts.Map
  ImportTally tally_;
  std::array<SourceBook, kCanonBooks> books_;
  std::unique_ptr<VerseText> text_;
  std::unique_ptr<VerseText> title_;  // a title waiting for its verse
  bool in_title_ = false;
  bool heading_ = false;
  int context_book_ = -1;
  int book_ = -1, chapter_ = 0, verse_ = 0;
  bool pending_paragraph_ = false;
};

}  // namespace versara::import
