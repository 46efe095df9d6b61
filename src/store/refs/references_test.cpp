// Book tables, single references and their display forms.
#include "store/refs/references.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "store/refs/refs_test_fixture.h"

namespace versara {
namespace {

using testing::CanonTest;
using testing::RefsFixture;

// Style 0 prints the book's abbreviation, style 1 its name. Both ends are tried from inside and
// outside, and a number that is no verse prints as an empty string.
TEST_F(CanonTest, VerseNumbersRunFromGenesisToRevelation) {
  EXPECT_FALSE(refs().IsValidVerse(0));
  EXPECT_TRUE(refs().IsValidVerse(1));
  EXPECT_TRUE(refs().IsValidVerse(31102));
  EXPECT_FALSE(refs().IsValidVerse(31103));
  EXPECT_EQ(refs().VerseToRef(1, 0), "Ge 1:1");
  EXPECT_EQ(refs().VerseToRef(31102, 0), "Re 22:21");
  EXPECT_EQ(refs().VerseToRef(23146, 0), "Mt 1:1");
  EXPECT_EQ(refs().VerseToRef(23145, 1), "Malachi 4:6");
  EXPECT_EQ(refs().VerseToRef(0, 0), "");
  EXPECT_EQ(refs().current_ref.verse, 0);
  EXPECT_EQ(refs().VerseToRef(31103, 1), "");
  EXPECT_EQ(refs().VerseToRef(-5, 1), "");
}

// Whatever is printed as a reference reads back as the same verse: as a reference, as a
// range and as a reference list.
TEST_F(CanonTest, EveryVerseRoundTripsThroughItsReference) {
  for (int style : {0, 1}) {
    for (int v = 1; v <= 31102; ++v) {
      std::string text = refs().VerseToRef(v, style);
      ASSERT_EQ(Ref(text), v) << text;
      ASSERT_EQ(refs().current_ref.verse, v);
      RangeResult range = refs().ParseRange(text, 5);
      ASSERT_EQ(range.code, 0) << text;
      ASSERT_EQ(range.from, v) << text;
      ASSERT_EQ(range.to, v) << text;
      RangeList list;
      ASSERT_EQ(refs().ParseRefList(text, list), 0) << text;
      // A lone verse must come back as one entry, with no 0 marker for a range; 31102 fits
      // int16_t, whose largest value is 32767.
      ASSERT_EQ(list.entries, std::vector<int16_t>{int16_t(v)}) << text;
    }
  }
}

TEST_F(CanonTest, BooksAsPeopleTypeThem) {
  struct Case {
    const char* text;
    const char* ref;
  } cases[] = {
      {"1 John 4:8", "1Jo 4:8"},
      {"1 Cor 13:4", "1Co 13:4"},
      {"2 Samuel 7:12", "2Sa 7:12"},
      {"I Corinthians 13:4", "1Co 13:4"},
      {"ii kings 2:3", "2Ki 2:3"},
      {"III John 1:2", "3Jo 1:2"},
      {"1kings 2:3", "1Ki 2:3"},  // the name is stored as "1 Kings"
      {"1 Kings 2:3", "1Ki 2:3"},
      {"Song of Solomon 2:1", "So 2:1"},
      {"song of solomon 2 1", "So 2:1"},
      {"1 Samuel 1:1", "1Sa 1:1"},
      {"Revelation of J 22:21", "Re 22:21"},
      // One-chapter books may be followed by the verse alone.
      {"Jude 5", "Jude 1:5"},
      {"Ob 3", "Ob 1:3"},
      {"Phm 2", "Phm 1:2"},
      {"2Jo 4", "2Jo 1:4"},
      {"3Jo 2", "3Jo 1:2"},
      {"3 John 2", "3Jo 1:2"},
      {"jude 1", "Jude 1:1"},
      // Not book numbers: no such book, or a number that is no numeral.
      {"4 John 1:1", ""},
      {"1 Genesis 1:1", ""},
      {"1 John 4", ""},  // a chapter without its verse
      {"Ps 23", ""},
      {"Jude 26", ""},
  };
  // Ref gives 0 for text it refuses and VerseToRef prints 0 as an empty string, so one table
  // serves both outcomes: "Jude 26" expects "" because Jude ends at verse 25.
  for (const Case& c : cases) EXPECT_EQ(refs().VerseToRef(Ref(c.text), 0), c.ref) << c.text;
}

TEST_F(CanonTest, FullNamesSeparateTheBookNumber) {
  EXPECT_EQ(refs().VerseToRef(Ref("1sa 1:1"), 1), "1 Samuel 1:1");
  // Books count from 0 in current_ref, so 1 Samuel, the ninth book, is 8; chapter and verse count
  // from 1.
  EXPECT_EQ(refs().current_ref.book, 8);
  EXPECT_EQ(refs().current_ref.chapter, 1);
  EXPECT_EQ(refs().current_ref.verse_in_chapter, 1);
  // A name stored with its blank keeps a single one.
  EXPECT_EQ(refs().VerseToRef(Ref("1ki 2:3"), 1), "1 Kings 2:3");
  EXPECT_EQ(refs().VerseToRef(Ref("3jo 1:4"), 1), "3 John 1:4");
  EXPECT_EQ(refs().VerseToRef(Ref("ps 119:176"), 1), "Psalms 119:176");
}

TEST_F(CanonTest, BookChapterAndVerseOfAVerse) {
  int v = Ref("ps 119:176");
  // BookOf counts from 1, unlike current_ref.book and FindBook: Psalms is 19 here but index 18
  // there. That leaves 0 free to answer for a number that is no verse.
  EXPECT_EQ(refs().BookOf(v), 19);
  EXPECT_EQ(refs().ChapterOf(v), 119);
  EXPECT_EQ(refs().VerseOf(v), 176);
  EXPECT_EQ(refs().BookOf(31102), 66);
  EXPECT_EQ(refs().BookOf(0), 0);
  EXPECT_EQ(refs().ChapterOf(31103), 0);
  EXPECT_EQ(refs().VerseOf(-1), 0);
}

TEST_F(CanonTest, ReferenceSpellings) {
  struct Case {
    const char* text;
    const char* ref;
  } cases[] = {
      {"gen 1:1", "Ge 1:1"},    {"Ge 1 1", "Ge 1:1"},      {"Ge.1.1", "Ge 1:1"},
      {"ge#1:1", "Ge 1:1"},     {"GENESIS 1:1", "Ge 1:1"}, {"  ge   1 :  1 ", "Ge 1:1"},
      {"ss 2:1", "So 2:1"},     {"ca 2:1", "So 2:1"},      {"song 2:1", "So 2:1"},
      {"jn 3:16", "Joh 3:16"},  {"jno 3:16", "Joh 3:16"},  {"mk 1:1", "Mr 1:1"},
      {"lk 1:1", "Lu 1:1"},     {"phi 1:1", "Php 1:1"},    {"1jn 1:1", "1Jo 1:1"},
      {"2jno 1:1", "2Jo 1:1"},  {"3jn 1:1", "3Jo 1:1"},    {"ju 1:1", "Jud 1:1"},
      {"jud 1:1", "Jud 1:1"},   {"jude 1:1", "Jude 1:1"},  {"1SA 3:4", "1Sa 3:4"},
      {"jude 1:5", "Jude 1:5"}, {"jude 5 1", "Jude 1:5"},  {"ob 1:2", "Ob 1:2"},
      {"ph 1:1", "Php 1:1"},    {"rev 22:21", "Re 22:21"}, {"+2 Ge 1:1", ""},
  };
  for (const Case& c : cases) {
    // Comparing the printed abbreviation hides differences of case, blanks and aliases. "jude 5 1"
    // gives Jude 1:5 because, in a book of one chapter, a number above 1 in the chapter's place is
    // taken as the verse.
    int v = Ref(c.text);
    EXPECT_EQ(refs().VerseToRef(v, 0), c.ref) << c.text;
  }
}

TEST_F(CanonTest, RejectedReferences) {
  // Book and chapter without a verse are no reference; verses must exist in the chapter.
  const char* cases[] = {"ge 1",           "ge",        "",        "-",
                         "xx 1:1",         "ge 0:1",    "ge 1:0",  "ge 51:1",
                         "ge 1:32",        "re 22:22",  "ge -1:1", "ge 1:-1",
                         "ge a:1",         "jude 26 1", "ge 1:1x", "ge 99999999999999999999:1",
                         "ge 1:4294967297"};
  for (const char* text : cases) {
    // 7 is planted so that the -1 below can only come from the failed parse. Among the texts,
    // 4294967297 is 2^32 + 1, which would wrap to verse 1 in 32-bit arithmetic.
    refs().current_ref.verse = 7;
    EXPECT_EQ(Ref(text), 0) << text;
    EXPECT_EQ(refs().current_ref.verse, -1) << text;
  }
  EXPECT_EQ(Ref(std::string(70, 'g') + " 1:1"), 0);
}

TEST_F(CanonTest, FindBookTriesAliasesAbbreviationsThenNames) {
  // The result is the book's index from 0, or -1. Near misses matter: "jud" is Judges (6) while
  // "jude" is Jude (64), and "phil" is Philippians (49), though Philemon begins the same way.
  EXPECT_EQ(refs().FindBook("ge"), 0);
  EXPECT_EQ(refs().FindBook("gen"), 0);
  EXPECT_EQ(refs().FindBook("Genesis"), 0);
  EXPECT_EQ(refs().FindBook("jud"), 6);
  EXPECT_EQ(refs().FindBook("jude"), 64);
  EXPECT_EQ(refs().FindBook("JUDE"), 64);
  EXPECT_EQ(refs().FindBook("phil"), 49);
  EXPECT_EQ(refs().FindBook("1samuel"), 8);
  EXPECT_EQ(refs().FindBook("xyz"), -1);
  EXPECT_EQ(refs().FindBook(""), -1);
  EXPECT_EQ(refs().BookAbbrev(0), "Ge");
  EXPECT_EQ(refs().BookAbbrev(64), "Jude");
  EXPECT_EQ(refs().BookAbbrev(-1), "");
  EXPECT_EQ(refs().BookAbbrev(66), "");
  EXPECT_EQ(refs().ChaptersInBook(18), 150);
  // Chapters are numbered here from 1 through the whole version, not within a book: 1189 is
  // Revelation 22. ChaptersInBook takes a book index from 0, so 18 is Psalms.
  EXPECT_EQ(refs().VersesInChapter(1), 31);
  EXPECT_EQ(refs().VersesInChapter(1189), 21);
  EXPECT_EQ(refs().VersesInChapter(0), 0);
  EXPECT_EQ(refs().VersesInChapter(1190), 0);
}

TEST_F(CanonTest, RefToVerseReadsOneChapterBooksByVerse) {
  CurrentRef& ref = refs().current_ref;
  ref.book = 64, ref.chapter = 5, ref.verse_in_chapter = 1;
  ASSERT_TRUE(refs().RefToVerse());
  EXPECT_EQ(ref.verse, Ref("jude 1:5"));
  EXPECT_EQ(ref.chapter, 1);
  // Valid indices run from 0 to 65, so 66 is the first one past Revelation; the failure shows both
  // in the result and as verse -1.
  ref.book = 66, ref.chapter = 1, ref.verse_in_chapter = 1;
  EXPECT_FALSE(refs().RefToVerse());
  EXPECT_EQ(ref.verse, -1);
  ref.book = -1;
  EXPECT_FALSE(refs().RefToVerse());
}

TEST_F(CanonTest, ParseRefWordDefaultsAndEnds) {
  CurrentRef& ref = refs().current_ref;
  EXPECT_EQ(refs().ParseRefWord("jude 5"), 0);
  EXPECT_EQ(ref.verse, Ref("jude 1:5"));
  EXPECT_EQ(refs().ParseRefWord("Ob 2"), 0);
  EXPECT_EQ(refs().VerseToRef(ref.verse, 0), "Ob 1:2");
  // Parts left out default to 1, where ParseRef would refuse the text: "ex" is Ex 1:1 and "ex 3"
  // is Ex 3:1. A verse of 0 also becomes 1.
  EXPECT_EQ(refs().ParseRefWord("ex"), 0);
  EXPECT_EQ(refs().VerseToRef(ref.verse, 0), "Ex 1:1");
  EXPECT_EQ(refs().ParseRefWord("ex 3"), 0);
  EXPECT_EQ(refs().VerseToRef(ref.verse, 0), "Ex 3:1");
  EXPECT_EQ(refs().ParseRefWord("ex.3.0"), 0);
  EXPECT_EQ(refs().VerseToRef(ref.verse, 0), "Ex 3:1");
  // The marks start from the reference that the calls above left in current_ref, so the order
  // matters: "@" goes to the last verse of its chapter, 3:22, and "*" to the last verse of its
  // book, 40:38.
  EXPECT_EQ(refs().ParseRefWord("@"), 0);
  EXPECT_EQ(refs().VerseToRef(ref.verse, 0), "Ex 3:22");
  EXPECT_EQ(refs().ParseRefWord("*"), 0);
  EXPECT_EQ(refs().VerseToRef(ref.verse, 0), "Ex 40:38");
  // The last chapter of a book ends where the next book begins; the last book at the end.
  int exodus = Ref("ex 1:1");
  // The number of Ex 1:1 was taken before this call because Ref overwrites current_ref, and the
  // "@" that follows has to find Genesis 50 there.
  refs().ParseRefWord("ge 50:3");
  EXPECT_EQ(refs().ParseRefWord("@"), 0);
  EXPECT_EQ(ref.verse, exodus - 1);
  refs().ParseRefWord("re 22:3");
  EXPECT_EQ(refs().ParseRefWord("@"), 0);
  EXPECT_EQ(ref.verse, 31102);
  EXPECT_EQ(refs().ParseRefWord("*"), 0);
  EXPECT_EQ(ref.verse, 31102);

  // The codes separate the causes: 4 for a book that is not found, 5 for a chapter or verse that
  // is no usable number, 6 for numbers that read well but name no place, such as chapter 51 of
  // Genesis.
  EXPECT_EQ(refs().ParseRefWord("xx 1"), 4);
  EXPECT_EQ(refs().ParseRefWord(""), 4);
  EXPECT_EQ(refs().ParseRefWord("ge 1 x"), 5);
  EXPECT_EQ(refs().ParseRefWord("ge 1 00"), 5);
  EXPECT_EQ(refs().ParseRefWord("ge 1 99999999999999999"), 5);
  EXPECT_EQ(refs().ParseRefWord("ge 51"), 6);
  EXPECT_EQ(refs().ParseRefWord("ge 1 32"), 6);
  ref.book = 70;
  EXPECT_EQ(refs().ParseRefWord("@"), 1);
  EXPECT_EQ(refs().ParseRefWord("*"), 2);
}

TEST_F(CanonTest, StrongsClasses) {
  struct Case {
    const char* text;
    int cls;
  } cases[] = {
      {"2716", 0},
      {"2717", -1},
      {"3250", -1},
      {"3203", -1},
      {"3302", -1},
      {"3303", 0},
      {"03250", 1},
      {"6000", 1},
      {"5999", 0},
      {"8853", 1},
      {"8854", -1},
      {"0", 1},
      {"000", 1},
      {"+0", -1},
      {"-5", -1},
      {"x", -1},
      {"", -1},
      {" 07225", 1},
      {"99999999999999999999", -1},
  };
  // The class depends on spelling as well as value, and -1 means refused: 3250 is refused, but
  // with a leading zero it is class 1. Without that zero, class 0 resumes at 3303 and gives way to
  // class 1 at 6000, and 8854 is refused again.
  for (const Case& c : cases) EXPECT_EQ(References::StrongsClass(c.text).cls, c.cls) << c.text;
  EXPECT_EQ(References::StrongsClass("03250").number, 3250);
}

TEST_F(CanonTest, ParsersSurviveArbitraryText) {
  std::mt19937 random(1234);
  const std::string alphabet = "ge1234567890 :-.#*@$/\\,;'\"xz\x80\xff";
  const char* tokens[] = {"Ge", "ex", "jude", "ob", "re", "1", "3", "50", "0",    "99999", "-", ":",
                          ",",  ";",  ".",    "#",  "/x", "@", "*", "$",  "john", "II",    "of"};
  for (int i = 0; i < 6000; ++i) {
    std::string text;
    int length = random() % 40;
    for (int k = 0; k < length; ++k) {
      // Odd rounds join single characters, including two bytes above 127 that are negative where
      // char is signed; even rounds join whole tokens, which come closer to real references.
      if (i % 2)
        text += alphabet[random() % alphabet.size()];
      else
        text += std::string(tokens[random() % std::size(tokens)]) + (random() % 2 ? " " : "");
    }
    int v = Ref(text);
    EXPECT_TRUE(v == 0 || refs().IsValidVerse(v)) << text;
    refs().ParseRefWord(text);
    // The remainder is taken unsigned and then shifted, so the second argument runs from -1 to 6.
    // The result is dropped, as finishing the call is what counts.
    RangeResult r = refs().ParseRange(text, int(random() % 8) - 1);
    (void)r;
    RangeList list;
    refs().ParseRefList(text, list);
    EXPECT_LE(list.entries.size(), 1000u);
    refs().FindBook(text);
  }
}

// A version of three books with its own abbreviations and 16-bit chapter counts.
TEST(CustomVersion, OwnBooksAndWideChapterCounts) {
  RefsFixture f(testing::ThreeBookVersion());
  ASSERT_EQ(f.selected, 0);
  References& refs = f.refs;
  EXPECT_EQ(refs.NumberOfBooks(), 3);
  EXPECT_EQ(refs.NumberOfVerses(), 312);
  EXPECT_EQ(refs.VersesInChapter(2), 300);
  // Verse numbers run on through the books: Alpha takes 3 + 300, so "al 2:300" is 303; Beta's 4
  // end at 307, and Gamma 2:3 is 307 + 2 + 3 = 312.
  EXPECT_EQ(refs.ParseRef("al 2:300"), 303);
  EXPECT_EQ(refs.ParseRef("al 2:301"), 0);
  EXPECT_EQ(refs.ParseRef("be 1:4"), 307);
  EXPECT_EQ(refs.ParseRef("gamma 2:3"), 312);
  EXPECT_EQ(refs.VerseToRef(312, 1), "Gamma 2:3");
  EXPECT_EQ(refs.VerseToRef(306, 0), "Be 1:3");
  EXPECT_EQ(refs.VerseToRef(313, 0), "");
  // The aliases name books of the common canon, which this version does not have.
  EXPECT_EQ(refs.FindBook("jn"), -1);
  EXPECT_EQ(refs.FindBook("ju"), -1);
  EXPECT_EQ(refs.FindBook("ga"), 2);
  EXPECT_EQ(refs.ParseRefWord("be 3"), 0);
  EXPECT_EQ(refs.current_ref.verse, 306);
  EXPECT_EQ(refs.ParseRefWord("*"), 0);
  EXPECT_EQ(refs.current_ref.verse, 307);

  RangeResult whole = refs.ParseRange("al 2", 5);
  EXPECT_EQ(whole.code, 0);
  EXPECT_EQ(whole.from, 4);
  EXPECT_EQ(whole.to, 303);
  ASSERT_TRUE(refs.SetSearchRange("nt"));
  // References was built over f.range, so SetSearchRange shows its result there; "nt" starts at
  // first_nt_verse, 308, and ends at the version's last verse.
  EXPECT_EQ(f.range.from, 308);
  EXPECT_EQ(f.range.to, 312);
  EXPECT_EQ(f.range.text, "Ga 1:1 - Ga 2:3");
}

TEST(CustomVersion, BooksAreFoundThroughTheVersionsCaseTables) {
  // Code page 0: DOS 0x84 (a umlaut) is the lower case of 0x8E (A umlaut), unlike in ANSI.
  testing::FixtureModule m;
  m.books = {{"Alpha", "Al", {3}}, {"\x8erzte", "\x8er", {2}}};
  RefsFixture f(m);
  ASSERT_EQ(f.selected, 0);
  EXPECT_EQ(f.refs.FindBook("\x84r"), 1);
  EXPECT_EQ(f.refs.FindBook("\x8eR"), 1);
  EXPECT_EQ(f.refs.ParseRef("\x84r 1:2"), 5);
}

TEST(CustomVersion, NothingSelectedMeansNoVerses) {
  // Built by hand because RefsFixture selects a version in its constructor. Each object is handed
  // ones declared above it, so the order has to stay.
  HostFiles host;
  testing::ScriptedUi ui;
  PrintSpool spool;
  IoLib io(host, ui, spool);
  Configuration config;
  SearchRange range;
  VersionRegistry versions(io, config, range);
  References refs(versions, range);
  EXPECT_EQ(refs.ParseRef("ge 1:1"), 0);
  EXPECT_EQ(refs.VerseToRef(1, 1), "");
  EXPECT_EQ(refs.FindBook("ge"), -1);
  RangeList list;
  EXPECT_NE(refs.ParseRefList("Ge 1:1", list), 0);
  EXPECT_FALSE(refs.SetSearchRange("all"));
}

}  // namespace
}  // namespace versara
