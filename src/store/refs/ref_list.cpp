// Typed reference lists ("Ge 1:1-3, 5; Ex 2") into range lists.
#include <string>
#include <vector>

#include "store/core/text.h"
#include "store/refs/ref_words.h"
#include "store/refs/references.h"

namespace versara {

namespace {

// What a word of a prepared list is.
enum class WordClass { kWord = 0, kNumber = 1, kColon = 2, kDash = 3, kEnd = 4 };
inline constexpr size_t kWordClasses = 5;

WordClass ClassOf(const std::string& w) {
  if (w == "$") return WordClass::kEnd;
  if (w == "-") return WordClass::kDash;
  if (w == ":") return WordClass::kColon;
  if (refs::IsAllDigits(w)) return WordClass::kNumber;
  return WordClass::kWord;
}

// What the reader does with a word, decided by the class of the word after it.
enum class ListAction {
  kNothing,
  kVersionSwitch,    // a word that is no part of a reference: "/NAME" switches the version
  kStartBook,        // a book whose chapter follows
  kWholeBook,        // a book named alone, before "-" or the end
  kChapterOrVerse,   // a number that ends a reference: its chapter, or its verse
  kChapter,          // a number before ":"
  kVerseBeforeDash,  // a number before "-": the verse a range starts or ends at
  kEndOfList,        // the end marker
};

// Row: class of the previous word; column: class of this word.
constexpr ListAction kActions[kWordClasses][kWordClasses] = {
    // word
    {ListAction::kVersionSwitch, ListAction::kStartBook, ListAction::kVersionSwitch,
     ListAction::kWholeBook, ListAction::kWholeBook},
    // number
    {ListAction::kChapterOrVerse, ListAction::kChapterOrVerse, ListAction::kChapter,
     ListAction::kVerseBeforeDash, ListAction::kChapterOrVerse},
    // ":"
    {ListAction::kVersionSwitch, ListAction::kNothing, ListAction::kVersionSwitch,
     ListAction::kVersionSwitch, ListAction::kVersionSwitch},
    // "-"
    {ListAction::kNothing, ListAction::kNothing, ListAction::kVersionSwitch,
     ListAction::kVersionSwitch, ListAction::kVersionSwitch},
    // the end marker
    {ListAction::kEndOfList, ListAction::kEndOfList, ListAction::kEndOfList, ListAction::kEndOfList,
     ListAction::kEndOfList},
};

ListAction ActionOf(const std::string& word, const std::string& next) {
  return kActions[size_t(ClassOf(word))][size_t(ClassOf(next))];
}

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

// Reads the words of a prepared list into a range list. Book, chapter and verse collect the
// reference being read (starting at the current reference); a "-" keeps the start of its
// range pending until the end is read. Reading strictly, the first fault is the result, with
// the text at fault in *offending; reading leniently (skipped given), references that name
// no verse are passed over and collected in *skipped.
class RefListReader {
 public:
  RefListReader(References& refs, RangeList& list, std::string* offending,
                std::vector<std::string>* skipped)
      : refs_(refs),
        list_(list),
        offending_(offending),
        skipped_(skipped),
        book_(refs.BookAbbrev(refs.current_ref.book)),
        chapter_(std::to_string(refs.current_ref.chapter)) {}

  // 0 when the words end at the end marker; 2 or 3 at a fault; 4 (with text at fault) when
  // the end marker is missing.
  int Read(const std::vector<std::string>& words, const std::string& text) {
    for (size_t i = 1; i < words.size(); ++i) {
      const ListAction action = ActionOf(words[i - 1], words[i]);
      if (action == ListAction::kEndOfList) return 0;
      if (const int code = Apply(action, words[i - 1], words[i]); code != 0) return code;
    }
    // The end marker met as the last word (or standing alone) ends the list.
    if (!words.empty() && words.back() == "$") return 0;
    return Fail(4, text);
  }

 private:
  int Apply(ListAction action, const std::string& word, const std::string& next) {
    const bool dash = ClassOf(next) == WordClass::kDash;
    switch (action) {
      case ListAction::kNothing:
      case ListAction::kEndOfList:
        return 0;
      case ListAction::kVersionSwitch:
        return SwitchVersion(word, next);
      case ListAction::kStartBook:
        NameBook(word);
        return 0;
      case ListAction::kWholeBook:
        NameBook(word);
        return AddReference(dash);
      case ListAction::kChapterOrVerse:
        return ChapterOrVerse(word, dash);
      case ListAction::kChapter:
        chapter_ = word;
        verse_ = "0";
        return 0;
      case ListAction::kVerseBeforeDash:
        if (chapter_ == "0") chapter_ = "1";
        verse_ = word;
        return AddReference(dash);
    }
    return 0;
  }

  int Fail(int code, std::string what) {
    if (offending_) *offending_ = std::move(what);
    return code;
  }
  // A text that names no verse: passed over when reading leniently, else the result.
  int PassOver(int code, std::string what) {
    if (!skipped_) return Fail(code, std::move(what));
    skipped_->push_back(std::move(what));
    return 0;
  }

  // "/NAME" adds the switch to version NAME; any other word here is a fault.
  int SwitchVersion(const std::string& word, const std::string& next) {
    if (word[0] != '/') return skipped_ ? PassOver(2, word) : Fail(2, word + " " + next);
    int index = -1;
    std::string name = word.substr(1);
    if (!refs_.select_version || !refs_.select_version(name, index) || index < 0 ||
        index > 0x7FFF - kVersionSwitchBase)
      return skipped_ ? PassOver(3, word) : Fail(3, name);
    const int entry = kVersionSwitchBase + index;
    return References::AddRange(entry, entry, list_) ? 0 : Fail(3, name);
  }

  void NameBook(const std::string& word) {
    book_ = word;
    chapter_ = "0";
    verse_ = "0";
  }

  int ChapterOrVerse(const std::string& number, bool dash) {
    // In a book of one chapter a number is a verse (Jude 5; Ge 1:1), "1" the chapter.
    if (refs_.ChaptersInBook(refs_.FindBook(book_)) == 1 && number != "1") {
      if (chapter_ == "0") chapter_ = "1";
      verse_ = number;
      return AddReference(dash);
    }
    if (chapter_ == "0") {
      chapter_ = number;
      verse_ = "@";
    } else {
      verse_ = number;
    }
    return AddReference(dash);
  }

  // Reads book, chapter and verse and adds the range they name (or keeps its start when the
  // next word is "-"); 0, or 3 with the reference text at fault.
  int AddReference(bool before_dash) {
    const bool whole_chapter = verse_ == "@";
    const std::string verse = whole_chapter ? "1" : verse_;
    const bool whole_book = chapter_ == "0" && verse == "0";
    const std::string ref = book_ + " " + chapter_ + " " + verse;
    std::string typed = TypedReference(book_, chapter_, verse_);
    if (skip_range_end_) {
      // The end of a range whose start was passed over goes with it.
      skip_range_end_ = false;
      skipped_->back() += " - " + typed;
      return 0;
    }
    int first = 0;
    int last = 0;
    if (!ReadVerses(ref, verse, whole_chapter, whole_book, first, last))
      return MissReference(before_dash, std::move(typed), ref);
    if (pending_) first = pending_start_;
    if (before_dash) {
      pending_ = true;
      pending_start_ = first;
      pending_text_ = typed;
      return 0;
    }
    pending_ = false;
    return References::AddRange(first, last, list_) ? 0 : Fail(3, ref);
  }

  // The first and last verse a reference names; false when it names none.
  bool ReadVerses(const std::string& ref, const std::string& verse, bool whole_chapter,
                  bool whole_book, int& first, int& last) {
    if (refs_.ParseRefWord(ref) != 0) return false;
    first = last = refs_.current_ref.verse;
    if (refs_.current_ref.chapter == 1 && verse == "0") {
      verse_ = chapter_;
      chapter_ = "1";
    }
    if (!whole_chapter && !whole_book) return true;
    const bool read = refs_.ParseRefWord(whole_chapter ? "@" : "*") == 0;
    last = refs_.current_ref.verse;
    return read;
  }

  // A reference that names no verse, with the pending start of its range if any.
  int MissReference(bool before_dash, std::string typed, const std::string& ref) {
    if (pending_) {
      pending_ = false;
      typed = pending_text_ + " - " + typed;
    } else if (before_dash && skipped_) {
      skip_range_end_ = true;
    }
    return PassOver(3, skipped_ ? typed : ref);
  }

  References& refs_;
  RangeList& list_;
  std::string* offending_;
  std::vector<std::string>* skipped_;
  std::string book_;
  std::string chapter_;
  std::string verse_ = "1";
  bool pending_ = false;
  int pending_start_ = 0;
  std::string pending_text_;     // the typed start of a pending range
  bool skip_range_end_ = false;  // the start of the pending range named no verse
};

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
  const std::vector<std::string> words = ListWords(PrepareListText(t));
  return RefListReader(*this, list, offending, skipped).Read(words, t);
}

}  // namespace versara
