// The module reader over fixture modules: packed indexes, token dictionary, verse lists and
// the lookup of words.
#include "store/text/module_reader.h"

#include <gtest/gtest.h>

#include "store/text/text_test_harness.h"

namespace versara {
namespace {

using testing::FixtureModule;
using testing::TextHarness;
using testing::WordModule;

// Two stages of refusal are pinned here: 0, -1 and 68 lie outside the range of possible record
// sizes, while 40 and 1 lie inside it but are none of the three index block sizes 35, 51 and 67.
// The test opens no module itself, so the size has to be judged before the entry is looked up.
TEST(ReadNdx, BlockSizeOfTheSlotIsChecked) {
  TextHarness h;
  struct Case {
    int size;
    const char* message;
  };
  for (Case c : {Case{0, "ReadNdx-Invalid Recsize"}, Case{68, "ReadNdx-Invalid Recsize"},
                 Case{-1, "ReadNdx-Invalid Recsize"}, Case{40, "Invalid Indexsize"},
                 Case{1, "Invalid Indexsize"}}) {
    h.versions.state().text_index_block = c.size;
    EXPECT_EQ(h.FatalOf([&] { h.reader.ReadNdx(1, module_slot::kTextIndex); }), c.message);
  }
  // The text slot has no index block size, so asking for an entry in it must end like a size out
  // of range.
  EXPECT_EQ(h.FatalOf([&] { h.reader.ReadNdx(1, module_slot::kText); }), "ReadNdx-Invalid Recsize");
}

TEST(ReadNdx, VerseRangesOfTextNdx) {
  TextHarness h;
  FixtureModule m = testing::CanonModule();
  m.verses.resize(40);
  // Lengths cycle through 0 to 6, so every seventh verse is empty, and 40 verses carry the entries
  // past the first block of 32.
  for (int v = 1; v <= 40; ++v) m.verses[size_t(v - 1)].assign(size_t(v % 7), uint16_t(5));
  // Entry 32 is the last of its block, so its length does not enter any offset summed inside that
  // block; only the base stored for the next block can show it, at verse 33.
  m.verses[31].assign(200, 6);  // verse 32: 200 bytes, still a 35-byte index
  h.Open(m);
  EXPECT_EQ(h.versions.state().text_index_block, 35);
  // The expected offset is the sum of all earlier lengths, because verses lie one after another
  // without gaps.
  uint32_t offset = 0;
  for (int v = 1; v <= 40; ++v) {
    IndexEntry e = h.reader.ReadNdx(v, module_slot::kTextIndex);
    EXPECT_EQ(e.offset, offset) << v;
    EXPECT_EQ(e.length, m.verses[size_t(v - 1)].size()) << v;
    offset += e.length;
  }
  // Verses after the last one written are empty at the end of the text.
  EXPECT_EQ(h.reader.ReadNdx(41, module_slot::kTextIndex).offset, offset);
  EXPECT_EQ(h.reader.ReadNdx(31102, module_slot::kTextIndex).length, 0u);
  // Beyond the end of the file entries read as empty.
  EXPECT_EQ(h.reader.ReadNdx(40000, module_slot::kTextIndex).length, 0u);
}

TEST(ReadNdx, WideIndexesAreRead) {
  // Size 35 is left out because its one-byte lengths end at 255. A length of 3000 fits the twelve
  // bits of size 51 (up to 4095), and 5000 needs the sixteen bits of size 67.
  for (int size : {51, 67}) {
    TextHarness h;
    FixtureModule m = testing::SmallModule();
    m.verses.resize(14);
    m.verses[2].assign(size == 51 ? 3000 : 5000, 7);
    m.verses[3].assign(4, 8);
    m.text_index_block = size;
    h.Open(m);
    EXPECT_EQ(h.versions.state().text_index_block, size);
    EXPECT_EQ(h.reader.ReadNdx(3, module_slot::kTextIndex).length, m.verses[2].size());
    // The length of verse 3 alone gives this offset, which relies on verses 1 and 2 being empty in
    // the fixture.
    EXPECT_EQ(h.reader.ReadNdx(4, module_slot::kTextIndex).offset, m.verses[2].size());
  }
}

// The tests below rely on where these words stand: "the" in verses 1, 2 and 14, "God" in 1 and 5.
// Changing a verse here changes the lists they expect.
WordModule SmallWords(FixtureModule base = testing::SmallModule()) {
  WordModule w(std::move(base));
  w.Verse(1, "@1 in the beginning God created __, the heaven")
      .Verse(2, "and the earth __.")
      .Verse(5, "God saw")
      .Verse(14, "the end __.");
  return w;
}

TEST(ReadToken, TextsAndVerseLists) {
  TextHarness h;
  WordModule w = SmallWords();
  h.Open(w.Build());
  const int the = w.TokenNumber("the");
  TokenRecord r = h.reader.ReadToken(the);
  EXPECT_EQ(r.text, "the");
  EXPECT_EQ(r.signed_length, 3);
  EXPECT_EQ(r.capital, 0);
  std::vector<int16_t> verses;
  EXPECT_EQ(h.reader.TokenVerses(the, verses), 0);
  // Verse 1 holds "the" twice but appears once, since a verse list is strictly ascending.
  EXPECT_EQ(verses, (std::vector<int16_t>{1, 2, 14}));
  // Punctuation tokens have no verse list.
  EXPECT_EQ(h.reader.ReadToken(w.TokenNumber("__.")).text, "  .");
  // The vector still holds the three verses of "the", so this also shows that an empty list clears
  // what the caller passed in.
  EXPECT_EQ(h.reader.TokenVerses(w.TokenNumber("__."), verses), 0);
  EXPECT_TRUE(verses.empty());
}

TEST(ReadToken, CapitalisedWordsAreLowerCasedForComparison) {
  TextHarness h;
  WordModule w = SmallWords();
  h.Open(w.Build());
  TokenRecord god = h.reader.ReadToken(w.TokenNumber("God"));
  EXPECT_EQ(god.text, "god");
  EXPECT_EQ(god.signed_length, -3);
  EXPECT_EQ(god.capital, 'G');
  // RDTOKEN gives the stored spelling, without the lower-casing that ReadToken applies. Records
  // count from 1 and positions from 0, so token n of the first 32 is record 1, position n - 1.
  EXPECT_EQ(h.reader.RDTOKEN(1, w.TokenNumber("God") - 1), "God");
  // In the decoder's codes a dictionary token is its number plus 256.
  EXPECT_EQ(h.decoder.TokenText(uint16_t(256 + w.TokenNumber("God"))), "God");
}

TEST(ReadToken, CaseSensitiveVersionsKeepTheStoredText) {
  TextHarness h;
  FixtureModule base = testing::SmallModule();
  base.case_sensitive = true;
  WordModule w = SmallWords(base);
  // Adding "god" beside "God" gives two entries that differ only in case, so a lookup that folded
  // case could not tell them apart.
  w.Words("god");
  h.Open(w.Build());
  TokenRecord god = h.reader.ReadToken(w.TokenNumber("God"));
  EXPECT_EQ(god.text, "God");
  // The capital mark stays in the sign even though the text is not lower-cased here.
  EXPECT_EQ(god.signed_length, -3);
  EXPECT_EQ(h.reader.FindToken("God"), w.TokenNumber("God"));
  EXPECT_EQ(h.reader.FindToken("god"), w.TokenNumber("god"));
  EXPECT_NE(w.TokenNumber("god"), w.TokenNumber("God"));
  EXPECT_EQ(h.reader.FindToken("GOD"), 0);
}

TEST(ReadToken, NumbersOutsideTheDictionaryAreFatal) {
  TextHarness h;
  WordModule w = SmallWords();
  FixtureModule m = w.Build();
  h.Open(m);
  const int count = int(m.tokens.size());
  EXPECT_EQ(h.versions.state().number_of_tokens, count);
  // Token numbers run from 1 to count inclusive: the last one must still be readable, while its
  // successor and 0 are refused.
  EXPECT_EQ(h.FatalOf([&] { h.reader.ReadToken(count); }), "");
  EXPECT_NE(h.FatalOf([&] { h.reader.ReadToken(count + 1); }), "");
  EXPECT_NE(h.FatalOf([&] { h.reader.ReadToken(0); }), "");
}

TEST(VerseLists, RawListsAndStrongsLists) {
  // Both list encodings must give the same verses, so the expectations do not depend on `coded`.
  for (bool coded : {true, false}) {
    TextHarness h;
    FixtureModule base = testing::SmallModule();
    base.flags |= 0x80;
    base.strongs_base = 20000;
    base.coded_lists = coded;
    WordModule w(base);
    w.Verse(2, "light %1234 %7").Verse(12, "light %1234").Verse(13, "%8850");
    h.Open(w.Build());
    std::vector<int16_t> verses;
    EXPECT_EQ(h.reader.TokenVerses(w.TokenNumber("light"), verses), 0);
    EXPECT_EQ(verses, (std::vector<int16_t>{2, 12}));
    EXPECT_EQ(h.reader.StrongsVerses(1234, verses), 0);
    EXPECT_EQ(verses, (std::vector<int16_t>{2, 12}));
    EXPECT_EQ(h.reader.StrongsVerses(7, verses), 0);
    EXPECT_EQ(verses, (std::vector<int16_t>{2}));
    EXPECT_EQ(h.reader.StrongsVerses(8850, verses), 0);
    EXPECT_EQ(verses, (std::vector<int16_t>{13}));
    // These are the neighbours of the numbers used, plus both ends of the range up to
    // kMaxStrongsNumber; a lookup off by one would return a list here instead of nothing.
    for (int s : {1, 1233, 1235, 8849, 8851, 8853}) {
      EXPECT_EQ(h.reader.StrongsVerses(s, verses), 0);
      EXPECT_TRUE(verses.empty()) << s;
    }
  }
}

TEST(VerseLists, VersionWithoutStrongsIndexHasNoStrongsLists) {
  TextHarness h;
  h.Open(SmallWords().Build());
  // The vector starts filled so that the test can see it being emptied; having no Strong's index
  // counts as success with no verses.
  std::vector<int16_t> verses = {1};
  EXPECT_EQ(h.reader.StrongsVerses(430, verses), 0);
  EXPECT_TRUE(verses.empty());
}

TEST(FindToken, EveryWordOfALargeDictionaryIsFound) {
  TextHarness h;
  WordModule w(testing::SmallModule());
  std::string words;
  for (int i = 0; i < 150; ++i) {
    // The number 1000 - i differs for each i, so no two words coincide and the 150 words give 150
    // entries.
    std::string word = std::string(1, char('a' + i % 26)) + "w" + std::to_string(1000 - i);
    if (i % 5 == 0) word[0] = char(word[0] - 'a' + 'A');  // always capitalised
    words += word + " ";
  }
  // Four punctuation tokens and "zz" bring the total to 155, which spreads over five records of
  // 32, so the search has to cross record borders.
  w.Words(words).Words("__. _-( __; _+' zz");
  FixtureModule m = w.Build();
  h.Open(m);
  ASSERT_EQ(h.versions.state().number_of_tokens, 155);
  for (size_t i = 0; i < m.tokens.size(); ++i) {
    EXPECT_EQ(h.reader.FindToken(m.tokens[i]), int(i + 1)) << m.tokens[i];
  }
  // Punctuation tokens come first in the dictionary.
  EXPECT_EQ(h.reader.FindToken("  ."), 1);
  // Two-blank tokens sort before one-blank ones, and '+' sorts before '-', which gives "  .", "
  // ;", " +'", " -(" as numbers 1 to 4.
  EXPECT_EQ(h.reader.FindToken(" -("), 4);
  // Case does not matter in a case-insensitive version.
  const std::string capital = m.tokens[10];
  std::string upper = capital;
  for (char& c : upper) c = char(toupper(c));
  EXPECT_EQ(h.reader.FindToken(upper), 11);
  EXPECT_EQ(h.reader.FindToken("nothing"), 0);
  EXPECT_EQ(h.reader.FindToken(""), 0);
  // This sorts after the last entry, "zz", so the search ends at 156, one past the dictionary, and
  // must answer 0 instead of reading that token.
  EXPECT_EQ(h.reader.FindToken("zzz"), 0);
  EXPECT_EQ(h.reader.FindToken("  "), 0);
}

TEST(FindToken, LowerBoundStartsAPrefixScan) {
  TextHarness h;
  WordModule w(testing::SmallModule());
  w.Words("love loved lover loving lovely low Lot");
  h.Open(w.Build());
  const int first = h.reader.LowerBoundToken("lov");
  EXPECT_EQ(first, w.TokenNumber("love"));
  EXPECT_EQ(h.reader.LowerBoundToken("LOT"), w.TokenNumber("Lot"));
  EXPECT_EQ(h.reader.LowerBoundToken("lovz"), w.TokenNumber("low"));
  // Seven words are stored, so a word beyond all of them gives 7 + 1; a prefix scan must check
  // this bound before it reads a token.
  EXPECT_EQ(h.reader.LowerBoundToken("zz"), 8);
  EXPECT_EQ(h.reader.FoldWord("LOVED"), "Loved");
  EXPECT_EQ(h.reader.FoldWord("  ,"), "  ,");
}

}  // namespace
}  // namespace versara
