// The book tables of the selected version and the conversions between absolute verse
// numbers and book, chapter and verse.
#include <algorithm>
#include <string>

#include "store/core/text.h"
#include "store/refs/references.h"

namespace versara {

// Converts between absolute verse numbers and book, chapter and verse, using the tables of
// whichever version is selected at the moment of the call. VerseAt adds up chapter lengths to
// reach a number; Decompose goes the other way, finding the book first and then walking its
// chapters. Books are indexed from 0, chapters and verses from 1, and 0, false or an empty text
// means there is no such place. RefToVerse, VerseToRef, BookOf, ChapterOf and VerseOf also change
// current_ref, so a caller that still needs the old reference must save it.
References::References(VersionRegistry& versions, SearchRange& search_range)
    : versions_(versions), search_range_(search_range) {}

int References::NumberOfBooks() const {
  // The clamp keeps every loop and index over books inside the tables, whatever count the record
  // holds.
  return std::clamp<int>(versions_.record().number_of_books, 0, kMaxBooks);
}

int References::NumberOfVerses() const {
  return versions_.record().number_of_verses;
}

bool References::IsValidVerse(int v) const {
  return v > 0 && v <= NumberOfVerses();
}

int References::VersesInChapter(int c) const {
  return versions_.record().VersesInChapter(c);
}

int References::ChaptersInBook(int b) const {
  if (b < 0 || b >= NumberOfBooks()) return 0;
  const VersionRecord& r = versions_.record();
  // Reads one entry past book b, so the table needs a closing entry after the last book. Falling
  // entries count as no chapters.
  return std::max(0, r.first_chapter[b + 1] - r.first_chapter[b]);
}

std::string References::BookAbbrev(int b) const {
  if (b < 0 || b >= NumberOfBooks()) return std::string();
  std::string a = versions_.record().book_abbrevs[b];
  while (!a.empty() && a.back() == ' ') a.pop_back();
  return a;
}

int References::VerseAt(int b, int c, int v) const {
  int n = ChaptersInBook(b);
  if (n == 0 || c < 1 || c > n || v < 1) return 0;
  const VersionRecord& r = versions_.record();
  // Chapters are numbered through the whole version. Ge 3:5 starts at verse 1, adds 31 and 25 for
  // chapters 1 and 2, then 4, giving 61.
  int first = r.first_chapter[b];
  if (v > VersesInChapter(first + c - 1)) return 0;
  long verse = r.first_verse[b];
  for (int k = first; k < first + c - 1; ++k) verse += VersesInChapter(k);
  verse += v - 1;
  return verse >= 1 && verse <= NumberOfVerses() ? static_cast<int>(verse) : 0;
}

bool References::RefToVerse() {
  CurrentRef& ref = current_ref;
  int n = ChaptersInBook(ref.book);
  if (n == 1 && ref.chapter >= 2) {  // Jude 5 is Jude 1:5
    // The chapter replaces whatever verse was set: "jude 5" completed to 5:1 becomes 1:5.
    ref.verse_in_chapter = ref.chapter;
    ref.chapter = 1;
  }
  int v = VerseAt(ref.book, ref.chapter, ref.verse_in_chapter);
  ref.verse = v > 0 ? v : -1;
  return v > 0;
}

int References::BookContaining(int v) const {
  const VersionRecord& r = versions_.record();
  // Searching from the last book down relies on first_verse rising. There is no upper limit here;
  // Decompose checks v beforehand.
  for (int k = NumberOfBooks() - 1; k >= 0; --k)
    if (r.first_verse[k] <= v) return k;
  return -1;
}

void References::WalkChapters(int chapters, int offset, ChapterWalk& walk) const {
  // The chapter counts are read here directly: this runs for every verse of a result list.
  const std::vector<int>& counts = versions_.record().chapter_counts;
  auto in_chapter = [&counts](int c) {
    return c >= 1 && c <= int(counts.size()) ? counts[size_t(c) - 1] : 0;
  };
  // Offset 61 in Genesis passes 31 and 25 verses and stops in chapter 3 with before at 56, hence
  // verse 5. The walk never leaves the last chapter, even if the counts fall short.
  while (walk.chapter < chapters && offset - walk.before > in_chapter(walk.running)) {
    walk.before += in_chapter(walk.running);
    ++walk.running;
    ++walk.chapter;
  }
}

bool References::Decompose(int v, CurrentRef& out) const {
  // On failure out is left as it was.
  if (!IsValidVerse(v)) return false;
  const int b = BookContaining(v);
  if (b < 0) return false;
  const VersionRecord& r = versions_.record();
  const int offset = v - r.first_verse[b] + 1;
  ChapterWalk walk{1, r.first_chapter[b], 0};
  WalkChapters(ChaptersInBook(b), offset, walk);
  out.verse = v;
  out.book = b;
  out.chapter = walk.chapter;
  out.verse_in_chapter = offset - walk.before;
  return true;
}

std::string References::BookText(int b, int style) const {
  if (style != 1) return BookAbbrev(b);
  if (b < 0 || b >= NumberOfBooks()) return std::string();
  std::string book = versions_.record().book_names[b];
  // 1Samuel is shown as 1 Samuel.
  if (book.size() > 1 && book[0] >= '1' && book[0] <= '3' && book[1] != ' ') book.insert(1, " ");
  return book;
}

std::string References::VerseToRef(int v, int style) {
  // Cleared first so that BookOf, ChapterOf and VerseOf can recognise a failed conversion; book
  // and chapter keep their old values then.
  current_ref.verse = 0;
  CurrentRef ref;
  if (!Decompose(v, ref)) return std::string();
  current_ref = ref;
  return text::Cut(BookText(ref.book, style) + " " + std::to_string(ref.chapter) + ":" +
                       std::to_string(ref.verse_in_chapter),
                   kRefTextCapacity);
}

int References::BookOf(int v) {
  VerseToRef(v, 0);
  // The v != 0 test is needed because a failed conversion leaves verse at 0, which would match v =
  // 0. The result counts books from 1, leaving 0 for none.
  return current_ref.verse == v && v != 0 ? current_ref.book + 1 : 0;
}

int References::ChapterOf(int v) {
  VerseToRef(v, 0);
  return current_ref.verse == v && v != 0 ? current_ref.chapter : 0;
}

int References::VerseOf(int v) {
  VerseToRef(v, 0);
  return current_ref.verse == v && v != 0 ? current_ref.verse_in_chapter : 0;
}

int References::EndOfChapter(int b, int c) const {
  if (c < 1 || c > ChaptersInBook(b)) return 0;
  if (c < ChaptersInBook(b)) {
    int next = VerseAt(b, c + 1, 1);
    // A chapter ends one verse before the next begins: Ge 4:1 is 81, so Ge 3 ends at 80. A failed
    // lookup gives 0 and must not turn into -1.
    return next > 1 ? next - 1 : 0;
  }
  return EndOfBook(b);
}

int References::EndOfBook(int b) const {
  if (b < 0 || b >= NumberOfBooks()) return 0;
  // The last book has no successor to measure from, so the verse count of the version closes it.
  if (b + 1 == NumberOfBooks()) return NumberOfVerses();
  int next = VerseAt(b + 1, 1, 1);
  return next > 1 ? next - 1 : 0;
}

}  // namespace versara
