// A Greek or Hebrew Bible text written as a builder source folder in the version's script
// code page (4 Greek, 5 Hebrew): Version.Inp, one file per book, Fonts.Map and Copyrite.Dat.
//
// Letters and marks get the file codes of the lexicon runs (ScriptRuns::FileCode), which the
// renderer turns into the Greek and Hebrew display codes; what the font cannot show is left
// out and counted. The version is case-sensitive (the builder folds no word), and its
// Fonts.Map makes every file code of a word a letter, so that each word comes back as it was
// written. A Hebrew version has reverse text: the renderer turns each word around, so a file
// word is its display form turned around (each letter after its points), and the words of a
// verse stand in display order, the last word first, each after its Strong's numbers.
// doc/formats/import-hebrew-greek.md describes the codes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "import/dos_text.h"
#include "import/lexicon_script.h"

namespace versara::import {

struct ScriptWord {
  std::u32string text;       // letters and marks, with the punctuation that follows them
  std::vector<int> strongs;  // Strong's numbers of the word
  bool joins_next = false;   // a maqaf joins it to the next word (the maqaf ends `text`)
};
using ScriptVerse = std::vector<ScriptWord>;

struct ScriptBook {
  int canon = -1;  // canon index 0..65 (name and abbreviation)
  // [chapter][verse]; a verse the source lacks is empty.
  std::vector<std::vector<ScriptVerse>> chapters;
};

struct ScriptVersion {
  Script script = Script::kGreek;
  std::string name;                          // "WLC"
  std::vector<ScriptBook> books;             // in canon order
  std::vector<std::string> copyright_lines;  // UTF-8, one paragraph each (Copyrite.Dat)
  bool strongs = false;                      // the words carry Strong's numbers
  // Marks the text leaves out whatever the font holds (the Hebrew accents): counted.
  std::u32string dropped_marks;
};

struct WrittenScript {
  int books = 0, chapters = 0, verses = 0, empty_verses = 0;
  long words = 0;
  long strongs = 0;              // Strong's numbers written
  long distinct_tokens = 0;      // an estimate of the builder's token count
  bool strongs_dropped = false;  // too many word forms for Strong's numbers beside them
  std::string header;            // the first line of Version.Inp
  DosText left_out;              // characters left out (font lacks them, or dropped marks)
  long left_out_count = 0;
};

// The file words of one verse in the order the book file holds them (Strong's numbers as
// their digits); characters left out are counted in `left_out`.
std::vector<std::string> ScriptVerseWords(const ScriptRuns& runs, const ScriptVersion& version,
                                          const ScriptVerse& verse, bool strongs, DosText& left_out,
                                          long& left_out_count);

// The verse text as the tool shows it without Strong's numbers (UTF-8, NFC): the words of
// the source joined by blanks (by nothing after a maqaf) without what was left out.
std::string ScriptVerseExpected(const ScriptRuns& runs, const ScriptVersion& version,
                                const ScriptVerse& verse);

// The Fonts.Map of a script version (CR LF lines).
std::string ScriptFontsMap(const ScriptRuns& runs, Script script);

// Writes the source folder. With `expected`, also writes that file: one line per verse as
// "versara show" prints it ("Ge 1:1 ..."), for comparing a built module with its source.
// False with a message when a file cannot be written or no book has a verse.
bool WriteScriptSource(const std::filesystem::path& folder, const ScriptVersion& version,
                       const std::filesystem::path& expected, WrittenScript& written,
                       std::string& error);

}  // namespace versara::import
