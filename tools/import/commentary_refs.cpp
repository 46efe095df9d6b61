/*
 * Reads a list of abbreviated references such as "Joh 1:3; Heb 11:3" into VerseRef values.
 * ParseAbbreviatedRefs steps through the text with a Reader, which keeps the position; each round
 * takes an optional book word and has ReadPlace fill in chapter, verse and range end. A reference
 * without a book uses the one before it, or the book the caller passed. The results are added to
 * the caller's list only when the whole text was read and every place exists in the canon.
 */
#include "import/commentary_refs.h"

#include <string>

#include "import/canon_books.h"
#include "import/commentary_canon.h"
#include "store/core/text.h"

namespace versara::import {

namespace {

struct Alias {
  const char* name;  // lower case
  int book;
};

constexpr Alias kAbbreviationAliases[] = {
    {"is", 22}, {"psa", 18}, {"1jn", 61}, {"2jn", 62}, {"3jn", 63},
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads the text one piece at a time: book words and places.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Commas and semicolons count as blanks, so after one a number is a chapter again: "Ge 1:1,3" is
  // Genesis 1:1 and chapter 3.
  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == ',' || text_[at_] == ';'))
      ++at_;
  }
  bool done() const { return at_ >= text_.size(); }
  // A book word: letters, or digits followed by letters ("1co"); empty when none stands here.
  std::string_view Book() {
    size_t end = at_;
    while (end < text_.size() && IsDigit(text_[end])) ++end;
    const size_t letters = end;
    while (end < text_.size() && IsLetter(text_[end])) ++end;
    // Digits without letters are not a book; the position stays put so that Number can read them.
    // "1co 13" gives "1co" and stops at 13, while "12:3" gives nothing.
    if (end == letters) return {};
    const std::string_view word = text_.substr(at_, end - at_);
    at_ = end;
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    return word;
  }
  // Takes up to three digits, so the value stays below 1000; a fourth digit makes it fail. The
  // digits read are used up even then, which is harmless because callers give up on failure.
  bool Number(int& value) {
    size_t digits = 0;
    value = 0;
    while (at_ < text_.size() && IsDigit(text_[at_]) && digits < 3) {
      value = value * 10 + (text_[at_++] - '0');
      ++digits;
    }
    return digits > 0 && !(at_ < text_.size() && IsDigit(text_[at_]));
  }
  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool TakeSeparator() { return Take(':') || Take('.'); }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// "C", "C:V", and after "-" the end "V", "C:V" or "book C:V" of a range.
bool ReadPlace(Reader& reader, int& book, VerseRef& ref) {
  if (!reader.Number(ref.chapter)) return false;
  ref.verse = 0;
  if (reader.TakeSeparator() && !reader.Number(ref.verse)) return false;
  if (!reader.Take('-')) return true;
  const std::string_view end_book = reader.Book();
  if (!end_book.empty() && FindBookAbbreviation(end_book) != book) return false;
  int first = 0, second = 0;
  if (!reader.Number(first)) return false;
  if (reader.TakeSeparator()) {
    if (!reader.Number(second)) return false;
    ref.end_chapter = first;
    ref.end_verse = second;
  } else {
    ref.end_chapter = ref.chapter;
    ref.end_verse = first;
  }
  if (ref.verse == 0) return false;  // a range of chapters is not written after "#"
  if (ref.end_chapter < ref.chapter ||
      (ref.end_chapter == ref.chapter && ref.end_verse < ref.verse))
    return false;
  // A range that ends where it starts, such as "1:3-3", becomes a single verse. An end_chapter of
  // 0 is the mark for that, and end_verse is cleared with it.
  if (ref.end_chapter == ref.chapter && ref.end_verse == ref.verse) ref.end_chapter = 0;
  if (ref.end_chapter == 0) ref.end_verse = 0;
  return ref.end_chapter == 0 || CanonVerse(book, ref.end_chapter, ref.end_verse) != 0;
}

}  // namespace

// Tries the canon's own names, then its abbreviations, then the aliases, and takes the first
// match; -1 when all three fail.
int FindBookAbbreviation(std::string_view name) {
  if (const int book = FindCanonBook(name); book >= 0) return book;
  for (int i = 0; i < kCanonBooks; ++i)
    if (text::IEquals(name, CanonAbbreviation(i))) return i;
  for (const Alias& alias : kAbbreviationAliases)
    if (text::IEquals(name, alias.name)) return alias.book;
  return -1;
}

bool ParseAbbreviatedRefs(std::string_view text, int book, std::vector<VerseRef>& refs) {
  // Results are gathered here first, so `refs` stays unchanged when a later reference fails.
  std::vector<VerseRef> read;
  Reader reader(text);
  reader.SkipBlanks();
  while (!reader.done()) {
    if (const std::string_view name = reader.Book(); !name.empty()) {
      book = FindBookAbbreviation(name);
      if (book < 0) return false;
    }
    if (book < 0) return false;
    VerseRef ref;
    ref.book = book;
    if (!ReadPlace(reader, book, ref)) return false;
    // A verse of 0 means the whole chapter, which exists when it has at least one verse.
    const bool exists = ref.verse == 0 ? CanonVersesIn(book, ref.chapter) > 0
                                       : CanonVerse(book, ref.chapter, ref.verse) != 0;
    if (!exists) return false;
    read.push_back(ref);
    reader.SkipBlanks();
  }
  if (read.empty()) return false;
  refs.insert(refs.end(), read.begin(), read.end());
  return true;
}

}  // namespace versara::import
