/*
 * Checks how OSIS markup ends up as verse text, by way of the walker's public calls and what the
 * collector holds afterwards. The fragment tests open a verse or heading in the collector, walk
 * one fragment and close it again; the stored text then goes through WordRules and is joined with
 * blanks, so an expected line shows words and numbers in reading order. The document tests hand
 * over a whole OSIS text in one call and look at the books and tallies. The Strong's number parser
 * and the debris remover are also called directly, without a walker.
 */
#include "import/osis_walker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/utf8.h"
#include "import/word_rules.h"

namespace versara::import {
namespace {

using ::testing::HasSubstr;

// Indexes into collector.books(), which counts from 0 in the order of the canon: 39 Old Testament
// books stand before Matthew, so Matthew is 39. Chapters and verses in the tests count from 1.
constexpr int kGenesis = 0;
constexpr int kSecondSamuel = 9;
constexpr int kPsalms = 18;
constexpr int kHabakkuk = 34;
constexpr int kMatthew = 39;
constexpr int kJohn = 42;
constexpr int kActs = 43;

struct Converted {
  std::string line;  // the verse's words, blanks between
  bool paragraph = false;
};

// The verses of a run of export entries, as the collector keeps them.
class FragmentTest : public ::testing::Test {
 protected:
  // The flag decides whether the collector keeps Strong's numbers; the walker gets the same
  // collector either way.
  explicit FragmentTest(bool strongs = true) : collector(strongs), walker(collector) {}

  // The walker writes into whatever entry the collector has open, so BeginVerse must come before
  // WalkFragment and End after it.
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
  // Chapter and verse are turned into indexes by taking off 1. at() throws for one that was never
  // stored, so a lost verse fails the test instead of reading past the end.
  Converted Get(int book, int chapter, int verse) const {
    const SourceVerse& v =
        collector.books()[size_t(book)].chapters.at(size_t(chapter - 1)).at(size_t(verse - 1));
    Converted out;
    // A tally of its own, so that splitting the words here leaves the counts in collector.tally()
    // as the walk made them.
    WordTally tally;
    for (const std::string& w : WordRules(collector.strongs()).Words(v.text, tally))
      out.line += (out.line.empty() ? "" : " ") + w;
    out.paragraph = v.paragraph;
    return out;
  }
  // The line of a fragment as a verse of its own.
  std::string Line(int book, std::string_view fragment) {
    // Each call takes the next verse of chapter 1, so the cases of a table cannot run into each
    // other's text.
    ++next_verse_;
    Verse(book, 1, next_verse_, fragment);
    return Get(book, 1, next_verse_).line;
  }

  // Must stay declared before the walker, which holds a reference to it: members are built in this
  // order and destroyed in the reverse one.
  BibleCollector collector;
  OsisWalker walker;

 private:
  // Counts over all books together: Line(kGenesis) followed by Line(kJohn) fills Genesis 1:1 and
  // then John 1:2. Each test has a new fixture and starts again from 0.
  int next_verse_ = 0;
};

struct Case {
  const char* fragment;
  const char* line;
};

// In the expected lines square brackets hold added words, braces a note and bars the readings of
// an apparatus, which is why the same characters in plain source text come out as (b), (c) and
// /d/. Punctuation that follows a note in the source moves in front of it: "x", note, "." gives
// "x. {Heb. x Y}".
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
  // All cases go through one walker, and EXPECT lets the rest run after a mismatch, with the
  // fragment naming the case that failed.
  for (const Case& c : cases) EXPECT_EQ(Line(kGenesis, c.fragment), c.line) << c.fragment;
}

// The book decides the testament. Genesis keeps H0002 and drops G0001, John keeps G0025 and drops
// H0002, which makes two numbers written and two left out.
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
  // The tally runs over both fragments: "\nd " in the first, then "\+nd*", "\wj " and "\wj*" in
  // the second.
  EXPECT_EQ(collector.tally().usfm_codes, 4);
}

TEST_F(FragmentTest, TextSurvivesElementsOpenedAndClosedInOtherVerses) {
  Verse(kGenesis, 1, 1, "<q who=\"God\">And he said, <l sID=\"a\"/>Let there be");
  // The first three end tags have nothing to close in this fragment and must not cost the text
  // after them. The last </q> meets the open transChange, so the bracket ends after "was" and "it"
  // stays outside.
  Verse(kGenesis, 1, 2, "light.</q></l></lg> And there <transChange type=\"added\">was</q> it");
  EXPECT_EQ(Get(kGenesis, 1, 1).line, "And he said, Let there be");
  // The stray end tag closes the innermost open element.
  EXPECT_EQ(Get(kGenesis, 1, 2).line, "light. And there [was] it");
}

// The end tags stand before the first word, so a parse that gave up at any of them would lose the
// whole verse.
TEST_F(FragmentTest, ManyEndTagsBeforeTheTextLoseNothing) {
  std::string fragment;
  for (int i = 0; i < 100; ++i) fragment += "</q>";
  fragment += "kept <w>too</w>";
  EXPECT_EQ(Line(kGenesis, fragment), "kept too");
  // </q> and </l> are the two strays. <w> and its end tag cancel out, <br/> opens nothing, and the
  // tags inside the comment and the CDATA section are only text there.
  EXPECT_EQ(StrayEndTags("a</q> <w>b</w></l><br/><!-- </x> --><![CDATA[</y>]]>"), 2u);
  // An element left open is no stray: the count concerns surplus end tags, not missing ones.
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
  // Only the readable part has to be there, whatever else the recovery leaves around it. The rows
  // with an empty line match any result; they ask just that the walk returns and leaves a verse
  // that Get can read.
  for (const Case& c : cases) EXPECT_THAT(Line(kGenesis, c.fragment), HasSubstr(c.line));
}

// A paragraph mark before or between the words of a verse belongs to that verse, while one after
// its last word is held for the next verse. The flags are gathered in one vector so that a mark
// landing one verse too early or too late shows at once.
TEST_F(FragmentTest, ParagraphStarts) {
  // The mark stands in the heading entry and has to outlive it, since verse 1 brings no mark of
  // its own.
  Heading("<div sID=\"g1\" type=\"x-p\"/><title>Genesis</title>");
  Verse(kGenesis, 1, 1, "In the beginning");
  Verse(kGenesis, 1, 2, "<div sID=\"g2\" type=\"x-p\"/>And");
  Verse(kGenesis, 1, 3, "¶ And God");
  // An eID milestone ends a paragraph and begins none, so neither this verse nor verse 5 gets the
  // flag.
  Verse(kGenesis, 1, 4, "And God <div eID=\"g2\" type=\"x-p\"/>");
  Verse(kGenesis, 1, 5, "Day, <milestone type=\"x-p\"/>");  // after the last word: next verse
  Verse(kGenesis, 1, 6, "Let");
  Verse(kGenesis, 1, 7, "Half <p>and half</p>");  // within the text: this verse
  std::vector<bool> starts;
  for (int v = 1; v <= 7; ++v) starts.push_back(Get(kGenesis, 1, v).paragraph);
  EXPECT_EQ(starts, (std::vector<bool>{true, true, true, false, false, true, true}));
  // The pilcrow sets the flag and is not kept as a word.
  EXPECT_EQ(Get(kGenesis, 1, 3).line, "And God");
  EXPECT_EQ(collector.tally().headings, 1);
}

// A canonical title in a chapter's heading entry is the first verse's text, and a title
// that no verse follows is a heading.
TEST_F(FragmentTest, ACanonicalTitleOfAHeadingEntryGoesToTheNextVerse) {
  // The book is passed because the title carries H4210, and whether a number is kept depends on
  // the testament of its book.
  collector.BeginHeading(kPsalms);
  walker.WalkFragment(
      "<chapter osisID=\"Ps.3\"/><title type=\"psalm\" canonical=\"true\">A <w "
      "lemma=\"strong:H4210\">Psalm</w>.</title><title>Not this</title>");
  collector.End();
  Verse(kPsalms, 3, 1, "<w lemma=\"strong:H3068\">LORD</w>, how");
  Verse(kPsalms, 3, 2, "Many");
  EXPECT_EQ(Get(kPsalms, 3, 1).line, "A Psalm 4210. LORD 3068, how");
  EXPECT_EQ(Get(kPsalms, 3, 2).line, "Many");
  // The one heading is "Not this"; the canonical title became verse text and is not counted.
  EXPECT_EQ(collector.tally().headings, 1);
  Heading("<title canonical=\"true\">Left at the end</title>");
  // Until this call the title still waits for a verse. Finish gives up waiting and counts it, so
  // the heading tally is final only afterwards.
  collector.Finish();
  EXPECT_EQ(collector.tally().headings, 2);
}

// The same helpers over a collector that keeps no Strong's numbers.
class PlainFragmentTest : public FragmentTest {
 protected:
  PlainFragmentTest() : FragmentTest(false) {}
};

// The 5 is a word of the text and stays, while 430 comes from the lemma attribute; it is dropped
// but still counted as left out.
TEST_F(PlainFragmentTest, WithoutStrongsNumbersTheTextHasNone) {
  EXPECT_EQ(Line(kGenesis, "<w lemma=\"strong:H0430\">God</w> made 5"), "God made 5");
  EXPECT_EQ(collector.tally().strongs_written, 0);
  EXPECT_EQ(collector.tally().strongs_left_out, 1);
}

// left_out adds up over the calls, so 0 after five calls means that none of them refused a number.
// One prefix serves several numbers ("strong:G3195 G1692"), a lemma of another scheme is passed
// over uncounted, and a letter after the digits is cut off.
TEST(StrongsOfLemmaTest, Forms) {
  long left_out = 0;
  EXPECT_EQ(StrongsOfLemma("strong:H0430", true, left_out), std::vector<int>{430});
  EXPECT_EQ(StrongsOfLemma("strong:G3195 G1692", false, left_out), (std::vector<int>{3195, 1692}));
  EXPECT_EQ(StrongsOfLemma("strong:G3195 strong:G1692", false, left_out),
            (std::vector<int>{3195, 1692}));
  EXPECT_EQ(StrongsOfLemma("lemma.TR:logos strong:G3056", false, left_out), std::vector<int>{3056});
  EXPECT_EQ(StrongsOfLemma("x-Strongs:H1234a", true, left_out), std::vector<int>{1234});
  EXPECT_EQ(left_out, 0);
  // One refusal for each reason: 9999 lies above 8853, 0 lies below 1, and G1 belongs to the other
  // testament.
  EXPECT_TRUE(StrongsOfLemma("strong:H9999 strong:H0 strong:G1", true, left_out).empty());
  EXPECT_EQ(left_out, 3);
  // Digits alone are not enough: without a Strong's prefix, 1234 is not taken for a number.
  EXPECT_TRUE(StrongsOfLemma("lemma.TR:1234", true, left_out).empty());
}

// The <q> opens before verse 2 and closes inside verse 3, so milestone verses cut across the
// element tree. Text between verses, here "dropped", belongs to none.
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
  // Three and not four: an osisID naming two verses fills only the first, John 1:3, after its
  // "Bible.KJV:" prefix is passed over.
  ASSERT_EQ(john.chapters[0].size(), 3u);
  EXPECT_EQ(john.chapters[0][0].text, "In the beginning");
  EXPECT_EQ(john.chapters[0][1].text, "The same");
  EXPECT_EQ(john.chapters[0][2].text, "All things");
  // Tobit is not among the collector's books; its name is tallied and its text goes nowhere.
  ASSERT_EQ(collector.tally().other_books.size(), 1u);
  EXPECT_EQ(collector.tally().other_books[0].first, "Tob");
}

// 9999999999 does not fit a 32-bit int, so it must not wrap round to a small verse number. The
// sizes checked below show that a refused reference makes no empty chapters or verses either.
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

// Unlike the fixture's Get, this answers "(missing)" for a verse that is not there, so a table
// case fails as a plain mismatch and the next ones still run. The chapter is checked first because
// the verse check indexes with it.
std::string Line(const BibleCollector& collector, int book, int chapter, int verse) {
  const auto& chapters = collector.books()[size_t(book)].chapters;
  if (chapters.size() < size_t(chapter) || chapters[size_t(chapter - 1)].size() < size_t(verse))
    return "(missing)";
  const SourceVerse& v = chapters[size_t(chapter - 1)][size_t(verse - 1)];
  std::string line;
  WordTally tally;
  for (const std::string& w : WordRules(collector.strongs()).Words(v.text, tally))
    line += (line.empty() ? "" : " ") + w;
  return line;
}

// Verses cut from a whole KJV document with milestone verses: a psalm's superscription
// before verse 1, an acrostic title inside verse 1, book and chapter headings, a remark of
// the markup's editors, and debris of the tool that made it.
TEST(OsisDocumentTest, KjvDocumentKeepsCanonicalTitlesAndLeavesOutDebris) {
  // If the file cannot be opened the string stays empty, and the ASSERT on WalkDocument stops the
  // test.
  std::ifstream in(std::filesystem::path(VERSARA_IMPORT_TESTDATA) / "kjvx_psalms.osis");
  std::ostringstream document;
  document << in.rdbuf();
  BibleCollector collector(true);
  OsisWalker walker(collector);
  std::string error;
  ASSERT_TRUE(walker.WalkDocument(document.str(), error)) << error;

  EXPECT_EQ(Line(collector, kPsalms, 3, 1),
            "A Psalm 4210 of David 1732, when he fled 1272 from 6440 Absalom 53 his son 1121. "
            "LORD 3068, how are they increased 7231 that trouble 6862 me! many 7227 [are] they "
            "that rise up 6965 against me.");
  EXPECT_THAT(Line(collector, kPsalms, 3, 2), ::testing::StartsWith("Many 7227 [there be]"));
  // The end of the psalm before: the titles that open Psalm 3 must not be added to the last verse
  // of Psalm 2.
  EXPECT_THAT(Line(collector, kPsalms, 2, 12), ::testing::EndsWith("put their trust 2620 in him."));
  EXPECT_THAT(Line(collector, kPsalms, 119, 1), ::testing::StartsWith("ALEPH. Blessed 835 [are]"));
  EXPECT_EQ(collector.tally().headings, 7);  // two book titles, five chapter titles

  EXPECT_THAT(Line(collector, kSecondSamuel, 19, 24),
              HasSubstr("his feet 7272, nor trimmed 6213 his beard 8222,"));
  EXPECT_EQ(collector.tally().debris.count, 1);
  // The tally keeps what was cut out together with its verse, so that it can be looked up in the
  // source.
  EXPECT_EQ(collector.tally().debris.first, std::vector<std::string>{"2Sa 19:24 filter_string_"});

  // The remark is left out; the number of the Greek word the translation leaves out stays.
  EXPECT_EQ(Line(collector, kActs, 14, 7), "And there 2546 they preached the gospel 2097. 2258");
  EXPECT_EQ(collector.tally().markup_remarks, 1);
}

// Titles that stand outside verses in documents of container verses.
TEST(OsisDocumentTest, ATitleBeforeAVerseBeginsIt) {
  struct TitleCase {
    const char* what;
    const char* body;
    int book, chapter, verse;
    const char* line;
  };
  // A canonical title outside a verse waits and goes in front of the next verse's text; several
  // join in order, and a plain title between them is dropped. When the next verse is itself left
  // out, the title goes with it: Genesis 1:1 reads "In", without "Tobit's".
  const TitleCase cases[] = {
      {"before a container verse",
       "<chapter osisID=\"Ps.3\"><title canonical=\"true\">A Psalm.</title>"
       "<verse osisID=\"Ps.3.1\">Lord</verse></chapter>",
       kPsalms, 3, 1, "A Psalm. Lord"},
      {"two titles and a heading between",
       "<title canonical=\"true\">One.</title><title>Section</title>"
       "<title canonical=\"true\">Two.</title><verse osisID=\"Ps.4.1\">Hear</verse>",
       kPsalms, 4, 1, "One. Two. Hear"},
      // Its Strong's numbers are those of the book it stands in, not of the verse before.
      {"at the start of a book of the other testament",
       "<verse osisID=\"Mal.4.6\">curse</verse><div type=\"book\" osisID=\"Matt\">"
       "<title canonical=\"true\"><w lemma=\"strong:G976\">Book</w></title>"
       "<verse osisID=\"Matt.1.1\">of</verse></div>",
       kMatthew, 1, 1, "Book 976 of"},
      {"before a verse that is left out",
       "<title canonical=\"true\">Tobit's</title><verse osisID=\"Tob.1.1\">t</verse>"
       "<verse osisID=\"Gen.1.1\">In</verse>",
       kGenesis, 1, 1, "In"},
      {"inside a verse",
       "<verse osisID=\"Hab.3.19\">strength. <title canonical=\"true\">To "
       "the chief singer</title></verse>",
       kHabakkuk, 3, 19, "strength. To the chief singer"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // New for each case, so that a title still waiting at the end of one cannot open a verse of
    // the next.
    BibleCollector collector(true);
    OsisWalker walker(collector);
    std::string error;
    // The cases hold several elements side by side, and XML allows a single root, hence the <osis>
    // around them.
    ASSERT_TRUE(walker.WalkDocument(std::string("<osis>") + c.body + "</osis>", error)) << error;
    EXPECT_EQ(Line(collector, c.book, c.chapter, c.verse), c.line);
  }
}

TEST(OsisDocumentTest, VerseReferencesThatNameNoVerseAreNamed) {
  BibleCollector collector(false);
  OsisWalker walker(collector);
  std::string error;
  ASSERT_TRUE(walker.WalkDocument(
      "<osis><verse osisID=\"Gen.1.1\">a</verse><verse osisID=\"Gen.1.x\">b</verse>"
      "<verse>c</verse><verse osisID=\"Gen.1\">d</verse><verse osisID=\"Gen.251.1\">e</verse>"
      "<verse osisID=\"Gen.1.2\">f</verse></osis>",
      error))
      << error;
  EXPECT_EQ(Line(collector, kGenesis, 1, 1), "a");
  EXPECT_EQ(Line(collector, kGenesis, 1, 2), "f");
  // References that cannot be read are quoted as they stand, with "(none)" for a missing osisID.
  // Gen.251.1 can be read but lies out of range, so it appears in the collector's own form.
  EXPECT_EQ(collector.tally().no_verse.Line("no verse"),
            "no verse 4: Gen.1.x, (none), Gen.1, Ge 251:1");
  EXPECT_TRUE(collector.tally().other_books.empty());
  EXPECT_EQ(collector.tally().headings, 0);
}

// Debris is a piece of ASCII letters, digits and underscores that ends in an underscore and is
// stuck to the front of a word. A leading underscore, a double one within a word, or an accented
// letter beside it keeps the text whole.
TEST(TakeOutDebrisTest, IdentifiersGluedToWords) {
  struct DebrisCase {
    const char* text;
    // False when the text carries on a word begun in the text before it, so that its first piece
    // cannot be judged as an identifier.
    bool word_start;
    const char* kept;
    const char* debris;  // "" for none
  };
  const DebrisCase cases[] = {
      {"nor filter_string_trimmed his", true, "nor trimmed his", "filter_string_"},
      {"filter_string_", true, "", "filter_string_"},  // the word follows in the next text
      {"x2_y, z", true, "y, z", "x2_"},
      {"(tag_word)", true, "(word)", "tag_"},
      {"string_trimmed", false, "string_trimmed", ""},  // goes on the word before
      {"_emphasis_ and ____ blanks", true, "_emphasis_ and ____ blanks", ""},
      {"a__b", true, "a__b", ""},
      {"caf\u00E9_x word_\u00E9t\u00E9", true, "caf\u00E9_x word_\u00E9t\u00E9", ""},
      {"no underscore", true, "no underscore", ""},
  };
  for (const DebrisCase& c : cases) {
    std::vector<std::u32string> found;
    EXPECT_EQ(EncodeUtf8(TakeOutDebris(DecodeUtf8(c.text), c.word_start, found)), c.kept) << c.text;
    std::string debris;
    for (const std::u32string& d : found) debris += EncodeUtf8(d);
    EXPECT_EQ(debris, c.debris) << c.text;
  }
}

TEST(OsisDocumentTest, RefusesWhatIsNoBible) {
  BibleCollector collector(false);
  OsisWalker walker(collector);
  std::string error;
  // Only the refusal is checked here, since the message depends on the parser.
  EXPECT_FALSE(walker.WalkDocument("plain text, no markup", error));
  EXPECT_FALSE(walker.WalkDocument("<osis><p>no verses</p></osis>", error));
  EXPECT_EQ(error, "the document has no <verse> elements");
  // A damaged or cut document is refused whole, not read as far as it goes.
  EXPECT_FALSE(walker.WalkDocument(
      "<osis>\n<verse osisID=\"Gen.1.1\">a</verse>\n<verse osisID=\"Gen.1.2\">b</osis>", error));
  // The part after the line number is libxml2's own wording, compared in full here and only by its
  // beginning in the next case.
  EXPECT_EQ(
      error,
      "not well-formed XML at line 3: Opening and ending tag mismatch: verse line 3 and osis");
  EXPECT_FALSE(walker.WalkDocument("<osis><verse osisID=\"Gen.1.1\">In the beg", error));
  EXPECT_THAT(error, ::testing::StartsWith("not well-formed XML at line 1: "));
  // The same collector went through all four calls, and Genesis 1:1 was complete in one of them;
  // still no verse of a refused document may reach it.
  EXPECT_TRUE(collector.books()[kGenesis].chapters.empty());
}

}  // namespace
}  // namespace versara::import
