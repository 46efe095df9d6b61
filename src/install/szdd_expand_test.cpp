#include "install/szdd_expand.h"

#include <gtest/gtest.h>

#include <random>

#include "install/szdd_file.h"
#include "install/szdd_test_fixture.h"
#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::install {
namespace {

using versara::testing::TempDir;

std::vector<uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

std::vector<uint8_t> Text(size_t size) {
  std::string text;
  std::mt19937 random(7);
  static const char* kWords[] = {"In ",     "the ", "beginning ", "God ", "created ",
                                 "heaven ", "and ", "earth. ",    "\r\n"};
  while (text.size() < size) text += kWords[random() % 9];
  text.resize(size);
  return Bytes(text);
}

std::vector<uint8_t> Binary(size_t size) {
  std::vector<uint8_t> data(size);
  std::mt19937 random(11);
  // Runs of random bytes and of repeats, so that both literals and matches occur, with
  // matches reaching across the window's wrap.
  for (size_t i = 0; i < size; ++i)
    data[i] = (i / 512) % 2 ? uint8_t(random()) : uint8_t(i > 5000 ? data[i - 4093] : i * 7);
  return data;
}

struct Sample {
  const char* name;
  std::vector<uint8_t> content;
};

std::vector<uint8_t> Msexpand(const std::vector<uint8_t>& packed) {
  const std::string out =
      versara::testing::RunTool(
          *testing::FindTool("msexpand"), {}, {},
          std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()))
          .out;
  return {out.begin(), out.end()};
}

// Our expansion of what mscompress writes gives back the original and what msexpand gives.
// mscompress writes wrong data for files under 16 bytes, so the empty and the one-byte file
// are written here by hand; msexpand ignores the size field and adds a byte to an empty one.
TEST(SzddExpandTest, ExpandsWhatMsCompressWrites) {
  TempDir dir;
  if (!testing::FindTool("mscompress") || !testing::FindTool("msexpand"))
    GTEST_SKIP() << "mscompress or msexpand not installed";
  const std::vector<uint8_t> header = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 0};
  std::vector<uint8_t> empty = header, one = header;
  empty.insert(empty.end(), {0, 0, 0, 0});
  one.insert(one.end(), {1, 0, 0, 0, 0x01, 'x'});
  std::vector<uint8_t> out;
  ASSERT_EQ(ExpandSzdd(empty, out), SzddStatus::kExpanded);
  EXPECT_TRUE(out.empty());
  ASSERT_EQ(ExpandSzdd(one, out), SzddStatus::kExpanded);
  EXPECT_TRUE(out == Bytes("x"));
  EXPECT_TRUE(Msexpand(one) == Bytes("x"));

  const Sample samples[] = {{"sixteen", Bytes("sixteen bytes!\r\n")},
                            {"spaces", Bytes(std::string(40, ' '))},  // matches the fill
                            {"text", Text(1 << 20)},
                            {"binary", Binary(300000)}};
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.name);
    const auto packed = testing::MsCompress(dir, sample.name, sample.content);
    ASSERT_TRUE(packed);
    SzddHeader read;
    ASSERT_TRUE(ReadSzddHeader(*packed, read));
    EXPECT_EQ(read.size, sample.content.size());
    ASSERT_EQ(ExpandSzdd(*packed, out), SzddStatus::kExpanded);
    EXPECT_TRUE(out == sample.content);
    EXPECT_TRUE(Msexpand(*packed) == out);
  }
}

// Damaged data ends with a status and never produces more than the header's size.
TEST(SzddExpandTest, DamagedOrCutDataIsReported) {
  TempDir dir;
  const auto packed = testing::MsCompress(dir, "text", Text(20000));
  if (!packed) GTEST_SKIP() << "mscompress not installed";
  std::vector<uint8_t> out;

  for (size_t cut : {size_t(0), size_t(5), size_t(13), size_t(14), size_t(15), packed->size() / 2,
                     packed->size() - 1}) {
    SCOPED_TRACE(cut);
    const std::vector<uint8_t> part(packed->begin(), packed->begin() + long(cut));
    const SzddStatus status = ExpandSzdd(part, out);
    EXPECT_NE(status, SzddStatus::kExpanded);
    EXPECT_LT(out.size(), 20000u);
  }
  EXPECT_EQ(ExpandSzdd(Bytes("plain text"), out), SzddStatus::kNotSzdd);

  std::vector<uint8_t> mode = *packed;
  mode[8] = 'B';
  EXPECT_EQ(ExpandSzdd(mode, out), SzddStatus::kBadHeader);

  // A size field larger than the data can give: refused before any work.
  std::vector<uint8_t> huge = *packed;
  huge[13] = 0x7F;
  EXPECT_EQ(ExpandSzdd(huge, out), SzddStatus::kTruncated);
  EXPECT_TRUE(out.empty());

  // A smaller size field: exactly that many bytes, the start of the text.
  std::vector<uint8_t> smaller = *packed;
  smaller[10] = 100, smaller[11] = 0, smaller[12] = 0, smaller[13] = 0;
  ASSERT_EQ(ExpandSzdd(smaller, out), SzddStatus::kExpanded);
  const std::vector<uint8_t> text = Text(20000);
  EXPECT_TRUE(out == std::vector<uint8_t>(text.begin(), text.begin() + 100));

  // Random bytes after a valid header: whatever comes out stays within the size.
  std::mt19937 random(3);
  for (int round = 0; round < 50; ++round) {
    std::vector<uint8_t> noise(packed->begin(), packed->begin() + kSzddHeaderBytes);
    for (int i = 0; i < 3000; ++i) noise.push_back(uint8_t(random()));
    ExpandSzdd(noise, out);
    EXPECT_LE(out.size(), 20000u);
  }
}

TEST(SzddExpandFileTest, CopiesPlainFilesAndRemovesAFailedExpansion) {
  TempDir dir;
  std::string detail;
  // Not SZDD: copied unchanged.
  dir.Write("plain", "MZ plain bytes");
  ASSERT_EQ(ExpandFile(dir.path() / "plain", dir.path() / "copy", {}, detail),
            ExpandFileResult::kDone);
  EXPECT_EQ(dir.Read("copy"), "MZ plain bytes");

  EXPECT_EQ(ExpandFile(dir.path() / "missing", dir.path() / "out", {}, detail),
            ExpandFileResult::kSourceOpenFailed);
  EXPECT_EQ(ExpandFile(dir.path() / "plain", dir.path() / "copy", {.exclusive = true}, detail),
            ExpandFileResult::kDestinationOpenFailed);
  EXPECT_EQ(ExpandFile(dir.path() / "plain", dir.path() / "no" / "out", {}, detail),
            ExpandFileResult::kDestinationOpenFailed);

  const auto packed = testing::MsCompress(dir, "text", Text(5000));
  if (!packed) GTEST_SKIP() << "mscompress not installed";
  dir.WriteBytes("cut", std::vector<uint8_t>(packed->begin(), packed->end() - 10));
  EXPECT_EQ(ExpandFile(dir.path() / "cut", dir.path() / "out", {}, detail),
            ExpandFileResult::kCopyFailed);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
  EXPECT_EQ(detail, SzddStatusText(SzddStatus::kTruncated));
  ASSERT_EQ(ExpandFile(dir.path() / "text_", dir.path() / "out", {}, detail),
            ExpandFileResult::kDone);
  EXPECT_EQ(dir.Read("out").size(), 5000u);
}

}  // namespace
}  // namespace versara::install
