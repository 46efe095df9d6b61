// The line and word rules of a version's source text (one plain-text file per book), shared
// by Check Verses, Tokenizing and the text module encoder: verse markers, line normalising,
// punctuation splitting, the Strong's exemption and case folding, and the sort work records
// that Tokenizing writes for the sort and merge.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/refs/references.h"
#include "store/versions/char_tables.h"
#include "store/versions/code_page.h"
#include "store/versions/version_record.h"

namespace versara {

// A verse marker at the start of a source line.
struct VerseMarker {
  bool found = false;
  // Normal mode: the chapter:verse word ("3:16"). Note-set mode: the line's first word.
  std::string marker;
  // Normal mode: abbreviation + " " + marker. Note-set mode: the verse's reference as
  // VerseToRef style 0 gives it ("Mt 1:1"), or the five characters read when they name no
  // verse.
  std::string reference;
  // The absolute verse; 0 when the marker names no verse of the version.
  int verse = 0;
};

// A word of a source line after SplitPunctuation.
struct SplitWord {
  std::string prefix;  // " -" + leading punctuation, " +" + a punctuation-only word, or empty
  std::string word;    // the rest; empty for a punctuation-only word
  std::string suffix;  // "  " + trailing punctuation, " +" + a punctuation-only word, or empty
};

// One word of a line as the stages take it. A word with punctuation inside ("1.9",
// "22,000", "i.e.") comes in parts: each part but the last has the inner punctuation as its
// suffix, marked " +" like a word of punctuation only, so that the reader joins the parts
// without a blank, and `joint` set.
struct SourceWord : SplitWord {
  std::string text;      // the word as read (double quotes restored)
  bool strongs = false;  // `word` is to be taken as a Strong's number (see IsStrongsWord)
  bool joint = false;    // the suffix joins this part to the next part of the same word
};

// Strong's numbers of the source text: 0..8853.
inline constexpr int kMaxSourceStrongs = 8853;
// A word token of this many characters or more is refused ("Token Too Big").
inline constexpr size_t kTokenTooBig = 31;
// Lines longer than this are reported by Check Verses ("Long Line After Verse").
inline constexpr size_t kLongSourceLine = 127;

class SourceRules {
 public:
  // The rules of the version described by record, with its character tables. Both are copied.
  SourceRules(const VersionRecord& record, const CharTables& tables);

  bool notes_mode() const { return notes_mode_; }    // flag 0x10
  bool has_strongs() const { return has_strongs_; }  // flag 0x80
  bool case_sensitive() const { return case_sensitive_; }
  int code_page() const { return code_page_; }
  const CharTables& tables() const { return tables_; }

  // The footnote opener and closer and the variant bar: "{", "}" and "|"; all three the
  // control character 1 in note-set mode (the text holds none, so notes have no footnotes
  // and no variants).
  char footnote_opener() const { return notes_mode_ ? '\x01' : '{'; }
  char footnote_closer() const { return notes_mode_ ? '\x01' : '}'; }
  char variant_bar() const { return notes_mode_ ? '\x01' : '|'; }

  // Character classes of the version: punctuation is class "other", the blank included.
  bool IsPunctuation(char c) const;
  bool IsSmallLetter(char c) const;
  bool IsCapitalLetter(char c) const;
  bool IsDigit(char c) const;

  // The verse marker that starts line, if any. Normal mode: the first word consists only
  // of digits and ":" with the ":" neither first nor last; the verse is ParseRef of
  // abbreviation + " " + marker (refs must work on this version's book tables).
  // Note-set mode: at least 5 characters, the second not a blank; the first five are a
  // note number (New Testament first), converted with NoteNumberToVerse.
  VerseMarker FindVerseMarker(std::string_view line, std::string_view abbreviation,
                              References& refs) const;

  // The line with its dashes and apostrophes made into words of their own (see the .cpp).
  std::string NormaliseLine(std::string_view line) const;
  // Prefix, word and suffix of a word (code page 3: the whole word, no punctuation).
  SplitWord SplitPunctuation(std::string_view word) const;
  // Where the first run of punctuation inside `word` (SplitPunctuation's middle part)
  // begins and ends, when the word is made of parts joined by it; false when it is one
  // token. Greek and Hebrew files (code pages 4 and 5) spell accents and points with
  // punctuation codes, and code page 3 has no punctuation, so their words stay whole; so do
  // runs holding the footnote or variant marks, and note-set references ("3:16").
  bool FindJoint(std::string_view word, size_t& begin, size_t& end) const;
  // The word with every character lower-cased and the first upper-cased, through the
  // version's tables (so every occurrence of a word gives one token). Unchanged when the
  // version is case-sensitive or has code page 3.
  std::string FoldCase(std::string_view word) const;

  // Digits only (at least one).
  static bool IsAllDigits(std::string_view word);
  // Digits and ":" only, with a ":" that is neither first nor last.
  static bool IsChapterVerseMarker(std::string_view word);
  // The value of an all-digits word, or -1 when it is not one or exceeds 8853.
  static int StrongsValue(std::string_view word);
  // A Strong's number as its token: left-padded with zeros to 4 digits.
  static std::string StrongsToken(std::string_view digits);

  // The verse of a note number (the order that puts the New Testament first); 0 when n
  // names no verse of the version.
  static int NoteNumberToVerse(int n, int first_nt_verse, int number_of_verses);

 private:
  CharTables tables_;
  int code_page_ = 0;
  bool notes_mode_ = false;
  bool has_strongs_ = false;
  bool case_sensitive_ = false;
  int first_nt_verse_ = 0;
  int number_of_verses_ = 0;
};

// The words of one source line in order, each split by SplitPunctuation, with the Strong's
// exemption applied: a word whose prefix is exactly " -(" and which is all digits, and the
// two words after it, are not Strong's numbers. `exemption` carries that count across the
// lines of a book (start each book with 0).
//   int exemption = 0;
//   SourceWords words(rules, line, marker.found, exemption);
//   for (SourceWord w; words.Next(w);) ...
class SourceWords {
 public:
  // The line is normalised, its double quotes protected, and read from word 2 when it
  // starts with a verse marker (skip_first_word), else from word 1.
  SourceWords(const SourceRules& rules, std::string_view line, bool skip_first_word,
              int& exemption);
  // The next word; false at the end of the line (an empty word ends it).
  bool Next(SourceWord& out);

 private:
  const SourceRules& rules_;
  std::string line_;
  size_t pos_ = 0;
  int& exemption_;
  // The parts of a split word still to come: the rest of the word, its suffix and text.
  std::string rest_word_;
  std::string rest_suffix_;
  std::string rest_text_;
};

// The source file name of book i (0-based) of a version: its abbreviation without trailing
// blanks. Empty outside 0..65.
std::string SourceBookName(const VersionRecord& record, int i);

// The eleven sort work files and their fixed-size records: type (1 character), token
// (n characters in file n = 1..10; file 11 holds tokens of 11 or more characters cut or
// blank-padded to 30), verse (4 upper-case hexadecimal digits), flags (1 byte; only bit 0
// counts: the occurrence began with a character that is not a small letter).
namespace sort_work {
inline constexpr int kFiles = 11;
inline constexpr size_t kLongToken = 30;
inline constexpr char kPunctuation = '0';
inline constexpr char kWord = '1';
inline constexpr char kStrongs = '2';
inline constexpr char kFlagClear = '0';
inline constexpr char kFlagSet = '1';  // bit 0 set

// "SortWork." + n in the working folder (which ends with a backslash).
std::string FileName(std::string_view working_folder, int n);
// The file of a token of this length: the length for 1..10, 11 otherwise.
int FileFor(size_t token_length);
// Record size of file n: n + 6 for 1..10, 36 for 11.
int RecordSize(int n);
// The record of one token occurrence; the token is cut or padded for file 11.
std::string Record(char type, std::string_view token, int verse, bool flag);
}  // namespace sort_work

}  // namespace versara
