/*
 * Chooses the display table for a document font and the Unicode families that can show it.
 * DocumentFontTable decides by font number first and falls back to LegacyFontByName where the
 * number settles nothing; the resulting DisplayFont is the key UnicodeFamilies takes.
 */
#include "windows/rtfview/script_fonts.h"

#include <cctype>

namespace versara {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which bytes above 127 are where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

// Outer blanks and case do not matter: " natasha " gives kCyrillic.
DisplayFont LegacyFontByName(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (SameName(name, "Natasha")) return DisplayFont::kCyrillic;
  if (SameName(name, "RIRudu")) return DisplayFont::kGreek;
  if (SameName(name, "VURazo")) return DisplayFont::kHebrew;
  if (SameName(name, "Thanhoa")) return DisplayFont::kVietnamese;
  return DisplayFont::kWindows;
}

DisplayFont DocumentFontTable(int number, std::string_view name, int script_type) {
  // A fixed number beats the name: font 1 named "VURazo" is still kWindows. For the version font a
  // script type of 0 or more beats the name as well.
  switch (number) {
    case kHebrewFontNumber:
      return DisplayFont::kHebrew;
    case kGreekFontNumber:
      return DisplayFont::kGreek;
    case kVersionFontNumber:
      return script_type >= 0 ? FontOfCodePage(script_type) : LegacyFontByName(name);
    case 1:
    case 4:
      return DisplayFont::kWindows;  // the display font and the fixed font
    default:
      return LegacyFontByName(name);
  }
}

const std::vector<std::string>& UnicodeFamilies(DisplayFont font) {
  // Static, so the returned references stay valid after the call.
  static const std::vector<std::string> kNone;
  static const std::vector<std::string> kGreek = {"Galatia SIL", "Gentium Plus"};
  static const std::vector<std::string> kHebrew = {"Ezra SIL", "Ezra SIL SR"};
  static const std::vector<std::string> kLatinCyrillic = {"Gentium Plus", "Gentium Book Plus"};
  switch (font) {
    case DisplayFont::kGreek:
      return kGreek;
    case DisplayFont::kHebrew:
      return kHebrew;
    case DisplayFont::kCyrillic:
    case DisplayFont::kVietnamese:
      return kLatinCyrillic;
    default:
      return kNone;
  }
}

}  // namespace versara
