// Writes an imported Bible as a builder source folder: Version.Inp (header, books,
// chapters and verse counts), one file per book named by its built-in abbreviation,
// Copyrite.Dat, ID.Dat, paragrap.map for a version of the canon's verse count, and Fonts.Map
// when the text has letters that DOS 437 lacks (western_font_map.h).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/bible_collector.h"
#include "import/word_rules.h"
#include "store/core/verse_limits.h"

namespace versara::import {

// A Strong's number token is the Strong's base plus the number; with the default base the
// word tokens must stay below it (the token codes of a version end at 32767).
inline constexpr long kDefaultStrongsBase = 23900;
inline constexpr long kLargestTokenCode = 32767;
inline constexpr long kHugeStrongsBase = 40000;  // for huge versions (16-bit token codes)

struct BibleTexts {
  std::string name;                          // the version's name (ID.Dat)
  std::string source;                        // where it came from (ID.Dat)
  std::vector<std::string> copyright_lines;  // UTF-8, one paragraph each (Copyrite.Dat)
};

struct WrittenBible {
  int books = 0;
  int chapters = 0;
  int verses = 0;
  int empty_verses = 0;  // verses without text (missing in the source or empty there)
  int paragraphs = 0;
  bool paragraph_map = false;
  bool huge = false;         // more word tokens than 16-bit codes with Strong's numbers allow
  long distinct_tokens = 0;  // an estimate of the builder's token count
  WordTally words;           // what the word rules changed
  // Characters written on the bytes of the widened code page (Fonts.Map written when any).
  std::map<char32_t, long> font_map_characters;
  std::string header;  // the first line of Version.Inp
};

// False with a message when a file cannot be written or no canon book has a verse.
bool WriteBibleSource(const std::filesystem::path& folder, const BibleCollector& bible,
                      const BibleTexts& texts, WrittenBible& written, std::string& error);

// The header line of Version.Inp.
std::string VersionHeader(int books, int verses, int first_nt_verse, int chapters, bool strongs,
                          bool footnotes, bool variants, bool huge);

// The 3888 bytes of paragrap.map: bit CanonOrder(v) - 1 for every paragraph start v, most
// significant bit first.
std::string ParagraphMapBytes(const std::vector<bool>& paragraph_starts, int first_nt_verse);

// Text lines in code page 0 of at most `width` characters, cut between words.
std::vector<std::string> WrapText(const std::string& utf8, size_t width);

}  // namespace versara::import
