// Ranges of numbers (Strong's, topic and picture numbers) and of verses, and the search
// range built from a typed range.
#include <algorithm>
#include <exception>
#include <string>

#include "store/core/text.h"
#include "store/refs/ref_words.h"
#include "store/refs/references.h"

namespace versara {

namespace {

constexpr size_t kSearchRangeCapacity = 32;

bool InRange(long v, long low, long high) {
  return v >= low && v <= high;
}

RangeResult WithCode(RangeResult r, int code) {
  r.code = code;
  return r;
}

// The book, chapter and verse words of a typed verse reference ("ge 3:5", "ge:3", "ge 3 5").
std::vector<std::string> ReferenceParts(const std::string& text) {
  return refs::SplitWords(refs::ReplaceChars(text, ":", ' '));
}

// The parts completed to book, chapter and verse: a book alone is read as chapter 1, verse 1,
// a book and chapter as the chapter's first verse.
std::string CompleteReference(const std::vector<std::string>& parts) {
  std::string book = parts.empty() ? std::string() : parts[0];
  std::string chapter = parts.size() > 1 ? parts[1] : "1";
  std::string verse = parts.size() > 2 ? parts[2] : "1";
  return book + " " + chapter + " " + verse;
}

}  // namespace

RangeResult References::ParseRange(std::string_view text, int type) {
  try {
    std::string whole(text);
    bool numbers = type >= 0 && type <= 3;
    if (!numbers) whole = refs::ReplaceChars(whole, ".", ':');
    size_t dash = whole.find('-');
    std::string start = text::Trim(dash == std::string::npos ? whole : whole.substr(0, dash));
    std::string end = text::Trim(dash == std::string::npos ? whole : whole.substr(dash + 1));
    if (numbers) return ParseNumberRange(start, end, type);
    return ParseVerseRange(start, end);
  } catch (const std::exception&) {
    RangeResult failed;
    failed.code = 11;
    failed.from = -1;
    failed.to = -2;
    return failed;
  }
}

RangeResult References::ParseNumberRange(std::string start, std::string end, int type) const {
  RangeResult r;
  long from = 0, to = 0;
  // A bound that is no number is reported like the conversion failure it is.
  if (!text::ParseInt(start, from)) {
    r = {5, -1, -2, 0};
    return r;
  }
  if (!text::ParseInt(end, to)) {
    r = {6, -1, -2, 0};
    return r;
  }
  // A leading zero marks a Hebrew number; it stands in front of any prefix digit.
  bool hebrew_mark = !start.empty() && start[0] == '0';
  long prefix_high = type == 2 ? 499999 : 299999;
  if (InRange(from, 100000, prefix_high) && InRange(to, 100000, prefix_high)) {
    r.prefix = static_cast<int>(from / 100000 - 1);
    from %= 100000;
    to %= 100000;
    start = std::to_string(from);
    end = std::to_string(to);
  }
  r.from = static_cast<int>(std::clamp<long>(from, -2147483647L, 2147483647L));
  r.to = static_cast<int>(std::clamp<long>(to, -2147483647L, 2147483647L));
  if (from < 0) return WithCode(r, 7);
  if (to < from) return WithCode(r, 8);
  if (type <= 1) {
    // A Hebrew start makes the end Hebrew too.
    if (hebrew_mark) {
      if (start[0] != '0') start = "0" + start;
      if (end.empty() || end[0] != '0') end = "0" + end;
    }
    StrongsNumber low = StrongsClass(start);
    if (low.cls < 0) return WithCode(r, 9);
    StrongsNumber high = StrongsClass(end);
    if (high.cls < 0) return WithCode(r, 10);
    if (high.cls == 1) {
      r.from = -r.from;
      r.to = -r.to;
    }
  } else if (type == 2) {
    if (from >= 32768 || to >= 32768) return WithCode(r, 10);
  } else {
    r.from = std::min(r.from, 1999);
    r.to = std::min(r.to, 1999);
  }
  return r;
}

RangeResult References::ParseVerseRange(std::string start, std::string end) {
  RangeResult r;
  std::vector<std::string> start_parts = ReferenceParts(start);
  if (start_parts.empty()) return WithCode(r, 1);
  JoinBookWords(start_parts);
  int from = ParseRef(CompleteReference(start_parts));
  if (from == 0) return WithCode(r, 1);
  r.from = from;

  // An end of digits and colons only ("5", "3:7") is in the start's book.
  if (end.find_first_not_of("0123456789: ") == std::string::npos) end = start_parts[0] + " " + end;
  std::vector<std::string> end_parts = ReferenceParts(end);
  JoinBookWords(end_parts);
  bool book_only = end_parts.size() < 2;
  bool chapter_only = end_parts.size() == 2;
  int to = ParseRef(CompleteReference(end_parts));
  if (to == 0) return WithCode(r, 2);
  if (book_only || chapter_only) {
    int book = current_ref.book;
    int next = 0;
    int typed = 0;
    if (chapter_only) refs::ToInt(end_parts[1], typed);
    // Chapter 1 of a book of one chapter is the whole book.
    if (chapter_only && !(ChaptersInBook(book) == 1 && typed <= 1)) {
      // The verse before the next chapter as typed (Jude 5 ends at Jude 1:5).
      current_ref.book = book;
      current_ref.chapter = typed + 1;
      current_ref.verse_in_chapter = 1;
      if (typed < 0x7FFF && RefToVerse()) next = current_ref.verse;
    }
    if (next == 0) {
      if (book + 1 < NumberOfBooks()) {
        current_ref.book = book + 1;
        current_ref.chapter = 1;
        current_ref.verse_in_chapter = 1;
        if (!RefToVerse()) {
          r.to = to;
          return WithCode(r, 3);
        }
        next = current_ref.verse;
      } else {
        next = NumberOfVerses() + 1;
      }
    }
    to = next - 1;
  }
  r.to = to;
  if (to < from) r.code = 4;
  return r;
}

bool References::SetSearchRange(std::string_view text) {
  std::string typed = text::Cut(text, kSearchRangeCapacity);
  std::string version = default_version_name ? text::Lower(default_version_name()) : "";
  if (version == "apc") typed = "1es - 2ma";
  if (version == "rapc") typed = "1es - 2ps";
  if (version == "koran") typed = "su 1:1 - su 114:6";
  typed = text::Lower(typed);

  int from = 0, to = 0;
  std::vector<std::string> words = refs::SplitWords(typed);
  int whole = -1;
  if (words.size() == 1) {
    for (int k = 0; k < 3 && whole < 0; ++k)
      if (text::StartsWith(text::Lower(range_words[k]), words[0])) whole = k;
  }
  if (whole >= 0) {
    int first_nt = versions_.record().first_nt_verse;
    from = whole == 2 ? first_nt : 1;
    to = whole == 1 ? first_nt - 1 : NumberOfVerses();
  } else {
    RangeResult range = ParseRange(typed, 5);
    if (range.code != 0) return false;
    from = range.from;
    to = range.to;
  }
  if (!IsValidVerse(from) || !IsValidVerse(to) || to < from) return false;
  search_range_.from = from;
  search_range_.to = to;
  search_range_.to_last_verse = to == NumberOfVerses();
  search_range_.text =
      text::Cut(VerseToRef(from, 0) + " - " + VerseToRef(to, 0), kSearchRangeCapacity);
  return true;
}

}  // namespace versara
