// The text of one verse as the OSIS walk produces it: words with the source format's markup
// (added words in square brackets, footnotes in braces, variant bars, Strong's numbers as
// number words after the word they tag) and the verse's paragraph start, as code points.
//
// Strong's numbers and footnotes wait for the end of the word they follow, so that
// "<w>LORD</w>'s" becomes "LORD's 3068" and a note before a full stop moves behind it
// ("earth. {note}"): the builder wants the footnote closer at the very end of a word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/dos_text.h"
#include "store/text/verse_decoder.h"

namespace versara::import {

// How long a verse may be. A verse of a module holds at most kMaxVerseTokens tokens (the
// reader refuses more), and every word of the source text takes at least one, so a verse
// of more words cannot be built. A token stands for at most 30 letters and the punctuation
// around them, so a verse of more than kMaxVerseCharacters characters cannot fit either;
// its text is not collected beyond that. No verse needs 512 bytes of markup per token: an
// export entry of more than kMaxVerseMarkup bytes is refused without being read.
inline constexpr size_t kMaxVerseWords = size_t(kMaxVerseTokens);
inline constexpr size_t kMaxVerseCharacters = size_t(kMaxVerseTokens) * 64;
inline constexpr size_t kMaxVerseMarkup = size_t(kMaxVerseTokens) * 512;

// Characters of the source format's markup, and those the renderer would take as its own,
// are not written as text: "{" "[" "<" become "(", "}" "]" ">" become ")", "|" and "\"
// become "/", "#" becomes "?" (each counted by `dos` as replaced). White space of any kind
// and control characters become one blank. Everything else is passed on (in capitals while
// `upper` is set).
void AppendSourceText(std::u32string& out, std::u32string_view text, bool upper, DosText& dos);

// Letters, digits and combining marks of any script.
bool IsWordCharacter(char32_t c);

// Debris of the tools that made a source: an identifier ending in an underscore glued to
// the front of a word ("filter_string_trimmed"). No Bible text has underscores inside its
// words, so a run of ASCII letters, digits and underscores that begins a word with a letter
// or digit and holds an underscore after one is taken for debris up to its last underscore;
// what follows it is the word. Underscores that begin a run ("_emphasis_") or stand alone
// ("____") are text. `word_start`: whether the text begins a word. The debris goes into
// `found`, one entry for each.
std::u32string TakeOutDebris(std::u32string_view text, bool word_start,
                             std::vector<std::u32string>& found);

class VerseText {
 public:
  explicit VerseText(DosText& dos) : dos_(dos) {}

  void Text(std::u32string_view text);  // "¶" is taken as a paragraph mark
  void Space();
  void BeginAdded();  // "["
  void EndAdded();    // "]"
  void BeginUpper() { ++upper_; }
  void EndUpper() {
    if (upper_ > 0) --upper_;
  }
  // Strong's numbers of the word just written.
  void StrongsNumbers(const std::vector<int>& numbers);
  // A finished footnote (empty notes are dropped).
  void Footnote(std::u32string_view note);
  // A note that is left out (a cross reference): it stood between words, so the next word
  // gets a blank; punctuation right after it still closes the word before.
  void LeftOutNote();
  // One of the three bars of a variant (main reading, variant reading, close). Punctuation
  // right after the closing bar goes into both readings ("| finished, | ended, |").
  void VariantBar();
  // A paragraph starts here.
  void ParagraphMark();

  struct Result {
    std::u32string text;                 // words separated by single blanks
    bool too_long = false;               // more than kMaxVerseCharacters came: the text is cut
    bool paragraph = false;              // the verse starts a paragraph
    bool paragraph_after = false;        // the next verse does (a mark after the last word)
    std::vector<std::u32string> debris;  // taken out of the text and notes
  };
  Result Finish();

 private:
  // Counts `count` more characters; true (and too long) when the verse cannot take them.
  bool Full(size_t count);
  void Put(char32_t c);
  void Append(char32_t c);
  void AppendSpace();
  void FlushStrongs();
  void FlushNotes();
  void FlushBar();

  DosText& dos_;
  std::u32string out_;
  std::vector<std::u32string> debris_;
  std::vector<int> pending_strongs_;
  std::vector<std::u32string> pending_notes_;
  int upper_ = 0;
  bool need_space_ = false;
  bool space_before_word_ = false;  // after a left-out note
  int bars_ = 0;                    // bars written of the open variant
  size_t main_reading_end_ = 0;     // where the main reading ends (before its bar)
  bool closing_bar_ = false;        // the closing bar waits for the punctuation after it
  bool has_words_ = false;
  size_t taken_ = 0;  // characters of text, notes and numbers taken
  bool too_long_ = false;
  bool paragraph_ = false;
  bool mid_paragraph_ = false;
  size_t mid_paragraph_at_ = 0;
};

}  // namespace versara::import
