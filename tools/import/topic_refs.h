// Verse references of the public exports (OSIS osisRef values such as "Gen.25.25",
// "Exod.6.16-Exod.6.20", "Exod.24") written as the reference lists the store reads after a
// "#" (References::ParseRefList): the built-in book abbreviations, a verse after a verse of
// the same chapter as its number alone ("Jos 21:4, 10"), a verse of another chapter of the
// same book as chapter:verse ("1Ch 6:2, 3; 23:13"), and the book named again after a whole
// chapter ("Ex 28; Ex 29"), because a number after a chapter reads as one of its verses.
// Topics write them as "#" lines, commentaries and lexicons as highlighted links.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace versara::import {

struct VerseRef {
  int book = 0;         // canon index 0..65
  int chapter = 0;      // from 1
  int verse = 0;        // 0: the whole chapter
  int end_chapter = 0;  // 0: no range
  int end_verse = 0;
};

// One osisRef: "Book.C", "Book.C.V" or "Book.C.V-Book.C2.V2" with a book of the common
// canon. False for anything else (other books, ranges across books or backwards).
bool ParseOsisRef(std::string_view osis, VerseRef& ref);

class RefListWriter {
 public:
  void Add(const VerseRef& ref) { refs_.push_back(ref); }
  bool empty() const { return refs_.empty(); }
  size_t size() const { return refs_.size(); }
  void Clear() { refs_.clear(); }
  void RemoveLast() {
    if (!refs_.empty()) refs_.pop_back();
  }

  // The whole list on one line.
  std::string Text() const;
  // The list in lines of at most `width` characters (one reference longer than that gets a
  // line of its own); each line begins with a reference that names its book, so that every
  // line reads alone.
  std::vector<std::string> Lines(size_t width) const;

 private:
  std::vector<VerseRef> refs_;
};

// References written as plain text after a reference of `book` ("13:3-5,13,14" or, within
// chapter `chapter`, "13, 14-16"), from `at` on: chapter:verse, a verse of the current
// chapter, each with an optional range, separated by "," or ";". A number followed by a
// word is not read (it names a book or a count). Appends what it reads and returns the
// position after it (`at` when nothing was read).
size_t ReadPlainRefs(std::u32string_view text, size_t at, int book, int chapter,
                     std::vector<VerseRef>& refs);

// One reference as it is written after `previous` (null: at the start of a list) and the
// separator that goes before it ("" at the start, ", " or "; ").
std::string RefText(const VerseRef& ref, const VerseRef* previous, std::string* separator);

}  // namespace versara::import
