// Long queries: many terms joined by operators give the verses that a direct reading of the
// verse texts gives, with and without the verification of every verse; a query past the
// term table's capacity stops with code 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "store/search/search_engine.h"
#include "store/search/search_test_harness.h"

namespace versara {
namespace {

using testing::SearchHarness;
using testing::WordModule;
using V = std::vector<int>;

constexpr int kVerses = 14;
constexpr int kWords = 3000;

// "xaaa", "xaab", ...: words of letters only.
std::string Word(int n) {
  std::string w = "x";
  for (int d = 26 * 26; d > 0; d /= 26) w.push_back(char('a' + n / d % 26));
  return w;
}

// Every word in one or two verses at random places, "the" in every other verse and left
// without a verse list (too frequent to be listed), so that it must be verified.
struct LongFixture {
  LongFixture() {
    std::mt19937 random(13);
    std::vector<std::vector<std::string>> texts(kVerses + 1);
    for (int n = 0; n < kWords; ++n) {
      for (int k = 0; k < 1 + int(random() % 2); ++k) {
        auto& text = texts[1 + random() % kVerses];
        text.insert(text.begin() + ptrdiff_t(random() % (text.size() + 1)), Word(n));
      }
    }
    for (int v = 1; v <= kVerses; v += 2) {
      auto& text = texts[size_t(v)];
      text.insert(text.begin() + ptrdiff_t(random() % (text.size() + 1)), "the");
    }
    WordModule words(testing::SmallModule());
    for (int v = 1; v <= kVerses; ++v) {
      std::string line;
      for (const std::string& w : texts[size_t(v)]) line += w + " ";
      words.Verse(v, line);
    }
    auto module = words.Build();
    module.token_verses[size_t(words.TokenNumber("the") - 1)].clear();
    h.Open(module);
    verse_words = texts;
  }

  SearchHarness h;
  std::vector<std::vector<std::string>> verse_words;
};

// "*" alone stands only as a group of its own here, where it holds in every verse.
bool TermMatches(const std::string& term, const std::string& word) {
  if (term.back() == '*') return word.compare(0, term.size() - 1, term, 0, term.size() - 1) == 0;
  return term == word;
}

// The query read straight from the texts: a group holds in a verse when each of its terms is
// one of the verse's words (in a phrase search a group of several terms: when they follow
// one another); groups combined left to right.
V ReadFromTexts(const LongFixture& f, const std::string& query, bool phrase) {
  std::vector<std::vector<std::string>> groups;
  std::vector<char> ops;
  std::istringstream in(query);
  char op = 0;
  bool open = false;
  for (std::string w; in >> w;) {
    if (w == "|" || w == "&" || w == "~") {
      op = w[0];
      open = false;
    } else {
      if (!open) groups.emplace_back(), ops.push_back(op);
      open = true;
      groups.back().push_back(w);
    }
  }
  V verses;
  for (int v = 1; v <= kVerses; ++v) {
    const auto& words = f.verse_words[size_t(v)];
    bool value = false;
    for (size_t g = 0; g < groups.size(); ++g) {
      const auto& terms = groups[g];
      bool found = false;
      if (phrase && terms.size() > 1) {
        for (size_t s = 0; !found && s + terms.size() <= words.size(); ++s) {
          found = true;
          for (size_t k = 0; found && k < terms.size(); ++k)
            found = TermMatches(terms[k], words[s + k]);
        }
      } else {
        found = std::all_of(terms.begin(), terms.end(), [&](const std::string& t) {
          return std::any_of(words.begin(), words.end(),
                             [&](const std::string& w) { return TermMatches(t, w); });
        });
      }
      value = g == 0          ? found
              : ops[g] == '|' ? value || found
              : ops[g] == '~' ? value && !found
                              : value && found;
    }
    if (value) verses.push_back(v);
  }
  return verses;
}

TEST(LongQueryTest, AnOrOfThousandsOfWordsIsTheUnionOfTheirVerses) {
  LongFixture f;
  std::string query;
  std::set<int> united;
  for (int n = 0; n < kWords; ++n) {
    query += (n ? " | " : "") + Word(n);
    for (int v : f.h.Words(Word(n))) united.insert(v);
  }
  EXPECT_EQ(f.h.Verified(query, false), V(united.begin(), united.end()));
  EXPECT_EQ(f.h.code, kSearchOk);
  EXPECT_EQ(f.h.engine.terms().size(), kWords);
  // With a word that has no list every verse is verified.
  for (int v : f.h.Verified("the", false)) united.insert(v);
  EXPECT_EQ(f.h.Verified(query + " | the", false), V(united.begin(), united.end()));
  EXPECT_EQ(f.h.Verified("the | " + query, true), V(united.begin(), united.end()));
}

TEST(LongQueryTest, MixedOperatorsOverManyGroupsMatchTheTexts) {
  LongFixture f;
  std::mt19937 random(2);
  const char* ops[] = {"|", "|", "|", "&", "~"};
  for (int q = 0; q < 300; ++q) {
    std::string query;
    const int groups = 1 + int(random() % 200);
    for (int g = 0; g < groups; ++g) {
      if (g) query += std::string(" ") + ops[random() % 5] + " ";
      const int terms = 1 + int(random() % 100 < 70 ? 0 : random() % 3);
      if (terms > 1 && random() % 2 == 0) {
        // Words that follow one another in a verse: a phrase that is there.
        const auto& words = f.verse_words[1 + random() % kVerses];
        const size_t start = random() % (words.size() - size_t(terms));
        for (int t = 0; t < terms; ++t) query += (t ? " " : "") + words[start + size_t(t)];
        continue;
      }
      for (int t = 0; t < terms; ++t) {
        const int pick = int(random() % 40);
        std::string term = pick < 2 ? "the" : Word(int(random() % kWords));
        if (pick == 2) term = term.substr(0, 3) + "*";
        if (pick == 3 && terms == 1) term = "*";  // every verse
        query += (t ? " " : "") + term;
      }
    }
    const bool phrase = q % 2 == 1;
    ASSERT_EQ(f.h.Verified(query, phrase), ReadFromTexts(f, query, phrase))
        << (phrase ? "phrase " : "words ") << query;
  }
}

TEST(LongQueryTest, AQueryPastTheTermTableStopsWithThree) {
  LongFixture f;
  std::string query;
  for (int n = 0; n < kTermTableCapacity + 1000; ++n) query += (n ? " | " : "") + Word(n % kWords);
  EXPECT_EQ(f.h.Words(query), V{});
  EXPECT_EQ(f.h.code, kSearchTableFull);
  // The word that did not fit, and no terms left to verify or highlight with.
  EXPECT_EQ(f.h.engine.last_word(), Word(kTermTableCapacity % kWords));
  EXPECT_EQ(f.h.engine.terms().size(), 0);
  EXPECT_FALSE(f.h.engine.NeedsVerification());
  EXPECT_EQ(SearchResultText(kSearchTableFull),
            "more search terms than the term table holds (4096 records)");
}

}  // namespace
}  // namespace versara
