// The byte-level decoders of the module formats, on byte arrays made by the fixture writer
// or written out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "store/text/module_reader.h"
#include "testing/module_writer.h"

namespace versara {
namespace {

using testing::ChooseBlockSize;
using testing::PackLengths;
using testing::PutPackedBlock;

// Entry n (from 1) of a whole packed index held in bytes.
IndexEntry Entry(const std::vector<uint8_t>& index, int n) {
  // The header fills the first block-sized stretch of the index and holds the block size in its
  // second byte.
  int size = index[1];
  // Data blocks therefore count from 1. Entry 32 gives (32 + 31) / 32 = 1 and entry 33 gives 2, so
  // with size 35 entry 33 is position 0 of the block at byte 70.
  size_t at = size_t(size) * size_t((n + 31) / 32);
  return ModuleReader::DecodePackedBlock(&index[at], size, (n - 1) % 32);
}

TEST(PackedIndex, EveryBlockSizeGivesBackOffsetsAndLengths) {
  for (int size : {35, 51, 67}) {
    std::vector<uint32_t> lengths;
    // A block is a three-byte base and 32 lengths of 8, 12 or 16 bits: 3 + 32 = 35, 3 + 48 = 51
    // and 3 + 64 = 67.
    uint32_t largest = size == 35 ? 255 : size == 51 ? 4095 : 65535;
    // The multiplier scatters the lengths and the modulo keeps them within what the block size can
    // hold.
    for (uint32_t i = 0; i < 100; ++i) lengths.push_back(i * 7919 % (largest + 1));
    // The largest possible length is followed by an empty entry, so a bit spilling from one length
    // into its neighbour would show.
    lengths[40] = largest;
    lengths[41] = 0;
    auto index = PackLengths(lengths, size);
    ASSERT_EQ(index[0], 1);
    ASSERT_EQ(index[1], size);
    // One header and 100 / 32 + 1 = 4 data blocks, that is 175 bytes at size 35.
    ASSERT_EQ(index.size(), size_t(size) * (1 + 100 / 32 + 1));
    uint32_t offset = 0;
    for (int n = 1; n <= 100; ++n) {
      IndexEntry e = Entry(index, n);
      EXPECT_EQ(e.offset, offset) << "size " << size << " entry " << n;
      EXPECT_EQ(e.length, lengths[size_t(n - 1)]) << "size " << size << " entry " << n;
      offset += lengths[size_t(n - 1)];
    }
  }
}

TEST(PackedIndex, Entry33StartsTheSecondBlockWhereEntry32Ends) {
  std::vector<uint32_t> lengths(40, 3);
  lengths[31] = 9;  // entry 32
  auto index = PackLengths(lengths, 35);
  IndexEntry e32 = Entry(index, 32);
  // Its offset is 31 * 3 + 9 = 102 and comes straight from the base of block 2, as no length
  // precedes it there.
  IndexEntry e33 = Entry(index, 33);
  EXPECT_EQ(e32.offset, 31u * 3);
  EXPECT_EQ(e32.length, 9u);
  EXPECT_EQ(e33.offset, e32.offset + e32.length);
  // The base of block 2 is stored, not summed.
  EXPECT_EQ(index[2 * 35 + 0] | index[2 * 35 + 1] << 8 | index[2 * 35 + 2] << 16,
            int(e32.offset + e32.length));
  EXPECT_EQ(Entry(index, 33).length, 3u);
}

TEST(PackedIndex, TwelveBitPairsAreSplitAcrossThreeBytes) {
  // The pair shares the middle byte: 0x123 leaves 0x23 in the first byte and its top digit 1 in
  // the low half of the second, while 0xABC puts its low digit C in the high half and 0xAB in the
  // third.
  uint32_t lengths[32] = {0x123, 0xABC};
  uint8_t block[51] = {};
  PutPackedBlock(block, 51, 0x010203, lengths);
  EXPECT_EQ(block[0], 0x03);
  EXPECT_EQ(block[3], 0x23);
  EXPECT_EQ(block[4], 0xC1);
  EXPECT_EQ(block[5], 0xAB);
  IndexEntry second = ModuleReader::DecodePackedBlock(block, 51, 1);
  EXPECT_EQ(second.offset, 0x010203u + 0x123u);
  EXPECT_EQ(second.length, 0xABCu);
}

TEST(PackedIndex, EmptyEntriesShareTheirOffsetWithTheNext) {
  // Entry 2 has no bytes, so the sum does not move and entry 3 also starts at 5.
  auto index = PackLengths({5, 0, 7}, 35);
  EXPECT_EQ(Entry(index, 2).offset, 5u);
  EXPECT_EQ(Entry(index, 2).length, 0u);
  EXPECT_EQ(Entry(index, 3).offset, 5u);
  // The partial block is padded with zero lengths.
  EXPECT_EQ(Entry(index, 32).offset, 12u);
  EXPECT_EQ(Entry(index, 32).length, 0u);
}

TEST(PackedIndex, BlockSizeFollowsTheLargestLength) {
  EXPECT_EQ(ChooseBlockSize({0, 255}, true), 35);
  EXPECT_EQ(ChooseBlockSize({256}, true), 51);
  EXPECT_EQ(ChooseBlockSize({4095}, true), 51);
  EXPECT_EQ(ChooseBlockSize({4096}, true), 67);
  // With false as second argument the 35-byte size is not used: a length of 10 would fit in one
  // byte but still gets 51.
  EXPECT_EQ(ChooseBlockSize({10}, false), 51);
  EXPECT_EQ(ChooseBlockSize({5000}, false), 67);
}

// One input with the expected return code and verses; for a refused list the expected verses are
// empty.
struct ListCase {
  std::vector<uint8_t> bytes;
  int result;
  std::vector<int16_t> verses;
};

TEST(VerseList, RawAndCodedLists) {
  // The first byte tells the forms apart in these cases: with 0x80 set the list is coded,
  // otherwise raw. In a coded list a byte below 0x80 is the distance from the verse before, while
  // a byte with 0x80 starts a two-byte item that holds the verse itself. That is why 0x85 0x00
  // 0x81 0x00 means 5 and then 1, which is descending.
  const std::vector<ListCase> cases = {
      {{}, 0, {}},
      {{0x81, 0x00, 0x05}, 0, {1, 6}},              // coded: 1, then 1 + 5
      {{0x04, 0x00, 0x09, 0x00}, 0, {4, 9}},        // raw: two 16-bit verses
      {{0x04, 0x00, 0x09, 0x00, 0x07}, 0, {4, 9}},  // a trailing odd byte is not a verse
      {{0x85, 0x00, 0x01, 0x07}, 0, {5, 6, 13}},
      {{0x81, 0x00, 0x00}, 2, {}},        // the same verse twice
      {{0x85, 0x00, 0x81, 0x00}, 2, {}},  // descending
      {{0x81, 0x00, 0x85}, 2, {}},        // a two-byte item cut off
      {{0x80, 0x00}, 2, {}},              // verse 0
      {{0x8F, 0x00}, 2, {}},              // verse 15 of a 14-verse version
      {{0x0F, 0x00}, 2, {}},              // raw verse 15
      {{0x00, 0x80}, 2, {}},              // raw, negative
  };
  for (const auto& c : cases) {
    // The old content must go in every case; on failure no verses decoded before the bad item may
    // stay behind.
    std::vector<int16_t> verses = {99};
    EXPECT_EQ(ModuleReader::DecodeVerseList(c.bytes, 14, verses), c.result);
    EXPECT_EQ(verses, c.verses);
  }
}

TEST(VerseList, BuilderCodingOfFiveSixAnd300) {
  std::vector<int16_t> verses;
  // 300 lies 294 after 6, too far for a seven-bit distance, so it is stored whole: 0xAC 0x02 is
  // 0x2C + 2 * 128 = 300.
  EXPECT_EQ(testing::EncodeVerseList({5, 6, 300}, true),
            (std::vector<uint8_t>{0x85, 0x00, 0x01, 0xAC, 0x02}));
  EXPECT_EQ(ModuleReader::DecodeVerseList(std::vector<uint8_t>{0x85, 0x00, 0x01, 0xAC, 0x02}, 31102,
                                          verses),
            0);
  EXPECT_EQ(verses, (std::vector<int16_t>{5, 6, 300}));
}

TEST(VerseList, AListHoldsAtMostTheVersionsVerses) {
  // Every verse of a version of 31104 verses (more than the canon's 31102).
  std::vector<uint8_t> list = {0x81, 0x00};
  // The first item is verse 1 and each further byte adds one, so 31103 of them end at verse 31104.
  for (int i = 1; i < 31104; ++i) list.push_back(1);
  std::vector<int16_t> verses;
  EXPECT_EQ(ModuleReader::DecodeVerseList(list, 31104, verses), 0);
  EXPECT_EQ(verses.size(), 31104u);
  EXPECT_EQ(verses.back(), 31104);
  // One verse more than the version has.
  list.push_back(1);
  // The added verse, 31105, is also out of range, yet the result must be 1 (too many) and not 2.
  EXPECT_EQ(ModuleReader::DecodeVerseList(list, 31104, verses), 1);
  EXPECT_TRUE(verses.empty());
  // The same bytes are valid once the version has one verse more, so the limit comes from the
  // argument and not from the canon.
  EXPECT_EQ(ModuleReader::DecodeVerseList(list, 31105, verses), 0);
}

TEST(VerseList, WriterAndDecoderAgree) {
  // The gaps lie at the edges of the coding: 1, and 127 as the longest distance one byte can hold
  // (2 to 129, 130 to 257, 5000 to 5127), mixed with jumps that need a two-byte item.
  std::vector<int> all = {1, 2, 129, 130, 257, 5000, 5127, 5128, 31102};
  for (bool coded : {true, false}) {
    auto bytes = testing::EncodeVerseList(all, coded);
    std::vector<int16_t> verses;
    ASSERT_EQ(ModuleReader::DecodeVerseList(bytes, 31102, verses), 0);
    EXPECT_EQ(std::vector<int>(verses.begin(), verses.end()), all);
  }
}

TEST(FrontCoding, SharedPrefixesAreStoredOnce) {
  auto fc = testing::FrontCode({"abide", "abode", "about"});
  ASSERT_EQ(fc.blocks.size(), 1u);
  // A code byte holds the shared prefix length in its top three bits and the suffix length in the
  // low five. 0x05 is 0 shared and 5 new; 0x43 keeps "ab" and adds "ode"; 0x62 keeps "abo" and
  // adds "ut". The codes start at byte 3, after the base of the suffix area.
  EXPECT_EQ(fc.blocks[0][3], 0x05);
  EXPECT_EQ(fc.blocks[0][4], 0x43);
  EXPECT_EQ(fc.blocks[0][5], 0x62);
  EXPECT_EQ(std::string(fc.suffixes.begin(), fc.suffixes.end()), "abideodeut");
  char out[kMaxTokenText];
  int length = 0;
  const char* expected[] = {"abide", "abode", "about"};
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(ModuleReader::FrontDecode(&fc.blocks[0][3], fc.suffixes, k, out, length),
              FrontCodeResult::kOk);
    EXPECT_EQ(std::string(out, size_t(length)), expected[k]);
  }
}

TEST(FrontCoding, RecordsOf32TokensStartFromTheEmptyWord) {
  std::vector<std::string> tokens;
  for (int i = 0; i < 70; ++i) tokens.push_back("word" + std::to_string(100 + i));
  auto fc = testing::FrontCode(tokens);
  ASSERT_EQ(fc.blocks.size(), 3u);  // 70 div 32 + 1
  // Token 33, "word132", shares six characters with the token before it but stores none as shared,
  // so a record can be decoded without reading the one before.
  EXPECT_EQ(fc.blocks[1][3] >> 5, 0);
  EXPECT_EQ(fc.blocks[1][4] >> 5, 6);  // "word13" shared with "word132"
  size_t base = size_t(fc.blocks[1][0] | fc.blocks[1][1] << 8 | fc.blocks[1][2] << 16);
  // Suffix positions count from the record's own base, so the decoder is given the area from there
  // on.
  std::span<const uint8_t> area(fc.suffixes.data() + base, fc.suffixes.size() - base);
  char out[kMaxTokenText];
  int length = 0;
  // Position 31 of the second record is token 64. Its prefix builds on the tokens before it, so an
  // error in any needed earlier code would show in this text.
  ASSERT_EQ(ModuleReader::FrontDecode(&fc.blocks[1][3], area, 31, out, length),
            FrontCodeResult::kOk);
  EXPECT_EQ(std::string(out, size_t(length)), "word163");
  // W covers the largest record.
  EXPECT_GE(fc.work_words * 2, 7 + 31 * 1);
}

TEST(FrontCoding, InconsistentCodesAreDamage) {
  const uint8_t suffixes[] = {'a', 'b', 'c'};
  char out[kMaxTokenText];
  int length = 0;
  // A prefix on the first token of a record.
  uint8_t prefix_first[32] = {0x21};
  EXPECT_EQ(ModuleReader::FrontDecode(prefix_first, suffixes, 0, out, length),
            FrontCodeResult::kDamaged);
  // A suffix running past the suffix area.
  uint8_t too_long[32] = {0x02, 0x02};
  // Each code asks for two new characters but the area has three. Token 0 takes "ab" and is fine,
  // as the later code does not concern it; token 1 needs a fourth byte.
  EXPECT_EQ(ModuleReader::FrontDecode(too_long, suffixes, 0, out, length), FrontCodeResult::kOk);
  EXPECT_EQ(ModuleReader::FrontDecode(too_long, suffixes, 1, out, length),
            FrontCodeResult::kDamaged);
}

TEST(TokenStream, OneAndTwoByteCodes) {
  // Up to 127 a code takes one byte; above that the first byte carries the low seven bits with
  // 0x80 set and the second the rest. 128 becomes 0x80 0x01, and 32767 fills both bytes as the
  // largest value.
  EXPECT_EQ(testing::EncodeTokenStream({5, 127, 128, 300, 32767}, false),
            (std::vector<uint8_t>{5, 127, 0x80, 0x01, 0xAC, 0x02, 0xFF, 0xFF}));
  // With true every code takes two bytes, low byte first, even one as small as 5.
  EXPECT_EQ(testing::EncodeTokenStream({5, 300}, true), (std::vector<uint8_t>{5, 0, 0x2C, 0x01}));
}

}  // namespace
}  // namespace versara
