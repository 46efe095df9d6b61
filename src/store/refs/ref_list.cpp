// Typed reference lists ("Ge 1:1-3, 5; Ex 2") into range lists.
#include <string>
#include <vector>

#include "store/core/text.h"
#include "store/refs/ref_words.h"
#include "store/refs/references.h"

namespace versara {

namespace {

enum WordClass { kWord = 0, kNumber = 1, kColon = 2, kDash = 3, kEnd = 4 };

WordClass ClassOf(const std::string& w) {
  if (w == "$") return kEnd;
  if (w == "-") return kDash;
  if (w == ":") return kColon;
  if (refs::IsAllDigits(w)) return kNumber;
  return kWord;
}

enum Action { kNone, kA0, kA1, kA2, kA3, kA4, kA5, kA6, kFinish };

// Row: class of the previous word; column: class of this word.
constexpr Action kActions[5][5] = {
    {kA0, kA1, kA0, kA2, kA2},
    {kA3, kA4, kA5, kA6, kA4},
    {kA0, kNone, kA0, kA0, kA0},
    {kNone, kNone, kA0, kA0, kA0},
    {kFinish, kFinish, kFinish, kFinish, kFinish},
};

// A comma or semicolon stays a word of its own until the book names are joined, so that
// "23:1,2; John" keeps its verse 2 while "; 1 John" is a book.
constexpr char kSeparator[] = ",";

// The text as the word reader sees it: cut at "*" and "#", an end marker appended,
// separators turned to blanks, "-" and ":" standing alone.
std::string PrepareListText(std::string t) {
  size_t hash = t.find('#');
  if (hash != std::string::npos) {
    size_t slash = t.find('/');
    size_t cut = (slash != std::string::npos && slash < hash) ? slash : hash;
    t.erase(0, cut);
  }
  t += " $ ";
  std::string out;
  out.reserve(t.size() * 2);
  for (char c : t) {
    if (c == '\\') break;
    switch (c) {
      case '.':
      case ':':
        out += " : ";
        break;
      case '-':
        out += " - ";
        break;
      case ',':
      case ';':
        out += std::string(" ") + kSeparator + " ";
        break;
      case '\'':
      case '#':
      case '"':
        out += ' ';
        break;
      default:
        out += c;
    }
  }
  return out;
}

// "Ex 3 29" as the reader typed it: "Ex 3:29", "Ex 3" for a whole chapter, "Ex" for a book.
std::string TypedReference(const std::string& book, const std::string& chapter,
                           const std::string& verse) {
  if (chapter == "0") return book;
  if (verse == "@" || verse == "0") return book + " " + chapter;
  return book + " " + chapter + ":" + verse;
}

}  // namespace

bool References::AddRange(int a, int b, RangeList& list) {
  if (list.entries.size() + 3 >= kRangeListCapacity + 1) return false;
  if (list.entries.empty() || list.entries.back() != a)
    list.entries.push_back(static_cast<int16_t>(a));
  if (a < b) {
    list.entries.push_back(0);
    list.entries.push_back(static_cast<int16_t>(b));
  }
  return true;
}

std::vector<std::string> References::ListWords(const std::string& prepared) const {
  const std::vector<std::string> raw = refs::SplitWords(prepared);
  std::vector<std::string> words;
  words.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    if (raw[i] == kSeparator) {
      ++i;
      continue;
    }
    // After ":" or "-" a number is a verse or chapter, never the number of a book.
    const bool verse_place = !words.empty() && (words.back() == ":" || words.back() == "-");
    std::string book;
    const size_t used = verse_place ? 1 : TakeBookWords(raw, i, book);
    if (used >= 2) {
      words.push_back(std::move(book));
      i += used;
    } else {
      words.push_back(raw[i++]);
    }
  }
  return words;
}

int References::ParseRefList(std::string_view text, RangeList& list, std::string* offending) {
  return ReadRefList(text, list, offending, nullptr);
}

int References::ParseRefLine(std::string_view text, RangeList& list,
                             std::vector<std::string>& skipped) {
  return ReadRefList(text, list, nullptr, &skipped);
}

int References::ReadRefList(std::string_view text, RangeList& list, std::string* offending,
                            std::vector<std::string>* skipped) {
  std::string t(text);
  size_t star = t.find('*');
  if (star != std::string::npos) {
    t.resize(star);
    if (text::Trim(t).empty()) return 1;
  }
  std::vector<std::string> words = ListWords(PrepareListText(t));

  std::string book = BookAbbrev(current_ref.book);
  std::string chapter = std::to_string(current_ref.chapter);
  std::string verse = "1";
  bool pending = false;
  int pending_start = 0;
  std::string pending_text;     // the typed start of a pending range
  bool skip_range_end = false;  // the start of the pending range named no verse

  auto fail = [&](int code, std::string what) {
    if (offending) *offending = std::move(what);
    return code;
  };
  // A text that names no verse: passed over when reading leniently, else the result.
  auto pass_over = [&](int code, std::string what) {
    if (!skipped) return fail(code, std::move(what));
    skipped->push_back(std::move(what));
    return 0;
  };

  // Reads book, chapter and verse and adds the range they name (or keeps its start when
  // this word is "-"); 0, or 3 with the reference text at fault.
  auto add = [&](bool this_is_dash) -> int {
    bool whole_chapter = verse == "@";
    std::string v = whole_chapter ? "1" : verse;
    bool whole_book = chapter == "0" && v == "0";
    std::string ref = book + " " + chapter + " " + v;
    std::string typed = TypedReference(book, chapter, verse);
    if (skip_range_end) {
      // The end of a range whose start was passed over goes with it.
      skip_range_end = false;
      skipped->back() += " - " + typed;
      return 0;
    }
    int found = 0;
    int last = 0;
    bool read = ParseRefWord(ref) == 0;
    if (read) {
      found = last = current_ref.verse;
      if (current_ref.chapter == 1 && v == "0") {
        verse = chapter;
        chapter = "1";
      }
      if (whole_chapter || whole_book) {
        read = ParseRefWord(whole_chapter ? "@" : "*") == 0;
        last = current_ref.verse;
      }
    }
    if (!read) {
      if (pending) {
        pending = false;
        typed = pending_text + " - " + typed;
      } else if (this_is_dash && skipped) {
        skip_range_end = true;
      }
      return pass_over(3, skipped ? typed : ref);
    }
    int first = pending ? pending_start : found;
    if (this_is_dash) {
      pending = true;
      pending_start = first;
      pending_text = typed;
      return 0;
    }
    pending = false;
    return AddRange(first, last, list) ? 0 : fail(3, ref);
  };

  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& prev = words[i - 1];
    const std::string& cur = words[i];
    WordClass pc = ClassOf(prev);
    WordClass cc = ClassOf(cur);
    bool dash = cc == kDash;
    int code = 0;
    switch (kActions[pc][cc]) {
      case kNone:
        break;
      case kFinish:
        return 0;
      case kA0: {
        if (prev[0] != '/') {
          code = skipped ? pass_over(2, prev) : fail(2, prev + " " + cur);
          break;
        }
        int index = -1;
        std::string name = prev.substr(1);
        if (!select_version || !select_version(name, index) || index < 0 ||
            index > 0x7FFF - kVersionSwitchBase) {
          code = skipped ? pass_over(3, prev) : fail(3, name);
          break;
        }
        int entry = kVersionSwitchBase + index;
        if (!AddRange(entry, entry, list)) return fail(3, name);
        break;
      }
      case kA1:
      case kA2:
        book = prev;
        chapter = "0";
        verse = "0";
        if (kActions[pc][cc] == kA2) code = add(dash);
        break;
      case kA3:
      case kA4:
        // In a book of one chapter a number is a verse (Jude 5; Ge 1:1), "1" the chapter.
        if (ChaptersInBook(FindBook(book)) == 1 && prev != "1") {
          if (chapter == "0") chapter = "1";
          verse = prev;
          code = add(dash);
          break;
        }
        if (chapter == "0") {
          chapter = prev;
          verse = "@";
        } else {
          verse = prev;
        }
        code = add(dash);
        break;
      case kA5:
        chapter = prev;
        verse = "0";
        break;
      case kA6:
        if (chapter == "0") chapter = "1";
        verse = prev;
        code = add(dash);
        break;
    }
    if (code != 0) return code;
  }
  // The end marker met as the last word (or standing alone) ends the list.
  if (!words.empty() && words.back() == "$") return 0;
  return fail(4, t);
}

}  // namespace versara
