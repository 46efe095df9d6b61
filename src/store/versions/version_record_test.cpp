/*
 * Checks the version.dat record at the level of its bytes. A sample record is serialized, compared
 * at offsets written as plain numbers, so that a moved field makes a test fail, and parsed back.
 * Other tests send patterned bytes through Parse and Serialize, try the limits of the byte form of
 * the chapter counts and check the layout of the built-in abbreviations.
 */
#include "store/versions/version_record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace versara {
namespace {

VersionRecord SampleRecord(bool wide) {
  VersionRecord r;
  r.version_code = 7;
  r.encoding_type = 4;
  r.code_page = 4;
  r.flags = version_flag::kStrongs | version_flag::kDefault;
  r.reverse_text = 0xFF;
  r.strongs_base = 24000;
  r.number_of_verses = 600;
  r.first_nt_verse = 301;
  r.number_of_books = 2;
  r.number_of_chapters = 3;
  r.hot_flags[5] = 0xFF;
  r.hot_texts[5] = "LORD";
  r.book_names[0] = "Genesis";
  r.book_names[1] = "Matthew";
  r.book_abbrevs[0] = "Ge  ";
  r.book_abbrevs[1] = "Mt";  // padded with spaces when written
  r.first_verse[0] = 1;
  r.first_verse[1] = 301;
  r.first_verse[2] = 601;
  r.first_chapter[0] = 1;
  r.first_chapter[1] = 3;
  r.first_chapter[2] = 4;
  r.wide_counts = wide;
  // 250 and 300 are above the 227 that a byte can hold; 31, 227 and 0 all fit, with 227 right at
  // the limit.
  r.chapter_counts = wide ? std::vector<int>{250, 50, 300} : std::vector<int>{31, 227, 0};
  r.FillHotTextPadding('~');
  return r;
}

TEST(VersionRecordTest, FieldsSitAtTheirOffsetsInBothChapterForms) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    auto bytes = SampleRecord(wide).Serialize();
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[2], 4);
    // The Strong's flag 0x80 and the default flag 0x04 together.
    EXPECT_EQ(bytes[3], 0x84);
    EXPECT_EQ(bytes[4], 0xFF);
    // Numbers are stored low byte first: 24000 is 0x5DC0, so byte 7 is 0xC0 and byte 8 is 0x5D.
    EXPECT_EQ(bytes[7] | bytes[8] << 8, 24000);
    EXPECT_EQ(bytes[9] | bytes[10] << 8, 600);
    EXPECT_EQ(bytes[17], 5);
    EXPECT_EQ(bytes[19 + 5], 0xFF);
    // Text 5 starts at 147 + 5 * 10: a length of 4, the four letters and five fill characters.
    // Text 3 on the next line is empty, so its nine places are all fill.
    EXPECT_EQ(0, std::memcmp(&bytes[147 + 50], "\x04LORD~~~~~", 10));
    EXPECT_EQ(0, std::memcmp(&bytes[147 + 30], "\x00~~~~~~~~~", 10));
    EXPECT_EQ(0, std::memcmp(&bytes[147], "\0\0\0\0\0\0\0\0\0\0", 10));  // codes 0..2 zero
    EXPECT_EQ(0, std::memcmp(&bytes[1427], "\x07Genesis\0", 9));
    EXPECT_EQ(0, std::memcmp(&bytes[2483], "Ge  Mt  ", 8));
    EXPECT_EQ(bytes[2747 + 4] | bytes[2748 + 4] << 8, 601);
    EXPECT_EQ(bytes[2881 + 2], 3);
    if (wide) {
      EXPECT_EQ(bytes[3015], 0);
      EXPECT_EQ(bytes[3016] | bytes[3017] << 8, 250);
      // The third count lies at 3016 + 2 * 2; the table in use ends at 3022, where the zero
      // padding begins.
      EXPECT_EQ(bytes[3020] | bytes[3021] << 8, 300);
      EXPECT_EQ(bytes[3022], 0);
    } else {
      // 31, 227 and 0 less 100 give -69, 127 and -100.
      EXPECT_EQ(int8_t(bytes[3015]), -69);
      EXPECT_EQ(int8_t(bytes[3016]), 127);
      EXPECT_EQ(int8_t(bytes[3017]), -100);
      EXPECT_EQ(bytes[3018], 0);
    }
    VersionRecord back = VersionRecord::Parse(bytes);
    EXPECT_EQ(back.wide_counts, wide);
    EXPECT_EQ(back.chapter_counts, SampleRecord(wide).chapter_counts);
    EXPECT_EQ(back.VersesInChapter(1), wide ? 250 : 31);
    EXPECT_EQ(back.VersesInChapter(0), 0);
    EXPECT_EQ(back.VersesInChapter(4), 0);
    // The two-letter "Mt" comes back with the spaces that Serialize added.
    EXPECT_EQ(back.book_abbrevs[1], "Mt  ");
    EXPECT_EQ(back.hot_texts[5], "LORD");
    EXPECT_EQ(back.Serialize(), bytes);
  }
}

TEST(VersionRecordTest, ArbitraryBytesRoundTrip) {
  // Every byte pattern, including stray bytes after strings and past the chapter counts,
  // comes back unchanged.
  std::array<uint8_t, kVersionRecordSize> raw{};
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = uint8_t(i * 7 + 3);
  // The length bytes are brought into range, 0 to 9 here and 0 to 15 for the book names, so that
  // the texts fit their fields.
  for (size_t i = 0; i < 128; ++i) raw[147 + i * 10] = uint8_t(i % 10);
  for (size_t i = 0; i < 66; ++i) raw[1427 + i * 16] = uint8_t(i % 16);
  // With 16 chapters most of the chapter table lies past the counts and has to come back through
  // padding.
  raw[15] = 0x10;  // 16 chapters
  raw[16] = 0;
  // 0 selects the 16-bit form; 0x33 selects the byte form with a first count of 51 + 100 = 151.
  for (uint8_t first : {uint8_t(0), uint8_t(0x33)}) {
    raw[3015] = first;
    EXPECT_EQ(VersionRecord::Parse(raw).Serialize(), raw);
  }
}

TEST(VersionRecordTest, CountsTheByteFormCannotHoldAreWrittenWide) {
  // wide_counts is false in this sample, so the counts themselves must bring about the 16-bit
  // form.
  VersionRecord r = SampleRecord(false);
  r.chapter_counts = {100, 20, 30};  // a first count of 100 would store 0, the wide marker
  VersionRecord back = VersionRecord::Parse(r.Serialize());
  EXPECT_TRUE(back.wide_counts);
  EXPECT_EQ(back.chapter_counts, r.chapter_counts);
  EXPECT_TRUE(VersionRecord::NeedsWideCounts({1, 228}));
  EXPECT_FALSE(VersionRecord::NeedsWideCounts({1, 227, 100}));
}

TEST(VersionRecordTest, BuiltInAbbreviationsHoldSixtySixBooks) {
  EXPECT_EQ(std::strlen(kBuiltInAbbreviations), 264u);
  EXPECT_EQ(std::string(kBuiltInAbbreviations, 4), "Ge  ");
  // Entry 64 starts at 256 and has no space before entry 65.
  EXPECT_EQ(std::string(kBuiltInAbbreviations + 64 * 4, 8), "JudeRe  ");
}

}  // namespace
}  // namespace versara
