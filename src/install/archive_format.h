// The layout of module archives (see doc/formats/archive.md): volumes of a fixed capacity
// named base + "." + three digits, the 12-byte entry header, the stored kind codes and
// where each kind's files are restored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versara::install {

inline constexpr uint32_t kVolumeCapacity = 361446;
inline constexpr size_t kHeaderBytes = 12;
inline constexpr size_t kPieceBytes = 4096;
inline constexpr size_t kChunkLimit = 30720;  // codec output per chunk
inline constexpr size_t kBufferBytes = kChunkLimit + 1;
inline constexpr size_t kStoredNameLimit = 12;
inline constexpr size_t kBaseLimit = 8;
// The volume counter: 1100 before the first volume, 1101 for ".101"; above 1800 once the
// last volume (its number beginning with 8) has been opened.
inline constexpr int kCounterStart = 1100;
inline constexpr int kLastVolumeMark = 800;
inline constexpr int kLastVolumeSeen = 1800;
// The highest counter a writer may reach: one more would give a name beginning with 8.
inline constexpr int kCounterMax = 1799;

// Descriptor bits.
inline constexpr uint16_t kSubByteMask = 0x00FF;
inline constexpr int kKindShift = 8;
inline constexpr uint16_t kKindMask = 0x0F00;
inline constexpr uint16_t kCompressedBit = 0x1000;
inline constexpr uint16_t kFromCdBit = 0x2000;

// Stored kind codes.
enum class StoredKind : uint8_t {
  kGreek = 0,
  kHebrew = 1,
  kTopics = 2,
  kNotes = 3,
  kNamedFiles = 4,  // a Bible version: one flat folder of named files
  kPictures = 5,
};
inline constexpr int kStoredKindCount = 6;

// The module kinds of the main window's commands (0 Greek and 1 Hebrew lexicons, 2 topics,
// 3 pictures, 4 notes, 5 Bible versions).
enum class ModuleKind : uint8_t {
  kGreek = 0,
  kHebrew = 1,
  kTopics = 2,
  kPictures = 3,
  kNotes = 4,
  kVersions = 5,
};

struct EntryHeader {
  int16_t number = 0;  // file number, or minus the stored name's length (named files)
  uint16_t descriptor = 0;
  uint32_t date = 0;  // seconds since 1970, as FileDate gives it
  uint32_t size = 0;  // uncompressed

  int kind_code() const { return (descriptor & kKindMask) >> kKindShift; }
  int sub() const { return descriptor & kSubByteMask; }
  bool compressed() const { return (descriptor & kCompressedBit) != 0; }
  bool from_cd() const { return (descriptor & kFromCdBit) != 0; }
};

void EncodeHeader(const EntryHeader& header, uint8_t* out);  // kHeaderBytes
EntryHeader DecodeHeader(const uint8_t* in);

// The descriptor of an entry.
uint16_t Descriptor(int sub, StoredKind kind, bool compressed, bool from_cd);

// The kind a code restores, or nullopt for codes 6 to 15.
std::optional<StoredKind> KindOfCode(int code);

// The letter of the numbered kinds' file names ("g", "h", "t", "v", "i"); 0 for named files.
char KindLetter(StoredKind kind);
// Numbers per subdirectory G of a numbered kind and directory index.
int NumbersPerFolder(StoredKind kind, int sub);
// The subdirectory digits of file number n with G numbers per folder: (n div G) x (G div
// 1000) for G of 1000 or more, else (n div G) x (G div 100), as two digits.
std::string SubdirectoryDigits(int n, int per_folder);
// The restore folder name of a numbered kind (except notes) by directory index, at most six
// characters, lower case ("greek", "2hebre", "3topic", "image"); empty for an index the
// kind does not have.
std::string KindFolderName(StoredKind kind, int sub);
// The subdirectory digits made before the first file of a kind is restored.
std::vector<std::string> FoldersMadeFirst(StoredKind kind, int sub);
// The name of an entry of a numbered kind: letter + the last five digits of the number.
std::string NumberedFileName(StoredKind kind, int number);

// The volume of a set with the counter's last three digits ("kjv.101"); last: with 8 as the
// first digit ("kjv.803").
std::string VolumeSuffix(int counter, bool last);
// The name the last volume gets: the path's three-digit suffix with its first digit 8.
std::string LastVolumeName(std::string_view volume);

// A base (archive name) or stored file name that may be joined to a folder: not empty, at
// most `limit` characters, no path separator, drive colon, control character or "..", and
// not beginning with a dot (hidden files are never archived).
bool SafeName(std::string_view name, size_t limit);

}  // namespace versara::install
