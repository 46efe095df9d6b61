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

}  // namespace

int References::FindBook(std::string_view name) const {
  const CharTables& tables = versions_.state().tables;
  std::string key = text::Cut(name, kNameCapacity);
  for (char& c : key) c = MapByte(tables.lower, c, text::AnsiLower);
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
  for (int b = 0; b < books; ++b)
    if (text::StartsWith(r.book_names[b], key)) return b;
  return -1;
}

int References::ParseRef(std::string_view text) {
  std::string t = text::Lower(refs::ReplaceChars(text::Cut(text, kNameCapacity), ":.#", ' '));
  std::vector<std::string> words = refs::SplitWords(t);
  current_ref.verse = -1;
  int chapter = 0, verse = 0;
  if (words.size() < 3 || !refs::ToInt(words[1], chapter) || !refs::ToInt(words[2], verse))
    return 0;
  int book = FindBook(words[0]);
  if (book < 0) return 0;
  current_ref.book = book;
  current_ref.chapter = chapter;
  current_ref.verse_in_chapter = verse;
  return RefToVerse() ? current_ref.verse : 0;
}

int References::ParseRefWord(std::string_view text) {
  std::vector<std::string> words = refs::SplitWords(refs::ReplaceChars(text, ".:#", ' '));
  if (words.empty()) return 4;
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
