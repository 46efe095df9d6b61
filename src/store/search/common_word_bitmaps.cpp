/*
 * Builds, queries and stores one bit row per dictionary word that has no verse list.
 * ComputeCommonWordBitmaps first assigns rows to words and to the hot codes that stand for them,
 * then decodes the verses and sets bits. Serialize and Parse turn the result into bytes and back,
 * with Parse refusing whatever does not fit the caller's stamps, folder and verse count. Rows
 * follow the ascending order of the token numbers, and the lookups rely on that.
 */
#include "store/search/common_word_bitmaps.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "store/refs/references.h"
#include "store/search/dictionary_match.h"
#include "store/text/module_reader.h"
#include "store/text/verse_decoder.h"
#include "store/versions/version_registry.h"

namespace versara {

// Stamps are stored and compared by position, so a change of order here makes files written
// earlier fail to match.
const std::array<const char*, kStampedFiles> kStampedFileNames = {
    "text.dat", "textndx.dat", "tokens.dat", "version.dat", "xref.dat", "xrefndx.dat"};

namespace {

constexpr char kMagic[4] = {'V', 'R', 'C', 'W'};
constexpr uint16_t kFormat = 1;
// The fixed part is 4 bytes of magic, 2 of format, 2 of folder length, 4 of verse count and 4 of
// token count, then 16 per stamp: 16 + 6 * 16 = 112 bytes.
constexpr size_t kHeaderBytes = 16 + kStampedFiles * 16;
// In a decoded verse, dictionary word n appears as the value 256 + n; the hot codes lie below
// that.
constexpr int kFirstWordValue = 256;
constexpr int kFirstPossibleHotCode = 5;
constexpr int kLastHotCode = 127;

uint32_t Checksum(std::span<const uint8_t> bytes) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

// Writes the lowest byte first whatever the machine's byte order, and Get reads it back the same
// way.
void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char(uint8_t(value >> (8 * i))));
}

uint64_t Get(std::span<const uint8_t> in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint64_t(in[at + size_t(i)]) << (8 * i);
  return value;
}

}  // namespace

// A binary search over tokens; the position found there is also the row's position in bits.
std::span<const uint8_t> CommonWordBitmaps::Find(int n) const {
  auto it = std::lower_bound(tokens.begin(), tokens.end(), n);
  if (it == tokens.end() || *it != n) return {};
  return std::span<const uint8_t>(bits).subspan(size_t(it - tokens.begin()) * RowBytes(),
                                                RowBytes());
}

// Shifts the current byte so that verse v is its top bit, then jumps by the count of leading
// zeros. For the row 00 48 (hex) and 1..16, the empty first byte moves v to 9, one leading zero
// gives verse 10, and two more after 11 give 13; the rest of the byte is empty, so v becomes 17
// and the loop ends.
void CommonWordBitmaps::VersesIn(std::span<const uint8_t> row, int from, int to,
                                 std::vector<int16_t>& out) {
  out.clear();
  from = std::max(from, 1);
  to = std::min<int>(to, int(row.size() * 8));
  for (int v = from; v <= to;) {
    const size_t byte = size_t(v - 1) / 8;
    // Whole empty bytes are passed over at once.
    const uint8_t bits = uint8_t(row[byte] << ((v - 1) % 8));
    if (bits == 0) {
      v = int(byte + 1) * 8 + 1;
      continue;
    }
    v += std::countl_zero(bits);
    // The next set bit may lie in the same byte but beyond the range.
    if (v <= to) out.push_back(int16_t(v));
    ++v;
  }
}

// Counts whole bytes and masks the two end bytes. For 3..5 the masks are 3F and F8 (hex), which
// together leave 38, the bits of verses 3, 4 and 5. When both ends fall in one byte, both masks
// apply to it.
size_t CommonWordBitmaps::CountIn(std::span<const uint8_t> row, int from, int to) {
  from = std::max(from, 1);
  to = std::min<int>(to, int(row.size() * 8));
  if (from > to) return 0;
  const size_t first = size_t(from - 1) / 8, last = size_t(to - 1) / 8;
  size_t count = 0;
  for (size_t byte = first; byte <= last; ++byte) {
    unsigned bits = row[byte];
    if (byte == first) bits &= 0xFFu >> ((from - 1) % 8);
    if (byte == last) bits &= 0xFF00u >> (1 + (to - 1) % 8);
    count += size_t(std::popcount(bits));
  }
  return count;
}

CommonWordBitmaps ComputeCommonWordBitmaps(VersionRegistry& versions, References& refs,
                                           ModuleReader& reader, VerseDecoder& decoder) {
  CommonWordBitmaps b;
  b.verses = std::clamp(refs.NumberOfVerses(), 0, kMaxVersionVerses);
  const VersionRecord& record = versions.record();
  const VersionState& state = versions.state();
  const bool fold = !record.IsCaseSensitive();
  // The words without a list, and the hot codes that stand for them in the text: the hot
  // codes a search for the word takes (SearchEngine::AddExact).
  std::vector<int> row_of_value(size_t(kFirstWordValue + state.number_of_tokens + 1), -1);
  TokenRecord token;
  for (int n = 1; n <= state.number_of_tokens; ++n) {
    reader.ReadTokenInto(n, token);
    if (token.list_length != 0 || token.text.empty() || token.text[0] == ' ') continue;
    const int row = int(b.tokens.size());
    b.tokens.push_back(n);
    row_of_value[size_t(kFirstWordValue + n)] = row;
    const std::string folded = reader.FoldWord(token.text);
    const int first = std::max<int>(record.encoding_offset, kFirstPossibleHotCode);
    for (int code = first; code <= kLastHotCode; ++code) {
      const std::string& text = record.hot_texts[size_t(code)];
      if (text.empty() || text[0] == ' ' || row_of_value[size_t(code)] >= 0) continue;
      if (TextMatches(text, true, folded, MatchHow::kExact, fold, state.tables))
        row_of_value[size_t(code)] = row;
    }
  }
  const size_t row_bytes = b.RowBytes();
  b.bits.assign(b.tokens.size() * row_bytes, 0);
  // Without such words there is no need to decode the whole version.
  if (b.tokens.empty()) return b;
  for (int v = 1; v <= b.verses; ++v) {
    decoder.DecodeEveryToken(v);
    const VerseTokens& verse = decoder.verse;
    const int count = std::clamp(verse.count, 0, kMaxVerseTokens);
    const size_t byte = size_t(v - 1) / 8;
    // Verse 1 is the top bit of byte 0, as Has expects; verse 10 is 40 (hex) in byte 1.
    const uint8_t bit = uint8_t(0x80u >> (size_t(v - 1) % 8));
    for (int i = 0; i < count; ++i) {
      const uint16_t t = verse.tokens[size_t(i)];
      if (t >= row_of_value.size() || row_of_value[t] < 0) continue;
      // Setting a bit twice changes nothing, so a word repeated in a verse, or present both as a
      // hot code and as a dictionary value, needs no special care.
      b.bits[size_t(row_of_value[t]) * row_bytes + byte] |= bit;
    }
  }
  return b;
}

std::string SerializeCommonWordBitmaps(const CommonWordBitmaps& b, const ModuleStamps& stamps,
                                       std::string_view folder) {
  std::string out(kMagic, sizeof kMagic);
  Put(out, kFormat, 2);
  Put(out, folder.size(), 2);
  Put(out, uint32_t(b.verses), 4);
  Put(out, uint32_t(b.tokens.size()), 4);
  for (const FileStamp& s : stamps) {
    Put(out, uint64_t(s.size), 8);
    Put(out, uint64_t(s.mtime_ns), 8);
  }
  out.append(folder);
  for (int n : b.tokens) Put(out, uint32_t(n), 4);
  out.append(reinterpret_cast<const char*>(b.bits.data()), b.bits.size());
  // Covers everything written so far, so it has to come last.
  Put(out, Checksum({reinterpret_cast<const uint8_t*>(out.data()), out.size()}), 4);
  return out;
}

std::optional<CommonWordBitmaps> ParseCommonWordBitmaps(std::span<const uint8_t> in,
                                                        const ModuleStamps& stamps,
                                                        std::string_view folder, int verses) {
  // Also guarantees that the fixed header and the checksum are there before any field is read.
  if (in.size() < kHeaderBytes + 4 || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0 ||
      Get(in, 4, 2) != kFormat)
    return std::nullopt;
  const size_t folder_bytes = Get(in, 6, 2);
  CommonWordBitmaps b;
  b.verses = int(Get(in, 8, 4));
  const uint64_t tokens = Get(in, 12, 4);
  // The limit on the token count keeps the size computed next small enough not to overflow.
  if (b.verses != verses || tokens > 0xFFFF) return std::nullopt;
  // Demanding the exact length keeps all later reads inside the input. With 10 verses a row takes
  // 2 bytes, so 3 tokens and an empty folder give 112 + 0 + 3 * 6 + 4 = 134.
  const uint64_t size = kHeaderBytes + folder_bytes + tokens * (4 + b.RowBytes()) + 4;
  if (in.size() != size) return std::nullopt;
  if (Checksum(in.first(in.size() - 4)) != uint32_t(Get(in, in.size() - 4, 4))) return std::nullopt;
  for (size_t i = 0; i < kStampedFiles; ++i) {
    const FileStamp s{int64_t(Get(in, 16 + i * 16, 8)), int64_t(Get(in, 24 + i * 16, 8))};
    if (!(s == stamps[i])) return std::nullopt;
  }
  const std::string_view stored(reinterpret_cast<const char*>(in.data()) + kHeaderBytes,
                                folder_bytes);
  if (stored != folder) return std::nullopt;
  size_t at = kHeaderBytes + folder_bytes;
  for (uint64_t k = 0; k < tokens; ++k, at += 4) {
    const int n = int(Get(in, at, 4));
    // Numbers must rise strictly, since Find searches them by halves; a duplicate is refused as
    // well.
    if (!b.tokens.empty() && n <= b.tokens.back()) return std::nullopt;
    b.tokens.push_back(n);
  }
  // By the size check, what remains before the checksum is exactly one row per token.
  b.bits.assign(in.begin() + ptrdiff_t(at), in.end() - 4);
  return b;
}

}  // namespace versara
