// Ready-made fixture versions and the WordModule text builder of module_writer.h.
#include <algorithm>
#include <set>
#include <stdexcept>

#include "testing/canon.h"
#include "testing/module_writer.h"

namespace versara::testing {

namespace {

// Four characters for each book in canon order, padded with blanks, so the entry of book b starts
// at 4 * b. Shifting one entry by a character would spoil all that follow it; "Jude" fills its
// field and so touches "Re".
constexpr char kAbbreviations[] =
    "Ge  Ex  Le  Nu  De  Jos Jud Ru  1Sa 2Sa 1Ki 2Ki 1Ch 2Ch Ezr Ne  Es  Job Ps  Pr  Ec  So  "
    "Isa Jer La  Eze Da  Ho  Joe Am  Ob  Jon Mic Na  Hab Zep Hag Zec Mal Mt  Mr  Lu  Joh Ac  "
    "Ro  1Co 2Co Ga  Eph Php Col 1Th 2Th 1Ti 2Ti Tit Phm Heb Jas 1Pe 2Pe 1Jo 2Jo 3Jo JudeRe  ";

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (j > i) words.emplace_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

// A sign standing alone, such as "&", is an ordinary dictionary word, as markup needs something
// after the sign.
bool IsMarkupWord(const std::string& w) {
  return w.size() > 1 && (w[0] == '@' || w[0] == '$' || w[0] == '%' || w[0] == '&');
}

// "$12" gives 12. Trailing characters, as in "$12x", are refused here, and std::stoi itself throws
// when no digits follow. A minus sign passes, so callers check the range.
int NumberAfter(const std::string& w) {
  size_t used = 0;
  int n = std::stoi(w.substr(1), &used);
  if (used != w.size() - 1) throw std::invalid_argument("bad fixture word " + w);
  return n;
}

// Dictionary form of a text word: "_" stands for a blank in punctuation tokens.
std::string DictionaryWord(const std::string& w) {
  if (w.empty() || w[0] != '_') return w;
  std::string t = w;
  // Only the leading run is changed: "__," becomes two blanks and a comma, while a later "_"
  // stays.
  for (size_t i = 0; i < t.size() && t[i] == '_'; ++i) t[i] = ' ';
  return t;
}

}  // namespace

// The leading byte, 0 for punctuation and 1 for words, makes plain string comparison put every
// punctuation token before every word.
std::string DictionaryKey(std::string_view token, bool case_sensitive) {
  std::string key;
  if (!token.empty() && token[0] == ' ') {
    key.push_back('\0');
    key.append(token);
    return key;
  }
  key.push_back('\1');
  key.append(token);
  // Only a first letter a to z is folded: "the" and "The" share a key, but "THe" has its own.
  if (!case_sensitive && key.size() > 1 && key[1] >= 'a' && key[1] <= 'z')
    key[1] = char(key[1] - 'a' + 'A');
  return key;
}

FixtureModule CanonModule() {
  FixtureModule m;
  const auto& canon = Canon();
  for (size_t b = 0; b < canon.size(); ++b) {
    // Book 8 (from 0) reads "1Sa " at offset 32 and is trimmed to "1Sa"; VersionDatBytes() pads it
    // again.
    std::string abbrev(kAbbreviations + 4 * b, 4);
    while (!abbrev.empty() && abbrev.back() == ' ') abbrev.pop_back();
    // Names are cut to 15 characters because PutPString() throws on a longer one.
    m.books.push_back({canon[b].name.substr(0, 15), abbrev, canon[b].verses_per_chapter});
  }
  return m;
}

FixtureModule WebLikeModule() {
  FixtureModule m = CanonModule();
  for (FixtureBook& book : m.books) {
    // Chapters count from 0 here, so index 0 is chapter 1 and index 11 is chapter 12.
    if (book.abbrev == "3Jo") book.verses_per_chapter[0] = 15;
    if (book.abbrev == "Re") book.verses_per_chapter[11] = 18;
  }
  return m;
}

FixtureModule SmallModule() {
  FixtureModule m;
  m.books = {{"Alpha", "Al", {3, 2}}, {"Beta", "Be", {4}}, {"Gamma", "Ga", {2, 3}}};
  // Set by hand, since with fewer than 40 books the default would be verse 15, past the end. Gamma
  // starts after 3 + 2 + 4 verses.
  m.first_nt_verse = 10;
  return m;
}

WordModule& WordModule::Verse(int v, std::string_view text) {
  // A second call for the same verse appends to its words and does not replace them.
  auto& words = texts_[v];
  for (auto& w : SplitWords(text)) words.push_back(w);
  return *this;
}

WordModule& WordModule::Hot(int code, std::string_view text, uint8_t flag) {
  // The text shares a 10-byte field with its length byte, which leaves 9 characters.
  if (code < 3 || code > 127 || text.size() > 9) throw std::invalid_argument("bad hot token");
  module_.hot_texts[size_t(code)] = std::string(text);
  module_.hot_flags[size_t(code)] = flag;
  return *this;
}

WordModule& WordModule::Words(std::string_view text) {
  for (auto& w : SplitWords(text)) extra_words_.push_back(w);
  return *this;
}

// Works on a copy in two passes: the dictionary must be complete and sorted before any word has a
// number, and only then can the verses be turned into tokens. The builder itself is unchanged, so
// texts may be added and Build() called again.
FixtureModule WordModule::Build() const {
  FixtureModule m = module_;
  const bool cs = m.case_sensitive;
  std::map<std::string, std::string> by_key;  // key -> dictionary word
  auto add = [&](const std::string& w) {
    std::string word = DictionaryWord(w);
    // Repeating a word is harmless. Two spellings with one key, such as "the" and "The" in a
    // case-insensitive version, throw, because they would need two places in the order.
    auto [it, inserted] = by_key.emplace(DictionaryKey(word, cs), word);
    if (!inserted && it->second != word)
      throw std::invalid_argument("two fixture words fold to one token: " + word);
  };
  for (const auto& [v, words] : texts_)
    for (const auto& w : words)
      if (!IsMarkupWord(w)) add(w);
  for (const auto& w : extra_words_) add(w);
  m.tokens.clear();
  std::map<std::string, int> number;
  // The map runs in key order, so the numbers, from 1, follow the sort order.
  for (const auto& [key, word] : by_key) {
    m.tokens.push_back(word);
    number[word] = int(m.tokens.size());
  }

  // Sets list a verse once however often a word occurs in it, and keep the lists ascending.
  std::vector<std::set<int>> token_sets(m.tokens.size());
  std::map<int, std::set<int>> strongs_sets;
  const uint16_t base = m.EffectiveStrongsBase();
  for (const auto& [v, words] : texts_) {
    if (v < 1) throw std::invalid_argument("verse numbers start at 1");
    // Verses skipped by the texts are left as empty streams.
    if (m.verses.size() < size_t(v)) m.verses.resize(size_t(v));
    auto& out = m.verses[size_t(v - 1)];
    for (const auto& w : words) {
      if (!IsMarkupWord(w)) {
        int n = number.at(DictionaryWord(w));
        // Dictionary token n is stored as 256 + n, so the first is 257.
        out.push_back(uint16_t(256 + n));
        // Punctuation keeps its number but has an empty verse list.
        if (w[0] != '_') token_sets[size_t(n - 1)].insert(v);
        continue;
      }
      int n = NumberAfter(w);
      switch (w[0]) {
        case '@':
          if (n < 0 || n > 4) throw std::invalid_argument("control tokens are @0..@4");
          out.push_back(uint16_t(n));
          break;
        case '$':
          if (n < 5 || n > 127) throw std::invalid_argument("hot tokens are $5..$127");
          out.push_back(uint16_t(n));
          break;
        case '%':
          if (base == 0xFFFF) throw std::invalid_argument("Strong's number without flag 0x80");
          // With base 24000, %430 becomes 24430.
          out.push_back(uint16_t(base + n));
          strongs_sets[n].insert(v);
          break;
        default:
          out.push_back(uint16_t(n));
      }
    }
  }
  m.token_verses.clear();
  for (const auto& s : token_sets) m.token_verses.emplace_back(s.begin(), s.end());
  // Number 0 may stand in a text but gets no list, as ModuleFileBytes() refuses lists numbered
  // below 1.
  for (const auto& [s, set] : strongs_sets)
    if (s > 0) m.strongs_verses[s] = std::vector<int>(set.begin(), set.end());
  return m;
}

// Builds the whole module on each call, so the number holds only until more words are added. The
// spelling must match exactly, without case folding, and an error in the texts throws here too.
int WordModule::TokenNumber(std::string_view word) const {
  FixtureModule built = Build();
  std::string w = DictionaryWord(std::string(word));
  for (size_t i = 0; i < built.tokens.size(); ++i)
    if (built.tokens[i] == w) return int(i + 1);
  return 0;
}

}  // namespace versara::testing
