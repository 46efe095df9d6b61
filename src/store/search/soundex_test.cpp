#include "store/search/soundex.h"

#include <gtest/gtest.h>

#include "store/search/search_test_harness.h"

namespace versara {
namespace {

using testing::SearchHarness;
using testing::WordModule;

CharTables DefaultTables() {
  CharTables t;
  ResetToIdentity(t);
  ApplyDefaultCase(t);
  return t;
}

constexpr uint16_t Code(char first, int d1, int d2, int d3) {
  return uint16_t((((first - 'a' + 1) * 8 + d1) * 8 + d2) * 8 + d3);
}

TEST(SoundexTest, CodesOfWords) {
  const CharTables t = DefaultTables();
  const struct {
    const char* word;
    uint16_t code;
  } cases[] = {
      {"Robert", Code('r', 1, 6, 3)},
      {"Rupert", Code('r', 1, 6, 3)},
      {"ROBERTSON", Code('r', 1, 6, 3)},
      {"Rubin", Code('r', 1, 5, 0)},
      {"Ashcraft", Code('a', 2, 2, 6)},  // "h" separates like a vowel
      {"Pfister", Code('p', 2, 3, 6)},   // "f" is of the first letter's class
      {"Lee", Code('l', 0, 0, 0)},
      {"a", Code('a', 0, 0, 0)},
      {"bob", Code('b', 1, 0, 0)},  // the vowel separates the two b
      {"b.b", Code('b', 1, 0, 0)},  // so does a character outside the table
      {"bb", Code('b', 0, 0, 0)},
      {"12 Tribes", Code('t', 6, 1, 2)},
      {"#lord", Code('l', 6, 3, 0)},
      {"o'neil", Code('o', 5, 4, 0)},
      {"", 0},
      {"1234", 0},
      {"\xe9t\xe9", Code('t', 0, 0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(Soundex(c.word, t), c.code) << c.word;
}

TEST(SoundexTest, TheWordWheelWalksWordsOfTheSameInitialAndCode) {
  SearchHarness h;
  h.Open(WordModule(testing::SmallModule())
             .Words("apple Robert roberts rabbit rubbed Rupert sabbath")
             .Verse(1, "Robert")
             .Build());
  auto walk = [&](std::string_view word) {
    std::vector<std::string> out;
    h.engine.StartSoundAlike(word);
    std::string next;
    while (h.engine.NextSoundAlike(next)) out.push_back(next);
    return out;
  };
  EXPECT_EQ(walk("Rubbert"), (std::vector<std::string>{"Robert", "roberts", "Rupert"}));
  EXPECT_EQ(walk("#rubbert"), (std::vector<std::string>{"Robert", "roberts", "Rupert"}));
  EXPECT_EQ(walk("ruby"), (std::vector<std::string>{}));
  EXPECT_EQ(walk("*obert"), (std::vector<std::string>{}));
  EXPECT_EQ(walk("123"), (std::vector<std::string>{}));
  EXPECT_EQ(walk(""), (std::vector<std::string>{}));
  EXPECT_EQ(h.engine.Soundex("Robert"), h.engine.Soundex("Rupert"));
  // After an unmatched word, the word wheel starts from it.
  EXPECT_EQ(h.Words("Robert | Robbert"), std::vector<int>{});
  EXPECT_EQ(h.code, kSearchNotFound);
  EXPECT_EQ(walk(h.engine.last_word()), (std::vector<std::string>{"Robert", "roberts", "Rupert"}));
}

TEST(SoundexTest, SoundAlikesByClosenessThenFrequency) {
  WordModule words(testing::SmallModule());
  words.Words("lap leave Levi levy live love")
      .Verse(1, "love")
      .Verse(2, "Levi live")
      .Verse(3, "Levi live")
      .Verse(4, "Levi lap")
      .Verse(5, "levy leave");
  testing::FixtureModule m = words.Build();
  // A word in too many verses to be listed is the most frequent of all.
  m.token_verses[size_t(words.TokenNumber("leave") - 1)].clear();
  SearchHarness h;
  h.Open(m);
  using Words = std::vector<std::string>;
  EXPECT_EQ(h.engine.SoundAlikes("lovv", SoundAlikeOrder::kIndex),
            (Words{"lap", "leave", "Levi", "levy", "live", "love"}));
  // love is one edit away; Levi, levy and live two, in 3, 1 and 2 verses; leave and lap three.
  EXPECT_EQ(h.engine.SoundAlikes("lovv", SoundAlikeOrder::kCloseness),
            (Words{"love", "Levi", "live", "levy", "leave", "lap"}));
  // Case aside, and with the leading "#" of a query word dropped.
  EXPECT_EQ(h.engine.SoundAlikes("#LEVY", SoundAlikeOrder::kCloseness),
            (Words{"levy", "Levi", "leave", "live", "love", "lap"}));
  EXPECT_EQ(h.engine.SoundAlikes("*ovv", SoundAlikeOrder::kCloseness), Words{});
}

}  // namespace
}  // namespace versara
