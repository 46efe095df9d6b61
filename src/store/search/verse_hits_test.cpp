// Hits of a search in result verses: phrase verification, highlighting, the saved terms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/search/search_engine.h"
#include "store/search/search_test_harness.h"

namespace versara {
namespace {

using testing::FixtureModule;
using testing::SearchHarness;
using testing::WordModule;
using V = std::vector<int>;

FixtureModule Verses() {
  FixtureModule base = testing::SmallModule();
  base.flags = 0x84;
  return WordModule(base)
      .Verse(1, "@1 in the beginning God %430 created the heaven")
      .Verse(2, "faith without works is dead")
      .Verse(3, "@1 love is patient __, love is kind")
      .Verse(9, "by faith __, works")
      .Verse(10, "God %2316 so loved the world")
      .Verse(12, "he %430 spoke")
      .Verse(13, "love @3 is")
      .Verse(14, "works without faith")
      .Build();
}

class VerseHitsTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Open(Verses()); }
  SearchHarness h;
};

TEST_F(VerseHitsTest, PhrasesAreVerifiedInTheVerseText) {
  // All three verses hold both words; only verse 9 has them in sequence (the comma
  // between them is passed over).
  EXPECT_EQ(h.Phrase("faith works"), (V{2, 9, 14}));
  EXPECT_TRUE(h.engine.NeedsVerification());
  EXPECT_EQ(h.engine.VerifyVerse(2), kVerseDoesNotMatch);
  EXPECT_EQ(h.engine.VerifyVerse(9), kVerseMatches);
  EXPECT_EQ(h.Verified("faith works"), V{9});
  // Case codes before a word are passed over too.
  EXPECT_EQ(h.Verified("love is"), V{3});
  EXPECT_EQ(h.Verified("is love"), V{});
  EXPECT_EQ(h.Verified("without works"), V{2});
  // A group of one word needs no verification; neither does a word search.
  h.Phrase("faith | love");
  EXPECT_FALSE(h.engine.NeedsVerification());
  h.Words("faith works");
  EXPECT_FALSE(h.engine.NeedsVerification());
}

TEST_F(VerseHitsTest, APartSeparatorEndsAPhrase) {
  // Both parallel texts of verse 13 shown: "love", 3, "is".
  h.versions.state().decoding.slot_bit = 3;
  EXPECT_EQ(h.Phrase("love is"), (V{3, 13}));
  EXPECT_EQ(h.Verified("love is"), V{3});
}

TEST_F(VerseHitsTest, OperatorsApplyToThePhrasesFoundInAVerse) {
  // Verse 14 holds "faith", "without" and "works", but not the phrase "without works".
  EXPECT_EQ(h.Verified("faith & without works"), V{2});
  EXPECT_EQ(h.Verified("faith ~ without works"), (V{9, 14}));
  EXPECT_EQ(h.Verified("without works | love is"), (V{2, 3}));
}

TEST_F(VerseHitsTest, HitsAreCountedAndHighlighted) {
  h.Words("love");
  h.decoder.GETEXT(3);
  EXPECT_EQ(h.engine.VerseHits(), 2);
  EXPECT_TRUE(h.decoder.IsMarked(1));
  EXPECT_FALSE(h.decoder.IsMarked(2));
  EXPECT_EQ(h.Hits(3), "|| \\\\Love\\\\ is patient, \\\\love\\\\ is kind ||");
  EXPECT_EQ(h.last_render, kVerseMatches);
  EXPECT_EQ(h.Hits(3, 1), "|| Al 1:3 \\\\Love\\\\ is patient, \\\\love\\\\ is kind ||");

  // A phrase lights up its words; a second sequence over the same words counts once.
  h.Phrase("love is");
  h.decoder.GETEXT(3);
  EXPECT_EQ(h.engine.VerseHits(), 2);
  EXPECT_EQ(h.Hits(3), "|| \\\\Love\\\\ \\\\is\\\\ patient, \\\\love\\\\ \\\\is\\\\ kind ||");
  h.Phrase("love is | love");
  h.decoder.GETEXT(3);
  EXPECT_EQ(h.engine.VerseHits(), 2);

  // Word searches light up every term, also those of the group after "~".
  h.Words("faith ~ dead");
  EXPECT_EQ(h.Hits(2), "|| \\\\faith\\\\ without works is \\\\dead\\\\ ||");
  EXPECT_EQ(h.engine.VerifyVerse(2), kVerseDoesNotMatch);
}

TEST_F(VerseHitsTest, HighlightedLinesGoThroughTheReplacementRows) {
  h.replacements.SetReplacementGroup(markup_group::kScreen);
  h.replacements.AddReplacement("\\\\", "<b>", "</b>");
  h.replacements.AddReplacement("|| ", "", "");
  h.replacements.AddReplacement(" ||", "", "");
  h.Words("works");
  EXPECT_EQ(h.Hits(9), "by faith, <b>works</b>");
}

TEST_F(VerseHitsTest, StrongsNumbersShownWithTheirWords) {
  ASSERT_EQ(h.Select(0, 0, 0, 1), 0);
  // A word and the matching number after it are one hit; a word followed by a number that
  // is not searched for is a hit of its own.
  h.Words("god 0430");
  h.decoder.GETEXT(1);
  EXPECT_EQ(h.engine.VerseHits(), 1);
  EXPECT_EQ(h.Hits(1), "|| In the beginning \\\\God\\\\ \\\\<0430>\\\\ created the heaven ||");
  h.Words("god");
  h.decoder.GETEXT(1);
  EXPECT_EQ(h.engine.VerseHits(), 1);
  // A Hebrew number lights up in Old Testament verses only.
  h.Words("0430 | spoke");
  EXPECT_EQ(h.Hits(12), "|| he <430> \\\\spoke\\\\ ||");
  // A phrase passes over the numbers between its words.
  EXPECT_EQ(h.Verified("beginning god"), V{1});
  EXPECT_EQ(h.Verified("god 0430 created"), V{1});
}

TEST_F(VerseHitsTest, VerifyAndRenderReportTheirFailures) {
  std::string out;
  EXPECT_EQ(h.engine.RenderHits(3, 3, out), kCannotHighlight);  // no search yet
  EXPECT_EQ(h.engine.VerifyVerse(3), kVerseMatches);
  h.Words("love");
  EXPECT_EQ(h.engine.VerifyVerse(0), kVerseError);
  EXPECT_EQ(h.engine.VerifyVerse(15), kVerseError);
  EXPECT_EQ(h.engine.RenderHits(15, 3, out), kVerseError);
  EXPECT_EQ(out, "");
  // "*" finds every verse and has nothing to light up.
  h.Phrase("*");
  EXPECT_EQ(h.engine.VerifyVerse(4), kVerseMatches);
  EXPECT_EQ(h.Hits(2), "|| faith without works is dead ||");
}

TEST(VerseHitsHotTokensTest, HotTokensMatchTheirDictionaryWord) {
  // "the" is a hot token in the text; the dictionary still lists it with its verses.
  WordModule words(testing::SmallModule());
  words.Hot(5, "the").Words("the").Verse(2, "he loved $5 world").Verse(3, "the end");
  FixtureModule m = words.Build();
  m.token_verses[size_t(words.TokenNumber("the") - 1)] = {2, 3};
  SearchHarness h;
  h.Open(m);
  EXPECT_EQ(h.engine.HotTokenCode("the"), 5);
  EXPECT_EQ(h.engine.HotTokenCode("THE"), 5);
  EXPECT_EQ(h.engine.HotTokenCode("world"), 0);
  EXPECT_EQ(h.Words("the"), (V{2, 3}));
  EXPECT_EQ(h.Hits(2), "|| he loved \\\\the\\\\ world ||");
  EXPECT_EQ(h.Hits(3), "|| \\\\the\\\\ end ||");
  EXPECT_EQ(h.Verified("the world"), V{2});
  h.Words("th*");
  EXPECT_EQ(h.Hits(2), "|| he loved \\\\the\\\\ world ||");
  h.Words("*he");
  EXPECT_EQ(h.Hits(2), "|| \\\\he\\\\ loved \\\\the\\\\ world ||");
}

TEST(VerseHitsUnlistedTest, WordsTooFrequentToBeListedAreVerified) {
  // The builder leaves the list of a word found in 16383 verses or more empty.
  WordModule words(testing::SmallModule());
  words.Verse(2, "the world")
      .Verse(3, "world the end")
      .Verse(4, "faith")
      .Verse(5, "faith the")
      .Verse(6, "thee world");
  FixtureModule m = words.Build();
  m.token_verses[size_t(words.TokenNumber("the") - 1)].clear();
  SearchHarness h;
  h.Open(m);
  EXPECT_EQ(h.Words("the").size(), 14u);
  EXPECT_TRUE(h.engine.NeedsVerification());
  EXPECT_EQ(h.Verified("the", false), (V{2, 3, 5}));
  EXPECT_EQ(h.Verified("th*", false), (V{2, 3, 5, 6}));
  EXPECT_EQ(h.Verified("the world"), V{2});
  EXPECT_EQ(h.Verified("world the"), V{3});
  EXPECT_EQ(h.Verified("faith ~ the", false), V{4});
  EXPECT_EQ(h.Verified("faith & the", false), V{5});
  EXPECT_EQ(h.Verified("faith | the", false), (V{2, 3, 4, 5}));
  EXPECT_EQ(h.Hits(3), "|| world \\\\the\\\\ end ||");
}

TEST(VerseHitsUnlistedTest, UnlistedWordsAreFoundWhereverTheIndexLooks) {
  // The index lists a word wherever the verse holds it: in a footnote, in either reading of a
  // variant, in any part. Words without a list are looked for in the same places, whatever
  // the display options; phrases of several words stay with the text as shown.
  WordModule words(testing::SmallModule());
  words.Verse(2, "faith @0 the note @0")
      .Verse(3, "faith @4 love @4 the @4")
      .Verse(4, "faith @3 the")
      .Verse(5, "faith @0 love note @0")
      .Verse(6, "faith love the");
  FixtureModule m = words.Build();
  m.token_verses[size_t(words.TokenNumber("the") - 1)].clear();
  SearchHarness h;
  h.Open(m);  // footnotes and variants hidden, first part only
  EXPECT_EQ(h.Verified("the", false), (V{2, 3, 4, 6}));
  EXPECT_EQ(h.Verified("the"), (V{2, 3, 4, 6}));
  EXPECT_EQ(h.Verified("faith & the", false), (V{2, 3, 4, 6}));
  EXPECT_EQ(h.Verified("love the", false), (V{3, 6}));
  EXPECT_EQ(h.Verified("love ~ the", false), V{5});
  // A listed word is found where its list says, with or without an unlisted one.
  EXPECT_EQ(h.Verified("love", false), (V{3, 5, 6}));
  EXPECT_EQ(h.Verified("love | the", false), (V{2, 3, 4, 5, 6}));
  // A phrase is looked for in the text as shown.
  EXPECT_EQ(h.Verified("love the"), V{6});
}

TEST_F(VerseHitsTest, SavedTermsComeBackThroughSrchload) {
  h.Phrase("faith works");
  const SavedSearch saved = h.engine.SaveSearch();
  h.Words("love");
  EXPECT_EQ(h.engine.VerifyVerse(9), kVerseDoesNotMatch);
  h.engine.SRCHLOAD(saved);
  EXPECT_TRUE(h.engine.terms().phrase);
  EXPECT_EQ(h.engine.VerifyVerse(9), kVerseMatches);
  EXPECT_EQ(h.engine.VerifyVerse(2), kVerseDoesNotMatch);
  EXPECT_EQ(h.Hits(9), "|| by \\\\faith\\\\, \\\\works\\\\ ||");
  EXPECT_EQ(h.engine.SaveSearch(), saved);

  // The records may be stored in any order as long as the chain links them in order.
  SavedSearch shuffled = saved;
  ASSERT_EQ(saved[1], 2);
  std::copy(saved.begin() + 3, saved.begin() + 10, shuffled.begin() + 10);
  std::copy(saved.begin() + 10, saved.begin() + 17, shuffled.begin() + 3);
  shuffled[2] = 1;       // the chain starts at the second stored record
  shuffled[10 + 6] = 0;  // which links to the first
  shuffled[3 + 6] = 0xFFFF;
  h.Words("love");
  h.engine.SRCHLOAD(shuffled);
  EXPECT_EQ(h.engine.SaveSearch(), saved);
}

TEST_F(VerseHitsTest, ABrokenChainIsARelocationError) {
  h.Phrase("faith works");
  const SavedSearch saved = h.engine.SaveSearch();
  auto damaged = [&](auto change) {
    SavedSearch copy = saved;
    change(copy);
    return copy;
  };
  const SavedSearch cases[] = {
      damaged([](SavedSearch& s) { s[3 + 6] = 2; }),      // a link past the stored records
      damaged([](SavedSearch& s) { s[3 + 7 + 6] = 0; }),  // a loop
      damaged([](SavedSearch& s) { s[2] = 5; }),          // a first record not stored
      damaged([](SavedSearch& s) { s.resize(s.size() - 1); }),
      damaged([](SavedSearch& s) { s.resize(2); }),
      damaged([](SavedSearch& s) { std::swap(s[3 + 3], s[3 + 7 + 3]); }),  // out of order
  };
  h.Words("love");
  for (const SavedSearch& bad : cases) {
    EXPECT_EQ(h.FatalOf([&] { h.engine.SRCHLOAD(bad); }), "SRCHLOAD Relocation error");
    // The chain in place is kept.
    EXPECT_FALSE(h.engine.terms().phrase);
    EXPECT_EQ(h.Hits(3), "|| \\\\Love\\\\ is patient, \\\\love\\\\ is kind ||");
  }
  EXPECT_NE(h.ui.boxes.size(), 0u);
}

}  // namespace
}  // namespace versara
