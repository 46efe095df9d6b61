// GETEXT: one verse of the selected version as an array of 16-bit tokens, filtered by the
// display options; TokenText: the text of one token; the Strong's and highlight marks.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "store/refs/references.h"
#include "store/text/module_reader.h"

namespace versara {

inline constexpr int kMaxVerseTokens = 8196;
inline constexpr int kMaxVerseBytes = 16394;

struct VerseTokens {
  int count = 0;
  std::array<uint16_t, kMaxVerseTokens> tokens{};
};

class VerseDecoder {
 public:
  VerseDecoder(VersionRegistry& versions, References& refs, ModuleReader& reader);

  void GETEXT(int v);
  // Verse v with every token it stores, whatever the display options: footnotes, both
  // readings of a variant (with their markers), every part (with its separators) and the
  // Strong's numbers; the text the concordance lists words for. Checked as GETEXT checks.
  void DecodeEveryToken(int v);
  bool TokenFilter(uint16_t t);
  const std::string& TokenText(uint16_t t);
  // 0/1 next marked Hebrew/Greek number (-1 none), 2 clear, 3/4 mark Hebrew/Greek.
  int StrongsMarks(int command, int number);
  void SetMark(int position);
  void ClearMarks();
  bool IsMarked(int position) const;

  VerseTokens verse;
  std::string current_token;  // CurrentToken, at most 64 characters

 private:
  // GETEXT, or with `filtered` false DecodeEveryToken.
  void Decode(int v, bool filtered);
  // Whether part `part` (0-based) of a verse is kept under the name slot bit.
  bool PartShown(int part) const;
  // "<n>", "<0n>" or "(n)" into current_token.
  void StrongsText(int s, bool greek);

  VersionRegistry& versions_;
  References& refs_;
  ModuleReader& reader_;
  TokenRecord token_;  // reused by TokenText
  std::array<uint8_t, kMaxVerseBytes> raw_{};
  std::bitset<kMaxVerseTokens + 1> marks_;
  bool any_mark_ = false;
  std::bitset<9001> hebrew_marks_;
  std::bitset<6001> greek_marks_;
  int hebrew_cursor_ = -1;
  int greek_cursor_ = -1;
};

}  // namespace versara
