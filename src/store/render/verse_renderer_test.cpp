#include "store/render/verse_renderer.h"

#include <gtest/gtest.h>

#include "store/render/render_test_harness.h"

namespace versara {
namespace {

using testing::FixtureModule;
using testing::RenderHarness;
using testing::WordModule;

// A small version (no paragraph marks: not 31102 verses) with one verse text.
FixtureModule OneVerse(std::string_view text, uint8_t code_page = 0, bool reverse = false) {
  FixtureModule base = testing::SmallModule();
  base.code_page = code_page;
  base.reverse_text = reverse;
  return WordModule(base).Verse(1, text).Hot(5, "  ;").Build();
}

struct LineCase {
  const char* verse;
  const char* line;  // style 3: no label
};

TEST(VerseRendererTest, WordsTakeTheirPunctuationAndCase) {
  const LineCase cases[] = {
      // A comma token (blank, blank, comma) clings to its word; the next word gets a blank.
      {"In the beginning __, God", "|| In the beginning, God ||"},
      // An opening quote (blank, "+", quote) glues to the word after it.
      {"he __, _+\" Go __.", "|| he, \"Go. ||"},
      // A "-" token starts a word; the closing bracket ends it.
      {"see _-( him __) now", "|| see (him) now ||"},
      {"don _+' t", "|| don't ||"},
      // A case code inside a glued word capitalises its next part and keeps the word whole.
      {"the @2 lord _+' @1 s passover", "|| the LORD'S passover ||"},
      {"of @1 meribah _+- @1 kadesh __, @1 el _+- @1 beth _+- el",
       "|| of Meribah-Kadesh, El-Beth-el ||"},
      // Trailing punctuation after trailing punctuation (a hidden token stood between).
      {"his sons __' __: it", "|| his sons': it ||"},
      // Case codes and "#" words; a hot token as punctuation.
      {"@1 the @2 lord #god", "|| The LORD GOD ||"},
      {"a $5 b", "|| a; b ||"},
      // No blank before a word that begins with a closing bracket.
      {"a )b ]c }d >e", "|| a)b]c}d>e ||"},
      {"", "||  ||"},
  };
  for (const LineCase& c : cases) {
    RenderHarness h;
    h.Open(OneVerse(c.verse));
    EXPECT_EQ(h.Line(1, 3), c.line) << c.verse;
    EXPECT_EQ(h.last_result, kVerseTextOk);
  }
}

TEST(VerseRendererTest, LabelStylesAndNoteHighlight) {
  RenderHarness h;
  h.Open(WordModule(testing::SmallModule()).Verse(2, "word").Build());
  EXPECT_EQ(h.Line(2, 0), "|| 2 word ||");
  EXPECT_EQ(h.Line(2, 1), "|| Al 1:2 word ||");
  EXPECT_EQ(h.Line(2, 2), "|| Al 1:2 word ||");
  EXPECT_EQ(h.Line(2, 3), "|| word ||");
  h.renderer.has_user_note = [](int v) { return v == 2; };
  EXPECT_EQ(h.Line(2, 1), "|| \\\\Al 1:2\\\\ word ||");
  EXPECT_EQ(h.Line(2, 3), "|| word ||");
  EXPECT_EQ(h.Line(1, 1), "|| Al 1:1  ||");

  std::string out = "stale";
  EXPECT_EQ(h.renderer.GetVerseText(0, 1, out), kVerseTextInvalidVerse);
  EXPECT_EQ(out, "");
  EXPECT_EQ(h.renderer.GetVerseText(15, 1, out), kVerseTextInvalidVerse);
}

TEST(VerseRendererTest, ParagraphMarksOnlyInVersionsOf31102Verses) {
  std::vector<uint8_t> map(kParagraphMapBytes, 0);
  map[0] = 0x80;          // canon order 1: Matthew 1:1 (verse 23146)
  map[7957 / 8] |= 0x04;  // canon order 7958: Genesis 1:1
  for (bool extra_verse : {false, true}) {
    RenderHarness h;
    FixtureModule m = testing::CanonModule();
    if (extra_verse) m.books.back().verses_per_chapter.back()++;
    h.Open(WordModule(m).Verse(1, "In").Verse(2, "And").Verse(23146, "The").Build());
    h.dir.WriteBytes("paragrap.map", map);
    ASSERT_TRUE(h.paragraphs.Load(h.io, h.dir.Dos()));
    if (!extra_verse) {
      EXPECT_EQ(h.Line(1), "|| Ge 1:1 \x14 In ||");
      EXPECT_EQ(h.Line(23146), "|| Mt 1:1 \x14 The ||");
      EXPECT_EQ(h.Line(1, 3), "|| In ||");
    } else {
      EXPECT_EQ(h.Line(1), "|| Ge 1:1 In ||");
      EXPECT_FALSE(h.renderer.IsParagraphStart(1));
    }
    EXPECT_EQ(h.Line(2), "|| Ge 1:2 And ||");
  }
}

TEST(VerseRendererTest, ReverseTextReversesWordsButNotStrongsNumbers) {
  FixtureModule base = testing::SmallModule();
  base.reverse_text = true;
  base.flags |= 0x80;
  RenderHarness h;
  h.Open(WordModule(base).Verse(1, "abc _-{ de __} %430").Build(), 0, 0, 0, 1);
  EXPECT_EQ(h.Line(1), " ||Al 1:1 cba {ed} <0430> ||");

  // Code page 1 also turns the words of the label round.
  base.code_page = 1;
  RenderHarness h1;
  h1.Open(WordModule(base).Verse(1, "abc").Build());
  EXPECT_EQ(h1.Line(1), " ||1:1 Al cba \\= ||");
}

TEST(VerseRendererTest, GreekAndHebrewRunsAreWrapped) {
  RenderHarness greek;
  greek.Open(OneVerse("En [kai Qeos 12 hn __.", 4));
  EXPECT_EQ(greek.Line(1), "|| Al 1:1 \\~En [kai Qeos\\~ 12 \\~hn.\\~ ||");
  // With the font map group active the run's characters go to the Greek font's codes.
  greek.replacements.SetReplacementGroup(markup_group::kFontMap);
  EXPECT_EQ(greek.Line(1), "|| Al 1:1 \\~En \xcekai Yeos\\~ 12 \\~hn.\\~ ||");

  RenderHarness hebrew;
  hebrew.Open(OneVerse("bra 12 ym", 5));
  EXPECT_EQ(hebrew.Line(1), "|| Al 1:1 \\^bra 12 ym\\^ ||");
}

TEST(VerseRendererTest, OwnFontSwitchAndCodePageThreeSpacing) {
  const struct {
    const char* verse;
    uint8_t code_page;
    bool reverse;
    const char* line;
  } cases[] = {
      {"slovo ego", 2, false, "|| Al 1:1 \\=slovo ego ||"},
      {"1:1 slovo", 2, false, "|| Al 1:1 1:1\\= slovo ||"},
      {"slovo ego", 2, true, " ||Al 1:1 ovols oge \\= ||"},
      {"1:1 ab cd", 3, false, "|| Al 1:1 1:1\\=abcd ||"},
      {"ab cd", 6, false, "|| Al 1:1 \\=ab cd ||"},
  };
  for (const auto& c : cases) {
    RenderHarness h;
    h.Open(OneVerse(c.verse, c.code_page, c.reverse));
    EXPECT_EQ(h.Line(1), c.line) << c.verse << " in code page " << int(c.code_page);
  }
}

TEST(VerseRendererTest, LongVerseIsCutBelowTheLimit) {
  for (int words : {500, 700}) {
    std::string text;
    for (int i = 0; i < words; ++i) text += "abcdef ";
    RenderHarness h;
    h.Open(OneVerse(text));
    const std::string line = h.Line(1);
    EXPECT_LT(line.size(), kVerseTextLimit);
    if (words == 500) {
      EXPECT_EQ(h.last_result, kVerseTextOk);
      EXPECT_EQ(line.size(), std::string("|| Al 1:1 ").size() + 500 * 7 - 1 + 3);
      EXPECT_EQ(line.substr(line.size() - 3), " ||");
    } else {
      EXPECT_EQ(h.last_result, kVerseTextCut);
      EXPECT_TRUE(h.renderer.last_cut());
      EXPECT_GT(line.size(), kVerseTextLimit - 10);
    }
  }
}

TEST(VerseRendererTest, NextWordHighlightsAndSplitsParallelTexts) {
  RenderHarness h;
  WordModule words(testing::SmallModule());
  words.Verse(4, "alpha beta");
  h.Open(words.Build());
  h.decoder.GETEXT(4);
  h.decoder.SetMark(1);
  int index = 0;
  std::string word = "reused";
  h.renderer.NextWord(index, word);
  EXPECT_EQ(word, "alpha");
  h.renderer.NextWord(index, word);
  EXPECT_EQ(word, "\\\\beta\\\\");
  EXPECT_EQ(index, 2);
  h.renderer.NextWord(index, word);
  EXPECT_EQ(word, "");
  EXPECT_GT(index, h.decoder.verse.count);

  // A part separator left in the tokens starts the next parallel text with the verse number.
  const uint16_t alpha = h.decoder.verse.tokens[0];
  const uint16_t beta = h.decoder.verse.tokens[1];
  h.decoder.ClearMarks();
  h.decoder.verse.tokens[0] = alpha;
  h.decoder.verse.tokens[1] = 3;
  h.decoder.verse.tokens[2] = beta;
  h.decoder.verse.count = 3;
  std::string line = "|| ";
  h.renderer.BuildVerseText(line);
  EXPECT_EQ(line, "|| alpha \r\n 1 beta ||");
}

}  // namespace
}  // namespace versara
