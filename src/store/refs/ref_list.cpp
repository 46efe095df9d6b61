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

int References::ParseRefList(std::string_view text, RangeList& list, std::string* offending) {
  std::string t(text);
  size_t star = t.find('*');
  if (star != std::string::npos) {
    t.resize(star);
    if (text::Trim(t).empty()) return 1;
  }
  std::vector<std::string> words = refs::SplitWords(PrepareListText(t));

  std::string book = BookAbbrev(current_ref.book);
  std::string chapter = std::to_string(current_ref.chapter);
  std::string verse = "1";
  bool pending = false;
  int pending_start = 0;

  auto fail = [&](int code, std::string what) {
    if (offending) *offending = std::move(what);
    return code;
  };

  // Reads book, chapter and verse and adds the range they name (or keeps its start when
  // this word is "-"); 0, or 3 with the reference text at fault.
  auto add = [&](bool this_is_dash) -> int {
    bool whole_chapter = verse == "@";
    std::string v = whole_chapter ? "1" : verse;
    bool whole_book = chapter == "0" && v == "0";
    std::string ref = book + " " + chapter + " " + v;
    if (ParseRefWord(ref) != 0) return fail(3, ref);
    int found = current_ref.verse;
    if (current_ref.chapter == 1 && v == "0") {
      verse = chapter;
      chapter = "1";
    }
    int last = found;
    if (whole_chapter || whole_book) {
      if (ParseRefWord(whole_chapter ? "@" : "*") != 0) return fail(3, ref);
      last = current_ref.verse;
    }
    int first = pending ? pending_start : found;
    if (this_is_dash) {
      pending = true;
      pending_start = first;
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
        if (prev[0] != '/') return fail(2, prev + " " + cur);
        int index = -1;
        std::string name = prev.substr(1);
        if (!select_version || !select_version(name, index) || index < 0 ||
            index > 0x7FFF - kVersionSwitchBase)
          return fail(3, name);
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
      case kA4:
        if (ChaptersInBook(FindBook(book)) == 1 && prev != "1") {
          if (chapter == "0") chapter = "1";
          verse = prev;
          code = add(dash);
          break;
        }
        [[fallthrough]];
      case kA3:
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
