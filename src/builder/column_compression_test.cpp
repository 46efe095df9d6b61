/*
 * Checks the packing in memory first, byte by byte and through the reader's own decoding, and then
 * over files, where the chosen width, the log lines and the files left behind count. Many columns
 * are built from entry lengths, which become the deltas the packer sees, so a test steers the
 * width by the lengths it picks.
 */
#include "builder/column_compression.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "builder/late_stage_test_fixture.h"
#include "store/text/module_reader.h"

namespace versara {
namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAre;

// The inverse of ColumnValues: three bytes a value, low byte first, with bits above the 24th
// dropped.
Bytes ColumnFile(const std::vector<uint32_t>& values) {
  Bytes out;
  for (uint32_t v : values) out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
  return out;
}

// Offsets of a data file whose entries have these lengths, the end included.
std::vector<uint32_t> Offsets(const std::vector<uint32_t>& lengths, uint32_t start = 0) {
  // There is one value more than there are lengths: 3, 300, 9 give 0, 3, 303, 312, which the log
  // counts as 4.
  std::vector<uint32_t> values = {start};
  for (uint32_t l : lengths) values.push_back(values.back() + l);
  return values;
}

TEST(PackColumnTest, ThirtyThreeValuesGiveAHeaderAndTwoBlocksTheSecondOnlyItsBase) {
  std::vector<uint32_t> values(33);
  // The last value is 100 + 32 * 33 / 2 = 628, and the step to it from 596 is the 32nd delta.
  for (uint32_t i = 0; i < 33; ++i) values[i] = 100 + i * (i + 1) / 2;  // deltas 1, 2, ..., 32
  uint32_t spread = 0;
  auto packed = PackColumn(values, column_block::kOpt08, spread);
  ASSERT_TRUE(packed);
  ASSERT_EQ(packed->size(), 3u * 35);
  EXPECT_EQ((*packed)[0], 1);
  EXPECT_EQ((*packed)[1], 35);
  EXPECT_TRUE(std::all_of(packed->begin() + 2, packed->begin() + 35, [](uint8_t b) { return !b; }));
  EXPECT_EQ(bytes::Get24(&(*packed)[35]), 100u);
  for (int j = 0; j < 32; ++j) EXPECT_EQ((*packed)[35 + 3 + size_t(j)], j + 1);
  // The 33rd value is stored twice: as the sum of the first block's base and deltas, and as the
  // base of the second block, whose own deltas are all padding.
  EXPECT_EQ(bytes::Get24(&(*packed)[70]), values[32]);
  EXPECT_TRUE(std::all_of(packed->begin() + 73, packed->end(), [](uint8_t b) { return !b; }));
  EXPECT_EQ(spread, 32u);
}

TEST(PackColumnTest, TwelveBitDeltasShareThreeBytes) {
  uint32_t spread = 0;
  // The values are 0, 0x123 and 0xBDF, so the block opens with a base of three zero bytes and the
  // shared bytes follow.
  auto packed = PackColumn(Offsets({0x123, 0xABC}), column_block::kOpt12, spread);
  ASSERT_TRUE(packed);
  ASSERT_EQ(packed->size(), 2u * 51);
  EXPECT_THAT(Bytes(packed->begin() + 51, packed->begin() + 57),
              ElementsAre(0, 0, 0, 0x23, 0xC1, 0xAB));
  EXPECT_EQ(spread, 0xABCu);
}

TEST(PackColumnTest, EachWidthRefusesTheFirstDeltaItCannotHold) {
  uint32_t spread = 0;
  // Each pair takes the largest delta of a width and then one more, so a limit that is off by one
  // fails on one side or the other.
  EXPECT_TRUE(PackColumn(Offsets({255}), column_block::kOpt08, spread));
  EXPECT_FALSE(PackColumn(Offsets({256}), column_block::kOpt08, spread));
  EXPECT_TRUE(PackColumn(Offsets({4095}), column_block::kOpt12, spread));
  EXPECT_FALSE(PackColumn(Offsets({4096}), column_block::kOpt12, spread));
  EXPECT_TRUE(PackColumn(Offsets({65535}), column_block::kOpt16, spread));
  EXPECT_FALSE(PackColumn(Offsets({65536}), column_block::kOpt16, spread));
  // Not ascending, or past what a base holds (bit 23 of a base is always clear).
  EXPECT_FALSE(PackColumn(std::vector<uint32_t>{10, 5}, column_block::kOpt16, spread));
  // A single value has no deltas, so the base check alone decides here.
  EXPECT_TRUE(PackColumn(std::vector<uint32_t>{0x7FFFFF}, column_block::kOpt16, spread));
  EXPECT_FALSE(PackColumn(std::vector<uint32_t>{0x800000}, column_block::kOpt16, spread));
}

// The packed column is the index the reader decodes: entry n is [value n-1, value n).
TEST(PackColumnTest, TheReaderFindsEveryEntryInEveryWidth) {
  std::vector<uint32_t> lengths(70);
  // The lengths lie between 0 and 199, so they fit the byte width too, and the first one is 0,
  // which covers an entry without any bytes. The 71 values fill two data blocks and part of a
  // third.
  for (size_t i = 0; i < lengths.size(); ++i) lengths[i] = uint32_t((i * 37) % 200);
  const std::vector<uint32_t> values = Offsets(lengths, 5000);
  for (int size : {column_block::kOpt08, column_block::kOpt12, column_block::kOpt16}) {
    uint32_t spread = 0;
    auto packed = PackColumn(values, size, spread);
    ASSERT_TRUE(packed);
    EXPECT_EQ(*packed, testing::PackValues(values, size)) << size;
    for (size_t n = 1; n <= lengths.size(); ++n) {
      // The header counts as block 0: entries 1 to 32 are in block 1, and entry 33 is slot 0 of
      // block 2.
      const uint8_t* block = packed->data() + size_t(size) * ((n + 31) / 32);
      IndexEntry e = ModuleReader::DecodePackedBlock(block, size, int((n - 1) % 32));
      EXPECT_EQ(e.offset, values[n - 1]);
      EXPECT_EQ(e.length, lengths[n - 1]);
    }
  }
}

// Names an input and an output in the run's working folder. WriteColumn writes the same input file
// at each call, so one test can run several columns in turn.
class CompressColumnTest : public testing::LateStageTest {
 protected:
  std::string In() const { return run.working_folder + "COL.DAT"; }
  std::string Out() const { return run.working_folder + "COL.OPT"; }
  void WriteColumn(const std::vector<uint32_t>& values) {
    dir.WriteBytes("work/COL.DAT", ColumnFile(values));
  }
};

TEST_F(CompressColumnTest, ANarrowColumnOfShortTokensTakesByteDeltas) {
  // The 41 values cross a block border, and the single length of 30 sets the spread.
  std::vector<uint32_t> lengths(40, 7);
  lengths[12] = 30;
  WriteColumn(Offsets(lengths));
  ASSERT_TRUE(CompressColumn(run, ColumnKind::kNarrow, In(), Out()));
  EXPECT_EQ(ReadBytes("work/COL.OPT"), testing::PackValues(Offsets(lengths), 35));
  EXPECT_THAT(Log(), ElementsAre("Opt 08 - Count - 41, Spread - 30 File " + In()));
}

TEST_F(CompressColumnTest, FallsBackToTheNextWidthThatHoldsTheLargestDelta) {
  struct Case {
    ColumnKind kind;
    uint32_t largest;
    int block;
    std::string line;
  };
  // 300 is past the byte limit of 255, and 5000 is past the 12-bit limit of 4095 as well. The wide
  // kind gives 51-byte blocks even for 20, since it does not try Opt 08. The one log line expected
  // shows that the refused widths stay silent.
  const Case cases[] = {
      {ColumnKind::kNarrow, 300, 51, "Opt 12 - Count - 4, Spread - 300 File "},
      {ColumnKind::kWide, 20, 51, "Opt 12 - Count - 4, Spread - 20 File "},
      // A verse list of 5000 bytes.
      {ColumnKind::kWide, 5000, 67, "Opt 16 - Count - 4, Spread - 5000 File "},
      {ColumnKind::kNarrow, 5000, 67, "Opt 16 - Count - 4, Spread - 5000 File "},
  };
  for (const Case& c : cases) {
    run.log.clear();
    WriteColumn(Offsets({3, c.largest, 9}));
    ASSERT_TRUE(CompressColumn(run, c.kind, In(), Out())) << c.line;
    EXPECT_EQ(ReadBytes("work/COL.OPT"), testing::PackValues(Offsets({3, c.largest, 9}), c.block));
    EXPECT_THAT(Log(), ElementsAre(c.line + In()));
  }
}

TEST_F(CompressColumnTest, ADeltaBeyondSixteenBitsFailsWithNoOutputLeft) {
  // A lone value packs without deltas, so this first call succeeds and leaves an output for the
  // failing call to remove.
  WriteColumn({0});
  ASSERT_TRUE(CompressColumn(run, ColumnKind::kNarrow, In(), Out()));
  run.log.clear();
  // The second delta is 65536, one more than 16 bits hold, so all three widths refuse it and the
  // last one logs.
  WriteColumn(Offsets({10, 65536}));
  EXPECT_FALSE(CompressColumn(run, ColumnKind::kNarrow, In(), Out()));
  EXPECT_THAT(Log(), ElementsAre("Opt 16 - Index > 64K " + Out()));
  EXPECT_FALSE(Exists("work/COL.OPT"));
}

TEST_F(CompressColumnTest, AMissingInputIsReportedByEveryMethodTried) {
  // A missing input does not end the sequence: the wide kind makes two tries, and each opens the
  // file itself.
  EXPECT_FALSE(CompressColumn(run, ColumnKind::kWide, In(), Out()));
  EXPECT_THAT(Log(), ElementsAre("Opt 12 - Unable to open input file - " + In(),
                                 "Opt 16 - Unable to open input file - " + In()));
}

TEST_F(CompressColumnTest, AnOutputThatCannotBeCreatedIsReported) {
  WriteColumn({0, 4});
  // The column itself packs, with a delta of 4, so the failure comes from creating a file in a
  // folder that does not exist.
  const std::string out = run.working_folder + "nowhere\\COL.OPT";
  EXPECT_FALSE(OptColumn(run, column_block::kOpt08, In(), out));
  EXPECT_THAT(Log(), ElementsAre("Opt 08 - Unable to open output file - " + out));
}

}  // namespace
}  // namespace versara
