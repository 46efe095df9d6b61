// Reading the module files of the selected version: the packed indexes, the front-coded
// token dictionary, verse lists of the concordance, and a token lookup by text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
};

class ModuleReader {
 public:
  explicit ModuleReader(VersionRegistry& versions);

  IndexEntry ReadNdx(int n, int slot);
  TokenRecord ReadToken(int n);
  // Decodes the front-coded texts of one xrefndx.dat record up to position k (0..31).
  std::string RDTOKEN(int record, int k);
  // 0 with the verses in `verses`; 1 more than 31102 verses; 2 a verse not valid.
  int DecodeVerseList(std::span<const uint8_t> bytes, std::vector<int16_t>& verses);
  // Reads and decodes the verse list of a token or of Strong's number s.
  int TokenVerses(int n, std::vector<int16_t>& verses);
  int StrongsVerses(int s, std::vector<int16_t>& verses);
  // The dictionary number of a word (1..number of tokens) or 0, by binary search over the
  // sorted dictionary with the case rules of the version.
  int FindToken(std::string_view word);

 private:
  VersionRegistry& versions_;
};

}  // namespace versara
