/*
 * Runs MakeVersion on Version.Inp texts written into temporary folders and checks the Version.dat
 * it leaves, the log and the status line. A test typically writes its input, adds Hotokens.Dat to
 * the work folder when hot words are wanted, calls run.MakeVersion(), and then reads the result
 * either as raw bytes at fixed offsets, which pin the layout, or through Written() as a parsed
 * record, which shows that the reader agrees. Refusals are checked by their exact message and by
 * the absence of Version.dat. A successful run deletes Hotokens.Dat, so a second run with hot
 * words needs the file written again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "builder/source_test_fixture.h"

namespace versara {
namespace {

using testing::CanonBookLines;

class MakeVersionTest : public testing::SourceStageTest {
 protected:
  // Parses the destination's Version.dat afresh, independent of run.record.
  VersionRecord Written() {
    std::vector<uint8_t> bytes = ReadBytes("dst/Version.dat");
    EXPECT_EQ(bytes.size(), kVersionRecordSize);
    // The fixed-size span needs exactly kVersionRecordSize bytes behind it. After a size mismatch,
    // which EXPECT_EQ only reports, the resize pads with zeros or cuts, so the parse stays within
    // the vector.
    bytes.resize(kVersionRecordSize);
    return VersionRecord::Parse(
        std::span<const uint8_t, kVersionRecordSize>(bytes.data(), kVersionRecordSize));
  }
  // Looks at the disk directly rather than through the builder's IoLib; the name is used in the
  // letter case given.
  bool Exists(std::string_view relative) {
    return std::filesystem::exists(dir.path() / std::string(relative));
  }
  // Hotokens.Dat with n counted lines ("*" flags every third), mixed with lines that do not
  // count (no blank at position 11).
  void WriteHotWords(int n) {
    // Eleven characters long, but with 'd' at index 10 where a counted line has a blank, so
    // ReadHotWords passes over it.
    std::string text = "not counted\n";
    for (int i = 0; i < n; ++i) {
      char word[16];
      // 'w' and a number padded to 8 give exactly the 9 characters ReadHotWords takes from index
      // 1. With the flag in front, the blank of " x" lands at index 10, which makes the line
      // count.
      std::snprintf(word, sizeof word, "w%-8d", i);
      text += std::string(i % 3 == 0 ? "*" : " ") + word + " x\n";
      // Lines under 11 characters are skipped without using up a code, so these must not shift the
      // words that follow.
      if (i % 10 == 0) text += "short\n";
    }
    dir.Write("work/Hotokens.Dat", text);
  }
};

// Stores the low byte first, the order of the record's 16-bit fields: 23900 (0x5D5C) becomes 5C
// 5D.
void Put16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = uint8_t(v & 0xFF);
  b[at + 1] = uint8_t((v >> 8) & 0xFF);
}

// Builds the whole expected record by hand from zeros, so a byte written where none belongs fails
// as surely as a wrong value.
TEST_F(MakeVersionTest, SmallVersionIsWrittenByteForByte) {
  WriteInput(
      "books 2 verses 10 nt_verse 8 chapters 3 offset 5 version 7 strongs 0 footnotes\n"
      "First%Book Fb 2 7\n3 4\nSecond Sb 1 3\n3\n");
  ASSERT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());

  std::vector<uint8_t> expected(kVersionRecordSize, 0);
  expected[0] = 7;     // version code
  expected[1] = 4;     // encoding type
  expected[3] = 0x85;  // 0x04 default, 0x80 Strong's, 0x01 footnotes
  // "strongs 0" asks for the default base 23900. That is not above 32767, so the huge flag stays
  // zero.
  Put16(expected, 7, 23900);
  Put16(expected, 9, 10);
  Put16(expected, 11, 8);
  Put16(expected, 13, 2);
  Put16(expected, 15, 3);
  Put16(expected, 17, 5);
  // A hot text takes 10 bytes, a length and 9 characters. Without Hotokens.Dat the length stays 0
  // and only the characters are filled with '~', from code 3 on.
  for (size_t code = 3; code < 128; ++code) std::memset(&expected[147 + 10 * code + 1], '~', 9);
  // Book names take 16 bytes each, a length and up to 15 characters, so the second starts at 1427
  // + 16 = 1443. The '%' of the input has become a blank.
  expected[1427] = 10;
  std::memcpy(&expected[1428], "First Book", 10);
  expected[1443] = 6;
  std::memcpy(&expected[1444], "Second", 6);
  std::memcpy(&expected[2483], "Fb  Sb  ", 8);
  // First verses: book one has 7 verses, so book two starts at 8, and one entry past the last book
  // holds 10 + 1 = 11. The first chapters from 2881 follow the same pattern: 1, 1 + 2 = 3, 3 + 1 =
  // 4.
  Put16(expected, 2747, 1);
  Put16(expected, 2749, 8);
  Put16(expected, 2751, 11);
  Put16(expected, 2881, 1);
  Put16(expected, 2883, 3);
  Put16(expected, 2885, 4);
  // The byte form stores a count less 100, modulo 256: an empty chapter is 156, a chapter of 3
  // verses 159. All 1189 slots are written, whatever the number of chapters.
  for (size_t c = 0; c < 1189; ++c) expected[3015 + c] = uint8_t(0 - 100);  // empty chapters
  expected[3015] = uint8_t(3 - 100);
  expected[3016] = uint8_t(4 - 100);
  expected[3017] = uint8_t(3 - 100);
  std::vector<uint8_t> bytes = ReadBytes("dst/Version.dat");
  ASSERT_EQ(bytes.size(), kVersionRecordSize);
  for (size_t i = 0; i < kVersionRecordSize; ++i)
    ASSERT_EQ(bytes[i], expected[i]) << "offset " << i;

  // The reader sees the same record, and the run keeps it.
  VersionRecord r = Written();
  EXPECT_EQ(r.book_names[1], "Second");
  EXPECT_EQ(r.VersesInChapter(2), 4);
  // MakeVersion reloads its record from the bytes it wrote, so later stages work with what the
  // file holds.
  EXPECT_EQ(run.record.Serialize(), r.Serialize());
  EXPECT_EQ(Log().front(), "MakeVersion Starting");
  EXPECT_EQ(Log().back(), "MakeVersion Completed");
  EXPECT_TRUE(Logged("Books Loaded From First Book  Second"));
  EXPECT_TRUE(Logged("Strongs Number Base 23900"));
}

TEST_F(MakeVersionTest, CanonWithCapitalsAndPunctuationInTheHeader) {
  // ReadHeader lowers the letters and turns , ; : and . into blanks before splitting, so "Verses:
  // 31102." gives the plain words "verses" and "31102".
  WriteInput("Books, 66; Verses: 31102. Chapters 1189\n" + CanonBookLines());
  ASSERT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());
  VersionRecord r = Written();
  EXPECT_EQ(r.number_of_books, 66);
  EXPECT_EQ(r.number_of_verses, 31102);
  EXPECT_EQ(r.first_nt_verse, 23146);
  EXPECT_EQ(r.first_verse[39], 23146);  // Matthew
  // The entry after the last book is the end mark, 31102 + 1; the chapter entry below it is
  // likewise 1189 + 1.
  EXPECT_EQ(r.first_verse[66], 31103);
  EXPECT_EQ(r.first_chapter[66], 1190);
  EXPECT_FALSE(r.wide_counts);
  EXPECT_EQ(r.VersesInChapter(1), 31);
  EXPECT_EQ(r.VersesInChapter(1189), 21);
  // 66 books: the built-in abbreviations, whatever the input says ("Xx").
  EXPECT_EQ(r.book_abbrevs[0], "Ge  ");
  EXPECT_EQ(r.book_abbrevs[64], "Jude");
  EXPECT_EQ(r.book_abbrevs[65], "Re  ");
  EXPECT_EQ(r.book_names[8], "I Samuel");
  EXPECT_EQ(r.book_names[52], "II Thessalonian");  // 15 characters at most
  // No Hotokens.Dat: the presets.
  std::vector<uint8_t> bytes = ReadBytes("dst/Version.dat");
  for (size_t code = 0; code < 128; ++code) {
    EXPECT_EQ(bytes[19 + code], 0);
    EXPECT_EQ(bytes[147 + 10 * code], 0);
    for (size_t k = 1; k < 10; ++k) ASSERT_EQ(bytes[147 + 10 * code + k], code < 3 ? 0 : '~');
  }
  // The log is compared whole, so this also proves that the optional lines (reverse, Strong's,
  // huge, case, code page) stay out when nothing sets them.
  std::vector<std::string> expected_log = {"MakeVersion Starting",
                                           "Version Code       6",
                                           "Encoding Type      4",
                                           "Encoding Offset    5",
                                           "Number of Verses   31102",
                                           "NT Verse No.       23146",
                                           "Number of Books    66",
                                           "Number of Chapters 1189",
                                           "Books Loaded From Genesis  Revelation of J",
                                           "MakeVersion Completed"};
  EXPECT_EQ(Log(), expected_log);
}

// Header words that the canon lines do not need, each checked in the record and some in the log.
// "strongs -5" is stored as 65536 - 5 = 65531, which is above 32767 and so turns on huge;
// "codepage 1" turns on case sensitivity by itself. Flags add to the default 0x04: footnotes,
// variants and notes together give 0x1D.
TEST_F(MakeVersionTest, HeaderKeywords) {
  struct Case {
    std::string header;
    uint8_t version, flags, code_page, reverse, huge, case_flag;
    uint16_t base, offset;
    std::vector<std::string> logged;
  } cases[] = {
      {"version 7 strongs 0", 7, 0x84, 0, 0, 0, 0, 23900, 5, {"Strongs Number Base 23900"}},
      {"codepage 1", 6, 0x04, 1, 0, 0, 0xFF, 0, 5, {"Case Sensitive Searches", "CodePage 1"}},
      {"strongs -5", 6, 0x84, 0, 0, 0xFF, 0, 65531, 5, {"Huge > 32K word Database"}},
      {"strongs 24000 offset 3", 6, 0x84, 0, 0, 0, 0, 24000, 3, {"Encoding Offset    3"}},
      {"reverse huge case footnotes variants notes encode 2",
       6,
       0x1D,
       0,
       0xFF,
       0xFF,
       0xFF,
       0,
       5,
       {"Reverse Text", "Encoding Type      2"}},
  };
  for (const Case& c : cases) {
    // Without this, a line logged by an earlier case could satisfy Logged for the present one.
    run.log.clear();
    WriteInput(c.header + "\n" + CanonBookLines());
    ASSERT_TRUE(run.MakeVersion()) << c.header << ::testing::PrintToString(Log());
    VersionRecord r = Written();
    EXPECT_EQ(r.version_code, c.version) << c.header;
    EXPECT_EQ(r.flags, c.flags) << c.header;
    EXPECT_EQ(r.code_page, c.code_page) << c.header;
    EXPECT_EQ(r.reverse_text, c.reverse) << c.header;
    EXPECT_EQ(r.huge, c.huge) << c.header;
    EXPECT_EQ(r.case_sensitive, c.case_flag) << c.header;
    EXPECT_EQ(r.strongs_base, c.base) << c.header;
    EXPECT_EQ(r.encoding_offset, c.offset) << c.header;
    for (const std::string& line : c.logged) EXPECT_TRUE(Logged(line)) << c.header << line;
  }
}

// One chapter of 228 verses moves all the counts to the 16-bit form, including the small ones of
// the other book.
TEST_F(MakeVersionTest, ChapterOf228VersesSwitchesToWordMode) {
  WriteInput("books 2 verses 233 chapters 3\nLong Lo 1 228\n228\nShort Sh 2 5\n2 3\n");
  ASSERT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());
  std::vector<uint8_t> bytes = ReadBytes("dst/Version.dat");
  // A zero at the head marks the 16-bit form; the counts follow from 3016, low byte first and
  // without the 100 taken off.
  EXPECT_EQ(bytes[3015], 0);
  EXPECT_EQ(bytes[3016] | bytes[3017] << 8, 228);
  EXPECT_EQ(bytes[3018] | bytes[3019] << 8, 2);
  EXPECT_EQ(bytes[3020] | bytes[3021] << 8, 3);
  // Unused slots are plain zeros here, not the 156 of the byte form.
  for (size_t i = 3022; i < kVersionRecordSize; ++i) ASSERT_EQ(bytes[i], 0) << i;
  VersionRecord r = Written();
  EXPECT_TRUE(r.wide_counts);
  EXPECT_EQ(r.VersesInChapter(1), 228);
  EXPECT_EQ(r.VersesInChapter(3), 3);

  // 227 verses still fit the byte form.
  WriteInput("books 1 verses 227 chapters 1\nLong Lo 1 227\n227\n");
  ASSERT_TRUE(run.MakeVersion());
  // 227 - 100 = 127, the largest value of a signed byte.
  EXPECT_EQ(ReadBytes("dst/Version.dat")[3015], 127);
}

TEST_F(MakeVersionTest, FirstChapterOf100VersesTakesWordMode) {
  // In the byte form 100 verses would store 0 at 3015, which marks the 16-bit form.
  WriteInput("books 1 verses 103 chapters 2\nHundred Hu 2 103\n100 3\n");
  ASSERT_TRUE(run.MakeVersion());
  VersionRecord r = Written();
  // Only the first count is tested for 100, since the mark is at the head of the table; a later
  // chapter of 100 verses would leave the byte form in use.
  EXPECT_TRUE(r.wide_counts);
  EXPECT_EQ(r.VersesInChapter(1), 100);
  EXPECT_EQ(r.VersesInChapter(2), 3);
}

// The built-in abbreviations replace those of the input only when there are 66 books.
TEST_F(MakeVersionTest, TwentySevenBooksKeepTheirOwnAbbreviations) {
  std::string lines = CanonBookLines();
  size_t matthew = lines.find("Matthew ");
  std::string nt = lines.substr(matthew);
  // Gives the books four-letter abbreviations of their own, such as "Nabc", whose second letter
  // comes from the position in the text. The search can resume at the same place because the new
  // text no longer holds " Xx ".
  for (size_t at = nt.find(" Xx "); at != std::string::npos; at = nt.find(" Xx ", at))
    nt.replace(at, 4, " N" + std::string(1, char('a' + (at % 26))) + "bc ");
  WriteInput("books 27 verses 7957 nt_verse 1 chapters 260\n" + nt);
  ASSERT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());
  VersionRecord r = Written();
  EXPECT_EQ(r.book_names[0], "Matthew");
  for (int i = 0; i < 27; ++i) {
    EXPECT_EQ(r.book_abbrevs[size_t(i)].substr(0, 1), "N") << i;
    EXPECT_EQ(r.book_abbrevs[size_t(i)].size(), 4u);
  }
  // The New Testament alone has 31102 - 23146 + 1 = 7957 verses, so the end mark is 7958.
  EXPECT_EQ(r.first_verse[27], 7958);
  std::vector<uint8_t> bytes = ReadBytes("dst/Version.dat");
  for (size_t i = 2483 + 27 * 4; i < 2747; ++i) ASSERT_EQ(bytes[i], 0) << i;  // unused slots
}

TEST_F(MakeVersionTest, HotWordsFillCodesFromTheEncodingOffset) {
  // Codes 5 to 127 need exactly 123 words.
  WriteHotWords(123);
  WriteInput("books 66\n" + CanonBookLines());
  ASSERT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());
  std::vector<uint8_t> bytes = ReadBytes("dst/Version.dat");
  // Codes 3 and 4 stay control codes with their presets.
  for (size_t code : {3, 4}) {
    EXPECT_EQ(bytes[19 + code], 0);
    EXPECT_EQ(bytes[147 + 10 * code], 0);
    EXPECT_EQ(bytes[147 + 10 * code + 1], '~');
  }
  for (int i = 0; i < 123; ++i) {
    const size_t code = size_t(5 + i);
    char word[16];
    std::snprintf(word, sizeof word, "w%-8d", i);
    EXPECT_EQ(bytes[19 + code], i % 3 == 0 ? 0xFF : 0) << code;
    // The padding blanks belong to the word, so the stored length is 9 even for "w0".
    ASSERT_EQ(bytes[147 + 10 * code], 9) << code;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[148 + 10 * code]), 9), word);
  }
  EXPECT_FALSE(Exists("work/Hotokens.Dat"));  // deleted once read
}

TEST_F(MakeVersionTest, HotWordsNeverTakeControlCodes) {
  // Offset 3 (the older footnote handling) still leaves 3 and 4 to the part separator and
  // the variant bar; offset 100 leaves 28 codes.
  WriteHotWords(124);  // one more than needed: ignored
  WriteInput("offset 3\n" + CanonBookLines());
  ASSERT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());
  VersionRecord r = Written();
  // The parsed text is empty because its length byte is 0, although '~' fills the characters
  // behind it.
  EXPECT_EQ(r.hot_texts[4], "");
  EXPECT_EQ(r.hot_texts[5], "w0       ");
  EXPECT_EQ(r.hot_flags[5], 0xFF);
  // 5 + 122 = 127, the last hot code; the loop stops there and never reads the 124th word.
  EXPECT_EQ(r.hot_texts[127], "w122     ");

  // The run above deleted the file, and without a new one this run would succeed with blank hot
  // texts.
  WriteHotWords(28);
  WriteInput("offset 100\n" + CanonBookLines());
  ASSERT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());
  r = Written();
  EXPECT_EQ(r.hot_texts[99], "");
  EXPECT_EQ(r.hot_texts[100], "w0       ");
  EXPECT_EQ(r.hot_texts[127], "w27      ");
}

TEST_F(MakeVersionTest, TooFewHotWords) {
  // Codes 5 to 126 get their words and 127 meets the end of the file. A missing Hotokens.Dat is
  // accepted, but one that runs short stops the run.
  WriteHotWords(122);
  WriteInput("books 66\n" + CanonBookLines());
  EXPECT_FALSE(run.MakeVersion());
  EXPECT_EQ(Log().back(), "MakeVersion - Hot Words - Unexpected End-Of-File");
  EXPECT_FALSE(Exists("dst/Version.dat"));
}

TEST_F(MakeVersionTest, GenesisVerseTotalMismatch) {
  std::string lines = CanonBookLines();
  lines.replace(lines.find("\n31 "), 4, "\n30 ");  // Genesis 1: 30 verses, 1532 in all
  WriteInput("books 66\n" + lines);
  EXPECT_FALSE(run.MakeVersion());
  // The chapters leave 1533 - 1532 = 1 verse over, so the book is refused by name before the
  // header's verse total is compared.
  EXPECT_EQ(Log().back(), "Incorrect Verse Total for Book Genesis");
  EXPECT_FALSE(Exists("dst/Version.dat"));
}

TEST_F(MakeVersionTest, OpenAndHeaderFailuresGoToTheStatusLine) {
  dir.Write("dst/Version.dat", "old");
  EXPECT_FALSE(run.MakeVersion());
  EXPECT_EQ(Status(), "MakeVersion - Open failed for " + run.source_folder + "Version.Inp");
  EXPECT_FALSE(Exists("dst/Version.dat"));  // the old record is deleted first

  WriteInput("");
  EXPECT_FALSE(run.MakeVersion());
  EXPECT_EQ(Status(), "MakeVersion - Unexpected End of File");

  WriteInput("Books 66 Verses x\n" + CanonBookLines());
  EXPECT_FALSE(run.MakeVersion());
  // The message quotes the header after lowering and translation, not as it was typed.
  EXPECT_EQ(Status(), "MakeVersion - Invalid Number \"books 66 verses x\"");

  // -1 is NumberOr's mark for a missing or unreadable number, so it is refused here before the
  // range check, while other negative numbers go on to that check.
  WriteInput("books -1\n" + CanonBookLines());
  EXPECT_FALSE(run.MakeVersion());
  EXPECT_EQ(Status(), "MakeVersion - Invalid Number \"books -1\"");

  WriteInput("books\n" + CanonBookLines());
  EXPECT_FALSE(run.MakeVersion());
  EXPECT_EQ(Status(), "MakeVersion - Invalid Number \"books\"");
}

// MakeVersion stops at its first complaint, so each input has to pass every check that comes
// before the one it aims at. The range checks matter because the record's fields are narrow:
// version 300 would otherwise be stored as 300 - 256 = 44.
TEST_F(MakeVersionTest, RefusedDescriptions) {
  std::string canon = CanonBookLines();
  // 1190 counts of 1, twenty to a line, which keeps the lines far below the 255 characters
  // allowed. The last case takes 598 of them and adds a 2, so that 599 chapters hold 600 verses;
  // with the chapter of 228 that makes 600 chapters, over the 594 of the 16-bit form.
  std::string many(1190 * 2, ' ');
  for (size_t i = 0; i < 1190; ++i) many[2 * i] = '1', many[2 * i + 1] = i % 20 == 19 ? '\n' : ' ';
  struct Case {
    std::string input, message;
  } cases[] = {
      {"books 66 bogus\n" + canon, "MakeVersion - Invalid Keyword bogus"},
      {"version 300\n" + canon, "MakeVersion - Number Out of Range for version 300 (0..255)"},
      {"encode 256\n" + canon, "MakeVersion - Number Out of Range for encode 256 (0..255)"},
      {"offset -2\n" + canon, "MakeVersion - Number Out of Range for offset -2 (0..65535)"},
      {"verses 40000\n" + canon,
       "MakeVersion - Number Out of Range for verses 40000 (-32768..32767)"},
      {"codepage 258\n" + canon, "MakeVersion - Number Out of Range for codepage 258 (0..255)"},
      {"books 67\n" + canon, "MakeVersion - Number of Books 67 outside 1..66"},
      {"books 0\n" + canon, "MakeVersion - Number of Books 0 outside 1..66"},
      {"verses 31000\n" + canon, "MakeVersion- Incorrect Number of Verses"},
      {"books 66\nGenesis Ge 50 1533\n31 25\n", "MakeVersion - Unexpected End-of-File"},
      {"books 2 verses 3 chapters 2\nOne On 1 1\n1\n", "MakeVersion - Unexpected End-of-File"},
      {"books 1 verses 3 chapters 2\nOne On 2 3\n1 x\n",
       "MakeVersion - Invalid Verse Count \"x\" for Book One"},
      {"books 1 verses 3 chapters 2\nOne On 2 3\n4 -1\n",
       "Incorrect Verse Total for Book One"},  // stops once the count runs below zero
      {"books 1 verses 3 chapters 2\nOne On 2 3\n1 -1\n",
       "MakeVersion - Invalid Verse Count \"-1\" for Book One"},
      {"books 1 verses 3 chapters 2\nOne On two 3\n1 2\n",
       "MakeVersion - Invalid Book Line \"One On two 3\""},
      {"books 1 verses 3 chapters 2\nOne On 2\n1 2\n",
       "MakeVersion - Invalid Book Line \"One On 2\""},
      {"books 1 verses 3 chapters 1\nOne On 2 3\n1 2\n",
       "MakeVersion - Number of Chapters 1 below the 2 Chapters of the Books"},
      // A version may have more verses than the canon, but not more than any verse number
      // can name.
      {"books 2 verses 32640 chapters 2\nBig Bi 1 20000\n20000\nMore Mo 1 12640\n12640\n",
       "MakeVersion - Too Many Verses at Book More (32639 at most)"},
      {"books 1 verses 1190 chapters 1190\nMany Ma 1190 1190\n" + many,
       "MakeVersion - Too Many Chapters at Book Many (1189 at most)"},
      {"books 2 verses 828 chapters 600\nBig Bi 1 228\n228\nMany Ma 599 600\n" +
           many.substr(0, 598 * 2) + "2\n",
       "MakeVersion - Too Many Chapters 600 (594 at most with 228 verses or more in a chapter)"},
  };
  for (const Case& c : cases) {
    run.log.clear();
    // Put back for every case, so that its absence afterwards shows this run deleted it.
    dir.Write("dst/Version.dat", "old");
    WriteInput(c.input);
    EXPECT_FALSE(run.MakeVersion()) << c.message;
    EXPECT_EQ(Log().back(), c.message);
    EXPECT_FALSE(Exists("dst/Version.dat")) << c.message;
    store.io.CloseAllFiles();  // Version.Inp stays open after a failure until the run ends
  }
}

// 20000 + 12639 = 32639 is exactly the limit, one verse below the refused case above. The end mark
// 32640 still fits the 16-bit field of first verses.
TEST_F(MakeVersionTest, AVersionMayHaveMoreVersesThanTheCanon) {
  WriteInput(
      "books 2 verses 32639 nt_verse 20001 chapters 2\nBig Bi 1 20000\n20000\n"
      "More Mo 1 12639\n12639\n");
  ASSERT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());
  VersionRecord r = Written();
  EXPECT_EQ(r.number_of_verses, 32639);
  EXPECT_EQ(r.first_verse[1], 20001);
  EXPECT_EQ(r.first_verse[2], 32640);
  EXPECT_EQ(r.VersesInChapter(2), 12639);
}

TEST_F(MakeVersionTest, LongCountLineIsRefusedRatherThanCut) {
  std::string counts;
  // 150 counts of two characters make a line of 300. Its end would be lost, so NextWord reports
  // the cut rather than giving out the counts that did arrive.
  for (int i = 0; i < 150; ++i) counts += "1 ";
  WriteInput("books 1 verses 150 chapters 150\nMany Ma 150 150\n" + counts + "\n");
  EXPECT_FALSE(run.MakeVersion());
  EXPECT_EQ(Log().back(), "MakeVersion - Line 3 Longer Than 255 Characters in " +
                              run.source_folder + "Version.Inp");
  // The same counts over two lines are fine.
  WriteInput("books 1 verses 150 chapters 150\nMany Ma 150 150\n" + counts.substr(0, 200) + "\n" +
             counts.substr(200) + "\n");
  // The split at 200 falls after a blank, so no number is broken, and NextWord runs on from the
  // third line to the fourth within the same book.
  EXPECT_TRUE(run.MakeVersion()) << ::testing::PrintToString(Log());
}

}  // namespace
}  // namespace versara
