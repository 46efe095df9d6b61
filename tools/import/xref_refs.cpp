/*
 * Turns the reference texts and osisRef values of both sources into VerseRefs in the KJV's
 * numbering, and hands back what cannot be kept with a cause. ReadXrefText splits its text at ";"
 * and ReadXrefOsisRef at blanks; each finds the book and gives the numbers to ReadNumbers, while
 * dotted OSIS ids are parsed whole. Either way a reference passes through Keep and ToCanon into
 * refs or dropped. The book stays in XrefRead, so passing the same XrefRead again lets later
 * numbers continue it. FirstVerseOf and LastVerseOf expect references that ToCanon has accepted.
 */
#include "import/xref_refs.h"

#include <algorithm>
#include <array>

#include "import/canon_books.h"
#include "import/commentary_canon.h"
#include "store/core/text.h"
#include "store/versions/display_unicode.h"

namespace versara::import {

namespace {

constexpr int kThirdJohn = 63;
constexpr int kRevelation = 65;
constexpr std::string_view kScofieldNote = "scofield:";
constexpr char32_t kEnDash = 0x2013;

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Lower case without blanks, ".", "(" and ")"; a leading Roman numeral before a blank
// becomes its digit ("IV Maccabees" -> "4maccabees").
std::string Normal(std::string_view name) {
  std::string lower = text::Lower(name);
  // The blank is part of each numeral, so "Isaiah" keeps its "i", while "I Esdras" becomes "1
  // esdras" and then "1esdras".
  for (const auto& [roman, digit] :
       {std::pair{"iii ", '3'}, {"iv ", '4'}, {"ii ", '2'}, {"i ", '1'}}) {
    if (lower.rfind(roman, 0) == 0) {
      lower = std::string(1, digit) + lower.substr(std::string_view(roman).size());
      break;
    }
  }
  std::string out;
  for (char c : lower)
    if (c != ' ' && c != '.' && c != '(' && c != ')') out.push_back(c);
  return out;
}

// In such a book a number alone is a verse, not a chapter, which ReadNumbers relies on.
bool OneChapter(int book) {
  return CanonVersesIn(book, 1) > 0 && CanonVersesIn(book, 2) == 0;
}

std::string Trimmed(std::u32string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return EncodeUtf8(text);
}

// Chapter and verse of the source's numbering in the KJV's.
void ToKjv(int book, int& chapter, int& verse, XrefNumbering numbering) {
  // A source in the KJV's numbering is left alone, so its 3 John 1:15 stays as it is and is later
  // found out of range.
  if (numbering != XrefNumbering::kNrsva) return;
  if (book == kThirdJohn && chapter == 1 && verse == 15) verse = 14;
  if (book == kRevelation && chapter == 12 && verse == 18) chapter = 13, verse = 1;
}

void Keep(VerseRef ref, XrefNumbering numbering, XrefRead& out) {
  // Taken before ToCanon, which renumbers the reference in place even when it then fails, so the
  // drop shows the source's own numbers.
  const std::string name = RefText(ref, nullptr, nullptr);
  if (ToCanon(ref, numbering)) {
    out.refs.push_back(ref);
  } else {
    out.dropped.emplace_back(XrefDrop::kOutOfRange, name);
  }
}

// "N" or "N-M" of whole chapters from `at`; false when the text holds anything else.
bool ReadChapters(std::u32string_view text, size_t at, int book, std::vector<VerseRef>& refs) {
  int first = 0, last = 0;
  int* number = &first;
  for (size_t k = at; k < text.size(); ++k) {
    // The limit is tested before each digit is added, so the value stays below 10000 and cannot
    // overflow.
    if (IsDigit(text[k]) && *number < 1000) {
      *number = *number * 10 + int(text[k] - '0');
    } else if (text[k] == '-' && number == &first && first > 0) {
      // A hyphen is taken once and only after a first chapter: "-3" and "1-2-3" are refused.
      number = &last;
    } else {
      return false;
    }
  }
  // "5-" leaves last at 0 and "3-1" does not rise, so both are refused. refs is still untouched
  // then, and ReadNumbers can try ReadPlainRefs on the same text.
  if (first == 0 || (number == &last && last <= first)) return false;
  VerseRef ref;
  ref.book = book;
  ref.chapter = first;
  // A range of chapters becomes a range of verses: Genesis 1-3 is 1:1-3:24. A single chapter keeps
  // verse 0, which stands for the whole chapter.
  if (last > 0) {
    ref.verse = 1;
    ref.end_chapter = last;
    ref.end_verse = std::max(1, CanonVersesIn(book, last));
  }
  refs.push_back(ref);
  return true;
}

// The numbers of one or more references of `book` from `at` to the end of the text: whole
// chapters ("22", "1-3"), or chapter:verse lists as ReadPlainRefs reads them (verses of
// chapter 1 alone in a book of one chapter: "Jude 5"). Words after them ("LXX") are passed
// over; other numbers that cannot be read are dropped.
void ReadNumbers(std::u32string_view text, size_t at, int book, XrefNumbering numbering,
                 XrefRead& out) {
  const std::u32string_view rest = text.substr(at);
  std::vector<VerseRef> refs;
  size_t end = at;
  if (rest.find(':') == std::u32string_view::npos && !OneChapter(book) &&
      ReadChapters(text, at, book, refs)) {
    end = text.size();
  } else {
    end = ReadPlainRefs(text, at, book, OneChapter(book) ? 1 : 0, refs);
  }
  for (const VerseRef& ref : refs) Keep(ref, numbering, out);
  const std::u32string_view left = text.substr(end);
  // What was read is kept even when a part is left over: "19:23-20:1-3" keeps 19:23-20:1, and the
  // rest with its 3 becomes one drop. Leftover words without a digit are a drop only when nothing
  // was read at all.
  if (refs.empty() || std::any_of(left.begin(), left.end(), IsDigit)) {
    const std::u32string_view dropped = refs.empty() ? rest : left;
    out.dropped.emplace_back(XrefDrop::kUnresolvable,
                             CanonAbbreviation(book) + " " + Trimmed(dropped));
  }
}

// Where the numbers of a segment begin: the first digit after a blank (or at the start)
// whose digits are not followed by a word ("2 Kings 23:21" begins at "23").
size_t NumbersStart(std::u32string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsDigit(text[i]) || (i > 0 && text[i - 1] != ' ')) continue;
    size_t k = i;
    while (k < text.size() && IsDigit(text[k])) ++k;
    while (k < text.size() && text[k] == ' ') ++k;
    // The K after "2 " rules out the 2 of "2 Kings 23:21"; "32:43 LXX" still begins at 32, because
    // the colon stops the look ahead before the word.
    if (k < text.size() && IsLetter(text[k])) continue;
    return i;
  }
  return std::u32string_view::npos;
}

// A book that names no book of the canon: why its references are dropped.
XrefDrop UnknownBook(std::string_view name) {
  return IsApocryphalBook(name) ? XrefDrop::kApocrypha : XrefDrop::kUnresolvable;
}

}  // namespace

int XrefBook(std::string_view name) {
  // The aliases are compared with the result of Normal, so they must be in lower case without
  // blanks or dots.
  static constexpr std::array<std::pair<std::string_view, int>, 6> kAliases = {
      {{"is", 22}, {"psa", 18}, {"est", 16}, {"1jn", 61}, {"2jn", 62}, {"3jn", 63}}};
  const std::string lower = Normal(name);
  if (lower.empty()) return -1;
  // Abbreviations are compared whole, so "Jud" and "Jude" stay two books, and they come before
  // FindCanonBook so that their meaning wins.
  for (int b = 0; b < kCanonBooks; ++b)
    if (text::Lower(CanonAbbreviation(b)) == lower) return b;
  for (const auto& [alias, book] : kAliases)
    if (alias == lower) return book;
  return FindCanonBook(name);
}

bool IsApocryphalBook(std::string_view name) {
  // Each name has the form Normal gives, or it could not match: "Esther (Greek)" becomes
  // "esthergreek" and "I Macc." becomes "1macc". A name added here needs the same form.
  static constexpr std::string_view kNames[] = {"tobit",
                                                "tob",
                                                "judith",
                                                "jdt",
                                                "esthergreek",
                                                "addesth",
                                                "greekesther",
                                                "wisdom",
                                                "wis",
                                                "wisdomofsolomon",
                                                "sirach",
                                                "sir",
                                                "ecclesiasticus",
                                                "baruch",
                                                "bar",
                                                "prayerofazariah",
                                                "prazar",
                                                "susanna",
                                                "sus",
                                                "belandthedragon",
                                                "bel",
                                                "1maccabees",
                                                "1macc",
                                                "2maccabees",
                                                "2macc",
                                                "3maccabees",
                                                "3macc",
                                                "4maccabees",
                                                "4macc",
                                                "1esdras",
                                                "1esd",
                                                "2esdras",
                                                "2esd",
                                                "prayerofmanasses",
                                                "prayerofmanasseh",
                                                "prman",
                                                "additionalpsalm",
                                                "ps151",
                                                "letterofjeremiah",
                                                "epjer"};
  const std::string normal = Normal(name);
  return std::find(std::begin(kNames), std::end(kNames), normal) != std::end(kNames);
}

int XrefVerse(int book, int chapter, int verse, XrefNumbering numbering) {
  ToKjv(book, chapter, verse, numbering);
  return CanonVerse(book, chapter, verse);
}

bool ToCanon(VerseRef& ref, XrefNumbering numbering) {
  // Renumbers one end of the reference in place and tells whether the canon has it. Verse 0 is a
  // whole chapter: there is no verse to renumber, and only the chapter must exist.
  const auto place = [&](int& chapter, int& verse) {
    if (verse == 0) return CanonVersesIn(ref.book, chapter) > 0;
    ToKjv(ref.book, chapter, verse, numbering);
    return CanonVerse(ref.book, chapter, verse) > 0;
  };
  if (!place(ref.chapter, ref.verse)) return false;
  if (ref.end_chapter > 0 && !place(ref.end_chapter, ref.end_verse)) return false;
  // Renumbering can make both ends equal: 3 John 1:14-15 becomes 1:14-14, and the end is cleared
  // so that it counts as the single verse 1:14.
  if (ref.end_chapter > 0 && ref.end_chapter == ref.chapter && ref.end_verse == ref.verse)
    ref.end_chapter = ref.end_verse = 0;
  return true;
}

void ReadXrefText(std::string_view utf8, XrefNumbering numbering, XrefRead& out) {
  std::u32string text = DecodeUtf8(utf8);
  std::replace(text.begin(), text.end(), kEnDash, U'-');
  // Kept from segment to segment: in "Wisdom 14:21; 15:1" the second names no book and is dropped
  // under the cause of the first.
  XrefDrop cause = XrefDrop::kUnresolvable;
  size_t from = 0;
  while (from <= text.size()) {
    size_t to = text.find(';', from);
    if (to == std::u32string::npos) to = text.size();
    std::u32string segment = text.substr(from, to - from);
    from = to + 1;
    while (!segment.empty() && segment.back() == ' ') segment.pop_back();
    size_t lead = 0;
    while (lead < segment.size() && segment[lead] == ' ') ++lead;
    segment.erase(0, lead);
    if (segment.empty()) continue;
    const size_t numbers = NumbersStart(segment);
    // Empty when the segment begins with its numbers; out.book then stays as it was, so "32:6-9"
    // after "Jeremiah 19:1-13" is read in Jeremiah. Without numbers the whole segment is the name.
    std::string name = Trimmed(std::u32string_view(segment).substr(0, numbers));
    if (!name.empty()) {
      out.book = XrefBook(name);
      cause = UnknownBook(name);
      // Words before the book: "See Job 9:8".
      for (size_t blank = name.find(' '); out.book < 0 && blank != std::string::npos;
           blank = name.find(' ', blank + 1)) {
        // Each turn takes one more word off the front. The cause is set but not reset, so "See I
        // Maccabees 1:1" stays Apocrypha although the last try, "Maccabees", is no name in the
        // list.
        const std::string_view rest = std::string_view(name).substr(blank + 1);
        if (XrefBook(rest) >= 0) out.book = XrefBook(rest);
        if (IsApocryphalBook(rest)) cause = XrefDrop::kApocrypha;
      }
    }
    if (out.book < 0 || numbers == std::u32string::npos) {
      out.dropped.emplace_back(out.book < 0 ? cause : XrefDrop::kUnresolvable, EncodeUtf8(segment));
      continue;
    }
    ReadNumbers(segment, numbers, out.book, numbering, out);
  }
}

void ReadXrefOsisRef(std::string_view value, XrefNumbering numbering, XrefRead& out) {
  std::vector<std::string> tokens;
  for (size_t at = 0; at < value.size();) {
    const size_t end = std::min(value.find(' ', at), value.size());
    // Runs of blanks give no token, so each token has a first character for the test of the next
    // token below.
    if (end > at) tokens.emplace_back(value.substr(at, end - at));
    at = end + 1;
  }
  // A reference, not a copy: the next call with the same XrefRead starts from the book set here.
  int& book = out.book;
  std::string book_name = book >= 0 ? CanonAbbreviation(book) : "";
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::string token = tokens[i];
    if (text::Lower(token).rfind(kScofieldNote, 0) == 0) token.erase(0, kScofieldNote.size());
    if (token.empty()) continue;
    // A book begins with a letter or with a numeral joined to letters ("1co", "1Jn").
    size_t k = 0;
    while (k < token.size() && IsDigit(char32_t(token[k]))) ++k;
    const bool is_book = k < token.size() && IsLetter(char32_t(token[k]));
    // A dot in a token that begins with a book marks an OSIS id, which holds book, chapter and
    // verse together; "19.51" begins with a plain number and goes on to the numbers below.
    if (is_book && token.find('.') != std::string::npos) {
      VerseRef ref;
      if (ParseOsisRef(token, ref)) {
        Keep(ref, numbering, out);
      } else {
        out.dropped.emplace_back(UnknownBook(token.substr(0, token.find('.'))), token);
      }
      continue;
    }
    if (is_book) {
      // An unknown book is remembered too, as -1 with its name, so that the numbers after it are
      // dropped under its cause and not read in the book before it.
      book = XrefBook(token);
      book_name = token;
      // A book with no numbers after it names no verse.
      if (i + 1 == tokens.size() || !IsDigit(char32_t(tokens[i + 1][0])))
        out.dropped.emplace_back(book < 0 ? UnknownBook(token) : XrefDrop::kUnresolvable, token);
      continue;
    }
    std::string numbers = token;
    std::string named = book_name + " " + token;
    // "29:1-ge 31:55": a range whose end names its book again.
    const size_t dash = numbers.find('-');
    if (dash != std::string::npos && dash + 1 < numbers.size() &&
        IsLetter(char32_t(numbers.back()))) {
      const std::string end_book = numbers.substr(dash + 1);
      // The end's numbers are the next token. They are used up here even when the range is
      // refused, as "mt 1:1-mr 1:1" is for its two books, so that they are not read again as a
      // reference of their own.
      const std::string end = i + 1 < tokens.size() ? tokens[++i] : "";
      named += " " + end;
      if (XrefBook(end_book) != book || end.empty()) {
        out.dropped.emplace_back(book < 0 ? UnknownBook(book_name) : XrefDrop::kUnresolvable,
                                 named);
        continue;
      }
      // "29:1-" and "31:55" join to "29:1-31:55", a range within one book that ReadNumbers can
      // take.
      numbers = numbers.substr(0, dash + 1) + end;
    }
    if (book < 0) {
      out.dropped.emplace_back(UnknownBook(book_name), named);
      continue;
    }
    // ReadNumbers tells verses from whole chapters by the colon, so "19.51" must become "19:51"
    // first.
    std::replace(numbers.begin(), numbers.end(), '.', ':');
    ReadNumbers(DecodeUtf8(numbers), 0, book, numbering, out);
  }
}

int FirstVerseOf(const VerseRef& ref) {
  return CanonVerse(ref.book, ref.chapter, std::max(ref.verse, 1));
}

int LastVerseOf(const VerseRef& ref) {
  // The end is tested first because a range has a start verse as well, which would otherwise be
  // returned as its last.
  if (ref.end_chapter > 0) return CanonVerse(ref.book, ref.end_chapter, ref.end_verse);
  if (ref.verse > 0) return FirstVerseOf(ref);
  return CanonVerse(ref.book, ref.chapter, CanonVersesIn(ref.book, ref.chapter));
}

}  // namespace versara::import
