// The words and lines of a verse in the builder's source format, made to pass the
// builder's line and token rules without errors or warnings:
// - punctuation standing alone clings to a neighbour ("“ Go" -> "“Go"): the builder
//   reports a punctuation-only word as orphaned;
// - punctuation inside a word ("17:3", "0.35", "and/or", "i.e.") stays: the builder
//   tokenizes the parts with the punctuation as the joint between them and shows the word
//   as it is written; so does a run of hyphens and apostrophes, which the builder splits
//   at by its own rules;
// - a run inside a word that holds a bracket, a quote, or a hyphen or apostrophe beside
//   other punctuation splits the word after the run (an added word glued to its
//   neighbours, "allí[también]bdelio", or "said,\"Go"); an opening bracket or quote at the
//   end of the run starts the second part instead ("word(s)" -> "word" "(s)");
// - a run of 31 or more letters is cut after every 30th;
// - in a version with Strong's numbers a number of the text ("5", "(12,") is written
//   with a "#" in front ("#5", "(#12,"): a word of digits only would be read as a Strong's
//   number, and the renderer drops a leading "#" (it capitalises the word, which changes no
//   digit);
// - verse lines are at most 127 characters (the builder warns about longer ones), and a
//   continuation line never begins with a word of the form chapter:verse.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace versara::import {

inline constexpr size_t kSourceLineWidth = 127;
inline constexpr size_t kLongestToken = 30;

// What the word rules changed.
struct WordTally {
  long split_words = 0;     // words split at inner brackets or quotes, or for length
  long attached = 0;        // punctuation words attached to a neighbour
  long marked_numbers = 0;  // numbers of the text written with "#"
};

class WordRules {
 public:
  // The rules of a code page 0 version, with or without Strong's numbers; the bytes of the
  // letters that DOS 437 lacks (western_font_map.h) are letters.
  explicit WordRules(bool strongs_version);

  // The words of a verse text in code page bytes, words separated by blanks and each
  // Strong's number preceded by the byte 1 (kStrongsMark). Strong's numbers come out as
  // their digits.
  std::vector<std::string> Words(std::string_view text, WordTally& tally) const;

  // The lines of a verse: marker, a blank and the words, cut between words so that no line
  // is longer than `width` where the words allow it.
  static std::vector<std::string> Lines(std::string_view marker,
                                        const std::vector<std::string>& words,
                                        size_t width = kSourceLineWidth);

  // A character of class "other" (the builder's punctuation, the blank included).
  bool IsPunctuation(char c) const;
  // Digits and ":" only, with a ":" neither first nor last: a verse marker.
  static bool LooksLikeVerseMarker(std::string_view word);

 private:
  struct Word {
    std::string text;
    bool strongs = false;
  };
  void SplitInner(const std::string& text, std::vector<Word>& out, WordTally& tally) const;
  void AttachPunctuation(std::vector<Word>& words, WordTally& tally) const;
  void SplitLong(std::vector<Word>& words, WordTally& tally) const;
  void MarkNumbers(std::vector<Word>& words, WordTally& tally) const;
  bool IsPunctuationWord(const Word& word) const;
  bool IsDigit(char c) const;

  std::array<uint8_t, 256> classes_{};
  bool strongs_;
};

}  // namespace versara::import
