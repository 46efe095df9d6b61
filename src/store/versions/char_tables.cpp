/*
 * Fills the character tables of a version in layers: a plain starting state, then the changes its
 * code page needs. The Western, Greek and Hebrew maps first rebuild case and classes through
 * ApplyDefaultCase and then patch them, an order that matters because the rebuild overwrites
 * earlier patches. The remaining maps change single entries and rely on tables already filled, for
 * example by ResetToIdentity. The DOS and Windows conversions come from one pair list, are built
 * on first use and are copied into the Western tables.
 */
#include "store/versions/char_tables.h"

#include <cstring>
#include <utility>

#include "store/versions/code_page.h"

namespace versara {

namespace {

// File code (DOS) -> Windows code; every other code maps to itself.
constexpr std::pair<uint8_t, uint8_t> kDosToWindowsPairs[] = {
    {20, 182},  {128, 199}, {129, 252}, {130, 233}, {131, 226}, {132, 228}, {133, 224}, {134, 229},
    {135, 231}, {136, 234}, {137, 235}, {138, 232}, {139, 239}, {140, 238}, {141, 236}, {142, 196},
    {143, 197}, {144, 201}, {145, 230}, {146, 198}, {147, 244}, {148, 246}, {149, 242}, {150, 251},
    {151, 249}, {152, 255}, {153, 214}, {154, 220}, {155, 248}, {156, 163}, {157, 165}, {160, 225},
    {161, 237}, {162, 243}, {163, 250}, {164, 241}, {165, 209}, {166, 170}, {167, 186}, {168, 191},
    {174, 171}, {175, 187}, {225, 223}, {255, 160},
};

std::array<uint8_t, 256> Identity() {
  std::array<uint8_t, 256> t{};
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) t[i] = uint8_t(i);
  return t;
}

std::array<uint8_t, 256> BuildDosToWindows() {
  std::array<uint8_t, 256> t = Identity();
  for (auto [dos, win] : kDosToWindowsPairs) t[dos] = win;
  return t;
}

std::array<uint8_t, 256> BuildWindowsToDos() {
  std::array<uint8_t, 256> t = Identity();
  // Codes outside the list stay themselves, so the way back is not exact for all: file codes 20
  // and 182 both display as 182, which returns as 20.
  for (auto [dos, win] : kDosToWindowsPairs) t[win] = dos;
  return t;
}

// (file, display) pairs of the Greek and Hebrew maps; B and A take display, C takes file.
void MapPairs(CharTables& t, const std::pair<uint8_t, uint8_t>* pairs, size_t n) {
  // Entries are set from the pair itself, not from the table's present content, so swaps and
  // chains work in any order: Hebrew 'e' shows as '[' while '[' shows as 206.
  for (size_t i = 0; i < n; ++i) {
    auto [file, display] = pairs[i];
    t.b[file] = display;
    t.a[file] = display;
    t.c[display] = file;
  }
}

constexpr std::pair<uint8_t, uint8_t> kGreekPairs[] = {
    {'Q', 'Y'}, {'Y', 'Q'}, {'q', 'y'}, {'y', 'q'}, {'v', 'j'}, {'`', '\''}, {20, 182},  {'(', 191},
    {')', 192}, {'/', 198}, {':', 199}, {'<', 201}, {'>', 203}, {'[', 206},  {']', 208}, {'&', 189},
    {'|', 213}, {'~', 215}, {'@', 205}, {'{', 212}, {'}', 214}, {'-', 196},  {'"', 185},
};

constexpr std::pair<uint8_t, uint8_t> kHebrewPairs[] = {
    {'U', '#'}, {'u', 'c'}, {'K', '$'}, {'M', '~'}, {'N', '!'}, {'o', 's'}, {'P', '@'},
    {'s', 'v'}, {'v', 'f'}, {'e', '['}, {20, 182},  {'(', 191}, {')', 192}, {'/', 198},
    {':', 199}, {'<', 201}, {'>', 203}, {'[', 206}, {']', 208}, {'&', 189}, {'|', 213},
    {'~', 215}, {'@', 205}, {'{', 212}, {'}', 214}, {'-', 196}, {'"', 185},
};

void ApplyCyrillic(CharTables& t) {
  // The literal is split after \xAC because a hex escape takes in all hex digits that follow, here
  // the 3 and 1. The 34 bytes are 33 letters and the terminator.
  static const uint8_t kUpper[] =
      "ABVGDE7ZIJKLMNOPRSTUFXCHW5\\Y\xAC"
      "31Q`";
  static const uint8_t kLower[] = "abvgde8zijklmnoprstufxchw60y942q`";
  static_assert(sizeof(kUpper) == 34 && sizeof(kLower) == 34);
  // Letters pair by position, and the ten digits serve as letters here: '7' is the capital of '8',
  // so both lose kDigit. The last pair is '`' with itself, and the second class assignment leaves
  // it kLower.
  for (size_t i = 0; i < 33; ++i) {
    uint8_t up = kUpper[i], low = kLower[i];
    t.lower[up] = low;
    t.upper[low] = up;
    t.cls[up] = char_class::kUpper;
    t.cls[low] = char_class::kLower;
  }
}

void ApplyWestern(CharTables& t) {
  ApplyDefaultCase(t);
  t.a = DosToWindows();
  t.b = DosToWindows();
  t.c = WindowsToDos();
  // This must precede the pairs below, which turn the capitals in the range back to kUpper.
  // Letters without a pair, such as 131, keep themselves as their upper case.
  for (int i = 128; i <= 167; ++i) t.cls[i] = char_class::kLower;
  constexpr std::pair<uint8_t, uint8_t> kCasePairs[] = {
      {128, 135}, {154, 129}, {144, 130}, {142, 132},
      {143, 134}, {146, 145}, {153, 148}, {165, 164},
  };
  for (auto [up, low] : kCasePairs) {
    t.cls[up] = char_class::kUpper;
    t.lower[up] = low;
    t.upper[low] = up;
  }
}

}  // namespace

const std::array<uint8_t, 256>& DosToWindows() {
  static const std::array<uint8_t, 256> table = BuildDosToWindows();
  return table;
}

const std::array<uint8_t, 256>& WindowsToDos() {
  static const std::array<uint8_t, 256> table = BuildWindowsToDos();
  return table;
}

void ResetToIdentity(CharTables& t) {
  t.lower = t.upper = t.a = t.b = t.c = Identity();
  t.cls.fill(char_class::kOther);
  for (int d = '0'; d <= '9'; ++d) t.cls[d] = char_class::kDigit;
}

void ApplyDefaultCase(CharTables& t) {
  t.lower = t.upper = Identity();
  t.cls.fill(char_class::kOther);
  for (int c = 'A'; c <= 'Z'; ++c) {
    t.lower[c] = uint8_t(c + 32);
    t.upper[c + 32] = uint8_t(c);
    t.cls[c] = char_class::kUpper;
    t.cls[c + 32] = char_class::kLower;
  }
  t.cls['#'] = char_class::kLower;
  for (int d = '0'; d <= '9'; ++d) t.cls[d] = char_class::kDigit;
}

void ApplyBuiltInFontMap(int code_page, CharTables& t, std::string& font_name) {
  switch (CodePageOf(code_page)) {
    case CodePage::kWestern:
      ApplyWestern(t);
      break;
    case CodePage::kWesternPilcrow:
      t.b[20] = 182;
      t.c[182] = 20;
      break;
    case CodePage::kCyrillic:
      font_name = "Natasha";
      ApplyCyrillic(t);
      break;
    case CodePage::kGreek:
      font_name = "RIRudu";
      ApplyDefaultCase(t);
      MapPairs(t, kGreekPairs, std::size(kGreekPairs));
      break;
    case CodePage::kHebrew:
      ApplyDefaultCase(t);
      // These capitals stand as letters of their own: after ApplyDefaultCase 'K' would fold to
      // 'k', so its case entries are set back to itself.
      for (uint8_t c : {'K', 'M', 'N', 'P', 'U'}) {
        t.cls[c] = char_class::kLower;
        t.lower[c] = t.upper[c] = c;
      }
      MapPairs(t, kHebrewPairs, std::size(kHebrewPairs));
      font_name = "VURazo";
      break;
    case CodePage::kVietnamese:
      // Changes the display alone: code 20 shows as a blank, while a typed blank is still searched
      // as before.
      t.b[20] = 32;
      break;
    default:  // kNone and anything else: no map
      break;
  }
}

}  // namespace versara
