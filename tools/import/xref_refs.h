// The references of cross-reference data as verses of the common canon (66 books, the KJV's
// 31102 verses): the reference texts of the WEB's cross-reference notes ("Exodus 20:13-15,17;
// Deuteronomy 5:17-19,21", "Psalm 118:25-26", "Deuteronomy 32:43 LXX") and the osisRef values
// of the Scofield notes' links, which are lists of built-in abbreviations ("lu 17:26-29 lu
// 17:32", "ge 29:1-ge 31:55", "Scofield:Ge 1:26" for the note at a verse) or OSIS ids
// ("Gen.1.1-Gen.1.3"). A reference that cannot be kept is handed back with its cause.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/topic_refs.h"

namespace versara::import {

// Why a reference is not kept.
enum class XrefDrop {
  kUnresolvable,  // it names no book, or its numbers cannot be read
  kApocrypha,     // a book outside the 66 (Tobit, Wisdom, I Esdras, ...)
  kOutOfRange,    // a chapter or verse the common canon does not have
};

struct XrefRead {
  // The book of the last reference read: references that name none continue it, also from
  // one reference element to the next of the same note (" 4:24" after "Colossians 3:8-14").
  int book = -1;
  std::vector<VerseRef> refs;
  std::vector<std::pair<XrefDrop, std::string>> dropped;  // the cause and the text
};

// The numbering a source writes its verses in: the KJV's, or that of the WEB export
// (NRSVA), which in the 66 books differs from the KJV only in 3 John 1:15 (the end of 1:14)
// and Revelation 12:18 (the beginning of 13:1).
enum class XrefNumbering { kKjv, kNrsva };

// The canon index (0..65) of a book as the sources spell it: the built-in abbreviations in
// any letter case ("ge", "Jud" for Judges, "Jude"), the names and OSIS ids FindCanonBook
// knows, and "Is", "Psa", "Est", "1Jn", "2Jn", "3Jn". -1 for any other name.
int XrefBook(std::string_view name);
// Whether a name is that of a book of the Apocrypha ("Wisdom", "I Maccabees", "Sir").
bool IsApocryphalBook(std::string_view name);

// The verse of the common canon (1..31102) that verse `verse` of chapter `chapter` of `book`
// is in the given numbering; 0 when there is none.
int XrefVerse(int book, int chapter, int verse, XrefNumbering numbering);
// A reference in the KJV numbering; false when its chapters or verses are not in the canon.
bool ToCanon(VerseRef& ref, XrefNumbering numbering);

// A reference text of the WEB's notes. Words before the first book are passed over ("See
// Job 9:8"); an en dash is a hyphen.
void ReadXrefText(std::string_view utf8, XrefNumbering numbering, XrefRead& out);
// An osisRef value: references separated by blanks.
void ReadXrefOsisRef(std::string_view value, XrefNumbering numbering, XrefRead& out);

// The absolute verses a reference begins and ends with (a whole chapter: its first and last).
int FirstVerseOf(const VerseRef& ref);
int LastVerseOf(const VerseRef& ref);

}  // namespace versara::import
