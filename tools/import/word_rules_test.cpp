#include "import/word_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace versara::import {
namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : "|") + w;
  return out;
}

std::string Words(std::string_view text, bool strongs) {
  WordTally tally;
  return Joined(WordRules(strongs).Words(text, tally));
}

struct Case {
  const char* text;
  const char* plain;    // the words, "|" between them, in a version without Strong's
  const char* strongs;  // in a version with Strong's numbers
};

TEST(WordRulesTest, WordsPassTheBuildersTokenRules) {
  const Case cases[] = {
      {"a . b", "a.|b", "a.|b"},  // lone punctuation clings back
      {"\" Go", "\"Go", "\"Go"},  // an opening quote clings forward
      {"( a ) b", "(a)|b", "(a)|b"},
      {"said,\"Go", "said,|\"Go", "said,|\"Go"},  // a quote inside splits
      {"word(s)", "word|(s)", "word|(s)"},
      {"and/or a.m.", "and/or|a.m.", "and/or|a.m."},                 // the builder joins the parts
      {"well-known don't", "well-known|don't", "well-known|don't"},  // the builder's joints
      {"a -- b", "a|--|b", "a|--|b"},
      {"17:3 0.35 22,000", "17:3|0.35|22,000", "#17:#3|#0.#35|#22,#000"},  // numbers of the text
      {"you?--unless", "you?--|unless", "you?--|unless"},  // a dash beside other punctuation
      {"(12, 2nd v2", "(12,|2nd|v2", "(#12,|2nd|v2"},
      {"God \x01"
       "430.",
       "God|430.", "God|430."},  // a Strong's number is not marked
      {"que \x01"
       "834]Salomon",
       "que|834]|Salomon", "que|834]|Salomon"},
      {"earth {a note} .", "earth.|{a|note}", "earth.|{a|note}"},  // before the footnote
      {"x {note} ,", "x,|{note}", "x,|{note}"},
      {"| a | b |", "||a|||b||", "||a|||b||"},  // variant bars stay
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Words(c.text, false), c.plain) << c.text;
    EXPECT_EQ(Words(c.text, true), c.strongs) << c.text;
  }
}

TEST(WordRulesTest, CutsRunsOfMoreThanThirtyLetters) {
  const std::string long_word(36, 'a');
  EXPECT_EQ(Words(long_word + ".", false), std::string(30, 'a') + "|aaaaaa.");
  EXPECT_EQ(Words(std::string(30, 'b'), false), std::string(30, 'b'));
}

TEST(WordRulesTest, CountsWhatItChanged) {
  WordTally tally;
  WordRules(true).Words("a . 5:3 \" b word(s)", tally);
  EXPECT_EQ(tally.attached, 2);
  EXPECT_EQ(tally.split_words, 1);
  EXPECT_EQ(tally.marked_numbers, 2);
}

TEST(WordRulesTest, LinesBreakBetweenWordsButNeverBeforeAVerseMarker) {
  EXPECT_EQ(WordRules::Lines("1:1", {"aaaa", "bb", "c"}, 10),
            (std::vector<std::string>{"1:1 aaaa", "bb c"}));
  // The word before a chapter:verse word goes to the next line with it...
  EXPECT_EQ(WordRules::Lines("1:1", {"aa", "bb", "3:16", "c"}, 10),
            (std::vector<std::string>{"1:1 aa", "bb 3:16 c"}));
  // ... unless it is the only word of the line.
  EXPECT_EQ(WordRules::Lines("1:1", {"aaaa", "3:16", "b"}, 8),
            (std::vector<std::string>{"1:1 aaaa 3:16", "b"}));
  EXPECT_EQ(WordRules::Lines("2:5", {}), (std::vector<std::string>{"2:5"}));
  EXPECT_EQ(WordRules::Lines("1:1", {std::string(200, 'x')}),
            (std::vector<std::string>{"1:1 " + std::string(200, 'x')}));
}

TEST(WordRulesTest, VerseMarkers) {
  EXPECT_TRUE(WordRules::LooksLikeVerseMarker("3:16"));
  EXPECT_TRUE(WordRules::LooksLikeVerseMarker("1:2:3"));
  EXPECT_FALSE(WordRules::LooksLikeVerseMarker("3:"));
  EXPECT_FALSE(WordRules::LooksLikeVerseMarker(":3"));
  EXPECT_FALSE(WordRules::LooksLikeVerseMarker("316"));
  EXPECT_FALSE(WordRules::LooksLikeVerseMarker("#3:16"));
}

}  // namespace
}  // namespace versara::import
