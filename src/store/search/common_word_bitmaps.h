// Verse bitmaps of the words whose verse lists the module builder leaves empty (a word in
// 16383 verses or more): one bit per verse of the version, set where the verse holds the
// word, so that a search can use the word like a listed one. The file form is described in
// doc/formats/common-words.md; it carries the sizes and dates of the module files it was
// made from, and a file that is damaged or made from other files is never used.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace versara {

class ModuleReader;
class References;
class VerseDecoder;
class VersionRegistry;

// Size and modification time (nanoseconds since 1970) of one module file.
struct FileStamp {
  int64_t size = -1;
  int64_t mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// The module files the bitmaps are made from, in this order: text.dat, textndx.dat,
// tokens.dat, version.dat, xref.dat, xrefndx.dat.
inline constexpr size_t kStampedFiles = 6;
using ModuleStamps = std::array<FileStamp, kStampedFiles>;
extern const std::array<const char*, kStampedFiles> kStampedFileNames;

struct CommonWordBitmaps {
  int verses = 0;             // bits per bitmap
  std::vector<int> tokens;    // dictionary numbers, ascending
  std::vector<uint8_t> bits;  // one bitmap per token, RowBytes() each, verse 1 first

  size_t RowBytes() const { return (size_t(verses) + 7) / 8; }
  // The bitmap of dictionary token n; empty when n has none.
  std::span<const uint8_t> Find(int n) const;
  static bool Has(std::span<const uint8_t> row, int v) {
    return (row[size_t(v - 1) / 8] & (0x80u >> (size_t(v - 1) % 8))) != 0;
  }
  // The verses of a bitmap inside from..to, ascending.
  static void VersesIn(std::span<const uint8_t> row, int from, int to, std::vector<int16_t>& out);
  // How many verses of from..to a bitmap holds.
  static size_t CountIn(std::span<const uint8_t> row, int from, int to);
};

// The bitmaps of the selected version, made by decoding every verse as the search verifies
// it (every token the verse stores, hot codes included): one for each word of the
// dictionary without a verse list.
CommonWordBitmaps ComputeCommonWordBitmaps(VersionRegistry& versions, References& refs,
                                           ModuleReader& reader, VerseDecoder& decoder);

// The file form. `folder` is the module folder the bitmaps belong to (empty in the file
// that lies beside the module).
std::string SerializeCommonWordBitmaps(const CommonWordBitmaps& bitmaps, const ModuleStamps& stamps,
                                       std::string_view folder);
// The bitmaps of a file whose checksum holds, made from files with exactly `stamps`, for
// `folder`, with `verses` bits; nullopt otherwise.
std::optional<CommonWordBitmaps> ParseCommonWordBitmaps(std::span<const uint8_t> bytes,
                                                        const ModuleStamps& stamps,
                                                        std::string_view folder, int verses);

}  // namespace versara
