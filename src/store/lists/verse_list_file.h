// Verse-list files: plain text, one line per book (and per continuation), written by the
// export and read back by the import. See doc/formats/verse-list-file.md.
//
//   * light                  the search text, when there is one
//                            an empty line
//   # Ge 1:1,2  3:4          "#", " " + book + " ", chapter:verse, "," + verse in the same
//   # Ex 1:1                 chapter, two blanks before a new chapter of the same book
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/io/iolib.h"
#include "store/refs/references.h"
#include "store/refs/verse_entry.h"

namespace versara {

// The file name the verse-list file dialog starts with.
inline constexpr std::string_view kDefaultVerseListFile = "verse.lst";
// The printer line size (characters per plain-text line), which is also the line length of
// verse-list files: its default and its range.
inline constexpr int kDefaultPrinterLineSize = 65;
inline constexpr int kMinPrinterLineSize = 40;
inline constexpr int kMaxPrinterLineSize = 255;
// The line reader keeps this many characters of a line; no written line is longer.
inline constexpr size_t kVerseListLineLimit = 255;

// Fatal error numbers of a line that cannot be written.
namespace verse_list_fatal {
inline constexpr int kSearchLine = 60;  // the search line and the empty line after it
inline constexpr int kInnerLine = 61;   // a reference line before the last
inline constexpr int kLastLine = 62;    // the last reference line
}  // namespace verse_list_fatal

// Results of WriteVerseListFile and ReadVerseListFile.
namespace verse_list_result {
inline constexpr int kDone = 0;
inline constexpr int kCannotOpen = 1;
}  // namespace verse_list_result

// The lines of the file for the verses of `list` (without line ends): the search line when
// search_text is not empty, the empty line, then the reference lines. A reference line is
// ended before a reference is added when it is longer than line_size already, and also
// when the reference would make it longer than kVerseListLineLimit, so that every line
// reads back whole. Verses that are no verses of the selected version are left out. Uses
// the current reference.
std::vector<std::string> FormatVerseListLines(References& refs, const VerseList& list,
                                              std::string_view search_text,
                                              int line_size = kDefaultPrinterLineSize);

// Writes the lines to the file `path`, appending to it with append, else replacing it.
// kCannotOpen when the file cannot be opened (nothing is written); a line that cannot be
// written is fatal (verse_list_fatal).
int WriteVerseListFile(IoLib& io, References& refs, std::string_view path, const VerseList& list,
                       std::string_view search_text, bool append,
                       int line_size = kDefaultPrinterLineSize);

// Whether one line of a verse-list file is a reference line; then its verses are appended
// to `list` (up to kVerseListCapacity). The last verse of the list is the context of
// abbreviated references (the first verse of the version when the list is empty). A line
// without "#", the search line and lines that do not read as a reference list are no
// reference lines. Changes the current reference.
bool ReadVerseListLine(References& refs, std::string_view line, VerseList& list);

// Appends the verses of every reference line of the file to `list`. kCannotOpen when the
// file cannot be opened (the list is unchanged). A line longer than the line reader keeps
// is read up to its last separator, so that a cut reference is not read as another verse.
int ReadVerseListFile(IoLib& io, References& refs, std::string_view path, VerseList& list);

}  // namespace versara
