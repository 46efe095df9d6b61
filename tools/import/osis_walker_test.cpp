#include "import/osis_walker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/word_rules.h"

namespace versara::import {
namespace {

using ::testing::HasSubstr;

constexpr int kGenesis = 0;
constexpr int kJohn = 42;

struct Converted {
  std::string line;  // the verse's words, blanks between
  bool paragraph = false;
};

// The verses of a run of export entries, as the collector keeps them.
class FragmentTest : public ::testing::Test {
 protected:
  explicit FragmentTest(bool strongs = true) : collector(strongs), walker(collector) {}

  void Verse(int book, int chapter, int verse, std::string_view fragment) {
    collector.BeginVerse(book, chapter, verse);
    walker.WalkFragment(fragment);
    collector.End();
  }
  void Heading(std::string_view fragment) {
    collector.BeginHeading();
    walker.WalkFragment(fragment);
    collector.End();
  }
  Converted Get(int book, int chapter, int verse) const {
    const SourceVerse& v =
        collector.books()[size_t(book)].chapters.at(size_t(chapter - 1)).at(size_t(verse - 1));
    Converted out;
    WordTally tally;
    for (const std::string& w : WordRules(collector.strongs()).Words(v.text, tally))
      out.line += (out.line.empty() ? "" : " ") + w;
    out.paragraph = v.paragraph;
    return out;
  }
  // The line of a fragment as a verse of its own.
  std::string Line(int book, std::string_view fragment) {
    ++next_verse_;
    Verse(book, 1, next_verse_, fragment);
    return Get(book, 1, next_verse_).line;
  }

  BibleCollector collector;
  OsisWalker walker;

 private:
  int next_verse_ = 0;
};

struct Case {
  const char* fragment;
  const char* line;
};

TEST_F(FragmentTest, MarkupOfTheText) {
  const Case cases[] = {
      {"In the <w lemma=\"strong:H7225\">beginning</w> God", "In the beginning 7225 God"},
      {"<w lemma=\"strong:H1254 H0853\">created</w>", "created 1254 853"},
      {"<w lemma=\"strong:H0430\">God</w>’s", "God's 430"},            // after the whole word
      {"the <w lemma=\"strong:H0776\">earth</w>.", "the earth 776."},  // before punctuation
      {"a <transChange type=\"added\">was</transChange> b", "a [was] b"},
      {"<transChange type=\"amplified\">x</transChange>", "x"},
      {"the <divineName>Lord</divineName>", "the LORD"},
      {"x<note placement=\"foot\"><reference type=\"annotateRef\">1.1 </reference>Heb. "
       "<foreign>x</foreign> <divineName>y</divineName></note>. Y",
       "x. {Heb. x Y} Y"},
      {"x<note type=\"crossReference\"><reference>Ex 1:1</reference></note> y", "x y"},
      // A left-out note stood between words; what closes the word before still clings.
      {"<w lemma=\"strong:H0444\">man</w>,<note type=\"crossReference\">Da 7:13</note>"
       "<w lemma=\"strong:H2192\">having</w>",
       "man 444, having 2192"},
      {"<w lemma=\"strong:H5457\">world</w><note type=\"crossReference\">Is 60:1</note>.’"
       "<q>He</q>",
       "world 5457.' He"},
      {"<title type=\"psalm\" canonical=\"true\">A Psalm.</title>Lord", "A Psalm. Lord"},
      {"<title>Section</title>Text", "Text"},
      {"a <app><lem>b</lem><rdg>c</rdg></app>; d", "a | b; | c; | d"},
      {"<q marker=\"“\">Go</q>", "\"Go\""},
      {"<q marker=\"\" who=\"Jesus\">Go</q>", "Go"},
      {"<l level=\"1\">one</l><l level=\"2\">two</l><lb/>three", "one two three"},
      {"a {b} [c] |d| #e <f>", "a (b) (c) /d/ ?e"},  // the format's own markup characters
      {"x &amp; y &nbsp; z", "x& y z"},              // a lone "&" clings like any punctuation
  };
  for (const Case& c : cases) EXPECT_EQ(Line(kGenesis, c.fragment), c.line) << c.fragment;
}

TEST_F(FragmentTest, StrongsNumbersOfTheOtherTestamentAreLeftOut) {
  EXPECT_EQ(Line(kGenesis, "<w lemma=\"strong:G0001 H0002\">a</w>"), "a 2");
  EXPECT_EQ(Line(kJohn, "<w lemma=\"strong:G0025 H0002\">loved</w>"), "loved 25");
  EXPECT_EQ(collector.tally().strongs_left_out, 2);
  EXPECT_EQ(collector.tally().strongs_written, 2);
}

TEST_F(FragmentTest, StrayUsfmMarkersOfTheExport) {
  // As in Exodus 6:3 of the KJV export: the divine name opened by "\nd", closed by a tag.
  EXPECT_EQ(Line(kGenesis, "my name \\nd <w lemma=\"strong:H3068\">Jehovah</w></divineName> was"),
            "my name JEHOVAH 3068 was");
  EXPECT_EQ(Line(kGenesis, "the <divineName>Lord\\+nd*: or, \\wj x\\wj*"), "the LORD: or, x");
  EXPECT_EQ(collector.tally().usfm_codes, 4);
}

TEST_F(FragmentTest, TextSurvivesElementsOpenedAndClosedInOtherVerses) {
  Verse(kGenesis, 1, 1, "<q who=\"God\">And he said, <l sID=\"a\"/>Let there be");
  Verse(kGenesis, 1, 2, "light.</q></l></lg> And there <transChange type=\"added\">was</q> it");
  EXPECT_EQ(Get(kGenesis, 1, 1).line, "And he said, Let there be");
  // The stray end tag closes the innermost open element.
  EXPECT_EQ(Get(kGenesis, 1, 2).line, "light. And there [was] it");
}

TEST_F(FragmentTest, ManyEndTagsBeforeTheTextLoseNothing) {
  std::string fragment;
  for (int i = 0; i < 100; ++i) fragment += "</q>";
  fragment += "kept <w>too</w>";
  EXPECT_EQ(Line(kGenesis, fragment), "kept too");
  EXPECT_EQ(StrayEndTags("a</q> <w>b</w></l><br/><!-- </x> --><![CDATA[</y>]]>"), 2u);
  EXPECT_EQ(StrayEndTags("<q>open</q><?pi?>"), 0u);
}

TEST_F(FragmentTest, DamagedMarkupKeepsWhatCanBeRead) {
  const Case cases[] = {
      {"a <w lemma=", "a"},
      {"a <<< b >>> c", "a"},
      {"a &#xFFFFFF; b &unknown; c", "a b c"},
      {"a <note>open note b", "a {open note b}"},
      {"a \\ b \\+ c \\", "a/ b/+ c/"},
      {"\xFF\xFE a", "a"},
      {"</", ""},
      {"<![CDATA[x", ""},
  };
  for (const Case& c : cases) EXPECT_THAT(Line(kGenesis, c.fragment), HasSubstr(c.line));
}

TEST_F(FragmentTest, ParagraphStarts) {
  Heading("<div sID=\"g1\" type=\"x-p\"/><title>Genesis</title>");
  Verse(kGenesis, 1, 1, "In the beginning");
  Verse(kGenesis, 1, 2, "<div sID=\"g2\" type=\"x-p\"/>And");
  Verse(kGenesis, 1, 3, "¶ And God");
  Verse(kGenesis, 1, 4, "And God <div eID=\"g2\" type=\"x-p\"/>");
  Verse(kGenesis, 1, 5, "Day, <milestone type=\"x-p\"/>");  // after the last word: next verse
  Verse(kGenesis, 1, 6, "Let");
  Verse(kGenesis, 1, 7, "Half <p>and half</p>");  // within the text: this verse
  std::vector<bool> starts;
  for (int v = 1; v <= 7; ++v) starts.push_back(Get(kGenesis, 1, v).paragraph);
  EXPECT_EQ(starts, (std::vector<bool>{true, true, true, false, false, true, true}));
  EXPECT_EQ(Get(kGenesis, 1, 3).line, "And God");
  EXPECT_EQ(collector.tally().headings, 1);
}

class PlainFragmentTest : public FragmentTest {
 protected:
  PlainFragmentTest() : FragmentTest(false) {}
};

TEST_F(PlainFragmentTest, WithoutStrongsNumbersTheTextHasNone) {
  EXPECT_EQ(Line(kGenesis, "<w lemma=\"strong:H0430\">God</w> made 5"), "God made 5");
  EXPECT_EQ(collector.tally().strongs_written, 0);
  EXPECT_EQ(collector.tally().strongs_left_out, 1);
}

TEST(StrongsOfLemmaTest, Forms) {
  long left_out = 0;
  EXPECT_EQ(StrongsOfLemma("strong:H0430", true, left_out), std::vector<int>{430});
  EXPECT_EQ(StrongsOfLemma("strong:G3195 G1692", false, left_out), (std::vector<int>{3195, 1692}));
  EXPECT_EQ(StrongsOfLemma("strong:G3195 strong:G1692", false, left_out),
            (std::vector<int>{3195, 1692}));
  EXPECT_EQ(StrongsOfLemma("lemma.TR:logos strong:G3056", false, left_out), std::vector<int>{3056});
  EXPECT_EQ(StrongsOfLemma("x-Strongs:H1234a", true, left_out), std::vector<int>{1234});
  EXPECT_EQ(left_out, 0);
  EXPECT_TRUE(StrongsOfLemma("strong:H9999 strong:H0 strong:G1", true, left_out).empty());
  EXPECT_EQ(left_out, 3);
  EXPECT_TRUE(StrongsOfLemma("lemma.TR:1234", true, left_out).empty());
}

TEST(OsisDocumentTest, VersesOfContainersAndMilestones) {
  BibleCollector collector(false);
  OsisWalker walker(collector);
  std::string error;
  ASSERT_TRUE(walker.WalkDocument(
      "<osis><div type=\"book\" osisID=\"John\"><chapter osisID=\"John.1\">"
      "<verse osisID=\"John.1.1\">In the beginning</verse> dropped "
      "<q><verse sID=\"John.1.2\" osisID=\"John.1.2\"/>The same<verse eID=\"John.1.2\"/>"
      "<verse sID=\"John.1.3\" osisID=\"Bible.KJV:John.1.3 John.1.4\"/>All things</q>"
      "<verse eID=\"John.1.3\"/></chapter></div>"
      "<verse osisID=\"Tob.1.1\">Tobit</verse></osis>",
      error))
      << error;
  const SourceBook& john = collector.books()[kJohn];
  ASSERT_EQ(john.chapters.size(), 1u);
  ASSERT_EQ(john.chapters[0].size(), 3u);
  EXPECT_EQ(john.chapters[0][0].text, "In the beginning");
  EXPECT_EQ(john.chapters[0][1].text, "The same");
  EXPECT_EQ(john.chapters[0][2].text, "All things");
  ASSERT_EQ(collector.tally().other_books.size(), 1u);
  EXPECT_EQ(collector.tally().other_books[0].first, "Tob");
}

TEST(OsisDocumentTest, VerseNumbersBeyondAnyBookAreLeftOut) {
  BibleCollector collector(false);
  OsisWalker walker(collector);
  std::string error;
  ASSERT_TRUE(
      walker.WalkDocument("<osis><verse osisID=\"Gen.999.1\">a</verse>"
                          "<verse osisID=\"Gen.1.9999999999\">b</verse>"
                          "<verse osisID=\"Gen.251.1\">c</verse>"
                          "<verse osisID=\"Gen.1.501\">d</verse>"
                          "<verse osisID=\"Gen.1.1\">e</verse></osis>",
                          error));
  EXPECT_EQ(collector.books()[kGenesis].chapters.size(), 1u);
  EXPECT_EQ(collector.books()[kGenesis].chapters[0].size(), 1u);
  EXPECT_EQ(collector.tally().out_of_range, 4);
  EXPECT_EQ(collector.tally().headings, 0);
  EXPECT_EQ(collector.books()[kGenesis].chapters[0][0].text, "e");
}

TEST(OsisDocumentTest, RefusesWhatIsNoBible) {
  BibleCollector collector(false);
  OsisWalker walker(collector);
  std::string error;
  EXPECT_FALSE(walker.WalkDocument("plain text, no markup", error));
  EXPECT_FALSE(walker.WalkDocument("<osis><p>no verses</p></osis>", error));
  EXPECT_EQ(error, "the document has no <verse> elements");
}

}  // namespace
}  // namespace versara::import
