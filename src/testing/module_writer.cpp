/*
 * Turns a FixtureModule into the bytes of its files, held in memory until WriteFiles() puts them
 * on disk. ModuleFileBytes() drives the work: it encodes the verse texts and verse lists one after
 * another, notes the length of each, and packs those lengths into the indexes that locate them.
 * The index column of the word lists is then joined record by record to the front-coded
 * dictionary, so both must split the tokens into the same groups of 32. Values that do not fit
 * their fields mostly throw std::invalid_argument.
 */
#include "testing/module_writer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "store/core/bytes.h"

namespace versara::testing {

namespace {

using bytes::Put16;
using bytes::Put24;

// The chapter counts take up the end of the record: 1189 bytes from 3015, or 594 16-bit values
// from 3016, both ending at 4204.
constexpr size_t kVersionDatSize = 4204;
constexpr uint32_t kMax24 = 0xFFFFFF;

// The first byte of the field holds the length, so a field of 16 takes 15 characters. The bytes
// after the text are not touched and stay zero from the record's initial fill.
void PutPString(std::vector<uint8_t>& out, size_t offset, size_t field_size, std::string_view s) {
  if (s.size() > field_size - 1) throw std::invalid_argument("fixture string too long");
  out[offset] = uint8_t(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[offset + 1 + i] = uint8_t(s[i]);
}

uint32_t Checked24(uint64_t v) {
  if (v > kMax24) throw std::invalid_argument("fixture offset above 24 bits");
  return uint32_t(v);
}

// Running sums, one more than there are lengths: from 10, the lengths 3, 0, 5 give 10, 13, 13, 18.
// The extra value is the end of the last entry.
std::vector<uint32_t> ValuesFromLengths(uint32_t first, const std::vector<uint32_t>& lengths) {
  std::vector<uint32_t> values{first};
  uint64_t at = first;
  for (uint32_t len : lengths) {
    at += len;
    values.push_back(Checked24(at));
  }
  return values;
}

}  // namespace

int FixtureModule::NumberOfVerses() const {
  int n = 0;
  for (const auto& b : books)
    for (int c : b.verses_per_chapter) n += c;
  return n;
}

int FixtureModule::NumberOfChapters() const {
  int n = 0;
  for (const auto& b : books) n += int(b.verses_per_chapter.size());
  return n;
}

// Adds up the verses of the books before b; a b past the last book gives the same result as
// books.size().
int FixtureModule::FirstVerseOfBook(int b) const {
  int v = 1;
  for (int i = 0; i < b && i < int(books.size()); ++i)
    for (int c : books[size_t(i)].verses_per_chapter) v += c;
  return v;
}

uint16_t FixtureModule::EffectiveStrongsBase() const {
  if ((flags & 0x80) == 0) return 0xFFFF;
  return strongs_base == 0 ? 24000 : strongs_base;
}

std::vector<uint8_t> VersionDatBytes(const FixtureModule& m) {
  // The tables of 16-byte names, 4-byte abbreviations and 67 two-byte starts lie back to back, so
  // a 67th book would run into the next table.
  if (m.books.size() > 66) throw std::invalid_argument("fixture has more than 66 books");
  std::vector<uint8_t> r(kVersionDatSize, 0);
  r[0] = m.version_code;
  r[1] = m.encoding_type;
  r[2] = m.code_page;
  r[3] = m.flags;
  r[4] = m.reverse_text ? 0xFF : 0;
  r[5] = m.huge ? 0xFF : 0;
  r[6] = m.case_sensitive ? 0xFF : 0;
  Put16(&r[7], m.strongs_base);
  const int verses = m.NumberOfVerses();
  const int books = int(m.books.size());
  Put16(&r[9], uint16_t(verses));
  int first_nt = m.first_nt_verse;
  // Index 39 is book 40. A shorter module gets a start past its last verse, so that no verse
  // counts as New Testament.
  if (first_nt == 0) first_nt = books >= 40 ? m.FirstVerseOfBook(39) : verses + 1;
  Put16(&r[11], uint16_t(first_nt));
  Put16(&r[13], uint16_t(books));
  Put16(&r[15], uint16_t(m.NumberOfChapters()));
  Put16(&r[17], m.encoding_offset);
  for (int c = 0; c < 128; ++c) {
    r[size_t(19 + c)] = m.hot_flags[size_t(c)];
    PutPString(r, size_t(147 + 10 * c), 10, m.hot_texts[size_t(c)]);
  }
  int chapter = 1;
  // Runs one step past the last book to write closing entries, verses + 1 and chapters + 1, which
  // give the last book its end. The break comes before the book itself is read.
  for (int b = 0; b <= books; ++b) {
    Put16(&r[size_t(2747 + 2 * b)], uint16_t(m.FirstVerseOfBook(b)));
    Put16(&r[size_t(2881 + 2 * b)], uint16_t(chapter));
    if (b == books) break;
    const auto& book = m.books[size_t(b)];
    PutPString(r, size_t(1427 + 16 * b), 16, book.name);
    std::string abbrev = book.abbrev;
    if (abbrev.size() > 4) throw std::invalid_argument("fixture abbreviation too long");
    abbrev.resize(4, ' ');
    for (int i = 0; i < 4; ++i) r[size_t(2483 + 4 * b + i)] = uint8_t(abbrev[size_t(i)]);
    chapter += int(book.verses_per_chapter.size());
  }
  std::vector<int> counts;
  for (const auto& b : m.books)
    counts.insert(counts.end(), b.verses_per_chapter.begin(), b.verses_per_chapter.end());
  // Byte counts are stored less 100, so a first chapter of 100 verses would put 0 at offset 3015,
  // which is the mark of 16-bit counts. Such a module must use the wide form.
  bool wide = m.wide_counts || (!counts.empty() && counts[0] == 100);
  // A signed byte holds -128 to 127, hence counts from -28 to 227 after the shift by 100; a
  // chapter of 176 verses is stored as 76.
  for (int c : counts) wide = wide || c < -28 || c > 227;
  if (wide) {
    if (counts.size() > 594) throw std::invalid_argument("too many chapters for 16-bit counts");
    r[3015] = 0;
    for (size_t i = 0; i < counts.size(); ++i) Put16(&r[3016 + 2 * i], uint16_t(counts[i]));
  } else {
    if (counts.size() > 1189) throw std::invalid_argument("too many chapters");
    for (size_t i = 0; i < counts.size(); ++i) r[3015 + i] = uint8_t(int8_t(counts[i] - 100));
  }
  return r;
}

// The 3-byte base is followed by 32 lengths of 8, 12 or 16 bits, which gives the sizes 35, 51 and
// 67. The caller supplies all 32 lengths and room for the whole block.
void PutPackedBlock(uint8_t* block, int block_size, uint32_t base, const uint32_t* d) {
  Put24(block, base);
  for (int j = 0; j < 32; ++j) {
    switch (block_size) {
      case 35:
        if (d[j] > 0xFF) throw std::invalid_argument("length too large for a 35-byte block");
        block[3 + j] = uint8_t(d[j]);
        break;
      case 51:
        if (d[j] > 0xFFF) throw std::invalid_argument("length too large for a 51-byte block");
        // Two 12-bit lengths share three bytes: 0x123 and 0x456 become 23 61 45. The even one must
        // be written first, as it assigns the middle byte and the odd one only adds its low four
        // bits to it.
        if (j % 2 == 0) {
          uint8_t* g = block + 3 + 3 * (j / 2);
          g[0] = uint8_t(d[j]);
          g[1] = uint8_t((d[j] >> 8) & 0x0F);
        } else {
          uint8_t* g = block + 3 + 3 * (j / 2);
          g[1] = uint8_t(g[1] | ((d[j] & 0x0F) << 4));
          g[2] = uint8_t(d[j] >> 4);
        }
        break;
      case 67:
        if (d[j] > 0xFFFF) throw std::invalid_argument("length too large for a 67-byte block");
        Put16(block + 3 + 2 * j, uint16_t(d[j]));
        break;
      default:
        throw std::invalid_argument("packed block size must be 35, 51 or 67");
    }
  }
}

std::vector<uint8_t> PackValues(const std::vector<uint32_t>& values, int block_size) {
  if (values.empty()) throw std::invalid_argument("packed index needs a value");
  const size_t s = size_t(block_size);
  // 32 values have 31 differences and fit in one block; 33 values need two, the second carrying
  // the last value as its base with zero lengths after it.
  const size_t blocks = (values.size() - 1) / 32 + 1;
  std::vector<uint8_t> out((blocks + 1) * s, 0);
  out[0] = 1;
  out[1] = uint8_t(block_size);
  for (size_t k = 0; k < blocks; ++k) {
    uint32_t d[32] = {};
    for (size_t j = 0; j < 32; ++j) {
      // The last difference of a block leads to the base of the next one. Places past the final
      // value stay 0 and so read as empty entries.
      size_t i = 32 * k + j;
      if (i + 1 < values.size()) {
        if (values[i + 1] < values[i]) throw std::invalid_argument("values must ascend");
        d[j] = values[i + 1] - values[i];
      }
    }
    // Block 0 of the output is the header, so data block k goes to position k + 1. Each has its
    // own base, which lets an entry be found without adding up the blocks before it.
    PutPackedBlock(&out[(k + 1) * s], block_size, values[32 * k], d);
  }
  return out;
}

std::vector<uint8_t> PackLengths(const std::vector<uint32_t>& lengths, int block_size) {
  return PackValues(ValuesFromLengths(0, lengths), block_size);
}

// Limits are exclusive: 255 still fits 35 when narrow is set, 256 needs 51, and 4096 needs 67. No
// lengths at all give the smallest size allowed.
int ChooseBlockSize(const std::vector<uint32_t>& lengths, bool narrow) {
  uint32_t largest = 0;
  for (uint32_t l : lengths) largest = std::max(largest, l);
  if (narrow && largest < 256) return 35;
  if (largest < 4096) return 51;
  if (largest < 65536) return 67;
  throw std::invalid_argument("length too large for a packed index");
}

std::vector<uint8_t> EncodeVerseList(const std::vector<int>& verses, bool coded) {
  bytes::Writer w;
  if (!coded) {
    for (int v : verses) w.U16(uint16_t(v));
    return w.data();
  }
  // Starting at 32767 makes the first verse of a list come out in full, as no verse up to that
  // number lies above it.
  int previous = 32767;
  for (int v : verses) {
    // A step of 1 to 127 takes one byte with the high bit clear; anything else, a repeated or
    // lower verse included, is written in full as two bytes with the high bit set on the first.
    // Verses 5, 7, 300 give 85 00, 02, AC 02.
    if (v > previous && v - previous < 128) {
      w.U8(uint8_t(v - previous));
    } else {
      w.U8(uint8_t((v & 0x7F) | 0x80));
      w.U8(uint8_t(v >> 7));
    }
    previous = v;
  }
  return w.data();
}

// In the short form a value below 128 takes one byte, and a larger one puts its low 7 bits with
// the high bit set first and the rest second: 257 becomes 81 02. That leaves 15 bits, hence the
// limit of 32767. Huge modules use two bytes for every token.
std::vector<uint8_t> EncodeTokenStream(const std::vector<uint16_t>& tokens, bool huge) {
  bytes::Writer w;
  for (uint16_t t : tokens) {
    if (huge) {
      w.U16(t);
    } else if (t < 128) {
      w.U8(uint8_t(t));
    } else {
      if (t > 32767) throw std::invalid_argument("token value above 32767");
      w.U8(uint8_t((t & 0x7F) | 0x80));
      w.U8(uint8_t(t >> 7));
    }
  }
  return w.data();
}

FrontCoded FrontCode(const std::vector<std::string>& tokens) {
  FrontCoded fc;
  // Exactly 32 tokens give two records, the second without tokens. PackLengths() makes the same
  // number of blocks from as many lengths, which ModuleFileBytes() relies on to join the two.
  const size_t records = tokens.size() / 32 + 1;
  size_t largest = 0;
  for (size_t r = 0; r < records; ++r) {
    std::array<uint8_t, 35> block{};
    // Each record begins with the place in the suffix bytes where its first token starts.
    Put24(block.data(), Checked24(fc.suffixes.size()));
    size_t stored = 0;
    // Cleared for each record, so its first token is stored whole and the record can be decoded
    // without the one before.
    std::string previous;
    for (size_t j = 0; j < 32; ++j) {
      size_t i = 32 * r + j;
      if (i >= tokens.size()) break;
      const std::string& t = tokens[i];
      size_t p = 0;
      // The shared prefix has three bits in the code byte and the suffix five, hence at most 7 and
      // 31. "Abets" after "Abel" shares 3 letters and stores 2: 3 * 32 + 2 = 98.
      size_t limit = std::min<size_t>({previous.size(), t.size(), 7});
      while (p < limit && previous[p] == t[p]) ++p;
      size_t q = t.size() - p;
      if (q > 31) throw std::invalid_argument("token suffix longer than 31: " + t);
      block[3 + j] = uint8_t(p * 32 + q);
      fc.suffixes.insert(fc.suffixes.end(), t.begin() + long(p), t.end());
      stored += q;
      previous = t;
    }
    largest = std::max(largest, stored);
    fc.blocks.push_back(block);
  }
  // Half the largest suffix total of a record, rounded up: 101 bytes give 51.
  fc.work_words = int((largest + 1) / 2);
  return fc;
}

std::map<std::string, std::vector<uint8_t>> ModuleFileBytes(const FixtureModule& m) {
  std::map<std::string, std::vector<uint8_t>> files;
  files["version.dat"] = VersionDatBytes(m);

  // text.dat and textndx.dat
  const int verses = m.NumberOfVerses();
  std::vector<uint8_t> text;
  std::vector<uint32_t> lengths;
  // The books decide how many verses are written, so streams beyond their total are left out,
  // while verses without a stream get length 0 and keep their place in the index. Raw bytes win
  // over encoded tokens.
  for (int v = 1; v <= verses; ++v) {
    std::vector<uint8_t> stream;
    if (auto raw = m.raw_verses.find(v); raw != m.raw_verses.end()) {
      stream = raw->second;
    } else if (size_t(v) <= m.verses.size()) {
      stream = EncodeTokenStream(m.verses[size_t(v - 1)], m.huge);
    }
    text.insert(text.end(), stream.begin(), stream.end());
    lengths.push_back(uint32_t(stream.size()));
  }
  int text_block = m.text_index_block ? m.text_index_block : ChooseBlockSize(lengths, true);
  files["textndx.dat"] = PackLengths(lengths, text_block);
  files["text.dat"] = std::move(text);

  // xref.dat: the word lists in token order, then the Strong's lists.
  std::vector<uint8_t> xref;
  std::vector<uint32_t> list_lengths;
  // A token without a list still adds a length of 0; leaving it out would shift the lists of all
  // later tokens.
  for (size_t n = 0; n < m.tokens.size(); ++n) {
    std::vector<uint8_t> list;
    if (n < m.token_verses.size()) list = EncodeVerseList(m.token_verses[n], m.coded_lists);
    xref.insert(xref.end(), list.begin(), list.end());
    list_lengths.push_back(uint32_t(list.size()));
  }
  // Taken before the Strong's lists are appended, as their index counts from the start of xref.dat
  // and not from the first of these lists.
  const uint32_t strongs_start = Checked24(xref.size());
  int strongs_entries = m.strongs_entries;
  // The map's last key is the highest number: a list for 9000 raises the default 8850 entries to
  // 9001.
  if (!m.strongs_verses.empty())
    strongs_entries = std::max(strongs_entries, m.strongs_verses.rbegin()->first + 1);
  std::vector<uint32_t> strongs_lengths(size_t(std::max(strongs_entries, 0)), 0);
  // The map gives the numbers in ascending order, so the lists lie in the order in which the
  // lengths are later summed. Numbers without a list keep length 0.
  for (const auto& [s, list_verses] : m.strongs_verses) {
    if (s < 1) throw std::invalid_argument("Strong's lists are numbered from 1");
    std::vector<uint8_t> list = EncodeVerseList(list_verses, m.coded_lists);
    xref.insert(xref.end(), list.begin(), list.end());
    strongs_lengths[size_t(s - 1)] = uint32_t(list.size());
  }
  Checked24(xref.size());
  files["xref.dat"] = std::move(xref);

  // tokens.dat and xrefndx.dat
  FrontCoded fc = FrontCode(m.tokens);
  int list_block = m.xref_list_block ? m.xref_list_block : ChooseBlockSize(list_lengths, false);
  std::vector<uint8_t> list_index = PackLengths(list_lengths, list_block);
  // A record is the 35-byte token block followed by the verse-list block, 86 bytes with a list
  // block of 51. Record 0 holds the headers of both.
  const size_t record = size_t(35 + list_block);
  std::vector<uint8_t> ndx(record * (fc.blocks.size() + 1), 0);
  ndx[0] = 2;
  ndx[1] = 35;
  ndx[2] = uint8_t(list_block);
  Put16(&ndx[3], uint16_t(m.tokens.size()));
  Put16(&ndx[5], uint16_t(fc.work_words));
  ndx[35] = 1;  // the builder joins the header of the verse-list column here
  ndx[36] = uint8_t(list_block);
  for (size_t r = 0; r < fc.blocks.size(); ++r) {
    uint8_t* out = &ndx[(r + 1) * record];
    std::copy(fc.blocks[r].begin(), fc.blocks[r].end(), out);
    // Skips the header block of the packed list index, whose fields were written into record 0
    // above.
    const size_t from = (r + 1) * size_t(list_block);
    if (from + size_t(list_block) <= list_index.size())
      std::copy_n(list_index.begin() + long(from), list_block, out + 35);
  }
  files["xrefndx.dat"] = std::move(ndx);
  files["tokens.dat"] = std::move(fc.suffixes);

  // xrefndxs.dat: entry s is the start of the list of number s.
  if (m.strongs_index.value_or((m.flags & 0x80) != 0) && strongs_entries > 0) {
    std::vector<uint32_t> values = ValuesFromLengths(strongs_start, strongs_lengths);
    // One entry per number, as the builder writes them: the last number (always one past the
    // highest with a list) has no end entry and reads as empty.
    values.pop_back();
    // Block size is chosen from the differences that remain after the end value is dropped, since
    // only these are stored.
    std::vector<uint32_t> deltas;
    for (size_t i = 1; i < values.size(); ++i) deltas.push_back(values[i] - values[i - 1]);
    int block = m.strongs_index_block ? m.strongs_index_block : ChooseBlockSize(deltas, true);
    files["xrefndxs.dat"] = PackValues(values, block);
  }
  if (m.fonts_map)
    files["Fonts.Map"] = std::vector<uint8_t>(m.fonts_map->begin(), m.fonts_map->end());
  return files;
}

// Files of the same name are overwritten and others in the directory are left alone. A file that
// cannot be opened is also caught by the check after the write, as writing to a failed stream
// leaves it failed.
void WriteFiles(const std::filesystem::path& directory,
                const std::map<std::string, std::vector<uint8_t>>& files) {
  std::filesystem::create_directories(directory);
  for (const auto& [name, content] : files) {
    std::ofstream out(directory / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
    if (!out) throw std::runtime_error("cannot write fixture file " + name);
  }
}

void WriteModule(const std::filesystem::path& directory, const FixtureModule& module) {
  WriteFiles(directory, ModuleFileBytes(module));
}

}  // namespace versara::testing
