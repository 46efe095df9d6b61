/*
 * Runs imports from end to end through ImportBible and checks the written files, the counts, the
 * report and the error messages. Sources are fixtures from the test data or small texts written to
 * the test's temporary folder; CanonExport generates a whole Bible when verse totals matter.
 * Imports within one test share the same "out" folder, `result` and `error`, so a later run
 * replaces what an earlier one left, and checks must directly follow the import they are about.
 */
#include "import/bible_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "import/western_font_map.h"
#include "store/render/paragraph_map.h"
#include "testing/canon.h"
#include "testing/temp_dir.h"

namespace versara::import {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kTestData = VERSARA_IMPORT_TESTDATA;

// Binary mode keeps the CR LF line ends that the comparisons depend on. A file that cannot be
// opened reads as an empty string, so the check on its content fails instead of the read.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// GoogleTest builds a new fixture object for each test, so the folder, result and error are not
// shared between tests.
class BibleImportTest : public ::testing::Test {
 protected:
  // Strong's numbers are on by default here, unlike in BibleImportOptions, because most
  // expectations include them.
  int Import(const std::string& source, bool strongs = true) {
    BibleImportOptions options;
    options.source = source;
    options.out = (dir.path() / "out").string();
    options.strongs = strongs;
    // ImportBible sets the message on failure only, so text from an earlier run in the same test
    // would otherwise remain.
    error.clear();
    return ImportBible(options, result, error);
  }
  std::string Out(const std::string& name) const { return ReadFile(dir.path() / "out" / name); }

  testing::TempDir dir;
  BibleImportResult result;
  std::string error;
};

// The fixture has one verse with every kind of markup, a quote from one verse into the
// next, stray USFM markers, accented letters, heading entries, a book outside the canon,
// a verse and chapters the source skips.
TEST_F(BibleImportTest, ExportFixtureGivesTheExpectedSourceFolder) {
  ASSERT_EQ(Import((kTestData / "sample.imp").string()), 0) << error;
  // Whole files are compared byte for byte, line ends included.
  for (const char* name : {"Version.Inp", "Ge", "Ps", "Mt", "Copyrite.Dat", "ID.Dat"})
    EXPECT_EQ(Out(name), ReadFile(kTestData / "sample.expected" / name)) << name;
  // 12 verses are not the canon's 31102, so no paragraph map may be written.
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "paragrap.map"));
  // "¡" and "Á" have no DOS byte: they stand on bytes of the widened map, written with them.
  EXPECT_EQ(Out("Fonts.Map"), WesternFontsMap());

  const WrittenBible& w = result.written;
  EXPECT_EQ(w.books, 3);
  EXPECT_EQ(w.verses, 12);
  EXPECT_EQ(w.empty_verses, 3);
  EXPECT_EQ(w.paragraphs, 3);
  const ImportTally& t = result.tally;
  EXPECT_EQ(t.strongs_written, 12);
  EXPECT_EQ(t.strongs_left_out, 2);
  EXPECT_EQ(t.notes, 3);
  EXPECT_EQ(t.cross_references, 1);
  EXPECT_EQ(t.usfm_codes, 3);
  EXPECT_EQ(t.headings, 1);
  // Must be an ASSERT: the next line indexes the first element.
  ASSERT_EQ(t.other_books.size(), 1u);
  EXPECT_EQ(t.other_books[0], (std::pair<std::string, long>("Tobit", 2)));
  EXPECT_EQ(result.replaced, 33);

  const std::vector<std::string> report = result.ReportLines();
  // The checks below index up to report[8], which needs nine lines.
  ASSERT_GE(report.size(), 9u);
  EXPECT_EQ(report[1], "books 3, chapters 6, verses 12 (3 without text)");
  // The most frequent replacement comes first. The form is character, replacement in quotes,
  // count; the replacement is itself a quotation mark, hence three in a row.
  EXPECT_THAT(report[4], HasSubstr("characters replaced 33: ” as \"\"\" 4"));
  EXPECT_EQ(report[5], "Fonts.Map written for the characters DOS 437 lacks: ¡ 1 Á 1");
  EXPECT_EQ(report[8], "left out: 1 books outside the canon, 2 verses: Tobit (2)");
}

TEST_F(BibleImportTest, OsisDocumentGivesTheSameText) {
  ASSERT_EQ(Import((kTestData / "sample.osis").string()), 0) << error;
  // Copyrite.Dat and ID.Dat are not compared, because both contain the name of the file imported,
  // which differs here.
  for (const char* name : {"Version.Inp", "Ge", "Ps", "Mt"})
    EXPECT_EQ(Out(name), ReadFile(kTestData / "sample.expected" / name)) << name;
}

TEST_F(BibleImportTest, WithoutStrongsTheHeaderHasNoBase) {
  ASSERT_EQ(Import((kTestData / "sample.imp").string(), false), 0) << error;
  // Version.Inp begins with the header line, so the text up to the first CR is the whole header.
  // The first New Testament verse is 10: Genesis and Psalms together take numbers 1 to 9 and
  // Matthew the last three.
  const std::string input = Out("Version.Inp");
  EXPECT_EQ(input.substr(0, input.find('\r')),
            "books 3 verses 12 nt_verse 10 chapters 6 footnotes variants");
  // The line ends on both sides prove that the verse is exactly this, with no number after any
  // word.
  EXPECT_THAT(Out("Ge"), HasSubstr("\r\n1:2 And he said, Let there be light:\r\n"));
  // Without Strong's numbers the digits of the text stay plain, so "5" has no mark.
  EXPECT_THAT(Out("Ge"), HasSubstr("\"5 days\" (or) (so)/ ?1 --\r\n(12) x..."));
}

// Every book of the canon, as the export names them, with its full verse count and, in the
// first `extra_chapters` chapters of Genesis, `extra` verses more.
std::string CanonExport(const std::vector<std::pair<std::string, std::string>>& marked,
                        int extra_chapters = 0, int extra = 0) {
  // Starts with a heading entry, as an export does, which the importer must pass over.
  std::string out = "$$$[ Module Heading ]\n\n";
  for (const testing::CanonBook& book : testing::Canon()) {
    for (size_t c = 0; c < book.verses_per_chapter.size(); ++c) {
      // `c` counts from 0, so extra_chapters = 2 lengthens Genesis 1 and 2. The total grows by
      // extra_chapters times extra.
      const bool more = book.name == "Genesis" && int(c) < extra_chapters;
      for (int v = 1; v <= book.verses_per_chapter[c] + (more ? extra : 0); ++v) {
        const std::string key = book.name + " " + std::to_string(c + 1) + ":" + std::to_string(v);
        bool paragraph = false;
        // Only the first string of a pair counts. It must be spelled exactly like the generated
        // key, "Revelation of John 22:21" for example; any other spelling marks nothing.
        for (const auto& [k, unused] : marked) paragraph |= k == key;
        out += "$$$" + key + "\n" + (paragraph ? "<div sID=\"p\" type=\"x-p\"/>" : "") + "Text.\n";
      }
    }
  }
  return out;
}

TEST_F(BibleImportTest, ParagraphMapOfAWholeCanon) {
  const auto export_text =
      CanonExport({{"Genesis 1:1", ""}, {"Matthew 1:1", ""}, {"Revelation of John 22:21", ""}});
  dir.Write("canon.imp", export_text);
  // A leftover map in the output folder shows that the import deletes it when the new text needs
  // none.
  dir.Write("out/Fonts.Map", "* left from an earlier import\r\n");
  ASSERT_EQ(Import((dir.path() / "canon.imp").string()), 0) << error;
  // Text the DOS code page can write needs no font map.
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "Fonts.Map"));
  EXPECT_EQ(result.written.books, 66);
  EXPECT_EQ(result.written.verses, 31102);
  EXPECT_TRUE(result.written.paragraph_map);
  // The Old Testament has 23145 verses, so the New begins at 23146. No flags follow, because the
  // text has neither numbers, notes nor variants.
  const std::string input = Out("Version.Inp");
  EXPECT_EQ(input.substr(0, input.find('\r')),
            "books 66 verses 31102 nt_verse 23146 chapters 1189");
  // Taking everything from "1:14 " to the end of the file also proves that 14 is the last verse.
  EXPECT_EQ(Out("3Jo").substr(Out("3Jo").find("1:14 ")), "1:14 Text.\r\n");

  const std::string map = Out("paragrap.map");
  ASSERT_EQ(map.size(), kParagraphMapBytes);
  // New Testament first: Matthew 1:1 is bit 0; Genesis 1:1 follows Revelation 22:21.
  EXPECT_EQ(uint8_t(map[0]), 0x80);
  // The New Testament has 31102 - 23145 = 7957 verses. Revelation 22:21 is therefore bit 7956 and
  // Genesis 1:1 bit 7957.
  const int genesis_bit = CanonOrder(1, 23146, 31102) - 1;
  const int last_bit = CanonOrder(31102, 23146, 31102) - 1;
  EXPECT_EQ(genesis_bit, last_bit + 1);
  // Both bits fall into byte 994, which starts at bit 7952: they are its bits 4 and 5, 0x08 and
  // 0x04. One comparison can check them together only because they share that byte.
  EXPECT_EQ(uint8_t(map[size_t(last_bit / 8)]),
            (0x80 >> (last_bit % 8)) | (0x80 >> (genesis_bit % 8)));
  // Counting over the whole map shows that no bit is set beyond the three marked verses.
  int bits = 0;
  for (char c : map)
    for (int k = 0; k < 8; ++k) bits += (uint8_t(c) >> k) & 1;
  EXPECT_EQ(bits, 3);
}

// A version keeps its own versification, up to the most verses a verse number can name.
TEST_F(BibleImportTest, MoreVersesThanTheCanon) {
  // One verse more in two chapters of Genesis gives 31104 verses, and the New Testament starts two
  // later, at 23148.
  dir.Write("more.imp", CanonExport({{"Genesis 1:1", ""}}, 2, 1));
  ASSERT_EQ(Import((dir.path() / "more.imp").string()), 0) << error;
  EXPECT_EQ(result.written.verses, 31104);
  const std::string input = Out("Version.Inp");
  EXPECT_EQ(input.substr(0, input.find('\r')),
            "books 66 verses 31104 nt_verse 23148 chapters 1189");
  EXPECT_FALSE(result.written.paragraph_map);  // the map has one bit per verse of the canon

  // The extra verses are spread over 16 chapters to keep every chapter below 228 verses. At 228
  // the limit on chapters would drop to 594, and the import would fail on that instead.
  dir.Write("too_many.imp", CanonExport({}, 16, 96));  // 31102 + 1536 = 32638 verses
  ASSERT_EQ(Import((dir.path() / "too_many.imp").string()), 0) << error;
  // 16 times 97 is 1552 extra verses; the previous import, with 32638, was just under the limit of
  // 32639.
  dir.Write("too_many.imp", CanonExport({}, 16, 97));  // 32654
  EXPECT_EQ(Import((dir.path() / "too_many.imp").string()), 1);
  EXPECT_THAT(error, HasSubstr("the source has 32654 verses; a version holds at most 32639"));
}

// A verse the module format cannot hold is refused by name, and its text is not collected
// past what a verse can hold: memory stays bounded whatever the length of the line.
TEST_F(BibleImportTest, AVerseTooLongForAModuleIsRefusedByName) {
  // The text ends in a space, so the "x" that a case below appends is a word of its own and makes
  // 8197 out of 8196.
  auto words = [](size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += i % 2 ? "and " : "light ";
    return text;
  };
  struct Case {
    const char* what;
    std::string file;
    std::string refused;  // "" when the import succeeds
  };
  const std::string most_words = words(kMaxVerseWords);
  // The markup case expects 17 bytes beyond the attribute's value: 10 for the tag up to the
  // opening quote and 7 from the closing quote to the end tag; the line end is not counted. It
  // names "Genesis 1:1" as the export does, since the entry is refused before its key is parsed.
  // The other refusals use the abbreviation "Ge".
  const Case cases[] = {
      {"as many words as a verse holds", "$$$Genesis 1:1\n" + most_words + "\n", ""},
      {"one word more", "$$$Genesis 1:1\nx\n$$$Genesis 1:2\n" + most_words + "x\n",
       "Ge 1:2: 8197 words"},
      {"more characters than its tokens can carry",
       "$$$Genesis 1:1\n<w>" + std::string(kMaxVerseCharacters + 1, 'a') + "</w>\n",
       "Ge 1:1: more than 524544 characters"},
      {"more markup than a verse needs",
       "$$$Genesis 1:1\n<w lemma=\"" + std::string(kMaxVerseMarkup, 'x') + "\">a</w>\n",
       "Genesis 1:1: " + std::to_string(kMaxVerseMarkup + 17) + " bytes of markup"},
      {"a verse of a whole document",
       "<osis><verse osisID=\"Gen.1.1\">" + std::string(kMaxVerseCharacters + 1, 'a') +
           "</verse></osis>\n",
       "Ge 1:1: more than 524544 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("long.imp", c.file);
    const int status = Import((dir.path() / "long.imp").string());
    if (c.refused.empty()) {
      EXPECT_EQ(status, 0) << error;
      continue;
    }
    EXPECT_EQ(status, 1);
    EXPECT_THAT(error, HasSubstr("too long for a verse of a module (at most 8196 words)"));
    EXPECT_THAT(error, HasSubstr(c.refused));
  }
}

// References that name no verse are named in the report, and the rest is imported.
TEST_F(BibleImportTest, VerseReferencesThatNameNoVerseAreReported) {
  struct RefCase {
    const char* file;
    const char* source;
    const char* line;
  };
  // In the export, "Genesis 1:x" and "Genesis" fail as keys and are reported as written. "Genesis
  // 300:1" parses and is turned down later, so it appears as "Ge 300:1". The module heading is not
  // counted.
  const RefCase cases[] = {
      {"refs.osis",
       "<osis><verse osisID=\"Gen.1.1\">In</verse><verse osisID=\"Gen.1.x\">x</verse>"
       "<verse osisID=\"Gen.1.2\">And</verse></osis>",
       "left out: verse references that name no verse 1: Gen.1.x"},
      {"refs.imp",
       "$$$[ Module Heading ]\nx\n$$$Genesis 1:1\nIn\n$$$Genesis 1:x\nx\n$$$Genesis\ny\n"
       "$$$Genesis 1:2\nAnd\n$$$Genesis 300:1\nz\n",
       "left out: verse references that name no verse 3: Genesis 1:x, Genesis, Ge 300:1"},
  };
  for (const RefCase& c : cases) {
    SCOPED_TRACE(c.file);
    dir.Write(c.file, c.source);
    ASSERT_EQ(Import((dir.path() / c.file).string()), 0) << error;
    // The words under the bad references must not run into the verses beside them.
    EXPECT_EQ(Out("Ge"), "1:1 In\r\n1:2 And\r\n");
    EXPECT_THAT(result.ReportLines(), ::testing::Contains(c.line));
  }
}

TEST_F(BibleImportTest, DebrisIsReportedByVerse) {
  ASSERT_EQ(Import((kTestData / "kjvx_psalms.osis").string()), 0) << error;
  // Each Strong's number stands after its word and before the punctuation that follows.
  EXPECT_THAT(Out("2Sa"), HasSubstr(" nor trimmed 6213 his beard 8222,"));
  const std::vector<std::string> report = result.ReportLines();
  EXPECT_THAT(report, ::testing::Contains("left out: debris 1: 2Sa 19:24 filter_string_"));
  EXPECT_THAT(report, ::testing::Contains(HasSubstr("markup remarks 1")));
}

TEST_F(BibleImportTest, SourcesItCannotRead) {
  // A path that does not exist is tried as a module name next, so the message mentions both.
  EXPECT_EQ(Import((dir.path() / "missing.imp").string()), 1);
  EXPECT_EQ(error,
            "no file or installed SWORD module named " + (dir.path() / "missing.imp").string());
  EXPECT_EQ(Import(dir.path().string()), 1);
  EXPECT_THAT(error, HasSubstr("is not a file"));
  dir.Write("notes.txt", "just some words\n");
  EXPECT_EQ(Import((dir.path() / "notes.txt").string()), 1);
  EXPECT_THAT(error, HasSubstr("is neither a mod2imp export nor an OSIS document"));
  // Well-formed XML is not enough: a document without verses is an error too.
  dir.Write("empty.osis", "<osis><div/></osis>");
  EXPECT_EQ(Import((dir.path() / "empty.osis").string()), 1);
  EXPECT_THAT(error, HasSubstr("the document has no <verse> elements"));
  // Breaks off inside a tag on the third line, which is the line the message must give.
  dir.Write("cut.osis", "<osis>\n<verse osisID=\"Gen.1.1\">In the beginning</verse>\n<verse o");
  EXPECT_EQ(Import((dir.path() / "cut.osis").string()), 1);
  EXPECT_THAT(error, ::testing::StartsWith((dir.path() / "cut.osis").string() +
                                           ": not well-formed XML at line 3: "));
  // The failures so far all happen before the writer is called.
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "Ge"));
  // One verse outside the canon and one heading: the source can be read, yet leaves the writer no
  // book to write.
  dir.Write("apocrypha.imp", "$$$Tobit 1:1\nThe book.\n$$$Genesis 0:0\n<title>x</title>\n");
  EXPECT_EQ(Import((dir.path() / "apocrypha.imp").string()), 1);
  EXPECT_THAT(error, HasSubstr("the source holds no verse of the 66 books"));
  EXPECT_EQ(Import("not/a/module;rm"), 1);
}

}  // namespace
}  // namespace versara::import
