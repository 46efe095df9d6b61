// Compress Images and Expand Images over a source folder, run as System Tools commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "builder/builder_run.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// A bitmap-like file: a header, then rows of runs and gradients.
std::vector<uint8_t> Bitmap(size_t size) {
  // The value changes every 7 bytes through 13 steps of 3, and the second half of each 640-byte
  // row adds 0x90. So much repetition lets the tests expect a file well below half the size.
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = uint8_t((i / 7) % 13 * 3 + (i % 640 < 320 ? 0 : 0x90));
  // Sizes 0 and 1 have no room for the two letters.
  if (size >= 2) bytes[0] = 'B', bytes[1] = 'M';
  return bytes;
}

std::vector<uint8_t> Noise(size_t size) {
  // The fixed seed makes a second call with the same size return the same bytes, which lets a test
  // compare a file with a fresh Noise(40000).
  std::mt19937 random(7);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = uint8_t(random());
  return bytes;
}

// Runs the commands on a real temporary folder with a fixed clock. Put writes an input with an old
// date, and Names and Bytes look at what a command left behind.
class ImageCommandsTest : public ::testing::Test {
 protected:
  ImageCommandsTest() {
    // A constant time lets whole log and status lines be compared.
    run.time_text = [] { return std::string("08:15:00"); };
    run.on_status = [this](const std::string& line) { statuses.push_back(line); };
    // Writing this file makes the folder exist even for a test that puts no image in it; Names
    // skips it.
    dir.Write("images/.keep", "");
    // The run gets the folder without its closing backslash, while the expected log and status
    // lines carry one.
    run.source_folder = dir.Dos("images");
    folder = dir.Dos("images") + "\\";
  }

  fs::path Host(const std::string& name) const { return dir.path() / "images" / name; }
  std::vector<uint8_t> Bytes(const std::string& name) const {
    std::string text = dir.Read("images/" + name);
    return std::vector<uint8_t>(text.begin(), text.end());
  }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    dir.WriteBytes("images/" + name, bytes);
    fs::last_write_time(Host(name), date);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path() / "images"))
      if (!entry.path().filename().string().starts_with("."))  // .keep, .images.lock
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order. Sorting goes by character code, so capitals come
    // first and SysLog.Dat stands before map1.VSR.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The chunk lengths of a compressed image file; empty when its framing is broken.
  std::vector<size_t> Chunks(const std::vector<uint8_t>& vsr) const {
    // A file of no bytes also gives an empty list, so emptiness alone does not prove broken
    // framing.
    std::vector<size_t> lengths;
    for (size_t at = 0; at < vsr.size();) {
      if (vsr.size() - at < 2) return {};
      // The length is stored low byte first and does not count its own two bytes: 02 00 82 02 is
      // one chunk of length 2, and at ends on 4, the file size.
      size_t n = vsr[at] | size_t(vsr[at + 1]) << 8;
      at += 2 + n;
      if (at > vsr.size()) return {};
      lengths.push_back(n);
    }
    return lengths;
  }

  testing::TempDir dir;
  testing::ScriptedUi ui;
  HostFiles host;
  PrintSpool spool;
  // The store is built from host, ui and spool, and the run from the store, so the declarations
  // must keep this order.
  Store store{host, ui, spool};
  BuilderRun run{store};
  std::string folder;
  std::vector<std::string> statuses;
  // About 400 days back, so an output with this date must have taken it from its input and not
  // from the clock.
  const fs::file_time_type date = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
};

TEST_F(ImageCommandsTest, CompressingMap1WritesMap1VsrAndExpandingRestoresIt) {
  const std::vector<uint8_t> bitmap = Bitmap(100000);
  Put("map1.bmp", bitmap);
  // Set so that the check below can show the command clearing it.
  run.destination_folder = dir.Dos("elsewhere");

  ASSERT_TRUE(run.Run(builder_command::kCompressImages));
  EXPECT_EQ(run.destination_folder, "");
  // The bitmap is missing from the list because a converted input does not stay beside its output.
  EXPECT_THAT(Names(), ElementsAre("SysLog.Dat", "map1.VSR"));
  EXPECT_EQ(fs::last_write_time(Host("map1.VSR")), date);
  EXPECT_THAT(run.log,
              ElementsAre("08:15:00 Compress Images Starting", "08:15:00 Compress Images Finished",
                          "08:15:00 Process Completed"));
  EXPECT_THAT(statuses, Contains("08:15:00 Crushing " + folder + "map1.bmp"));
  // Pieces of 30720 bytes, one chunk each, none above 32760 bytes.
  const std::vector<size_t> chunks = Chunks(Bytes("map1.VSR"));
  // 100000 bytes are three full pieces of 30720 and a last one of 7840.
  ASSERT_EQ(chunks.size(), 4u);
  for (size_t n : chunks) EXPECT_LE(n, 32760u);
  EXPECT_LT(Bytes("map1.VSR").size(), bitmap.size() / 2);

  ASSERT_TRUE(run.Run(builder_command::kExpandImages));
  // The extension comes back in capitals although the bitmap began as map1.bmp, because the output
  // name is made from the compressed file's name.
  EXPECT_THAT(Names(), ElementsAre("SysLog.Dat", "map1.BMP"));
  EXPECT_EQ(Bytes("map1.BMP"), bitmap);
  EXPECT_EQ(fs::last_write_time(Host("map1.BMP")), date);
  EXPECT_THAT(run.log,
              ElementsAre("08:15:00 Expand Images Starting", "08:15:00 Expand Images Finished",
                          "08:15:00 Process Completed"));
  // The listing hands out names in lower case, so map1.VSR on disk is shown as map1.vsr.
  EXPECT_THAT(statuses, Contains("08:15:00 Expanding " + folder + "map1.vsr"));
}

TEST_F(ImageCommandsTest, EveryFileOfTheFolderInNameOrderAndAnyCase) {
  // The mixed case shows that the pattern matches any case; the output is b.VSR because the listed
  // name is in lower case. The text file must come through both commands untouched.
  Put("B.BMP", Bitmap(5000));
  Put("a.bmp", {'A'});
  Put("c.bmp", {});
  Put("notes.txt", {'x'});
  ASSERT_TRUE(run.Run(builder_command::kCompressImages));
  EXPECT_THAT(Names(), ElementsAre("SysLog.Dat", "a.VSR", "b.VSR", "c.VSR", "notes.txt"));
  // One chunk: its 16-bit length, then the compressed byte 'A' closed by the end code.
  EXPECT_EQ(Bytes("a.VSR"), (std::vector<uint8_t>{0x02, 0x00, 0x82, 0x02}));
  // An empty bitmap has no pieces and gives an empty file.
  EXPECT_TRUE(Bytes("c.VSR").empty());

  ASSERT_TRUE(run.Run(builder_command::kExpandImages));
  EXPECT_THAT(Names(), ElementsAre("SysLog.Dat", "a.BMP", "b.BMP", "c.BMP", "notes.txt"));
  EXPECT_EQ(Bytes("a.BMP"), (std::vector<uint8_t>{'A'}));
  EXPECT_EQ(Bytes("b.BMP"), Bitmap(5000));
}

TEST_F(ImageCommandsTest, AnEmptyCompressedFileExpandsToAnEmptyBitmap) {
  // With no chunk to read there is nothing to fail, so the result is an empty bitmap and not an
  // error.
  Put("blank.VSR", {});
  ASSERT_TRUE(run.Run(builder_command::kExpandImages));
  EXPECT_THAT(Names(), ElementsAre("SysLog.Dat", "blank.BMP"));
  EXPECT_TRUE(Bytes("blank.BMP").empty());
}

TEST_F(ImageCommandsTest, APieceThatDoesNotFitItsChunkStopsTheCommand) {
  // Noise grows under compression: 30720 bytes need more than a chunk holds.
  Put("a.bmp", Noise(40000));
  // This one would convert, but it comes after a.bmp in name order and the command stops there, so
  // it must still be a bitmap afterwards.
  Put("b.bmp", Bitmap(1000));
  EXPECT_FALSE(run.Run(builder_command::kCompressImages));
  EXPECT_THAT(run.log, ElementsAre("08:15:00 Compress Images Starting",
                                   "08:15:00 Conversion failed for " + folder + "a.bmp",
                                   "08:15:00 Process Completed"));
  // Nothing is lost or half written, and the files after it are left alone.
  EXPECT_THAT(Names(), ElementsAre("SysLog.Dat", "a.bmp", "b.bmp"));
  EXPECT_EQ(Bytes("a.bmp"), Noise(40000));
}

TEST_F(ImageCommandsTest, ADamagedCompressedFileIsKeptAndItsPartialOutputDeleted) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The first two break the framing: a length of 16 with two bytes behind it, and half a length.
  // The third is framed correctly with one byte, so its fault shows only when the stream is
  // decoded.
  const Case cases[] = {
      {"a chunk longer than the file", {0x10, 0x00, 0x82, 0x02}},
      {"a lone length byte", {0x02}},
      {"a stream without its end code", {0x01, 0x00, 0x82}},
  };
  for (const Case& c : cases) {
    Put("map1.VSR", c.bytes);
    // A sound file, the same bytes that expand to 'A' elsewhere; it must stay unexpanded because
    // the command ends at map1.
    Put("map2.VSR", {0x02, 0x00, 0x82, 0x02});
    EXPECT_FALSE(run.Run(builder_command::kExpandImages)) << c.what;
    EXPECT_THAT(run.log, Contains("08:15:00 Conversion failed for " + folder + "map1.vsr"))
        << c.what;
    // The closing line is logged just when the whole folder went through.
    EXPECT_THAT(run.log, Not(Contains(HasSubstr("Finished")))) << c.what;
    EXPECT_THAT(Names(), ElementsAre("SysLog.Dat", "map1.VSR", "map2.VSR")) << c.what;
    EXPECT_EQ(Bytes("map1.VSR"), c.bytes) << c.what;
  }
}

TEST_F(ImageCommandsTest, AFolderWithoutImagesSucceeds) {
  // The first listing call finds no name, so the loop does not run and the result stays true.
  EXPECT_TRUE(run.Run(builder_command::kCompressImages));
  EXPECT_TRUE(run.Run(builder_command::kExpandImages));
  // A run starts its log afresh, so the lines of the compress command are gone by now.
  EXPECT_THAT(run.log,
              ElementsAre(EndsWith("Expand Images Starting"), EndsWith("Expand Images Finished"),
                          EndsWith("Process Completed")));
}

}  // namespace
}  // namespace versara
