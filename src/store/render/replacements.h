// HTRep: the table of markup replacements through which rendered verse and note text is
// turned into RTF or plain text, and ApplyMarkup which runs it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_services.h"

namespace versara {

inline constexpr int kReplacementRows = 41;
inline constexpr size_t kReplacementTextCapacity = 34;  // keys and both texts

// Group bits of the rows. kMarkupFontMap has no rows: it asks ApplyMarkup to convert the
// Greek and Hebrew runs and to turn character 31 into "[".
namespace markup_group {
inline constexpr uint16_t kFontMap = 0x01;
inline constexpr uint16_t kScreen = 0x02;
inline constexpr uint16_t kPlain = 0x04;
inline constexpr uint16_t kRich = 0x08;
inline constexpr uint16_t kItalic = 0x10;
inline constexpr uint16_t kPrint = 0x20;
inline constexpr uint16_t kNote = 0x40;
}  // namespace markup_group

class Replacements {
 public:
  explicit Replacements(UiServices& ui);

  void SetReplacementGroup(uint16_t mask);
  void ClearReplacements(uint16_t mask);
  void AddReplacement(std::string_view key, std::string_view first, std::string_view second);
  // Rewrites text in place; returns its new length. code_page is the selected version's.
  size_t ApplyMarkup(std::string& text, size_t limit, int code_page);
  // Greek (\~) and Hebrew (\^) runs converted to the display codes of their fonts.
  static void ConvertRuns(std::string& text);

  uint16_t active_mask() const { return active_mask_; }
  uint16_t group() const { return group_; }
  int highest_row() const { return highest_row_; }
  // Whether the last ApplyMarkup stopped at its limit (the text was cut).
  bool last_cut() const { return last_cut_; }

 private:
  struct Row {
    uint16_t mask = 0;
    std::string key, first, second;
    bool toggle = false;
  };
  UiServices& ui_;
  std::array<Row, kReplacementRows> rows_;
  int highest_row_ = -1;
  uint16_t group_ = 0;
  uint16_t active_mask_ = 0;
  bool last_cut_ = false;
  // Work area of ApplyMarkup: literal bytes (0..255) and placeholders (256 + row), kept
  // between calls so that rendering a verse does not allocate.
  std::vector<uint16_t> work_;
  std::vector<uint16_t> pass_;

  void UpdateHighestRow();
  void ReplaceKey(int row);
};

}  // namespace versara
