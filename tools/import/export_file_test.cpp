/*
 * Covers the export reader and, as the books of its keys are looked up next, the canon's book
 * names. The first two tests work on literal exports and keys; the last compares names and
 * abbreviations with their canon index, which counts from 0 for Genesis to 65 for Revelation.
 */
#include "import/export_file.h"

#include <gtest/gtest.h>

#include <string>

#include "import/canon_books.h"

namespace versara::import {
namespace {

TEST(ExportFileTest, EntriesRunToTheNextKeyLine) {
  // Mixes both kinds of line end, puts a blank line after the heading, which must leave its text
  // empty, and closes with a key line that has no text at all.
  const std::string content =
      "$$$[ Module Heading ]\r\n\r\n$$$Genesis 1:1\r\nIn the\nbeginning\r\n$$$Genesis 1:2\n";
  EXPECT_TRUE(LooksLikeExport(content));
  EXPECT_TRUE(LooksLikeExport("\xEF\xBB\xBF\n$$$x"));
  EXPECT_FALSE(LooksLikeExport("<osis/>"));
  const std::vector<ExportEntry> entries = ReadExportEntries(content);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "[ Module Heading ]");
  EXPECT_EQ(entries[0].text, "");
  EXPECT_EQ(entries[1].key, "Genesis 1:1");
  EXPECT_EQ(entries[1].text, "In the\nbeginning");
  EXPECT_EQ(entries[2].key, "Genesis 1:2");
  EXPECT_EQ(entries[2].text, "");
}

TEST(ExportFileTest, VerseKeys) {
  std::string book;
  int chapter = 0, verse = 0;
  ASSERT_TRUE(ParseVerseKey("Revelation of John 22:21", book, chapter, verse));
  EXPECT_EQ(book, "Revelation of John");
  EXPECT_EQ(chapter, 22);
  EXPECT_EQ(verse, 21);
  // Chapter and verse 0 are read like other numbers; the parser does not check places against the
  // canon.
  ASSERT_TRUE(ParseVerseKey("I Samuel 0:0", book, chapter, verse));
  EXPECT_EQ(book, "I Samuel");
  EXPECT_EQ(chapter, 0);
  // In turn: no colon after the last blank, no blank, no colon, a chapter that is no number, no
  // book, and a verse of six digits.
  for (const char* key :
       {"[ Module Heading ]", "Genesis", "Genesis 1", "Genesis a:1", "3:16", "Genesis 1:999999"})
    EXPECT_FALSE(ParseVerseKey(key, book, chapter, verse)) << key;
}

TEST(CanonBooksTest, NamesOfTheExports) {
  struct Case {
    const char* name;
    int book;
  };
  // Spellings of one book must meet at one index, close ones such as "Phil" and "Phlm" must stay
  // apart, and books outside the canon give -1.
  const Case cases[] = {
      {"Genesis", 0},
      {"I Samuel", 8},
      {"1 Samuel", 8},
      {"1Sam", 8},
      {"Psalms", 18},
      {"Psalm", 18},
      {"Ps", 18},
      {"Song of Solomon", 21},
      {"Song%of%Solomon", 21},
      {"Isaiah", 22},
      {"III John", 63},
      {"3John", 63},
      {"Revelation of John", 65},
      {"Rev", 65},
      {"matthew", 39},
      {"Phil", 49},
      {"Phlm", 56},
      {"Tobit", -1},
      {"Esther (Greek)", -1},
      {"I Maccabees", -1},
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindCanonBook(c.name), c.book) << c.name;
  EXPECT_EQ(CanonAbbreviation(0), "Ge");
  // Judges and Jude begin alike, so their abbreviations must differ.
  EXPECT_EQ(CanonAbbreviation(6), "Jud");
  EXPECT_EQ(CanonAbbreviation(64), "Jude");
  EXPECT_EQ(CanonAbbreviation(65), "Re");
  EXPECT_EQ(CanonAbbreviation(66), "");
  // Both names of every book must lead back to its own index, which would fail if two books shared
  // a name.
  for (int b = 0; b < kCanonBooks; ++b) {
    EXPECT_EQ(FindCanonBook(CanonBookAt(b).osis), b);
    EXPECT_EQ(FindCanonBook(CanonBookAt(b).input_name), b);
    EXPECT_LE(std::string(CanonBookAt(b).input_name).size(), 15u);
  }
}

}  // namespace
}  // namespace versara::import
