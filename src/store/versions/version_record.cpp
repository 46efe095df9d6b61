/*
 * Converts between the fixed 4204-byte image of version.dat and a VersionRecord. Parse reads the
 * fields at their offsets and collects the bytes that no field accounts for in padding; Serialize
 * starts from that padding and writes the fields on top. The chapter counts have a byte form and a
 * 16-bit form, told apart by the first byte of their table, and NeedsWideCounts makes the writer
 * take the wider form when the byte form would lose a count or be misread.
 */
#include "store/versions/version_record.h"

#include <algorithm>

#include "store/core/bytes.h"

namespace versara {

// 66 entries of 4 characters make 264, and the closing zero makes 265. Entry b starts at 4 * b, so
// "Jude" fills its four places and runs straight into "Re".
const char kBuiltInAbbreviations[265] =
    "Ge  Ex  Le  Nu  De  Jos Jud Ru  1Sa 2Sa 1Ki 2Ki 1Ch 2Ch Ezr Ne  Es  Job Ps  Pr  Ec  So  "
    "Isa Jer La  Eze Da  Ho  Joe Am  Ob  Jon Mic Na  Hab Zep Hag Zec Mal Mt  Mr  Lu  Joh Ac  "
    "Ro  1Co 2Co Ga  Eph Php Col 1Th 2Th 1Ti 2Ti Tit Phm Heb Jas 1Pe 2Pe 1Jo 2Jo 3Jo JudeRe  ";

namespace {

namespace off = version_offset;

constexpr size_t kHotTextSize = 10;
constexpr size_t kBookNameSize = 16;
constexpr size_t kAbbrevSize = 4;

// A length-prefixed string field; the places after its text go to the padding.
std::string ReadPString(const uint8_t* record, size_t offset, size_t field_size,
                        std::array<uint8_t, kVersionRecordSize>& padding) {
  std::string s = bytes::GetPString(record + offset, field_size);
  // Starts after the length byte and the text, which Serialize writes from the string. For "LORD"
  // in a 10-byte field the places 5 to 9 are kept.
  for (size_t i = 1 + s.size(); i < field_size; ++i) padding[offset + i] = record[offset + i];
  return s;
}

void WritePString(uint8_t* record, size_t offset, size_t field_size, std::string_view s) {
  // Text too long for the field is cut, to 9 characters in a 10-byte field. Places after the text
  // are not touched, so the padding laid down earlier stays there.
  size_t n = std::min(s.size(), field_size - 1);
  record[offset] = uint8_t(n);
  for (size_t i = 0; i < n; ++i) record[offset + 1 + i] = uint8_t(s[i]);
}

}  // namespace

VersionRecord VersionRecord::Parse(std::span<const uint8_t, kVersionRecordSize> bytes) {
  const uint8_t* p = bytes.data();
  VersionRecord r;
  r.version_code = p[off::kVersionCode];
  r.encoding_type = p[off::kEncodingType];
  r.code_page = p[off::kCodePage];
  r.flags = p[off::kFlags];
  r.reverse_text = p[off::kReverseText];
  r.huge = p[off::kHuge];
  r.case_sensitive = p[off::kCaseSensitive];
  r.strongs_base = bytes::Get16(p + off::kStrongsBase);
  r.number_of_verses = int16_t(bytes::Get16(p + off::kNumberOfVerses));
  r.first_nt_verse = int16_t(bytes::Get16(p + off::kFirstNtVerse));
  r.number_of_books = int16_t(bytes::Get16(p + off::kNumberOfBooks));
  r.number_of_chapters = int16_t(bytes::Get16(p + off::kNumberOfChapters));
  r.encoding_offset = bytes::Get16(p + off::kEncodingOffset);
  std::copy_n(p + off::kHotFlags, r.hot_flags.size(), r.hot_flags.begin());
  for (size_t i = 0; i < r.hot_texts.size(); ++i)
    r.hot_texts[i] = ReadPString(p, off::kHotTexts + i * kHotTextSize, kHotTextSize, r.padding);
  for (size_t i = 0; i < r.book_names.size(); ++i)
    r.book_names[i] = ReadPString(p, off::kBookNames + i * kBookNameSize, kBookNameSize, r.padding);
  // Abbreviations have no length byte; the four characters are kept with their trailing spaces.
  for (size_t i = 0; i < r.book_abbrevs.size(); ++i)
    r.book_abbrevs[i].assign(reinterpret_cast<const char*>(p + off::kBookAbbrevs + i * 4),
                             kAbbrevSize);
  for (size_t i = 0; i < r.first_verse.size(); ++i) {
    r.first_verse[i] = int16_t(bytes::Get16(p + off::kFirstVerse + 2 * i));
    r.first_chapter[i] = int16_t(bytes::Get16(p + off::kFirstChapter + 2 * i));
  }
  r.wide_counts = p[off::kChapterCounts] == 0;
  int capacity = r.wide_counts ? kMaxWideChapterCounts : kMaxChapterCounts;
  // A negative number of chapters gives an empty table, and one above the capacity is cut, which
  // keeps the reads inside the record: 3015 + 1189 and 3016 + 2 * 594 both end at 4204.
  int n = std::clamp<int>(r.number_of_chapters, 0, capacity);
  size_t used_end;
  if (r.wide_counts) {
    for (int i = 0; i < n; ++i)
      r.chapter_counts.push_back(bytes::Get16(p + off::kChapterCounts + 1 + 2 * i));
    used_end = off::kChapterCounts + 1 + 2 * size_t(n);
  } else {
    // The byte is signed: a stored -69 means 31 verses, and -128 to 127 gives the range -28 to
    // 227.
    for (int i = 0; i < n; ++i)
      r.chapter_counts.push_back(int8_t(p[off::kChapterCounts + i]) + 100);
    used_end = off::kChapterCounts + size_t(n);
  }
  // Whatever follows the counts kept goes to padding. With 16 chapters in the 16-bit form that
  // begins at 3015 + 1 + 32 = 3048.
  std::copy(p + used_end, p + kVersionRecordSize, r.padding.begin() + used_end);
  return r;
}

bool VersionRecord::NeedsWideCounts(const std::vector<int>& counts) {
  // The first count alone matters here. A later 100 is stored as 0 too, but Parse looks for the
  // marker in the first byte of the table.
  if (!counts.empty() && counts[0] == 100) return true;
  return std::any_of(counts.begin(), counts.end(), [](int c) { return c < -28 || c > 227; });
}

std::array<uint8_t, kVersionRecordSize> VersionRecord::Serialize() const {
  // The padding has to come first: it is zero where the fields lie, so copying it later would wipe
  // them out.
  std::array<uint8_t, kVersionRecordSize> out = padding;
  uint8_t* p = out.data();
  p[off::kVersionCode] = version_code;
  p[off::kEncodingType] = encoding_type;
  p[off::kCodePage] = code_page;
  p[off::kFlags] = flags;
  p[off::kReverseText] = reverse_text;
  p[off::kHuge] = huge;
  p[off::kCaseSensitive] = case_sensitive;
  bytes::Put16(p + off::kStrongsBase, strongs_base);
  bytes::Put16(p + off::kNumberOfVerses, uint16_t(number_of_verses));
  bytes::Put16(p + off::kFirstNtVerse, uint16_t(first_nt_verse));
  bytes::Put16(p + off::kNumberOfBooks, uint16_t(number_of_books));
  bytes::Put16(p + off::kNumberOfChapters, uint16_t(number_of_chapters));
  bytes::Put16(p + off::kEncodingOffset, encoding_offset);
  std::copy(hot_flags.begin(), hot_flags.end(), p + off::kHotFlags);
  for (size_t i = 0; i < hot_texts.size(); ++i)
    WritePString(p, off::kHotTexts + i * kHotTextSize, kHotTextSize, hot_texts[i]);
  for (size_t i = 0; i < book_names.size(); ++i)
    WritePString(p, off::kBookNames + i * kBookNameSize, kBookNameSize, book_names[i]);
  for (size_t i = 0; i < book_abbrevs.size(); ++i) {
    const std::string& a = book_abbrevs[i];
    // A short abbreviation is filled up with spaces and a long one is cut to four characters.
    for (size_t k = 0; k < kAbbrevSize; ++k)
      p[off::kBookAbbrevs + i * kAbbrevSize + k] = k < a.size() ? uint8_t(a[k]) : ' ';
  }
  for (size_t i = 0; i < first_verse.size(); ++i) {
    bytes::Put16(p + off::kFirstVerse + 2 * i, uint16_t(first_verse[i]));
    bytes::Put16(p + off::kFirstChapter + 2 * i, uint16_t(first_chapter[i]));
  }
  // A record read in the 16-bit form is written back in it even if its counts would fit in bytes.
  // The table stores no length, so number_of_chapters must agree with chapter_counts for Parse to
  // get the same counts back.
  if (wide_counts || NeedsWideCounts(chapter_counts)) {
    p[off::kChapterCounts] = 0;
    size_t n = std::min<size_t>(chapter_counts.size(), kMaxWideChapterCounts);
    for (size_t i = 0; i < n; ++i)
      bytes::Put16(p + off::kChapterCounts + 1 + 2 * i,
                   uint16_t(std::clamp(chapter_counts[i], 0, 0xFFFF)));
  } else {
    size_t n = std::min<size_t>(chapter_counts.size(), kMaxChapterCounts);
    // 31 is stored as -69, which is the byte 187.
    for (size_t i = 0; i < n; ++i) p[off::kChapterCounts + i] = uint8_t(chapter_counts[i] - 100);
  }
  return out;
}

// Changes padding alone, so the fill shows up in Serialize, where a text then covers the places it
// needs. The range is clamped to the 128 texts, and the length byte at place 0 is left out.
void VersionRecord::FillHotTextPadding(uint8_t fill, int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, int(hot_texts.size()) - 1);
  for (int i = from; i <= to; ++i)
    for (size_t k = 1; k < kHotTextSize; ++k) padding[off::kHotTexts + i * kHotTextSize + k] = fill;
}

int VersionRecord::VersesInChapter(int c) const {
  // Checked against the counts held, not number_of_chapters, so a chapter lost when the table was
  // cut gives 0.
  if (c < 1 || c > int(chapter_counts.size())) return 0;
  return chapter_counts[size_t(c) - 1];
}

}  // namespace versara
