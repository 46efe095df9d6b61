// Absolute verse numbers and the book tables of the selected version: conversion to and from
// book, chapter and verse, parsing of typed references, ranges and reference lists.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/core/search_range.h"
#include "store/core/verse_limits.h"
#include "store/versions/version_registry.h"

namespace versara {

// The parts of the last conversion.
struct CurrentRef {
  int verse = 0;    // absolute verse; -1 after a failed parse
  int book = 0;     // 0-based
  int chapter = 1;  // 1-based
  int verse_in_chapter = 1;
};

inline constexpr int kRangeListCapacity = 1000;

struct RangeList {
  std::string language;  // 3 characters
  int32_t kind = 0;
  int16_t number = 0;
  uint8_t sub_index = 0;
  std::vector<int16_t> entries;  // v; or a, 0, b for a range; or kVersionSwitchBase + k
};

struct RangeResult {
  int code = 0;
  int from = 0;
  int to = 0;
  int prefix = 0;
};

struct StrongsNumber {
  long number = 0;
  int cls = -1;  // 0 Greek, 1 Hebrew, -1 invalid
};

// The longest reference text VerseToRef gives.
inline constexpr size_t kRefTextCapacity = 64;

class References {
 public:
  References(VersionRegistry& versions, SearchRange& search_range);

  CurrentRef current_ref;

  // The three range words of the message file (whole version, Old Testament, New Testament).
  std::array<std::string, 3> range_words = {"all", "ot", "nt"};
  // Looks up a version name as the main window lists them and selects it with the current
  // display options; returns false when the name is unknown or the selection fails.
  std::function<bool(std::string_view name, int& name_index)> select_version;
  // The name of the current default version (lower case), for SetSearchRange.
  std::function<std::string()> default_version_name;

  bool IsValidVerse(int v) const;
  int VersesInChapter(int c) const;     // running chapter c (1-based); 0 outside the table
  std::string BookAbbrev(int b) const;  // without trailing blanks; empty outside the version
  // The book as a reference of `style` names it: 0 its abbreviation, 1 its name ("1Samuel"
  // shown as "1 Samuel").
  std::string BookText(int b, int style) const;
  // Aliases (ss, jn, ...), then abbreviations (names shorter than 6), then the first full
  // name that begins with it; -1 when none.
  int FindBook(std::string_view name) const;
  // current_ref.verse from its book, chapter and verse (-1 when invalid). A book of one
  // chapter reads a chapter of 2 or more as the verse (Jude 5 is Jude 1:5).
  bool RefToVerse();
  // "book chapter verse" (":", "." and "#" also separate) -> verse, 0 when invalid. The verse
  // must exist in its chapter; a book of one chapter may be followed by the verse alone
  // (Jude 5). The book may be written in several words: "1 John", "I Corinthians",
  // "Song of Solomon".
  int ParseRef(std::string_view text);
  // Style 1: "1 Samuel 1:1"; any other style: "1Sa 1:1". Empty for an invalid verse.
  std::string VerseToRef(int v, int style);
  int BookOf(int v);  // book index + 1; 0 for an invalid verse
  int ChapterOf(int v);
  int VerseOf(int v);
  // Types 0 and 1 Strong's numbers, 2 topics, 3 pictures, 4..6 verses. Codes: 1 start and
  // 2 end no reference, 3 no next book, 4 end before start (verses); 5 start and 6 end no
  // number (from -1, to -2), 7 negative start, 8 end below start, 9 and 10 start and end
  // out of class or range (numbers); 11 an unexpected failure (from -1, to -2).
  RangeResult ParseRange(std::string_view text, int type);
  static StrongsNumber StrongsClass(std::string_view text);
  // One reference: "@" the end of the current chapter (code 1), "*" of the current book
  // (code 2), or book [chapter [verse]]: 4 unknown book, 5 bad verse, 6 invalid reference.
  int ParseRefWord(std::string_view text);
  static bool AddRange(int a, int b, RangeList& list);
  // Appends the verses and ranges of a typed list, read from the current reference. 0
  // success, 1 nothing but a comment, 2 words that make no reference, 3 a reference or
  // version that cannot be read or a full list, 4 no end; on error `offending` holds the
  // text at fault.
  int ParseRefList(std::string_view text, RangeList& list, std::string* offending = nullptr);
  // A reference line of a topic or note read as ParseRefList reads it, except that a
  // reference or range that names no verse (Ex 3:29), a word that names no book and an
  // unknown version are passed over, their texts appended to `skipped`, and the rest of the
  // line is still read. 0, or ParseRefList's 1 (a comment), 3 (a full list: the list keeps
  // what was read) and 4 (no end).
  int ParseRefLine(std::string_view text, RangeList& list, std::vector<std::string>& skipped);
  // A range word of range_words (as a prefix) or a verse range; false leaves the search
  // range as it was.
  bool SetSearchRange(std::string_view text);

  const SearchRange& search_range() const { return search_range_; }

  // Book tables of the selected version, checked against the record's capacities.
  int NumberOfBooks() const;
  int NumberOfVerses() const;
  // Chapters of book b (0-based); 0 outside the version.
  int ChaptersInBook(int b) const;
  // Absolute verse of book b, chapter c, verse v, all in range; 0 when any is not.
  int VerseAt(int b, int c, int v) const;

  // The book tables of the selected version.
  const VersionRecord& version_record() const { return versions_.record(); }

 private:
  friend class RefSequence;
  // Book, chapter and verse of a valid absolute verse; false (out untouched) otherwise.
  bool Decompose(int v, CurrentRef& out) const;
  // The book of a valid verse: the last whose first verse is not after it; -1 when none.
  int BookContaining(int v) const;
  // Where verse `offset` (1-based) of a book of `chapters` chapters lies, walked on from the
  // chapter reached before: every chapter the walk passed for an earlier verse of the book it
  // passes for a later one as well.
  struct ChapterWalk {
    int chapter = 1;  // of the book
    int running = 0;  // the running chapter number of `chapter`
    int before = 0;   // the verses of the book before it
  };
  void WalkChapters(int chapters, int offset, ChapterWalk& walk) const;
  // The last verse of chapter c of book b, or of the whole book; 0 when it cannot be found.
  int EndOfChapter(int b, int c) const;
  int EndOfBook(int b) const;
  // The book named by words[first..]: a numeral (1 to 3, I to III) before a name and a name
  // of several words count as one book word, the words joined without blanks and the
  // numeral as a digit ("1 John" is "1John") or, for names stored so, as a Roman one
  // ("1 John" is "IJohn" for "I John"). Returns the number of words taken (1 when
  // words[first] stands alone, 0 past the end) with the book word in `book`.
  size_t TakeBookWords(const std::vector<std::string>& words, size_t first,
                       std::string& book) const;
  // The leading book words of `words` joined into words[0].
  void JoinBookWords(std::vector<std::string>& words) const;
  // The words of a prepared reference list, with the words of each book name joined.
  std::vector<std::string> ListWords(const std::string& prepared) const;
  // ParseRefList, or ParseRefLine when `skipped` is given.
  int ReadRefList(std::string_view text, RangeList& list, std::string* offending,
                  std::vector<std::string>* skipped);
  RangeResult ParseNumberRange(std::string start, std::string end, int type) const;
  RangeResult ParseVerseRange(std::string start, std::string end);

  VersionRegistry& versions_;
  SearchRange& search_range_;
};

}  // namespace versara
