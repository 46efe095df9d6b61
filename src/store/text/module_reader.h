// Reading the module files of the selected version: the packed indexes, the front-coded
// token dictionary, verse lists of the concordance, and a token lookup by text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/core/verse_limits.h"
#include "store/versions/version_registry.h"

namespace versara {

struct IndexEntry {
  uint32_t offset = 0;
  uint32_t length = 0;
};

struct TokenRecord {
  uint32_t list_offset = 0;  // its verse list in xref.dat
  uint32_t list_length = 0;
  std::string text;
  int signed_length = 0;  // negative when the word is marked as capitalised
  // The stored first character when `text` had it lower-cased for comparison (0 otherwise).
  uint8_t capital = 0;
};

inline constexpr int kMaxStrongsNumber = 8853;
inline constexpr int kMaxTokenText = 66;  // prefix + suffix of one front-coded token

// Results of the pure front-coding decoder.
enum class FrontCodeResult { kOk, kOverflow, kDamaged };

class ModuleReader {
 public:
  explicit ModuleReader(VersionRegistry& versions);

  IndexEntry ReadNdx(int n, int slot);
  TokenRecord ReadToken(int n);
  // As ReadToken, into a record whose text storage is reused.
  void ReadTokenInto(int n, TokenRecord& out);
  // Decodes the front-coded texts of one xrefndx.dat record up to position k (0..31).
  std::string RDTOKEN(int record, int k);
  // 0 with the verses in `verses`; 1 more verses than the version has; 2 a verse not valid.
  int DecodeVerseList(std::span<const uint8_t> bytes, std::vector<int16_t>& verses);
  // Reads and decodes the verse list of a token or of Strong's number s.
  int TokenVerses(int n, std::vector<int16_t>& verses);
  int StrongsVerses(int s, std::vector<int16_t>& verses);
  // The dictionary number of a word (1..number of tokens) or 0, by binary search over the
  // sorted dictionary with the case rules of the version.
  int FindToken(std::string_view word);
  // The first token (1..number of tokens + 1) that does not sort before the word: where a
  // prefix scan starts.
  int LowerBoundToken(std::string_view word);
  // The word as the dictionary is sorted: in a version without case-sensitive searches the
  // word is lower-cased and its first character put in capitals (punctuation tokens, which
  // begin with a blank, are kept as they are).
  std::string FoldWord(std::string_view word) const;
  // The Strong's number base of the selected version: 0xFFFF when it has none.
  uint16_t StrongsBase() const;

  // Pure decoders over bytes (no version needed).
  // Entry k (0..31) of one packed-index data block of block_size 35, 51 or 67.
  static IndexEntry DecodePackedBlock(const uint8_t* block, int block_size, int k);
  // Verse list of xref.dat with verses valid in 1..number_of_verses, strictly ascending: 1
  // when it holds more than number_of_verses verses (kMaxVersionVerses at most).
  static int DecodeVerseList(std::span<const uint8_t> bytes, int number_of_verses,
                             std::vector<int16_t>& verses);
  // The text of token k of a record: `codes` are its 32 code bytes, `suffixes` its suffix
  // area. Writes at most kMaxTokenText characters to `out` and their number to `length`.
  static FrontCodeResult FrontDecode(const uint8_t* codes, std::span<const uint8_t> suffixes, int k,
                                     char* out, int& length);

 private:
  // The bytes of [offset, offset + count) of a module file: a view into the memory copy
  // when the slot is held in memory and the range lies inside it, else a copy in `scratch`
  // (zeros past the end of the file). `complete` tells whether the range was inside.
  const uint8_t* ReadBlock(int slot, uint32_t offset, uint32_t count, uint8_t* scratch,
                           bool& complete);
  // Record r of xrefndx.dat, checked against the header.
  const uint8_t* TokenRecordBytes(int n, uint8_t* scratch, int& k);
  IndexEntry ListEntry(int n);
  int ReadList(IndexEntry entry, std::vector<int16_t>& verses);
  // Comparison of dictionary token n with a folded word (<0, 0, >0).
  int CompareToken(int n, std::string_view folded);
  int LowerBoundFolded(std::string_view folded);

  VersionRegistry& versions_;
  TokenRecord scratch_token_;
  std::vector<uint8_t> list_bytes_;
};

}  // namespace versara
