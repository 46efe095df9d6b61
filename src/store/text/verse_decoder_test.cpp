// GETEXT with its display options and range checks, TokenText, and the marks.
#include "store/text/verse_decoder.h"

#include <gtest/gtest.h>

#include "store/text/text_test_harness.h"

namespace versara {
namespace {

using testing::FixtureModule;
using testing::TextHarness;
using testing::WordModule;

FixtureModule Small(uint8_t encoding = 4) {
  FixtureModule m = testing::SmallModule();
  m.encoding_type = encoding;
  return m;
}

TEST(GETEXT, EmptyVerseHasNoTokens) {
  TextHarness h;
  WordModule w(Small());
  w.Verse(1, "one").Verse(3, "three");
  h.Open(w.Build());
  // Verse 2 still has an index entry, with length 0 and the offset where verse 3 begins. Decode
  // skips the file read for length 0.
  EXPECT_EQ(h.reader.ReadNdx(2, module_slot::kTextIndex).length, 0u);
  EXPECT_EQ(h.reader.ReadNdx(2, module_slot::kTextIndex).offset,
            h.reader.ReadNdx(3, module_slot::kTextIndex).offset);
  EXPECT_TRUE(h.Tokens(2).empty());
  EXPECT_EQ(h.refs.current_ref.verse, 2);
  EXPECT_EQ(h.Text(3), "three");
  EXPECT_EQ(h.refs.current_ref.verse, 3);
  // Verses the version does not have decode as empty.
  EXPECT_TRUE(h.Tokens(0).empty());
  // Numbers outside 1..number_of_verses return before ReadNdx. The count is set to 0 first, so the
  // tokens of verse 3 do not show through.
  EXPECT_TRUE(h.Tokens(15).empty());
}

TEST(DecodeEveryToken, KeepsWhatTheDisplayOptionsHide) {
  FixtureModule base = Small();
  base.flags |= 0x80;
  WordModule w(base);
  // Name 2 shows the third part and this verse has two, so GETEXT keeps nothing. The unfiltered
  // decode stores a 0 n 0 4 b 4 c 4 3 d and the number, 12 tokens.
  w.Verse(4, "a @0 n @0 @4 b @4 c @4 @3 d %430");
  TextHarness h;
  h.Open(w.Build(), 2);  // the third part only; footnotes, variants and numbers hidden
  EXPECT_EQ(h.Text(4), "");
  h.decoder.DecodeEveryToken(4);
  std::vector<uint16_t> every(h.decoder.verse.tokens.begin(),
                              h.decoder.verse.tokens.begin() + h.decoder.verse.count);
  std::string words;
  for (uint16_t t : every)
    if (t >= 5) words += h.decoder.TokenText(t) + " ";
  EXPECT_EQ(words, "a n b c d <0430> ");
  EXPECT_EQ(every.size(), 12u);  // the markers and the separator too
  EXPECT_EQ(h.refs.current_ref.verse, 4);
  EXPECT_EQ(h.Text(4), "");  // GETEXT still follows the options
}

struct OptionCase {
  uint8_t encoding;
  uint16_t encoding_offset;
  const char* text;
  int footnotes;
  int variants;
  const char* shown;
};

TEST(GETEXT, FootnotesAndVariantsFollowTheDisplayOptions) {
  // In "a @4 b @0 n @0 @4 c @4 d" with variants on, the note goes along with b: the variant
  // counter is 1, so both tokens 0 are dropped before they can toggle the footnote counter. With
  // variants off they do toggle it, and the footnote option decides.
  const std::vector<OptionCase> cases = {
      {4, 5, "text @0 note @0 more", 0, 0, "text more"},
      {4, 5, "text @0 note @0 more", 1, 0, "text note more"},
      {4, 5, "a @4 b @4 c @4 d", 0, 1, "a c d"},
      {4, 5, "a @4 b @4 c @4 d", 0, 0, "a b d"},
      {4, 5, "a @4 b @0 n @0 @4 c @4 d", 1, 0, "a b n d"},
      {4, 5, "a @4 b @0 n @0 @4 c @4 d", 1, 1, "a c d"},
      // The older encodings: a marker advances 0 -> 1 -> 2 -> 0.
      {6, 5, "@0 A @0 B @0 end", 0, 0, "A end"},
      {6, 5, "@0 A @0 B @0 end", 1, 0, "B end"},
      {2, 5, "@3 A @4 B @0 end", 0, 0, "A end"},
      {2, 5, "@3 A @4 B @0 end", 1, 1, "B end"},
      // Encoding offset 3: a marker met at 0 goes straight to 2.
      {6, 3, "text @0 note @0 more", 0, 0, "text more"},
      {6, 3, "text @0 note @0 more", 1, 0, "text note more"},
  };
  for (const auto& c : cases) {
    TextHarness h;
    FixtureModule base = Small(c.encoding);
    base.encoding_offset = c.encoding_offset;
    WordModule w(base);
    w.Verse(4, c.text);
    h.Open(w.Build(), 0, c.footnotes, c.variants);
    EXPECT_EQ(h.Text(4), c.shown) << c.text << " encoding " << int(c.encoding) << " footnotes "
                                  << c.footnotes << " variants " << c.variants;
    // The counters start afresh with every verse.
    EXPECT_EQ(h.Text(4), c.shown);
  }
}

TEST(GETEXT, SlotBitSelectsOneOfTheParallelTexts) {
  TextHarness h;
  WordModule w(Small());
  // Name 1 on verse 3: at the first separator "a b" is discarded, c and the second separator are
  // kept, "d e" is discarded at the end and the trailing separator dropped, leaving c. In verse 4
  // no name shows s, since PartShown stops at three parts.
  w.Verse(1, "x @3 y").Verse(2, "only").Verse(3, "a b @3 c @3 d e").Verse(4, "p @3 q @3 r @3 s");
  h.Write(w.Build());
  struct Case {
    int name;
    int verse;
    const char* shown;
  };
  for (Case c :
       {Case{0, 1, "x"}, Case{1, 1, "y"}, Case{2, 1, ""}, Case{0, 2, "only"}, Case{1, 2, ""},
        Case{2, 2, ""}, Case{0, 3, "a b"}, Case{1, 3, "c"}, Case{2, 3, "d e"}, Case{2, 4, "r"}}) {
    ASSERT_EQ(h.Select(c.name), 0);
    EXPECT_EQ(h.Text(c.verse), c.shown) << "name " << c.name << " verse " << c.verse;
  }
}

// With base_value 0 the numbers start at token 24000. The one-or-two-byte form reaches 127 + 255 *
// 128 = 32767, so 8767 in verse 13 is the highest number that fits above this base.
FixtureModule StrongsModule(uint16_t base_value = 0) {
  FixtureModule base = Small();
  base.flags |= 0x80;
  base.strongs_base = base_value;
  WordModule w(base);
  w.Verse(2, "God %430 made %8700 %8673 %8674 %8675")
      .Verse(12, "word %3056 %5624 %5625 %5623")
      .Verse(13, "%0 %8767");
  return w.Build();
}

TEST(GETEXT, StrongsNumbersShowByTestament) {
  TextHarness h;
  h.Open(StrongsModule(), 0, 0, 0, 1);
  EXPECT_EQ(h.Text(2), "God <0430> made (8700) <08673> <08674> (8675)");
  EXPECT_EQ(h.Text(12), "word <3056> <5624> (5625) <5623>");
  EXPECT_EQ(h.Text(13), "<0> (8767)");
  ASSERT_EQ(h.Select(0, 0, 0, 0), 0);
  EXPECT_EQ(h.Text(2), "God made");
}

TEST(GETEXT, StrongsBaseIsTheFirstStrongsToken) {
  TextHarness h;
  h.Open(StrongsModule(), 0, 0, 0, 1);
  h.decoder.GETEXT(12);
  ASSERT_EQ(h.decoder.verse.count, 5);
  EXPECT_EQ(h.decoder.verse.tokens[1], 24000 + 3056);
  // This token is not in the verse: 25234 - 24000 = 1234, printed as Greek because GETEXT(12) left
  // verse 12 current.
  EXPECT_EQ(h.decoder.TokenText(25234), "<1234>");
  TextHarness other;
  other.Open(StrongsModule(20000), 0, 0, 0, 1);
  EXPECT_EQ(other.Text(12), "word <3056> <5624> (5625) <5623>");
}

TEST(TokenText, StrongsNumbersAreMarked) {
  TextHarness h;
  h.Open(StrongsModule(), 0, 0, 0, 1);
  // TokenText sets the marks, GETEXT does not, so both verses must be turned into text: verse 2
  // marks Hebrew numbers, verse 12 Greek ones.
  h.Text(2);
  h.Text(12);
  // The cursor only moves upward, so numbers come back in ascending order: 8700 precedes 8673 in
  // the verse but is returned last. On -1 the cursor stays at the last hit.
  EXPECT_EQ(h.decoder.StrongsMarks(0, 0), 430);
  EXPECT_EQ(h.decoder.StrongsMarks(0, 0), 8673);
  EXPECT_EQ(h.decoder.StrongsMarks(0, 0), 8674);
  EXPECT_EQ(h.decoder.StrongsMarks(0, 0), 8675);
  EXPECT_EQ(h.decoder.StrongsMarks(0, 0), 8700);
  EXPECT_EQ(h.decoder.StrongsMarks(0, 0), -1);
  EXPECT_EQ(h.decoder.StrongsMarks(1, 0), 3056);
  EXPECT_EQ(h.decoder.StrongsMarks(1, 0), 5623);
  EXPECT_EQ(h.decoder.StrongsMarks(1, 0), 5624);
  EXPECT_EQ(h.decoder.StrongsMarks(1, 0), 5625);
  EXPECT_EQ(h.decoder.StrongsMarks(1, 0), -1);
  // Clearing also rewinds both cursors to -1; otherwise the 17 marked below would lie behind the
  // Greek cursor at 5625 and be missed.
  h.decoder.StrongsMarks(2, 0);
  EXPECT_EQ(h.decoder.StrongsMarks(0, 0), -1);
  EXPECT_EQ(h.decoder.StrongsMarks(1, 0), -1);
  h.decoder.StrongsMarks(4, 17);
  // The Hebrew set holds 0..9000 and the Greek one 0..6000, so 9000 is the last number accepted
  // there.
  h.decoder.StrongsMarks(3, 9000);
  h.decoder.StrongsMarks(3, 9001);  // outside the set: ignored
  h.decoder.StrongsMarks(4, 6001);
  EXPECT_EQ(h.decoder.StrongsMarks(1, 0), 17);
  EXPECT_EQ(h.decoder.StrongsMarks(0, 0), 9000);
  EXPECT_EQ(h.decoder.StrongsMarks(0, 0), -1);
}

TEST(TokenText, SameStrongsTokenInBothTestaments) {
  TextHarness h;
  FixtureModule base = Small();
  base.flags |= 0x80;
  WordModule w(base);
  // Both verses store the same token value, so a cache keyed on it would repeat the first verse's
  // form.
  w.Verse(2, "%1234").Verse(12, "%1234");
  h.Open(w.Build(), 0, 0, 0, 1);
  EXPECT_EQ(h.Text(2), "<01234>");
  EXPECT_EQ(h.Text(12), "<1234>");
  EXPECT_EQ(h.Text(2), "<01234>");
}

TEST(TokenText, DictionaryAndHotTokens) {
  TextHarness h;
  FixtureModule base = Small();
  base.flags = 0;  // LORD and GOD as stored
  WordModule w(base);
  // A hot text with flag 0 has its first letter lowered unless the version is case-sensitive, so
  // And shows as "and"; the nonzero flag keeps Israel as stored.
  w.Hot(5, "And").Hot(6, "Israel", 0x80);
  std::string words;
  for (int i = 0; i < 50; ++i) words += "w" + std::to_string(100 + i) + " ";
  w.Words(words).Verse(1, "$5 $6 God the LORD");
  FixtureModule m = w.Build();
  h.Open(m);
  EXPECT_EQ(h.Text(1), "and Israel God the LORD");
  // Token value 300 is dictionary token 44.
  EXPECT_EQ(h.decoder.TokenText(300), m.tokens[43]);
  EXPECT_EQ(h.decoder.TokenText(300), m.tokens[43]);
  EXPECT_EQ(h.versions.state().decoding.last_token, 300);
  EXPECT_EQ(h.versions.state().decoding.last_token_text, m.tokens[43]);
  EXPECT_EQ(h.decoder.TokenText(5), "and");
  EXPECT_EQ(h.decoder.current_token, "and");
}

// The cache compares nothing but the token number. Token 257 is the first dictionary word of both
// modules, so a last token carried over a change of version would return the other module's word.
TEST(TokenText, TheCacheBelongsToTheSelectedVersion) {
  TextHarness h;
  WordModule first(Small());
  first.Verse(1, "alpha");
  WordModule second(Small());
  second.Verse(1, "omega");
  h.Write(first.Build());
  testing::WriteModule(h.dir.path() / "second", second.Build());
  h.config.directory_list[1] = h.dir.Dos("second\\");
  h.config.last_directory = 1;
  // Select takes an index into this list; the harness fills 0 to 2, so the new name is 3.
  h.config.version_names.push_back({"OTHER", 1, 1});
  ASSERT_EQ(h.Select(0), 0);
  EXPECT_EQ(h.decoder.TokenText(257), "alpha");
  ASSERT_EQ(h.Select(3), 0);
  EXPECT_EQ(h.decoder.TokenText(257), "omega");
  ASSERT_EQ(h.Select(0), 0);
  EXPECT_EQ(h.decoder.TokenText(257), "alpha");
  EXPECT_EQ(h.Text(1), "alpha");
}

TEST(TokenText, CaseSensitiveVersionsShowHotTokensAsStored) {
  TextHarness h;
  FixtureModule base = Small();
  base.case_sensitive = true;
  WordModule w(base);
  w.Hot(5, "And").Verse(1, "$5 the God");
  h.Open(w.Build());
  EXPECT_EQ(h.Text(1), "And the God");
}

TEST(GETEXT, HugeVersionsStoreEveryTokenInTwoBytes) {
  TextHarness h;
  FixtureModule base = Small();
  base.huge = true;
  base.flags |= 0x80;
  WordModule w(base);
  w.Hot(5, "And").Verse(12, "$5 @0 note @0 word %40");
  FixtureModule m = w.Build();
  h.Open(m, 0, 0, 0, 1);
  // Six tokens of two bytes each. The markers and token 5 are below 128 and would take one byte
  // each in the other form.
  EXPECT_EQ(h.reader.ReadNdx(12, module_slot::kTextIndex).length, 2u * 6);
  EXPECT_EQ(h.Text(12), "and word <40>");
}

TEST(GETEXT, DamagedTokenValuesAreFatal) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The highest word token is 2 + 256 = 258, so 259 fails and 258 passes; 8853 is likewise the
  // last number accepted. An empty message means the verse must decode.
  const std::vector<Case> cases = {
      {"&200", " GETEXT-Word Number > 127 & < 256"},
      {"&128", " GETEXT-Word Number > 127 & < 256"},
      {"&255", " GETEXT-Word Number > 127 & < 256"},
      {"&259", "GETEXT-Word Number too large"},  // the dictionary holds 2 words
      {"%8854", "GETEXT-Strongs number > 8853"},
      {"&258 %8853", ""},
  };
  for (const auto& c : cases) {
    TextHarness h;
    FixtureModule base = Small();
    base.flags |= 0x80;
    // On this base 8854 is stored as 28854. On 24000 it would be 32854, above the 32767 that the
    // one-or-two-byte form can hold.
    base.strongs_base = 20000;
    WordModule w(base);
    w.Words("a b").Verse(3, c.text);
    h.Open(w.Build(), 0, 0, 0, 1);
    EXPECT_EQ(h.FatalOf([&] { h.decoder.GETEXT(3); }), c.message) << c.text;
    if (*c.message) {
      EXPECT_EQ(h.ui.boxes.back().text, c.message);
    }
  }
}

TEST(GETEXT, TokenValuesAboveTheDictionaryWithoutStrongsAreFatal) {
  TextHarness h;
  FixtureModule m = Small();
  // 0xFFFF needs the plain two-byte form. In a version with Strong's numbers it would fail as a
  // number, with the other message.
  m.huge = true;
  m.verses = {{0xFFFF}};
  h.Open(m);
  EXPECT_EQ(h.FatalOf([&] { h.decoder.GETEXT(1); }), "GETEXT-Word Number too large");
}

TEST(GETEXT, VerseSizesAreLimited) {
  TextHarness h;
  FixtureModule m = Small();
  m.verses.resize(3);
  // Token 5 takes one byte, so 8197 of them stay below the 16394-byte limit and the token limit
  // stops verse 2. Verse 3 is one byte too long and is refused by its index length, before
  // anything is read into the buffer.
  m.verses[0].assign(8196, 5);
  m.verses[1].assign(8197, 5);
  m.raw_verses[3] = std::vector<uint8_t>(16395, 5);
  m.text_index_block = 67;
  h.Open(m);
  EXPECT_EQ(h.FatalOf([&] { h.decoder.GETEXT(1); }), "");
  EXPECT_EQ(h.decoder.verse.count, 8196);
  EXPECT_EQ(h.FatalOf([&] { h.decoder.GETEXT(2); }), "Getext Verse Overflow 1002");
  EXPECT_EQ(h.FatalOf([&] { h.decoder.GETEXT(3); }), "Getext Verse Overflow 1001");
}

TEST(GETEXT, HiddenTokensDoNotCountTowardsTheLimit) {
  TextHarness h;
  FixtureModule m = Small();
  m.verses.resize(1);
  // A footnote of 9000 tokens, then token 6. The filter runs before the limit is checked, so just
  // the 6 is stored; DecodeEveryToken would stop on this verse with overflow 1002.
  m.verses[0] = {0};
  m.verses[0].insert(m.verses[0].end(), 9000, 5);
  m.verses[0].push_back(0);
  m.verses[0].push_back(6);
  m.text_index_block = 67;
  h.Open(m);
  h.decoder.GETEXT(1);
  EXPECT_EQ(h.decoder.verse.count, 1);
}

TEST(Marks, SetClearAndQuery) {
  TextHarness h;
  EXPECT_FALSE(h.decoder.IsMarked(3));
  h.decoder.SetMark(3);
  // The set has kMaxVerseTokens + 1 bits, so this is the last valid position. Marks belong to
  // positions, and decoding another verse does not clear them.
  h.decoder.SetMark(kMaxVerseTokens);
  h.decoder.SetMark(kMaxVerseTokens + 1);  // outside: ignored
  h.decoder.SetMark(-1);
  EXPECT_TRUE(h.decoder.IsMarked(3));
  EXPECT_TRUE(h.decoder.IsMarked(kMaxVerseTokens));
  EXPECT_FALSE(h.decoder.IsMarked(4));
  EXPECT_FALSE(h.decoder.IsMarked(-1));
  h.decoder.ClearMarks();
  EXPECT_FALSE(h.decoder.IsMarked(3));
  EXPECT_FALSE(h.decoder.IsMarked(kMaxVerseTokens));
}

}  // namespace
}  // namespace versara
