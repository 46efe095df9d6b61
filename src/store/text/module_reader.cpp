/*
 * Looks words up in the selected module and decodes the verse lists that belong to them. A word is
 * folded, found by binary search over the token numbers, and its number leads to an index entry,
 * whose bytes ReadList turns into verses. Index blocks serve 32 entries each, numbered from 1. A
 * damaged token record ends in FatalError, while a bad verse list is only reported by a return
 * code. scratch_token_ and list_bytes_ are reused from call to call, so calls on one reader must
 * not overlap.
 */
#include "store/text/module_reader.h"

#include <algorithm>
#include <cstring>

#include "store/core/bytes.h"
#include "store/core/fatal_error.h"

namespace versara {

namespace {

// A 3-byte suffix offset and 32 code bytes, one per token.
constexpr int kTokenPartBytes = 35;
constexpr int kMaxRecordBytes = 35 + 67;
constexpr int kMaxWorkBytes = 512;

// Three bytes of offset and 32 lengths of 8, 12 or 16 bits: 3 + 32, 3 + 48 or 3 + 64 bytes.
bool IsPackedBlockSize(int size) {
  return size == 35 || size == 51 || size == 67;
}

}  // namespace

ModuleReader::ModuleReader(VersionRegistry& versions) : versions_(versions) {}

uint16_t ModuleReader::StrongsBase() const {
  const VersionRecord& r = versions_.record();
  if (!r.HasStrongs()) return 0xFFFF;
  return r.strongs_base == 0 ? 24000 : r.strongs_base;
}

// Only the first entry's offset is stored; the others follow from the lengths before them. With
// offset 1000 and lengths 5, 7, 9, entry k = 2 starts at 1012 and is 9 long. k must lie in 0..31.
IndexEntry ModuleReader::DecodePackedBlock(const uint8_t* block, int block_size, int k) {
  IndexEntry e;
  e.offset = bytes::Get24(block);
  const uint8_t* d = block + 3;
  auto length = [&](int j) -> uint32_t {
    switch (block_size) {
      case 35:
        return d[j];
      // Two 12-bit lengths share three bytes: 34 12 AB (hex) holds 0x234 for the even entry and
      // 0xAB1 for the odd one.
      case 51: {
        const uint8_t* g = d + 3 * (j / 2);
        return j % 2 == 0 ? uint32_t(g[0] | ((g[1] & 0x0F) << 8))
                          : uint32_t((g[1] >> 4) | (g[2] << 4));
      }
      default:
        return bytes::Get16(d + 2 * j);
    }
  };
  for (int j = 0; j < k; ++j) e.offset += length(j);
  e.length = length(k);
  return e;
}

// Returns a pointer straight into the file's memory when the file is held there whole, otherwise
// `scratch`, which must have room for `count` bytes. The result therefore lives no longer than
// either of them. `complete` tells whether the whole block lies inside the file; the sum is taken
// in 64 bits so that a large offset cannot wrap.
const uint8_t* ModuleReader::ReadBlock(int slot, uint32_t offset, uint32_t count, uint8_t* scratch,
                                       bool& complete) {
  ModuleFiles& files = versions_.state().files;
  complete = files.IsOpen(slot) && uint64_t(offset) + count <= uint64_t(files.Size(slot));
  std::span<const uint8_t> memory = files.Memory(slot);
  if (complete && memory.data() != nullptr && memory.size() == uint64_t(files.Size(slot)))
    return memory.data() + offset;
  if (!files.IsOpen(slot)) {
    std::memset(scratch, 0, count);
    return scratch;
  }
  files.DREAD(slot, count, scratch, offset);
  return scratch;
}

IndexEntry ModuleReader::ReadNdx(int n, int slot) {
  VersionState& st = versions_.state();
  int size = slot == module_slot::kTextIndex      ? st.text_index_block
             : slot == module_slot::kStrongsIndex ? st.strongs_index_block
                                                  : 0;
  // A slot that is neither of the two indexes has size 0 and stops here too.
  if (size < 1 || size > 67) FatalError(versions_.ui(), "ReadNdx-Invalid Recsize");
  if (!IsPackedBlockSize(size)) FatalError(versions_.ui(), "Invalid Indexsize");
  if (n < 1) return {};
  // Entries 1..32 lie in block 1, not 0: n = 33 gives (33 + 31) / 32 = 2 and place 0 in it. The
  // sum is widened first, so a large n cannot overflow.
  uint64_t at = uint64_t(size) * uint64_t((int64_t(n) + 31) / 32);
  if (at > uint64_t(st.files.Size(slot))) return {};  // past the end: an empty entry
  uint8_t scratch[67];
  bool complete = false;
  const uint8_t* block = ReadBlock(slot, uint32_t(at), uint32_t(size), scratch, complete);
  return DecodePackedBlock(block, size, (n - 1) % 32);
}

const uint8_t* ModuleReader::TokenRecordBytes(int n, uint8_t* scratch, int& k) {
  VersionState& st = versions_.state();
  if (n < 1 || n > st.number_of_tokens)
    FatalError(versions_.ui(), "ReadToken-Invalid Token Number " + std::to_string(n));
  // Checked before the sizes are used: a record that passes is at most kMaxRecordBytes long and
  // fits the callers' scratch.
  if (st.xref_token_bytes != kTokenPartBytes || !IsPackedBlockSize(st.xref_list_bytes) ||
      st.xref_record_bytes != st.xref_token_bytes + st.xref_list_bytes)
    FatalError(versions_.ui(), "ReadToken - damaged module");
  const uint32_t size = uint32_t(st.xref_record_bytes);
  const uint32_t record = uint32_t(n + 31) / 32;
  bool complete = false;
  const uint8_t* bytes = ReadBlock(module_slot::kXrefIndex, size * record, size, scratch, complete);
  if (!complete) FatalError(versions_.ui(), "ReadToken - damaged module");
  k = (n - 1) % 32;
  return bytes;
}

// Each code holds in its top 3 bits how many characters to keep from the word before, and in the
// low 5 how many to take from the suffixes. Codes 0x03, 0x61 with the suffixes "them" give "the",
// then "them". Words 0..k are all decoded, since each builds on the last. `out` needs
// kMaxTokenText characters and gets no terminating zero.
FrontCodeResult ModuleReader::FrontDecode(const uint8_t* codes, std::span<const uint8_t> suffixes,
                                          int k, char* out, int& length) {
  int len = 0;
  size_t pos = 0;
  for (int j = 0; j <= k; ++j) {
    const int p = codes[j] >> 5;
    const int q = codes[j] & 0x1F;
    if (p + q > kMaxTokenText) return FrontCodeResult::kOverflow;
    // The first token of a record starts from the empty word; a prefix longer than the
    // word before it cannot come from the builder.
    if (p > len || pos + size_t(q) > suffixes.size()) return FrontCodeResult::kDamaged;
    if (q) std::memcpy(out + p, suffixes.data() + pos, size_t(q));
    len = p + q;
    pos += size_t(q);
  }
  length = len;
  return FrontCodeResult::kOk;
}

void ModuleReader::ReadTokenInto(int n, TokenRecord& out) {
  VersionState& st = versions_.state();
  uint8_t record_scratch[kMaxRecordBytes];
  int k = 0;
  const uint8_t* record = TokenRecordBytes(n, record_scratch, k);
  IndexEntry list = DecodePackedBlock(record + kTokenPartBytes, st.xref_list_bytes, k);
  out.list_offset = list.offset;
  out.list_length = list.length;

  const int work = st.token_work_words * 2;
  if (work <= 0 || work > kMaxWorkBytes) FatalError(versions_.ui(), "RDTOKEN - damaged module");
  const uint32_t suffix_offset = bytes::Get24(record);
  const int64_t size = st.files.Size(module_slot::kTokens);
  // The work size may reach past the end of the file, so the read is cut there. That is damage
  // only when a word up to k needs the lost bytes, which FrontDecode finds out.
  const uint32_t available =
      suffix_offset < size ? uint32_t(std::min<int64_t>(work, size - suffix_offset)) : 0;
  uint8_t work_scratch[kMaxWorkBytes];
  bool complete = false;
  const uint8_t* suffixes =
      ReadBlock(module_slot::kTokens, suffix_offset, available, work_scratch, complete);
  char text[kMaxTokenText];
  int length = 0;
  switch (FrontDecode(record + 3, {suffixes, available}, k, text, length)) {
    case FrontCodeResult::kOverflow:
      FatalError(versions_.ui(), "RDTOKEN Overflow");
    case FrontCodeResult::kDamaged:
      FatalError(versions_.ui(), "RDTOKEN - damaged module");
    case FrontCodeResult::kOk:
      break;
  }
  out.text.assign(text, size_t(length));
  out.signed_length = length;
  // `out` may be a reused record, so an earlier token's capital has to go.
  out.capital = 0;
  if (length > 0) {
    const uint8_t c = uint8_t(text[0]);
    // A capitalised token gets a negative length. Unless the module is case sensitive, "Lord"
    // becomes text "lord" with capital 'L' and signed_length -4; otherwise the text stays and
    // capital is 0.
    if (st.tables.cls[c] == char_class::kUpper && st.tables.lower[c] != c) {
      out.signed_length = -length;
      if (!versions_.record().IsCaseSensitive()) {
        out.capital = c;
        out.text[0] = char(st.tables.lower[c]);
      }
    }
  }
}

TokenRecord ModuleReader::ReadToken(int n) {
  TokenRecord r;
  ReadTokenInto(n, r);
  return r;
}

// Addresses a token by record (from 1) and place (0..31): record 2, place 0 is token 33. The
// capital that ReadTokenInto split off is put back.
std::string ModuleReader::RDTOKEN(int record, int k) {
  if (record < 1 || k < 0 || k > 31) FatalError(versions_.ui(), "RDTOKEN - damaged module");
  TokenRecord r;
  ReadTokenInto(32 * (record - 1) + k + 1, r);
  if (r.capital) r.text[0] = char(r.capital);
  return r.text;
}

// Returns 0 for a good list, 1 when it holds more verses than allowed, 2 for a bad value or a cut
// item; `verses` is empty after a failure. If the first byte has its top bit set, a byte below 128
// is a step from the previous verse and a larger one starts a two-byte absolute number: 85 01 03
// (hex) gives 5 + 1 * 128 = 133, then 136.
int ModuleReader::DecodeVerseList(std::span<const uint8_t> bytes, int number_of_verses,
                                  std::vector<int16_t>& verses) {
  verses.clear();
  if (bytes.empty()) return 0;
  int previous = 0;
  const size_t most = size_t(std::clamp(number_of_verses, 0, kMaxVersionVerses));
  auto add = [&](int v) -> int {
    if (verses.size() >= most) return 1;
    // Strictly ascending, so a repeated verse or a step of 0 makes the list bad.
    if (v < 1 || v > number_of_verses || v <= previous) return 2;
    verses.push_back(int16_t(v));
    previous = v;
    return 0;
  };
  int result = 0;
  if ((bytes[0] & 0x80) == 0) {
    for (size_t i = 0; result == 0 && i + 1 < bytes.size(); i += 2)
      result = add(int16_t(bytes::Get16(&bytes[i])));
  } else {
    size_t i = 0;
    while (result == 0 && i < bytes.size()) {
      const uint8_t b = bytes[i];
      if (b < 128) {
        result = add(previous + b);
        i += 1;
      } else if (i + 1 < bytes.size()) {
        result = add((b - 128) + bytes[i + 1] * 128);
        i += 2;
      } else {
        result = 2;  // a two-byte item cut off by the end of the list
      }
    }
  }
  if (result != 0) verses.clear();
  return result;
}

int ModuleReader::DecodeVerseList(std::span<const uint8_t> bytes, std::vector<int16_t>& verses) {
  return DecodeVerseList(bytes, versions_.record().number_of_verses, verses);
}

// Takes the list's place from the record without decoding the token's text.
IndexEntry ModuleReader::ListEntry(int n) {
  uint8_t scratch[kMaxRecordBytes];
  int k = 0;
  const uint8_t* record = TokenRecordBytes(n, scratch, k);
  return DecodePackedBlock(record + kTokenPartBytes, versions_.state().xref_list_bytes, k);
}

int ModuleReader::ReadList(IndexEntry entry, std::vector<int16_t>& verses) {
  verses.clear();
  if (entry.length == 0) return 0;
  ModuleFiles& files = versions_.state().files;
  if (!files.IsOpen(module_slot::kXref) ||
      uint64_t(entry.offset) + entry.length > uint64_t(files.Size(module_slot::kXref)))
    return 2;  // the list lies outside xref.dat
  list_bytes_.resize(entry.length);
  files.DREAD(module_slot::kXref, entry.length, list_bytes_.data(), entry.offset);
  return DecodeVerseList(list_bytes_, verses);
}

int ModuleReader::TokenVerses(int n, std::vector<int16_t>& verses) {
  return ReadList(ListEntry(n), verses);
}

int ModuleReader::StrongsVerses(int s, std::vector<int16_t>& verses) {
  verses.clear();
  // A module without an open Strong's index has empty lists, not an error.
  if (s < 1 || !versions_.state().files.IsOpen(module_slot::kStrongsIndex)) return 0;
  return ReadList(ReadNdx(s, module_slot::kStrongsIndex), verses);
}

// Brings a word to the form the search compares: "LORD" and "lord" both become "Lord".
// Punctuation, with its leading blank, and words of case-sensitive modules stay as they are.
std::string ModuleReader::FoldWord(std::string_view word) const {
  std::string folded(word);
  if (folded.empty() || folded[0] == ' ' || versions_.record().IsCaseSensitive()) return folded;
  const CharTables& t = versions_.state().tables;
  for (char& c : folded) c = char(t.lower[uint8_t(c)]);
  folded[0] = char(t.upper[uint8_t(folded[0])]);
  return folded;
}

int ModuleReader::CompareToken(int n, std::string_view folded) {
  ReadTokenInto(n, scratch_token_);
  const std::string& text = scratch_token_.text;
  // Punctuation tokens (a leading blank) sort before all words.
  const int token_kind = !text.empty() && text[0] == ' ' ? 0 : 1;
  const int word_kind = !folded.empty() && folded[0] == ' ' ? 0 : 1;
  if (token_kind != word_kind) return token_kind - word_kind;
  const bool fold = token_kind == 1 && !versions_.record().IsCaseSensitive();
  const CharTables& t = versions_.state().tables;
  const size_t common = std::min(text.size(), folded.size());
  for (size_t i = 0; i < common; ++i) {
    uint8_t a = uint8_t(text[i]);
    // ReadTokenInto lowers a capital first letter while FoldWord raises it, so it is raised here
    // before comparing.
    if (i == 0 && fold) a = t.upper[a];
    const uint8_t b = uint8_t(folded[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (text.size() == folded.size()) return 0;
  return text.size() < folded.size() ? -1 : 1;
}

// Halves low..high until they meet at the first token not before the word, which relies on the
// tokens being stored in CompareToken's order. When all tokens sort before it, the result is
// number_of_tokens + 1.
int ModuleReader::LowerBoundFolded(std::string_view folded) {
  int low = 1;
  int high = versions_.state().number_of_tokens + 1;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (CompareToken(mid, folded) < 0)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

int ModuleReader::LowerBoundToken(std::string_view word) {
  return LowerBoundFolded(FoldWord(word));
}

int ModuleReader::FindToken(std::string_view word) {
  const std::string folded = FoldWord(word);
  const int n = LowerBoundFolded(folded);
  // That number is no token, and reading it would be fatal.
  if (n > versions_.state().number_of_tokens) return 0;
  return CompareToken(n, folded) == 0 ? n : 0;
}

}  // namespace versara
