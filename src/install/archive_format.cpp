/*
 * Converts entry headers to and from their 12 stored bytes, and derives file, folder and volume
 * names from kinds, directory indexes and numbers. One constant table, read through Row, holds the
 * letters and folders of the kinds; the functions keep no state between calls. A kind code read
 * from an archive has to pass KindOfCode first, because Row indexes the table without a check.
 * SafeName is the test for names that come from outside and are to be joined to a folder.
 */
#include "install/archive_format.h"

#include <cstdio>
#include <vector>

#include "store/core/bytes.h"

namespace versara::install {

namespace {

// A first_step of 0 means no folders. Otherwise it equals the scale in SubdirectoryDigits, 3 for
// 3000 numbers per folder and 2 for 200, so the folders made first are those the files go to.
struct KindRow {
  char letter;
  std::array<const char*, 4> folders;  // by directory index; null past the kind's last
  int first_to, first_step;            // the folders made before the first file
};

// The rows stand in the order of the StoredKind values, so a change to the enum needs the same
// change here.
const KindRow& Row(StoredKind kind) {
  static const KindRow kRows[kStoredKindCount] = {
      {'g', {"greek", "2greek", nullptr, nullptr}, 3, 3},
      {'h', {"hebrew", "2hebre", nullptr, nullptr}, 6, 3},
      {'t', {"topics", "2topic", "3topic", "4topic"}, 30, 3},
      {'v', {nullptr, nullptr, nullptr, nullptr}, 30, 3},
      {0, {nullptr, nullptr, nullptr, nullptr}, 0, 0},
      {'i', {"image", "2image", nullptr, nullptr}, 8, 2},
  };
  return kRows[int(kind)];
}

std::string TwoDigits(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

}  // namespace

// The cast stores -8 as 0xFFF8; DecodeHeader's cast to int16_t makes it -8 again.
void EncodeHeader(const EntryHeader& header, uint8_t* out) {
  bytes::Put16(out, uint16_t(header.number));
  bytes::Put16(out + 2, header.descriptor);
  bytes::Put32(out + 4, header.date);
  bytes::Put32(out + 8, header.size);
}

EntryHeader DecodeHeader(const uint8_t* in) {
  EntryHeader header;
  header.number = int16_t(bytes::Get16(in));
  header.descriptor = bytes::Get16(in + 2);
  header.date = bytes::Get32(in + 4);
  header.size = bytes::Get32(in + 8);
  return header;
}

// Index 3, kind code 4 and both flags give 0x0003 | 0x0400 | 0x1000 | 0x2000 = 0x3403. The mask
// keeps a larger index from spilling into the kind bits.
uint16_t Descriptor(int sub, StoredKind kind, bool compressed, bool from_cd) {
  uint16_t d = uint16_t((sub & kSubByteMask) | (int(kind) << kKindShift));
  if (compressed) d |= kCompressedBit;
  if (from_cd) d |= kFromCdBit;
  return d;
}

std::optional<StoredKind> KindOfCode(int code) {
  if (code < 0 || code >= kStoredKindCount) return std::nullopt;
  return StoredKind(code);
}

char KindLetter(StoredKind kind) {
  return Row(kind).letter;
}

int NumbersPerFolder(StoredKind kind, int sub) {
  if (kind == StoredKind::kPictures) return 200;
  if (kind == StoredKind::kTopics && sub == 3) return 1000;
  return 3000;
}

// File 31102 with 3000 per folder: 31102 / 3000 = 10, times 3 is "30". The division has to come
// first, as multiplying first would give 31.
std::string SubdirectoryDigits(int n, int per_folder) {
  const int scale = per_folder >= 1000 ? per_folder / 1000 : per_folder / 100;
  return TwoDigits(n / per_folder * scale);
}

// A decoded index can be up to 255, so it is checked before the array of four is read.
std::string KindFolderName(StoredKind kind, int sub) {
  if (sub < 0 || sub >= 4) return "";
  const char* name = Row(kind).folders[size_t(sub)];
  return name ? name : "";
}

std::vector<std::string> FoldersMadeFirst(StoredKind kind, int sub) {
  const KindRow& row = Row(kind);
  int to = row.first_to, step = row.first_step;
  // This directory has 1000 numbers per folder, so its folders rise by one; 32 is the last because
  // 32767, the highest 16-bit file number, divided by 1000 is 32.
  if (kind == StoredKind::kTopics && sub == 3) to = 32, step = 1;
  std::vector<std::string> folders;
  if (step > 0)
    for (int n = 0; n <= to; n += step) folders.push_back(TwoDigits(n));
  return folders;
}

// 8850 becomes "000008850", and its last five digits are "08850".
std::string NumberedFileName(StoredKind kind, int number) {
  const std::string digits = "00000" + std::to_string(number);
  return std::string(1, KindLetter(kind)) + digits.substr(digits.size() - 5);
}

// Adding 1000 and dropping the first digit keeps leading zeros: 1103 gives "103", or "803" for the
// last volume.
std::string VolumeSuffix(int counter, bool last) {
  std::string digits = std::to_string(counter % 1000 + 1000).substr(1);
  if (last) digits[0] = '8';
  return digits;
}

std::string LastVolumeName(std::string_view volume) {
  std::string name(volume);
  if (name.size() >= 3) name[name.size() - 3] = '8';
  return name;
}

bool SafeName(std::string_view name, size_t limit) {
  if (name.empty() || name.size() > limit || name[0] == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Without the cast, bytes from 128 up could be negative and count as control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' ||
        c == '<' || c == '>' || c == '|')
      return false;
  }
  return true;
}

}  // namespace versara::install
