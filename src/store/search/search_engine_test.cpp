/*
 * Runs query strings through the search engine and compares the verse lists, result codes, kept
 * terms and highlighted lines with values worked out by hand from a few short verses. Each test
 * opens a module in a SearchHarness, whose Words and Phrase calls store the verses in `list` and
 * the engine's answer in `code`. Terms, last word and verification belong to the latest search, so
 * checks on them must follow the query they concern. Most tests share one fourteen-verse text; the
 * others build their own to get a special range, encoding, case rule or damaged list.
 */
#include "store/search/search_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/search/search_test_harness.h"

namespace versara {
namespace {

using testing::FixtureModule;
using testing::SearchHarness;
using testing::WordModule;
using V = std::vector<int>;

// Fourteen verses (New Testament from 10) with Strong's numbers after some words.
WordModule Words() {
  FixtureModule base = testing::SmallModule();
  // Set before the words are added, because the Strong's tests below need numbers to be looked up
  // by testament; the module of NumbersAreWordsWithoutTheIndex does not set it and finds "12" as a
  // plain word.
  base.flags = 0x84;
  return WordModule(base)
      .Verse(1, "@1 in the beginning God %430 created the heaven")
      .Verse(2, "faith without works is dead")
      .Verse(3, "@1 love is patient __, love is kind")
      .Verse(4, "he loved the world")
      .Verse(5, "a lover of good")
      .Verse(6, "loving kindness")
      .Verse(7, "faith alone")
      .Verse(8, "works of the law")
      .Verse(9, "by faith __, works")
      .Verse(10, "God %2316 so loved the world")
      .Verse(11, "faith hope love")
      .Verse(12, "he %430 spoke")
      .Verse(13, "love @3 is")
      .Verse(14, "works without faith");
}

class SearchEngineTest : public ::testing::Test {
 protected:
  // Every test gets a fixture of its own, so a search range set in one test does not reach the
  // next.
  void SetUp() override { h.Open(Words().Build()); }
  SearchHarness h;
};

TEST_F(SearchEngineTest, WordsAndPrefixes) {
  EXPECT_EQ(h.Words("love"), (V{3, 11, 13}));
  EXPECT_EQ(h.code, kSearchOk);
  // A prefix gathers the verses of all its words: love in 3, 11 and 13, loved in 4 and 10, lover
  // in 5, loving in 6.
  EXPECT_EQ(h.Words("lov*"), (V{3, 4, 5, 6, 10, 11, 13}));
  // Through the case tables, a leading "#" dropped, quotes and groups.
  EXPECT_EQ(h.Words("LOVE"), (V{3, 11, 13}));
  EXPECT_EQ(h.Words("god"), (V{1, 10}));
  EXPECT_EQ(h.Words("#faith"), (V{2, 7, 9, 11, 14}));
  // Words side by side must all stand in the verse: faith {2, 7, 9, 11, 14} and works {2, 8, 9,
  // 14} share {2, 9, 14}.
  EXPECT_EQ(h.Words("faith works"), (V{2, 9, 14}));
  // Quotes do not impose an order in this mode: verse 14 has works before faith and is still
  // listed.
  EXPECT_EQ(h.Words("\"faith works\""), (V{2, 9, 14}));
  EXPECT_EQ(h.Words("faith lov*"), (V{11}));
  EXPECT_EQ(h.Words("lov* faith"), (V{11}));
}

TEST_F(SearchEngineTest, PunctuationCopiedWithTheWordsIsDropped) {
  // Verses 2 and 14 both hold the three words, but only 2 has them in this order, so 14 must be
  // gone after the verification.
  EXPECT_EQ(h.Verified("faith, without works."), V{2});
  EXPECT_EQ(h.Verified("\"by faith, works\""), V{9});
  EXPECT_EQ(h.Words("(faith) & love;"), V{11});
  EXPECT_EQ(h.Words("faith , works"), (V{2, 9, 14}));
  EXPECT_EQ(h.Words("<0430> | (430)"), (V{1, 12}));
  EXPECT_EQ(h.code, kSearchOk);
}

TEST_F(SearchEngineTest, SuffixInfixAndEveryVerse) {
  EXPECT_EQ(h.Words("*ing"), (V{1, 6}));
  EXPECT_EQ(h.Words("*ORLD"), (V{4, 10}));
  // Verse 6 is absent because "loving" has no "ove" in it.
  EXPECT_EQ(h.Words("*ove*"), (V{3, 4, 5, 10, 11, 13}));
  // Only verses 9 and 14 have no word with an "e".
  EXPECT_EQ(h.Words("*e*"), (V{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13}));
  V all;
  for (int v = 1; v <= 14; ++v) all.push_back(v);
  EXPECT_EQ(h.Words("*"), all);
  EXPECT_EQ(h.Words("..."), all);
  // Dots after a word make it stand for every verse; it is not cut back to "love".
  EXPECT_EQ(h.Words("love..."), all);
  EXPECT_EQ(h.Words("faith *"), (V{2, 7, 9, 11, 14}));
  // A lone "*" gives "~" a full list to subtract from: fourteen verses less the five with faith
  // leave nine.
  EXPECT_EQ(h.Words("* ~ faith"), (V{1, 3, 4, 5, 6, 8, 10, 12, 13}));
}

TEST_F(SearchEngineTest, SuffixTermsHighlightOnlyTheirWords) {
  // The words ending in "ing" are not neighbours in the dictionary: "beginning" and
  // "loving" have "God", "in" and others between them, which must not light up.
  h.Words("*ing");
  // One term covers a run of neighbouring dictionary words, so these scattered words need at least
  // two.
  EXPECT_GE(h.engine.terms().size(), 2);
  // The pairs of backslashes around a word are the highlight marks, doubled here by C++ escaping.
  // Hits uses the terms left by the search above.
  EXPECT_EQ(h.Hits(1), "|| In the \\\\beginning\\\\ God created the heaven ||");
  EXPECT_EQ(h.Hits(6), "|| \\\\loving\\\\ kindness ||");
}

TEST_F(SearchEngineTest, OperatorsCombineGroupsLeftToRight) {
  EXPECT_EQ(h.Words("faith & works"), (V{2, 9, 14}));
  EXPECT_EQ(h.Words("faith ~ works"), (V{7, 11}));
  EXPECT_EQ(h.Words("faith | works"), (V{2, 7, 8, 9, 11, 14}));
  // Left to right, {7, 11} is united with love {3, 11, 13}. Joining works and love first would
  // leave only verse 7.
  EXPECT_EQ(h.Words("faith ~ works | love"), (V{3, 7, 11, 13}));
  EXPECT_EQ(h.Words("love | faith ~ works"), (V{3, 7, 11, 13}));
  // What follows an operator in the same word is a word of its own.
  EXPECT_EQ(h.Words("faith ~works"), (V{7, 11}));
  // Leading, trailing and repeated operators.
  EXPECT_EQ(h.Words("& faith"), (V{2, 7, 9, 11, 14}));
  EXPECT_EQ(h.Words("faith |"), (V{2, 7, 9, 11, 14}));
  // Of several operators in a row the last one counts: the result is the union, not the {2, 9, 14}
  // of "&".
  EXPECT_EQ(h.Words("faith & | works"), (V{2, 7, 8, 9, 11, 14}));
}

// With alpha in 1, 5 and 14 and beta in 2, 9 and 14, "@n" keeps the verses of both sides that have
// the other word at most n verses away. "@3" keeps 5, three verses from 2, but drops 9, four
// verses from 5; "@4" lets it in. A missing number or 0 counts as 1.
TEST(SearchOperatorsTest, ProximityInVerses) {
  SearchHarness h;
  h.Open(WordModule(testing::SmallModule())
             .Verse(1, "alpha")
             .Verse(2, "beta")
             .Verse(5, "alpha")
             .Verse(9, "beta")
             .Verse(14, "alpha beta")
             .Build());
  const struct {
    const char* query;
    V verses;
  } cases[] = {
      {"alpha & beta", {14}},
      {"alpha ~ beta", {1, 5}},
      {"alpha | beta", {1, 2, 5, 9, 14}},
      {"alpha @1 beta", {1, 2, 14}},
      {"alpha @ beta", {1, 2, 14}},
      {"alpha @0 beta", {1, 2, 14}},
      {"alpha @3 beta", {1, 2, 5, 14}},
      {"beta @3 alpha", {1, 2, 5, 14}},
      {"alpha @4 beta", {1, 2, 5, 9, 14}},
      {"alpha @13 beta", {1, 2, 5, 9, 14}},
      {"alpha @99999 beta", {1, 2, 5, 9, 14}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(h.Words(c.query), c.verses) << c.query;
    EXPECT_EQ(h.code, kSearchOk) << c.query;
  }
}

TEST_F(SearchEngineTest, AnEmptyResultStaysEmptyUnlessUnited) {
  // In the New Testament nothing holds "alone": "&", "~" and "@" keep the result empty,
  // and only "|" brings verses in.
  ASSERT_TRUE(h.refs.SetSearchRange("nt"));
  EXPECT_EQ(h.Words("alone & faith"), V{});
  EXPECT_EQ(h.Words("alone ~ faith"), V{});
  EXPECT_EQ(h.Words("alone @2 faith"), V{});
  EXPECT_EQ(h.Words("alone | faith"), (V{11, 14}));
  EXPECT_EQ(h.Phrase("alone | faith"), (V{11, 14}));
  // With a distance of 99, far more than the fourteen verses, the result is the same as with "|",
  // although "@2" left it empty.
  EXPECT_EQ(h.Words("alone @99 faith"), (V{11, 14}));
  // A word missing from the dictionary is still reported after an empty result.
  EXPECT_EQ(h.Words("alone & zebra"), V{});
  // The code tells the two cases apart: "alone" is in the dictionary but outside the range, while
  // "zebra" is not in the dictionary at all.
  EXPECT_EQ(h.code, kSearchNotFound);
}

TEST_F(SearchEngineTest, SearchRange) {
  ASSERT_TRUE(h.refs.SetSearchRange("nt"));
  EXPECT_EQ(h.Words("love"), (V{11, 13}));
  EXPECT_EQ(h.Words("lov*"), (V{10, 11, 13}));
  // The range covers verses 7 to 10, as the "*" query below shows, so 2, 3, 11, 13 and 14 fall
  // away from "faith | love".
  ASSERT_TRUE(h.refs.SetSearchRange("be 1:2 - ga 1:1"));
  EXPECT_EQ(h.Words("faith | love"), (V{7, 9}));
  EXPECT_EQ(h.Words("*"), (V{7, 8, 9, 10}));
}

TEST_F(SearchEngineTest, StrongsNumbersKeepToTheirTestament) {
  // 430 stands in an Old Testament verse (Hebrew 430) and a New Testament one (Greek 430).
  EXPECT_EQ(h.Words("430"), V{12});
  // A leading zero asks for the Hebrew number, and its absence for the Greek one.
  EXPECT_EQ(h.Words("0430"), V{1});
  EXPECT_EQ(h.Words("#0430"), V{1});
  EXPECT_EQ(h.Words("2316"), V{10});
  // 2316 stands only in a New Testament verse, so the Hebrew form finds nothing; the code stays
  // kSearchOk, unlike that of an unknown word.
  EXPECT_EQ(h.Words("02316"), V{});
  EXPECT_EQ(h.code, kSearchOk);
  EXPECT_EQ(h.Words("0430 | spoke"), (V{1, 12}));
  ASSERT_TRUE(h.refs.SetSearchRange("ot"));
  // The only Greek 430 is in verse 12, outside the Old Testament range.
  EXPECT_EQ(h.Words("430"), V{});
  VerseList out;
  EXPECT_EQ(h.engine.SearchStrongs("0430", out), kSearchOk);
  EXPECT_EQ(out, VerseList{1});
  EXPECT_EQ(h.engine.SearchStrongs("2717", out), kSearchNotFound);  // not a Strong's number
}

TEST(SearchStrongsTest, NumbersAreWordsWithoutTheIndex) {
  SearchHarness h;
  h.Open(WordModule(testing::SmallModule()).Verse(3, "12 tribes").Build());
  EXPECT_EQ(h.Words("12"), V{3});
  // Without the index an absent number is an unmatched word and gives kSearchNotFound.
  EXPECT_EQ(h.Words("430"), V{});
  EXPECT_EQ(h.code, kSearchNotFound);
  VerseList out;
  EXPECT_EQ(h.engine.SearchStrongs("12", out), kSearchNotFound);
}

TEST_F(SearchEngineTest, UnmatchedTermsGiveOneWithTheirText) {
  const struct {
    const char* query;
    const char* word;
  } cases[] = {
      {"zebra", "zebra"},
      {"faith & zebra", "zebra"},
      {"faith zeb*", "zeb*"},
      {"*zzz", "*zzz"},
      {"*zz*", "*zz*"},
      {"\"&\"", "&"},
      {"love \"faith zebra\" works", "zebra"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(h.Words(c.query), V{}) << c.query;
    EXPECT_EQ(h.code, kSearchNotFound) << c.query;
    // The word is reported as typed, stars included, and from a quoted group only the missing word
    // is named. A quoted "&" is a word, not an operator.
    EXPECT_EQ(h.engine.last_word(), c.word) << c.query;
    // Terms that matched before the missing one, such as faith, are dropped as well.
    EXPECT_EQ(h.engine.terms().size(), 0) << c.query;
  }
}

TEST_F(SearchEngineTest, AFullTermTableGivesThree) {
  std::string query;
  // The "<=" makes one word more than the table can hold.
  for (int i = 0; i <= kTermTableCapacity; ++i) query += "faith ";
  EXPECT_EQ(h.Words(query), V{});
  EXPECT_EQ(h.code, kSearchTableFull);
  EXPECT_EQ(h.Phrase(query + "| love"), V{});
  EXPECT_EQ(h.code, kSearchTableFull);
  // One term short of the capacity still searches.
  query.resize(query.size() - 12);
  // Each "faith " is six characters, so cutting twelve takes off two words and leaves
  // kTermTableCapacity - 1.
  EXPECT_EQ(h.Words(query), (V{2, 7, 9, 11, 14}));
}

TEST_F(SearchEngineTest, GarbageQueriesNeverFail) {
  const std::string long_word(100000, 'x');
  const std::string queries[] = {
      "",
      " ",
      "&",
      "| | |",
      "@",
      "@999999999999",
      "~~~",
      "\"",
      "\"\"",
      "\"faith",
      "faith \"",
      "#",
      "##",
      "***",
      "*...*",
      ":::",
      "'-'",
      "@@@@3",
      "&|~@",
      "\x01\xff\x80",
      long_word,
      "*" + long_word,
      long_word + "*",
      "*" + long_word + "*",
      "faith " + long_word,
      "\r\n",
      "@-5 faith",
      "faith@2works",
  };
  for (const std::string& q : queries) {
    for (bool phrase : {false, true}) {
      const V verses = phrase ? h.Phrase(q) : h.Words(q);
      // Finding nothing is fine here, but any other code fails. The message is cut to 40
      // characters because some queries have 100000.
      EXPECT_TRUE(h.code == kSearchOk || h.code == kSearchNotFound) << q.substr(0, 40);
      // Must run before the next query, since the verification works on the search just made.
      for (int v : verses) EXPECT_EQ(h.engine.VerifyVerse(v) == kVerseError, false);
    }
  }
  // A query of operators only, or of "#" alone, finds nothing.
  EXPECT_EQ(h.Words("& | ~"), V{});
  EXPECT_EQ(h.code, kSearchOk);
}

TEST_F(SearchEngineTest, NoVersionSelectedIsAnInternalError) {
  // A second harness with nothing opened; the inherited `h` already has a version.
  SearchHarness empty;
  EXPECT_EQ(empty.Words("faith"), V{});
  EXPECT_EQ(empty.code, kSearchFailure);
}

TEST(SearchListsTest, ADamagedVerseListGivesTwo) {
  SearchHarness h;
  WordModule words(testing::SmallModule());
  words.Verse(3, "faith").Verse(4, "hope");
  FixtureModule m = words.Build();
  // Token numbers start at 1 and the lists at 0, hence the - 1.
  m.token_verses[size_t(words.TokenNumber("hope") - 1)] = {4, 99};  // past the last verse
  h.Open(m);
  EXPECT_EQ(h.Words("faith"), V{3});
  // Verse 4 is valid but is not returned either: one bad entry discards the whole result, and the
  // prefix below meets the same list.
  EXPECT_EQ(h.Words("hope"), V{});
  EXPECT_EQ(h.code, kSearchBadList);
  EXPECT_EQ(h.Words("ho*"), V{});
  EXPECT_EQ(h.code, kSearchBadList);
}

TEST(SearchVersificationTest, VersesPastTheCommonCanonAreSearched) {
  // A version with its own versification: two verses more than the 31102 of the canon.
  FixtureModule base = testing::CanonModule();
  // Lengthening the last chapter leaves the numbers of all earlier verses unchanged, so the new
  // ones are 31103 and 31104.
  base.books.back().verses_per_chapter.back() += 2;
  WordModule words(base);
  words.Verse(100, "amen").Verse(31102, "grace").Verse(31103, "amen").Verse(31104, "grace amen");
  FixtureModule m = words.Build();
  SearchHarness h;
  h.Open(m);
  h.range.from = 1;
  h.range.to = h.refs.NumberOfVerses();
  ASSERT_EQ(h.range.to, 31104);
  EXPECT_EQ(h.Words("amen"), (V{100, 31103, 31104}));
  EXPECT_EQ(h.Words("grace amen"), V{31104});
  EXPECT_EQ(h.Words("am*"), (V{100, 31103, 31104}));
  EXPECT_EQ(h.Words("*men"), (V{100, 31103, 31104}));
  EXPECT_EQ(h.Words("grace ~ amen"), V{31102});
  // 31102 and 31103 are neighbours and 31104 holds both words; the amen of verse 100 has no grace
  // near it.
  EXPECT_EQ(h.Words("grace @1 amen"), (V{31102, 31103, 31104}));
  EXPECT_EQ(h.Words("*").size(), 31104u);
  EXPECT_EQ(h.Words("* ~ amen").size(), 31101u);
  EXPECT_EQ(h.Words("amen | *").size(), 31104u);
  // A word without a list lets every verse through to the verification.
  m.token_verses[size_t(words.TokenNumber("amen") - 1)].clear();
  SearchHarness unlisted;
  unlisted.Open(m);
  unlisted.range.to = 31104;
  EXPECT_EQ(unlisted.Words("amen").size(), 31104u);
  // Only reading the verses narrows the 31104 candidates down to the three that hold the word.
  EXPECT_EQ(unlisted.Verified("amen", false), (V{100, 31103, 31104}));
  // A range that ends before the version's last verse still confines the search.
  unlisted.range.to = 31103;
  unlisted.range.to_last_verse = false;
  // 31104 also holds amen, so its absence shows that the range applies even where no list narrows
  // the search.
  EXPECT_EQ(unlisted.Verified("amen", false), (V{100, 31103}));
}

TEST(SearchCaseTest, CaseSensitiveVersionsCompareAsStored) {
  SearchHarness h;
  FixtureModule base = testing::SmallModule();
  base.case_sensitive = true;
  h.Open(WordModule(base).Verse(1, "Word").Verse(2, "word").Build());
  EXPECT_EQ(h.Words("word"), V{2});
  EXPECT_EQ(h.Words("Word"), V{1});
  // Neither stored form is all capitals, so nothing matches, whereas "LOVE" finds "love" in the
  // folding module above.
  EXPECT_EQ(h.Words("WORD"), V{});
  EXPECT_EQ(h.Words("W*"), V{1});
  EXPECT_EQ(h.Words("*ord"), (V{1, 2}));
}

TEST(SearchReverseTest, ReverseTextQueriesAreTurnedAround) {
  SearchHarness h;
  FixtureModule base = testing::SmallModule();
  base.reverse_text = true;
  h.Open(WordModule(base).Verse(2, "abc def").Verse(3, "def abc").Build());
  // Typed right to left, "abc def" arrives as "fed cba".
  EXPECT_EQ(h.Verified("fed cba"), V{2});
  EXPECT_EQ(h.Words("cba"), (V{2, 3}));
}

TEST(SearchEncodingTest, ApostrophesHyphensAndColonsSeparateFromEncodingFour) {
  for (uint8_t encoding : {2, 4}) {
    SearchHarness h;
    FixtureModule base = testing::SmallModule();
    base.encoding_type = encoding;
    h.Open(WordModule(base).Verse(2, "don t").Verse(3, "don't").Build());
    // From encoding 4 the query falls into "don" and "t", the words of verse 2; with 2 it stays
    // whole and matches verse 3. The cast makes the message print a number instead of a character.
    EXPECT_EQ(h.Words("don't"), encoding >= 4 ? V{2} : V{3}) << int(encoding);
  }
}

}  // namespace
}  // namespace versara
