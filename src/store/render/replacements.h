// HTRep: the table of markup replacements through which rendered verse and note text is
// turned into RTF or plain text, and ApplyMarkup which runs it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui_services.h"

namespace versara {

inline constexpr int kReplacementRows = 41;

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
  int highest_row() const { return highest_row_; }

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
};

}  // namespace versara
