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
  std::array<std::string, 128> hot_texts;     // up to 9 characters each
  std::array<std::string, 66> book_names;     // up to 15 characters
  std::array<std::string, 66> book_abbrevs;   // exactly 4 characters, space padded
  std::array<int16_t, 67> first_verse{};
  std::array<int16_t, 67> first_chapter{};
  // Chapter verse counts by running chapter number - 1. wide_counts selects the 16-bit
  // form on disk (byte 3015 zero, 594 counts from 3016); otherwise count - 100 per byte.
  bool wide_counts = false;
  std::vector<int> chapter_counts;

  // The record as stored; fields are taken as they are (no normalisation).
  static VersionRecord Parse(std::span<const uint8_t, kVersionRecordSize> bytes);
  std::array<uint8_t, kVersionRecordSize> Serialize() const;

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
