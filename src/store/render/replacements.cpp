#include "store/render/replacements.h"

#include <algorithm>

#include "store/core/fatal_error.h"
#include "store/versions/code_page.h"

namespace versara {

namespace {

using CodeMap = std::array<uint8_t, 256>;

struct Pair {
  uint8_t from, to;
};

constexpr CodeMap MakeMap(std::initializer_list<Pair> pairs) {
  CodeMap map{};
  for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);
  for (const Pair& p : pairs) map[p.from] = p.to;
  return map;
}

// Characters of a Greek run as the Greek display font wants them.
constexpr CodeMap kGreekRun = MakeMap({
    {20, 182},
    {'"', 185},
    {'(', 191},
    {')', 192},
    {'-', 196},
    {'/', 198},
    {':', 199},
    {'<', 201},
    {'>', 203},
    {'Q', 'Y'},
    {'Y', 'Q'},
    {'[', 206},
    {']', 208},
    {'q', 'y'},
    {'v', 'j'},
    {'y', 'q'},
    // The braces take the codes the Greek font map gives them, so that a run shows the
    // same brace as a whole Greek version does.
    {'{', 212},
    {'}', 214},
});

// Characters of a Hebrew run; "e" becomes 31 so that no key can take it for "[", and
// ApplyMarkup turns 31 into "[" at the end.
constexpr CodeMap kHebrewRun = MakeMap({
    {20, 182},  {'"', 185}, {'(', 191}, {')', 192}, {'-', 196}, {'/', 198}, {':', 199}, {'<', 201},
    {'>', 203}, {'K', '$'}, {'M', '~'}, {'N', '!'}, {'P', '@'}, {'U', '#'}, {'[', 206}, {']', 208},
    {'e', 31},  {'o', 's'}, {'s', 'v'}, {'u', 'c'}, {'v', 'f'}, {'{', 212}, {'}', 214},
});

constexpr uint16_t kPlaceholder = 256;  // work_ element 256 + row stands for a row's text
constexpr char kProtectedBackslash = 1;

}  // namespace

Replacements::Replacements(UiServices& ui) : ui_(ui) {}

void Replacements::SetReplacementGroup(uint16_t mask) {
  group_ = mask;
  active_mask_ = mask;
}

void Replacements::ClearReplacements(uint16_t mask) {
  for (Row& row : rows_) {
    if (mask == 0 || row.mask == mask) row = Row{};
  }
  UpdateHighestRow();
}

void Replacements::AddReplacement(std::string_view key, std::string_view first,
                                  std::string_view second) {
  if (key.empty()) FatalError(ui_, "HTRep - null input key");
  for (int i = 0; i < kReplacementRows; ++i) {
    Row& row = rows_[i];
    if (row.mask != 0) continue;
    row.mask = group_;
    row.key.assign(key.substr(0, kReplacementTextCapacity));
    row.first.assign(first.substr(0, kReplacementTextCapacity));
    row.second.assign(second.substr(0, kReplacementTextCapacity));
    row.toggle = false;
    UpdateHighestRow();
    return;
  }
  FatalError(ui_, "HTRep - Out of String Space");
}

void Replacements::UpdateHighestRow() {
  highest_row_ = -1;
  for (int i = kReplacementRows - 1; i >= 0; --i) {
    if (rows_[i].mask != 0) {
      highest_row_ = i;
      break;
    }
  }
}

// Every occurrence of the row's key among the literal bytes of work_ becomes the row's
// placeholder; placeholders of earlier rows are never part of a match.
void Replacements::ReplaceKey(int row) {
  const std::string& key = rows_[row].key;
  const size_t n = key.size();
  // Where the key's first character does not occur the pass would copy the text unchanged.
  if (n > 0 && std::find(work_.begin(), work_.end(), uint16_t(uint8_t(key[0]))) == work_.end())
    return;
  pass_.clear();
  size_t i = 0;
  while (i < work_.size()) {
    bool match = i + n <= work_.size();
    for (size_t k = 0; match && k < n; ++k) {
      match = work_[i + k] == static_cast<uint8_t>(key[k]);
    }
    if (match) {
      pass_.push_back(static_cast<uint16_t>(kPlaceholder + row));
      i += n;
    } else {
      pass_.push_back(work_[i]);
      ++i;
    }
  }
  work_.swap(pass_);
}

size_t Replacements::ApplyMarkup(std::string& text, size_t limit, int code_page) {
  last_cut_ = false;
  const bool protect = CodePageOf(code_page) == CodePage::kNone;
  if (protect) {
    for (char& c : text) {
      if (c == '\\') c = kProtectedBackslash;
    }
  }
  const bool font_map = (active_mask_ & markup_group::kFontMap) != 0;
  if (font_map) ConvertRuns(text);

  work_.assign(text.begin(), text.end());
  for (size_t i = 0; i < work_.size(); ++i) work_[i] &= 0xFF;  // chars may be signed
  bool any_row = false;
  for (int row = 0; row <= highest_row_; ++row) {
    Row& r = rows_[row];
    if ((r.mask & active_mask_) == 0) continue;
    ReplaceKey(row);
    r.toggle = false;
    any_row = true;
  }

  if (any_row) {
    // The length the text would have with every placeholder as two characters, as the
    // table's placeholders take in the buffer; a replacement that would bring it over
    // limit - 2 ends the text there.
    size_t total = 0;
    for (uint16_t e : work_) total += e < kPlaceholder ? 1 : 2;
    const size_t ceiling = limit >= 2 ? limit - 2 : 0;
    text.clear();
    for (uint16_t e : work_) {
      if (e < kPlaceholder) {
        text.push_back(static_cast<char>(e));
        continue;
      }
      Row& r = rows_[e - kPlaceholder];
      const std::string& replacement = r.toggle ? r.second : r.first;
      r.toggle = !r.toggle;
      const size_t next_total = total - 2 + replacement.size();
      if (next_total > ceiling) {
        last_cut_ = true;
        break;
      }
      total = next_total;
      text += replacement;
    }
  }

  if (font_map || protect) {
    for (char& c : text) {
      if (font_map && c == 31) c = '[';
      if (protect && c == kProtectedBackslash) c = '\\';
    }
  }
  return text.size();
}

void Replacements::ConvertRuns(std::string& text) {
  bool greek = false;
  bool hebrew = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == '~') {
        greek = !greek;
        ++i;
        continue;
      }
      if (text[i + 1] == '^') {
        hebrew = !hebrew;
        ++i;
        continue;
      }
    }
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (greek) c = kGreekRun[c];
    if (hebrew) c = kHebrewRun[c];
    text[i] = static_cast<char>(c);
  }
}

}  // namespace versara
