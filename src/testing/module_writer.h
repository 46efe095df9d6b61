// Test fixtures: a version module directory laid out byte by byte from the documented file
// formats (doc/formats), independent of the module builder and of the store's own readers.
//
// A FixtureModule describes the whole module; ModuleFileBytes() turns it into the bytes of
// every file (tests may damage them before writing), WriteModule() writes the directory.
// WordModule builds a FixtureModule from simple verse texts, numbering the dictionary in the
// order the builder sorts it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versara::testing {

struct FixtureBook {
  std::string name;    // up to 15 characters
  std::string abbrev;  // up to 4 characters, space padded on disk
  std::vector<int> verses_per_chapter;
};

struct FixtureModule {
  // version.dat header fields, as stored.
  uint8_t version_code = 6;
  uint8_t encoding_type = 4;
  uint8_t code_page = 0;
  uint8_t flags = 0x04;
  bool reverse_text = false;
  bool huge = false;
  bool case_sensitive = false;
  uint16_t strongs_base = 0;  // as stored; the store reads 0 as 24000 when flag 0x80 is set
  uint16_t encoding_offset = 5;
  int first_nt_verse = 0;    // 0: the first verse of book 40 (or NumberOfVerses + 1)
  bool wide_counts = false;  // 16-bit chapter counts (also chosen when bytes cannot hold them)
  std::array<uint8_t, 128> hot_flags{};
  std::array<std::string, 128> hot_texts;  // up to 9 characters; codes 3..127
  std::vector<FixtureBook> books;

  // Token dictionary as stored in tokens.dat: token n is tokens[n - 1].
  std::vector<std::string> tokens;
  // Token stream of verse v (16-bit values) is verses[v - 1]; verses beyond the vector are
  // empty. raw_verses replaces the encoded stream of a verse by the bytes given.
  std::vector<std::vector<uint16_t>> verses;
  std::map<int, std::vector<uint8_t>> raw_verses;
  // Concordance: verse list of token n is token_verses[n - 1] (missing: empty); verse lists
  // of Strong's numbers by number. Coded (delta) lists unless coded_lists is false.
  std::vector<std::vector<int>> token_verses;
  std::map<int, std::vector<int>> strongs_verses;
  bool coded_lists = true;
  // xrefndxs.dat: written when the flag 0x80 is set unless overridden; at least this many
  // entries.
  std::optional<bool> strongs_index;
  int strongs_entries = 8850;
  std::optional<std::string> fonts_map;  // Fonts.Map text
  // Forced block sizes (0: chosen from the largest length, as the builder chooses them).
  int text_index_block = 0;     // 35, 51, 67
  int strongs_index_block = 0;  // 35, 51, 67
  int xref_list_block = 0;      // 51, 67

  int NumberOfVerses() const;
  int NumberOfChapters() const;
  int FirstVerseOfBook(int b) const;      // 0-based book; b == books.size() gives verses + 1
  uint16_t EffectiveStrongsBase() const;  // 0xFFFF without Strong's, 24000 for a stored 0
};

// File name -> bytes of every file of the module.
std::map<std::string, std::vector<uint8_t>> ModuleFileBytes(const FixtureModule& module);
void WriteFiles(const std::filesystem::path& directory,
                const std::map<std::string, std::vector<uint8_t>>& files);
void WriteModule(const std::filesystem::path& directory, const FixtureModule& module);

// The single file encoders, for tests of one format.
std::vector<uint8_t> VersionDatBytes(const FixtureModule& module);
// Packed index over ascending values (value 0 is the base of block 1): a header block and
// (n - 1) div 32 + 1 data blocks, as the builder's column compression writes them.
std::vector<uint8_t> PackValues(const std::vector<uint32_t>& values, int block_size);
// Packed index whose entry n (from 1) has length lengths[n - 1], the first at offset 0.
std::vector<uint8_t> PackLengths(const std::vector<uint32_t>& lengths, int block_size);
// One data block (without header) over 32 lengths from `base`.
void PutPackedBlock(uint8_t* block, int block_size, uint32_t base, const uint32_t* lengths);
// The smallest block size that holds every length: narrow tries 35 first, wide starts at 51.
int ChooseBlockSize(const std::vector<uint32_t>& lengths, bool narrow);
std::vector<uint8_t> EncodeVerseList(const std::vector<int>& verses, bool coded);
std::vector<uint8_t> EncodeTokenStream(const std::vector<uint16_t>& tokens, bool huge);

struct FrontCoded {
  std::vector<uint8_t> suffixes;                // tokens.dat
  std::vector<std::array<uint8_t, 35>> blocks;  // token part of each xrefndx.dat record
  int work_words = 0;                           // W
};
// Front coding in records of 32 tokens; (tokens.size() div 32) + 1 records, like the builder.
FrontCoded FrontCode(const std::vector<std::string>& tokens);

// The 66 books of the common canon with the built-in abbreviations (all verses empty).
FixtureModule CanonModule();
// The canon with the versification of the WEB as exported: 3 John 1:15 and Revelation
// 12:18 besides, 31104 verses (Revelation 22:20 and 22:21 are verses 31103 and 31104).
FixtureModule WebLikeModule();
// Three books: "Alpha" (chapters of 3 and 2 verses), "Beta" (4), "Gamma" (2 and 3): 14
// verses, New Testament from verse 10 (Gamma).
FixtureModule SmallModule();

// Builds verse texts into a module. Words of a text are separated by blanks:
//   @0 .. @4   the control tokens 0..4 (footnote, capital, capitals, part separator, variant)
//   $n         hot token n (its text set with Hot())
//   %n         Strong's number n
//   &n         the raw token value n
//   _x         a punctuation token: each "_" stands for a blank ("__," is the token "  ,")
//   any other  a dictionary word, as stored (in a case-insensitive version "God" is a word
//              that is always capitalised, "the" one that is not)
// Build() sorts the dictionary as the builder does (punctuation tokens first, then the words
// by their case-folded form), numbers it, and fills the verse lists of words and Strong's
// numbers from the verses they occur in.
class WordModule {
 public:
  explicit WordModule(FixtureModule base) : module_(std::move(base)) {}
  WordModule& Verse(int v, std::string_view text);
  WordModule& Hot(int code, std::string_view text, uint8_t flag = 0);
  // Words put into the dictionary although no verse uses them.
  WordModule& Words(std::string_view text);
  FixtureModule Build() const;
  // Dictionary number of a word in the built module (0 when absent).
  int TokenNumber(std::string_view word) const;

  FixtureModule& base() { return module_; }

 private:
  FixtureModule module_;
  std::map<int, std::vector<std::string>> texts_;
  std::vector<std::string> extra_words_;
};

// Sort key of a dictionary token in the builder's order: punctuation (leading blank) first,
// then words; in a case-insensitive version a word's first letter is compared in capitals.
std::string DictionaryKey(std::string_view token, bool case_sensitive);

}  // namespace versara::testing
