// Strong's numbers written in the text of a lexicon entry, and the links made of them.
#include "import/lexicon_entry.h"

#include <gtest/gtest.h>

namespace versara::import {
namespace {

struct Found {
  std::u32string text;
  std::vector<int> numbers;  // negative: a Hebrew number
};

TEST(NumberLinksTest, NumbersThatNameEntries) {
  const Found cases[] = {
      {U"from 2596 and 5368;", {2596, 5368}},
      {U"the same as 1547:--give", {1547}},
      {U"(like H1)): - {another}", {-1}},
      {U"see G3056 and H0430.", {3056, -430}},
      {U"(3563 implied)", {3563}},
      {U"(1,2) {soom-po-neh}", {}},     // a note mark
      {U"(In Acts 7:16 the text", {}},  // a verse
      {U"or (1 Cor. 13:2)", {}},        // a book's number
      {U"whereas 24 hours", {}},        // a count
      {U"[H1 Kings 4:5]", {}},
      {U"the 22nd, 14th and 600", {600}},
      {U"G12345678 and X3056 and 3056a", {}},  // too long, a word, a word
      {U"a number 3056 alone", {}},
  };
  for (const Found& c : cases) {
    std::vector<int> numbers;
    for (const NumberLink& link : FindNumberLinks(c.text, Script::kGreek))
      numbers.push_back(link.target == Script::kGreek ? link.number : -link.number);
    EXPECT_EQ(numbers, c.numbers) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(NumberLinksTest, HowEachLexiconWritesItsLinks) {
  const ScriptRuns runs;
  DosText dos;
  ImportReport report;
  LexiconConverter greek(Script::kGreek, runs, dos, report);
  EXPECT_EQ(greek.LinkText(Script::kGreek, 3004), "\\\\3004\\\\");
  EXPECT_EQ(greek.LinkText(Script::kHebrew, 175), "\\\\0175\\\\");
  EXPECT_EQ(greek.LinkText(Script::kGreek, 2717), "");
  EXPECT_EQ(greek.LinkText(Script::kHebrew, 8854), "");
  LexiconConverter hebrew(Script::kHebrew, runs, dos, report);
  EXPECT_EQ(hebrew.LinkText(Script::kHebrew, 430), "\\\\430\\\\");
  EXPECT_EQ(hebrew.LinkText(Script::kGreek, 3056), "");
}

}  // namespace
}  // namespace versara::import
