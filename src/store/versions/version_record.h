// version.dat: the 4204-byte record of a version with its header fields and book tables.
// One reader and one writer; the builder writes it, the registry reads it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace versara {

inline constexpr size_t kVersionRecordSize = 4204;
inline constexpr int kMaxBooks = 66;
inline constexpr int kMaxChapterCounts = 1189;  // the byte form; the 16-bit form holds 594
inline constexpr int kMaxWideChapterCounts = 594;

// Where each field of version.dat starts.
namespace version_offset {
inline constexpr size_t kVersionCode = 0;
inline constexpr size_t kEncodingType = 1;
inline constexpr size_t kCodePage = 2;
inline constexpr size_t kFlags = 3;
inline constexpr size_t kReverseText = 4;
inline constexpr size_t kHuge = 5;
inline constexpr size_t kCaseSensitive = 6;
inline constexpr size_t kStrongsBase = 7;
inline constexpr size_t kNumberOfVerses = 9;
inline constexpr size_t kFirstNtVerse = 11;
inline constexpr size_t kNumberOfBooks = 13;
inline constexpr size_t kNumberOfChapters = 15;
inline constexpr size_t kEncodingOffset = 17;
inline constexpr size_t kHotFlags = 19;
inline constexpr size_t kHotTexts = 147;        // 128 x 10: length byte + 9
inline constexpr size_t kBookNames = 1427;      // 66 x 16: length byte + 15
inline constexpr size_t kBookAbbrevs = 2483;    // 66 x 4
inline constexpr size_t kFirstVerse = 2747;     // 67 x int16
inline constexpr size_t kFirstChapter = 2881;   // 67 x int16
inline constexpr size_t kChapterCounts = 3015;  // 1189 x int8, or 0 then 594 x uint16
}  // namespace version_offset

namespace version_flag {
inline constexpr uint8_t kStrongs = 0x80;
inline constexpr uint8_t kFootnotes = 0x01;
inline constexpr uint8_t kDefault = 0x04;  // set by the builder; keeps LORD and GOD as cased
inline constexpr uint8_t kVariants = 0x08;
inline constexpr uint8_t kNotesModule = 0x10;
}  // namespace version_flag

struct VersionRecord {
  uint8_t version_code = 6;
  uint8_t encoding_type = 4;
  uint8_t code_page = 0;
  uint8_t flags = version_flag::kDefault;
  uint8_t reverse_text = 0;    // 0xFF when reversed
  uint8_t huge = 0;            // 0xFF: tokens stored as raw 16-bit values
  uint8_t case_sensitive = 0;  // 0xFF
  uint16_t strongs_base = 0;
  int16_t number_of_verses = 0;
  int16_t first_nt_verse = 0;
  int16_t number_of_books = 0;
  int16_t number_of_chapters = 0;
  uint16_t encoding_offset = 5;
  std::array<uint8_t, 128> hot_flags{};
  std::array<std::string, 128> hot_texts;    // up to 9 characters each
  std::array<std::string, 66> book_names;    // up to 15 characters
  std::array<std::string, 66> book_abbrevs;  // exactly 4 characters, space padded
  std::array<int16_t, 67> first_verse{};
  std::array<int16_t, 67> first_chapter{};
  // Chapter verse counts by running chapter number - 1. wide_counts selects the 16-bit
  // form on disk (byte 3015 zero, 594 counts from 3016); otherwise count - 100 per byte.
  bool wide_counts = false;
  // Parse keeps number_of_chapters entries (at most what the form holds).
  std::vector<int> chapter_counts;
  // Bytes that belong to no field value: the places after the text of a string field, the
  // chapter table past the counts kept. Zero unless Parse found something else there;
  // Serialize lays the fields over it, so Parse then Serialize gives the same bytes.
  std::array<uint8_t, kVersionRecordSize> padding{};

  // The record as stored; fields are taken as they are (no normalisation).
  static VersionRecord Parse(std::span<const uint8_t, kVersionRecordSize> bytes);
  // The 16-bit form is written when wide_counts is set or the counts need it
  // (NeedsWideCounts); at most 1189 byte counts or 594 16-bit counts are written.
  std::array<uint8_t, kVersionRecordSize> Serialize() const;

  // Whether the byte form cannot hold these counts: a count outside -28..227, or a first
  // count of 100 (stored as 0, which marks the 16-bit form).
  static bool NeedsWideCounts(const std::vector<int>& counts);
  // Fills the unused places of hot-token texts from..to (the builder uses "~" for 3..127).
  void FillHotTextPadding(uint8_t fill, int from = 3, int to = 127);

  bool HasStrongs() const { return (flags & version_flag::kStrongs) != 0; }
  bool IsReverse() const { return reverse_text != 0; }
  bool IsHuge() const { return huge != 0; }
  bool IsCaseSensitive() const { return case_sensitive != 0; }
  // Verse count of running chapter c (1-based); 0 outside the table.
  int VersesInChapter(int c) const;
};

// "Ge  Ex  Le  ..." : the abbreviations of the 66 books of the common canon, 4 characters each.
extern const char kBuiltInAbbreviations[265];

}  // namespace versara
