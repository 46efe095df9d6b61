/*
 * Exercises the image conversions on real files in temporary folders, from bitmap to chunked
 * compressed file and back. Seeded generators supply the content: run-heavy data that compresses
 * and noise that does not. Most tests write an input, run one conversion or a folder command, then
 * compare result codes, report lines and the bytes left on disk. The damage tests first compress a
 * good file, split it into its chunks, and cut it at offsets taken from their lengths. Since a
 * successful conversion deletes its input, tests that convert again rewrite the files first.
 */
#include "builder/codec/image_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "builder/codec/chunk_codec.h"
#include "store/core/bytes.h"
#include "testing/temp_dir.h"

namespace versara::builder {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAre;

// Log and status lines go into one list, so a test can check their order relative to each other.
// Paths are shown without the folder because the temporary folder's name is not known to the
// expectations.
struct RecordingReport : ImageToolReport {
  std::vector<std::string> lines;
  void LogLine(std::string_view text) override { lines.emplace_back(text); }
  void ShowStatus(std::string_view text) override {
    lines.push_back("status: " + std::string(text));
  }
  std::string DisplayPath(const fs::path& path) override { return path.filename().string(); }
};

// A bitmap-like file: a header, then rows of long runs with a little noise.
Bytes Bitmap(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out = {'B', 'M'};
  while (out.size() < size) {
    // Runs are 1 to 300 bytes long, and about a quarter of them repeat 0x90, the codec's own
    // run-length marker, which has to survive as ordinary data.
    out.insert(out.end(), 1 + rng() % 300, uint8_t(rng() % 4 == 0 ? 0x90 : rng() % 16));
    if (rng() % 3 == 0) out.push_back(uint8_t(rng()));
  }
  // The last run may overshoot the requested size, so the excess is cut off here.
  out.resize(size);
  return out;
}

Bytes Noise(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out(size);
  for (auto& b : out) b = uint8_t(rng());
  return out;
}

Bytes ReadBytes(const testing::TempDir& dir, std::string_view name) {
  std::string s = dir.Read(name);
  return Bytes(s.begin(), s.end());
}

// The chunk lengths of a compressed image, and the stream they carry.
std::vector<size_t> Chunks(const Bytes& file, Bytes& stream) {
  std::vector<size_t> lengths;
  // Expects a whole file: a length is not compared with the bytes that remain. The payloads are
  // appended to `stream`, so the caller passes it in empty.
  for (size_t p = 0; p + 2 <= file.size();) {
    size_t n = bytes::Get16(&file[p]);
    lengths.push_back(n);
    stream.insert(stream.end(), file.begin() + p + 2, file.begin() + p + 2 + n);
    p += 2 + n;
  }
  return lengths;
}

TEST(ImageFiles, NamesTakeTheNewExtension) {
  EXPECT_EQ(CompressedImageName("map1.bmp"), "map1.VSR");
  EXPECT_EQ(CompressedImageName("I00000.BMP"), "I00000.VSR");
  EXPECT_EQ(ExpandedImageName("map1.VSR"), "map1.BMP");
  // Only the extension is replaced, so two long names never meet in one output.
  EXPECT_EQ(CompressedImageName("map.old.bmp"), "map.old.VSR");
}

TEST(ImageFiles, FolderRoundTripKeepsBytesAndDates) {
  testing::TempDir dir;
  // 70000 bytes split into pieces of 30720, 30720 and 8560, which gives the three chunks expected
  // below.
  Bytes map = Bitmap(70000, 1);
  dir.WriteBytes("map1.bmp", map);
  dir.WriteBytes("empty.BMP", {});
  dir.Write("notes.txt", "not an image");
  // Ten days back, so that a date carried over from the input cannot be mistaken for the time the
  // output was written.
  auto date = fs::file_time_type::clock::now() - std::chrono::hours(240);
  fs::last_write_time(dir.path() / "map1.bmp", date);

  RecordingReport report;
  ASSERT_TRUE(CompressImages(dir.path(), report));
  EXPECT_THAT(report.lines, ElementsAre("Compress Images Starting", "status: Crushing empty.BMP",
                                        "status: Crushing map1.bmp", "Compress Images Finished"));
  EXPECT_FALSE(fs::exists(dir.path() / "map1.bmp"));
  EXPECT_TRUE(fs::exists(dir.path() / "notes.txt"));
  // An empty bitmap has no pieces, so not even a length field is written.
  EXPECT_EQ(fs::file_size(dir.path() / "empty.VSR"), 0u);
  EXPECT_EQ(fs::last_write_time(dir.path() / "map1.VSR"), date);

  // One chunk per piece of 30720 bytes; together they are the stream of the whole file.
  Bytes stream;
  EXPECT_EQ(Chunks(ReadBytes(dir, "map1.VSR"), stream).size(), 3u);
  // One compressor state runs through all the pieces and only the last one ends the stream, so the
  // chunk boundaries leave no trace in the joined payloads.
  EXPECT_EQ(stream, CompressBytes(map));

  report.lines.clear();
  ASSERT_TRUE(ExpandImages(dir.path(), report));
  EXPECT_THAT(report.lines, ElementsAre("Expand Images Starting", "status: Expanding empty.VSR",
                                        "status: Expanding map1.VSR", "Expand Images Finished"));
  EXPECT_EQ(ReadBytes(dir, "map1.BMP"), map);
  EXPECT_EQ(fs::file_size(dir.path() / "empty.BMP"), 0u);
  EXPECT_FALSE(fs::exists(dir.path() / "map1.VSR"));
  EXPECT_EQ(fs::last_write_time(dir.path() / "map1.BMP"), date);
}

TEST(ImageFiles, PieceThatDoesNotFitStopsTheCommandAndKeepsTheBitmap) {
  testing::TempDir dir;
  Bytes noise = Noise(2 * kImagePieceSize, 2);
  dir.WriteBytes("a.bmp", noise);
  // This one sorts after a.bmp, so a missing b.VSR shows that the command stopped at the failure
  // instead of skipping it.
  dir.WriteBytes("b.bmp", Bitmap(1000, 3));
  RecordingReport report;
  EXPECT_FALSE(CompressImages(dir.path(), report));
  EXPECT_THAT(report.lines, ElementsAre("Compress Images Starting", "status: Crushing a.bmp",
                                        "Conversion failed for a.bmp"));
  EXPECT_EQ(ReadBytes(dir, "a.bmp"), noise);
  EXPECT_FALSE(fs::exists(dir.path() / "a.VSR"));
  EXPECT_FALSE(fs::exists(dir.path() / "b.VSR"));
}

// A chunk may expand to more than one output buffer.
TEST(ImageFiles, ChunkExpandingPastOneBufferIsExpandedWhole) {
  testing::TempDir dir;
  // Built by hand, because CompressImageFile puts at most 30720 bytes into a chunk. Expanding
  // 65535 bytes through a buffer of 32760 takes at least three calls: 32760 + 32760 + 15.
  Bytes image(65535, 0x11);
  image[0] = 'B';
  auto state = std::make_unique<CompressorState>();
  Bytes file(2 + 65535);
  uint16_t consumed = uint16_t(image.size()), produced = 65535;
  ASSERT_TRUE(CompressChunk(image.data(), consumed, file.data() + 2, produced, *state, true));
  file.resize(2 + produced);
  bytes::Put16(file.data(), produced);
  dir.WriteBytes("big.VSR", file);
  EXPECT_EQ(ExpandImageFile(dir.path() / "big.VSR", dir.path() / "big.BMP"),
            ImageConversion::kDone);
  EXPECT_EQ(ReadBytes(dir, "big.BMP"), image);
}

TEST(ImageFiles, DamagedFileFailsAndKeepsTheCompressedFile) {
  testing::TempDir dir;
  Bytes map = Bitmap(40000, 4);
  dir.WriteBytes("m.bmp", map);
  ASSERT_EQ(CompressImageFile(dir.path() / "m.bmp", dir.path() / "m.VSR"), ImageConversion::kDone);
  Bytes good = ReadBytes(dir, "m.VSR");
  Bytes stream;
  std::vector<size_t> lengths = Chunks(good, stream);
  ASSERT_EQ(lengths.size(), 2u);

  // The chunk that remains is intact, so only the stream's missing end can reveal the loss.
  Bytes dropped_end(good.begin(), good.begin() + 2 + lengths[0]);  // no end code
  Bytes cut_chunk(good.begin(), good.end() - 1);                   // length past the end
  Bytes odd_tail = dropped_end;                                    // half a length field
  odd_tail.push_back(0x05);
  for (const Bytes& bad : {dropped_end, cut_chunk, odd_tail}) {
    dir.WriteBytes("m.VSR", bad);
    EXPECT_EQ(ExpandImageFile(dir.path() / "m.VSR", dir.path() / "m.BMP"),
              ImageConversion::kDamaged);
    EXPECT_EQ(ReadBytes(dir, "m.VSR"), bad);
    EXPECT_FALSE(fs::exists(dir.path() / "m.BMP"));
  }
  EXPECT_EQ(ExpandImageFile(dir.path() / "none.VSR", dir.path() / "none.BMP"),
            ImageConversion::kCannotRead);
}

// The names in a folder, without the hidden lock files of the conversions.
std::vector<std::string> Visible(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Hides lock files only. A temporary file left behind under another kind of name would still
    // be listed and fail the comparison.
    if (!name.starts_with(".") || !name.ends_with(".lock")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A compression cut short (killed, or a full disk) used to leave a cut compressed file next
// to the intact bitmap, and expanding it then deleted the bitmap.
TEST(ImageFiles, AFailedConversionLeavesTheFilesOfBothNamesAsTheyWere) {
  testing::TempDir dir;
  const Bytes map = Bitmap(70000, 5);
  dir.WriteBytes("m.bmp", map);
  ASSERT_EQ(CompressImageFile(dir.path() / "m.bmp", dir.path() / "m.VSR"), ImageConversion::kDone);
  const Bytes good = ReadBytes(dir, "m.VSR");
  Bytes stream;
  const std::vector<size_t> lengths = Chunks(good, stream);
  ASSERT_EQ(lengths.size(), 3u);

  struct Case {
    const char* what;
    Bytes file;
  };
  // The empty file is refused only because a bitmap with content lies beside it; alone it would
  // expand to an empty bitmap.
  const Case cases[] = {
      {"empty", {}},
      {"half a length field", Bytes(good.begin(), good.begin() + 1)},
      {"first chunk only", Bytes(good.begin(), good.begin() + 2 + lengths[0])},
      {"cut in the middle", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"last byte missing", Bytes(good.begin(), good.end() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.WriteBytes("m.BMP", map);
    dir.WriteBytes("m.VSR", c.file);
    EXPECT_NE(ExpandImageFile(dir.path() / "m.VSR", dir.path() / "m.BMP"), ImageConversion::kDone);
    EXPECT_EQ(ReadBytes(dir, "m.BMP"), map);
    EXPECT_EQ(ReadBytes(dir, "m.VSR"), c.file);
    EXPECT_THAT(Visible(dir.path()), ElementsAre("m.BMP", "m.VSR"));
  }

  // A bitmap that does not compress leaves the older compressed file of its name.
  dir.WriteBytes("m.VSR", good);
  // The noise fails before the output is committed, so the rename over m.VSR never happens.
  dir.WriteBytes("m.BMP", Noise(2 * kImagePieceSize, 6));
  EXPECT_EQ(CompressImageFile(dir.path() / "m.BMP", dir.path() / "m.VSR"),
            ImageConversion::kDoesNotFit);
  EXPECT_EQ(ReadBytes(dir, "m.VSR"), good);
  EXPECT_THAT(Visible(dir.path()), ElementsAre("m.BMP", "m.VSR"));

  // A whole file replaces the bitmap there.
  EXPECT_EQ(ExpandImageFile(dir.path() / "m.VSR", dir.path() / "m.BMP"), ImageConversion::kDone);
  // The noise written above is gone, replaced by the image from the older compressed file.
  EXPECT_EQ(ReadBytes(dir, "m.BMP"), map);
  EXPECT_THAT(Visible(dir.path()), ElementsAre("m.BMP"));
}

}  // namespace
}  // namespace versara::builder
