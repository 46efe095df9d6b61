/*
 * Converts verse references between text and VerseRef. ParseOsisRef reads dotted osisRef values
 * and ReadPlainRefs reads prose such as "13:3-5,14"; in the other direction RefText writes one
 * reference relative to the one before it, and RefListWriter joins those pieces into one line or
 * several. The context that shortens a reference is the previous one: its book, and the chapter it
 * ended in. Zero marks a missing verse or range end, which is why both number readers refuse 0.
 */
#include "import/topic_refs.h"

#include "import/canon_books.h"

namespace versara::import {

namespace {

constexpr int kLargestNumber = 200;  // chapters and verses of the common canon stay below

// "Book.C" or "Book.C.V": false unless every part is there and sane.
bool ParsePoint(std::string_view text, int& book, int& chapter, int& verse) {
  const size_t first = text.find('.');
  // "Gen" has no chapter and ".1" has no book, so both stop here.
  if (first == std::string_view::npos || first == 0) return false;
  book = FindCanonBook(text.substr(0, first));
  if (book < 0) return false;
  std::string_view rest = text.substr(first + 1);
  const size_t second = rest.find('.');
  auto number = [](std::string_view digits, int& value) {
    // The length check comes before the sum, so the value cannot overflow: "1000" fails by length,
    // "201" by the bound below.
    if (digits.empty() || digits.size() > 3) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= kLargestNumber;
  };
  verse = 0;
  if (second == std::string_view::npos) return number(rest, chapter);
  // A third dot ends up in the verse part and fails as a non-digit: "Gen.1.2.3" leaves "2.3" for
  // the verse.
  return number(rest.substr(0, second), chapter) && number(rest.substr(second + 1), verse);
}

std::string Full(const VerseRef& ref) {
  std::string text = CanonAbbreviation(ref.book) + " " + std::to_string(ref.chapter);
  if (ref.verse > 0) text += ":" + std::to_string(ref.verse);
  return text;
}

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

// A number of at most 3 digits at `at`; false (at unchanged) when there is none.
bool ReadNumber(std::u32string_view text, size_t& at, int& value) {
  size_t k = at;
  value = 0;
  while (k < text.size() && IsDigit(text[k]) && k - at < 3)
    value = value * 10 + int(text[k++] - '0');
  // A fourth digit refuses the whole number, so "1234" is not taken as 123 with a stray 4.
  if (k == at || (k < text.size() && IsDigit(text[k])) || value < 1 || value > kLargestNumber)
    return false;
  at = k;
  return true;
}

}  // namespace

size_t ReadPlainRefs(std::u32string_view text, size_t at, int book, int chapter,
                     std::vector<VerseRef>& refs) {
  // `consumed` moves only when a reference is accepted, while `pos` also skips separators. Text
  // that stops the loop therefore keeps the separator before it, as in "; 2 Kings".
  size_t consumed = at;
  size_t pos = at;
  for (;;) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == ',' || text[pos] == ';')) ++pos;
    VerseRef ref;
    ref.book = book;
    int a = 0;
    size_t k = pos;
    if (!ReadNumber(text, k, a)) break;
    bool had_chapter = false;
    if (k < text.size() && text[k] == ':') {
      size_t m = k + 1;
      int b = 0;
      if (!ReadNumber(text, m, b)) break;
      ref.chapter = a;
      ref.verse = b;
      k = m;
      had_chapter = true;
    } else if (chapter > 0) {
      ref.chapter = chapter;
      ref.verse = a;
    } else {
      break;
    }
    // A dash counts as a range only when a digit follows; otherwise it stays unread and the
    // reference ends before it.
    if (k + 1 < text.size() && text[k] == '-' && IsDigit(text[k + 1])) {
      size_t m = k + 1;
      int c = 0, d = 0;
      if (!ReadNumber(text, m, c)) break;
      // In "3:1-4:2" the colon makes 4 the end chapter; in "3:1-4" the 4 is a verse of chapter 3.
      if (m < text.size() && text[m] == ':') {
        size_t n = m + 1;
        if (!ReadNumber(text, n, d)) break;
        ref.end_chapter = c;
        ref.end_verse = d;
        m = n;
      } else {
        ref.end_chapter = ref.chapter;
        ref.end_verse = c;
      }
      // A range that does not run forward, such as "5-3" or "5-5", stops the reading, and its
      // first verse is not kept either.
      if (ref.end_chapter < ref.chapter ||
          (ref.end_chapter == ref.chapter && ref.end_verse <= ref.verse))
        break;
      k = m;
    }
    // "2 Kings", "3 times": a number before a word is no verse.
    size_t next = k;
    while (next < text.size() && text[next] == ' ') ++next;
    // Only a bare number or range is doubtful before a word: "40 days" is refused, but "13:3 and"
    // is read because the colon marks it as a reference.
    if (!had_chapter && next < text.size() &&
        ((text[next] >= 'A' && text[next] <= 'Z') || (text[next] >= 'a' && text[next] <= 'z')))
      break;
    refs.push_back(ref);
    // The next bare number belongs to the chapter in which this reference ended: in "3:1-4:2, 5"
    // the 5 is verse 4:5.
    chapter = ref.end_chapter > 0 ? ref.end_chapter : ref.chapter;
    pos = k;
    consumed = k;
  }
  return consumed;
}

bool ParseOsisRef(std::string_view osis, VerseRef& ref) {
  ref = VerseRef();
  while (!osis.empty() && osis.back() == ' ') osis.remove_suffix(1);
  while (!osis.empty() && osis.front() == ' ') osis.remove_prefix(1);
  const size_t dash = osis.find('-');
  // Without a dash, `dash` is npos and substr passes the whole string.
  if (!ParsePoint(osis.substr(0, dash), ref.book, ref.chapter, ref.verse)) return false;
  if (dash == std::string_view::npos) return true;
  int book = 0, chapter = 0, verse = 0;
  if (!ParsePoint(osis.substr(dash + 1), book, chapter, verse)) return false;
  // Ranges run forward within one book, from verse to verse.
  if (book != ref.book || ref.verse == 0 || verse == 0) return false;
  if (chapter < ref.chapter || (chapter == ref.chapter && verse < ref.verse)) return false;
  // A range from a verse to itself is a single verse, so the end fields stay 0.
  if (chapter == ref.chapter && verse == ref.verse) return true;
  ref.end_chapter = chapter;
  ref.end_verse = verse;
  return true;
}

std::string RefText(const VerseRef& ref, const VerseRef* previous, std::string* separator) {
  // After a whole chapter a number would be read as one of its verses: name the book.
  const bool context = previous && previous->verse > 0 && previous->book == ref.book;
  // The chapter a reader has in mind is the end of the previous range: after "Ex 30:1-31:2" the
  // verse 31:5 is written as "5".
  const int previous_chapter = previous && previous->end_chapter > 0 ? previous->end_chapter
                               : previous                            ? previous->chapter
                                                                     : 0;
  std::string text;
  std::string sep = previous ? "; " : "";
  // The shortest form that still reads back correctly is chosen. After 1Ch 6:2, 6:3 becomes ", 3"
  // and 23:13 becomes "; 23:13"; a whole chapter or a new book is written in full.
  if (ref.verse == 0 || !context) {
    text = Full(ref);
  } else if (previous_chapter == ref.chapter) {
    text = std::to_string(ref.verse);
    sep = ", ";
  } else {
    text = std::to_string(ref.chapter) + ":" + std::to_string(ref.verse);
  }
  if (ref.end_chapter > 0) {
    text += "-";
    // The end chapter is named only when it differs: "29:9-12", but "30:1-31:2".
    if (ref.end_chapter != ref.chapter) text += std::to_string(ref.end_chapter) + ":";
    text += std::to_string(ref.end_verse);
  }
  if (separator) *separator = sep;
  return text;
}

std::string RefListWriter::Text() const {
  std::string text;
  const VerseRef* previous = nullptr;
  for (const VerseRef& ref : refs_) {
    std::string sep;
    const std::string piece = RefText(ref, previous, &sep);
    text += sep + piece;
    previous = &ref;
  }
  return text;
}

std::vector<std::string> RefListWriter::Lines(size_t width) const {
  std::vector<std::string> lines;
  std::string line;
  const VerseRef* previous = nullptr;
  for (const VerseRef& ref : refs_) {
    std::string sep;
    std::string piece = RefText(ref, previous, &sep);
    // The piece is measured in its short form. If it does not fit, it is written again without a
    // predecessor, because "23:13" at the start of a line would have lost its book; that also
    // empties the separator. The longer form is not measured again, so a reference wider than
    // `width` still gets its line.
    if (!line.empty() && line.size() + sep.size() + piece.size() > width) {
      lines.push_back(line);
      line.clear();
      piece = RefText(ref, nullptr, &sep);
    }
    line += sep + piece;
    // This points into refs_, which a const method leaves unchanged, so the pointer stays valid
    // for the next round.
    previous = &ref;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace versara::import
