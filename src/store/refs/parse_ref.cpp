// Book lookup and the parsers of single references: ParseRef, ParseRefWord, StrongsClass.
#include <algorithm>
#include <string>

#include "store/core/text.h"
#include "store/refs/ref_words.h"
#include "store/refs/references.h"

namespace versara {

namespace {

constexpr size_t kNameCapacity = 64;

struct BookAlias {
  const char* name;
  int book;  // index in the common canon
};

// Tried before the abbreviations; they name books of the common canon by index.
constexpr BookAlias kAliases[] = {
    {"ju", 6},   {"ca", 21},   {"ss", 21},  {"jno", 42},  {"jn", 42},  {"mk", 40},   {"lk", 41},
    {"phi", 49}, {"1jno", 61}, {"1jn", 61}, {"2jno", 62}, {"2jn", 62}, {"3jno", 63}, {"3jn", 63},
};

// A table entry, or the ANSI mapping while no version has filled the tables.
char MapByte(const std::array<uint8_t, 256>& table, char c, char (*fallback)(char)) {
  uint8_t u = static_cast<uint8_t>(c);
  uint8_t m = table[u];
  if (m == 0 && u != 0) return fallback(c);
  return static_cast<char>(m);
}

// The number of a book written as a word before its name: 1 to 3, or I to III; 0 for
// any other word.
int BookNumeral(std::string_view word) {
  std::string w = text::Lower(word);
  if (w == "1" || w == "i") return 1;
  if (w == "2" || w == "ii") return 2;
  if (w == "3" || w == "iii") return 3;
  return 0;
}

constexpr const char* kRomanNumerals[] = {"", "i", "ii", "iii"};

// A word that may be (part of) a book's name: it begins with a letter.
bool IsNameWord(std::string_view word) {
  if (word.empty()) return false;
  const unsigned char c = static_cast<unsigned char>(word[0]);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

}  // namespace

size_t References::TakeBookWords(const std::vector<std::string>& words, size_t first,
                                 std::string& book) const {
  if (first >= words.size()) return 0;
  book = words[first];
  size_t used = 1;
  const int numeral = BookNumeral(book);
  if (numeral != 0 && first + 1 < words.size() && IsNameWord(words[first + 1])) {
    // Names are stored as "1John" or as "I John": the digit form first, then the Roman one.
    for (std::string numbered :
         {std::to_string(numeral) + words[first + 1], kRomanNumerals[numeral] + words[first + 1]}) {
      if (FindBook(numbered) >= 0) {
        book = std::move(numbered);
        used = 2;
        break;
      }
    }
  }
  // "Song of Solomon": the next words belong to the name while the name still finds a book.
  if (IsNameWord(book)) {
    while (first + used < words.size() && IsNameWord(words[first + used]) &&
           FindBook(book + words[first + used]) >= 0)
      book += words[first + used++];
  }
  return used;
}

void References::JoinBookWords(std::vector<std::string>& words) const {
  std::string book;
  const size_t used = TakeBookWords(words, 0, book);
  if (used < 2) return;
  words.erase(words.begin() + 1, words.begin() + static_cast<std::ptrdiff_t>(used));
  words[0] = std::move(book);
}

int References::FindBook(std::string_view name) const {
  const CharTables& tables = versions_.state().tables;
  // Blanks do not count: "1 Kings" and "1Kings" are one name.
  auto fold = [&tables](std::string_view s) {
    std::string folded;
    for (char c : s)
      if (c != ' ') folded += MapByte(tables.lower, c, text::AnsiLower);
    return folded;
  };
  std::string key = fold(text::Cut(name, kNameCapacity));
  if (key.empty()) return -1;
  int books = NumberOfBooks();
  for (const BookAlias& alias : kAliases)
    if (key == alias.name && alias.book < books) return alias.book;

  size_t cap = (key[0] >= '0' && key[0] <= '9') ? 1 : 0;
  if (cap < key.size()) key[cap] = MapByte(tables.upper, key[cap], text::AnsiUpper);

  const VersionRecord& r = versions_.record();
  if (key.size() < 6) {
    for (int b = 0; b < books; ++b) {
      // BookAbbrev(b) without the copy: the abbreviation without its trailing blanks.
      std::string_view abbrev = r.book_abbrevs[size_t(b)];
      while (!abbrev.empty() && abbrev.back() == ' ') abbrev.remove_suffix(1);
      if (abbrev == key) return b;
    }
  }
  // Names are compared without regard to case ("Song of Solomon" from "song of solomon").
  const std::string folded_key = fold(key);
  for (int b = 0; b < books; ++b)
    if (text::StartsWith(fold(r.book_names[b]), folded_key)) return b;
  return -1;
}

int References::ParseRef(std::string_view text) {
  std::string t = text::Lower(refs::ReplaceChars(text::Cut(text, kNameCapacity), ":.#", ' '));
  std::vector<std::string> words = refs::SplitWords(t);
  JoinBookWords(words);
  current_ref.verse = -1;
  int book = words.empty() ? -1 : FindBook(words[0]);
  if (book < 0) return 0;
  int chapter = 0, verse = 0;
  if (words.size() == 2 && ChaptersInBook(book) == 1) {
    // A book of one chapter is read by verse alone: Jude 5 is Jude 1:5.
    chapter = 1;
    if (!refs::ToInt(words[1], verse)) return 0;
  } else if (words.size() < 3 || !refs::ToInt(words[1], chapter) || !refs::ToInt(words[2], verse)) {
    return 0;
  }
  current_ref.book = book;
  current_ref.chapter = chapter;
  current_ref.verse_in_chapter = verse;
  return RefToVerse() ? current_ref.verse : 0;
}

int References::ParseRefWord(std::string_view text) {
  std::vector<std::string> words = refs::SplitWords(refs::ReplaceChars(text, ".:#", ' '));
  if (words.empty()) return 4;
  JoinBookWords(words);
  if (words[0] == "@" || words[0] == "*") {
    bool chapter_end = words[0] == "@";
    int end = chapter_end ? EndOfChapter(current_ref.book, current_ref.chapter)
                          : EndOfBook(current_ref.book);
    if (end <= 0 || !Decompose(end, current_ref)) return chapter_end ? 1 : 2;
    return 0;
  }
  int book = FindBook(words[0]);
  if (book < 0) return 4;
  int chapter = 1, verse = 1;
  if (words.size() > 1 && !refs::ToInt(words[1], chapter)) return 6;
  if (words.size() > 2) {
    if (!refs::ToInt(words[2], verse)) return 5;
    if (verse == 0) {
      if (words[2] != "0") return 5;
      verse = 1;  // "0": from the start of the chapter (or of the book, with chapter 0)
      if (chapter == 0) chapter = 1;
    }
  }
  current_ref.book = book;
  current_ref.chapter = chapter;
  current_ref.verse_in_chapter = verse;
  return RefToVerse() ? 0 : 6;
}

StrongsNumber References::StrongsClass(std::string_view text) {
  StrongsNumber result;
  long n = 0;
  if (!text::ParseInt(text, n) || n < 0) return result;
  result.number = n;
  std::string trimmed = text::Trim(text);
  if (n == 0 && trimmed.find_first_not_of('0') != std::string::npos) return result;
  bool zero_first = !trimmed.empty() && trimmed[0] == '0';
  if (!zero_first && n < 6000) {
    if (n != 2717 && !(n >= 3203 && n <= 3302)) result.cls = 0;
  } else if (n < 8854) {
    result.cls = 1;
  }
  return result;
}

}  // namespace versara
