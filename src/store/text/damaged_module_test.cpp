// Damaged and truncated modules: every reading path either works on what it finds or stops
// with the fatal error of the routine, never with a crash or a read outside the file.
#include <gtest/gtest.h>

#include <random>

#include "store/text/text_exercise.h"
#include "store/text/text_test_harness.h"

namespace versara {
namespace {

using testing::FixtureModule;
using testing::TextHarness;
using testing::WordModule;
using Files = std::map<std::string, std::vector<uint8_t>>;

FixtureModule RichModule(bool huge = false) {
  FixtureModule base = testing::SmallModule();
  base.flags |= 0x80 | 0x01 | 0x08;
  base.strongs_base = 20000;
  base.huge = huge;
  WordModule w(base);
  w.Hot(5, "And").Hot(6, "Lord", 0x80);
  std::string words;
  for (int i = 0; i < 45; ++i) words += "w" + std::to_string(100 + i) + " ";
  w.Words(words)
      .Verse(1, "@1 in the beginning God %430 created __, the heaven @0 note @0")
      .Verse(2, "$5 the earth @4 was @4 became @4 void __.")
      .Verse(5, "x @3 y @3 z")
      .Verse(11, "$6 said %3056 w120 w144")
      .Verse(14, "the end __.");
  return w.Build();
}

Files RichFiles(bool huge = false) {
  return testing::ModuleFileBytes(RichModule(huge));
}

// Opens the files and runs every path; the fatal message, or "" when all went through.
std::string RunAll(const Files& files, ExerciseCounts* counts = nullptr) {
  TextHarness h;
  h.WriteBytes(files);
  return h.FatalOf([&] {
    ExerciseCounts c = ExerciseTextPaths(h.versions, h.reader, h.decoder, 3);
    if (counts) *counts = c;
  });
}

TEST(DamagedModule, TheIntactFixtureReadsThrough) {
  for (bool huge : {false, true}) {
    ExerciseCounts counts;
    EXPECT_EQ(RunAll(RichFiles(huge), &counts), "");
    EXPECT_EQ(counts.verses, 3 * 8 * 14);
    EXPECT_GT(counts.tokens, 100);
    EXPECT_EQ(counts.bad_lists, 0);
  }
}

TEST(DamagedModule, TruncatedFilesAreReportedByTheirReaders) {
  struct Case {
    const char* file;
    size_t cut;  // bytes removed from the end
    const char* message;
  };
  const std::vector<Case> cases = {
      {"text.dat", 1, "GETEXT - damaged module"},
      {"tokens.dat", 1, "RDTOKEN - damaged module"},
      {"xrefndx.dat", 1, "ReadToken - damaged module"},
  };
  for (const auto& c : cases) {
    Files files = RichFiles();
    files[c.file].resize(files[c.file].size() - c.cut);
    EXPECT_EQ(RunAll(files), c.message) << c.file;
  }
}

TEST(DamagedModule, ListsOutsideXrefDatAreBadLists) {
  Files files = RichFiles();
  files["xref.dat"].resize(files["xref.dat"].size() - 1);
  ExerciseCounts counts;
  EXPECT_EQ(RunAll(files, &counts), "");
  EXPECT_GT(counts.bad_lists, 0);
}

TEST(DamagedModule, DamagedHeadersAndCodes) {
  {
    Files files = RichFiles();
    files["textndx.dat"][1] = 40;
    EXPECT_EQ(RunAll(files), "Invalid Indexsize");
  }
  {
    Files files = RichFiles();
    files["textndx.dat"][1] = 80;
    EXPECT_EQ(RunAll(files), "ReadNdx-Invalid Recsize");
  }
  {
    // A prefix on the first token of a record.
    Files files = RichFiles();
    files["xrefndx.dat"][86 + 3] |= 0x20;
    EXPECT_EQ(RunAll(files), "RDTOKEN - damaged module");
  }
  {
    // The token work size does not cover the suffixes of a record.
    Files files = RichFiles();
    files["xrefndx.dat"][5] = 1;
    files["xrefndx.dat"][6] = 0;
    EXPECT_EQ(RunAll(files), "RDTOKEN - damaged module");
  }
  {
    // A text offset beyond text.dat.
    Files files = RichFiles();
    files["textndx.dat"][35 + 2] = 0x7F;
    EXPECT_EQ(RunAll(files), "GETEXT - damaged module");
  }
  {
    // A two-byte token cut by the end of its verse.
    Files files = RichFiles();
    FixtureModule m = RichModule();
    m.raw_verses[3] = {0x85};
    files = testing::ModuleFileBytes(m);
    EXPECT_EQ(RunAll(files), "GETEXT - damaged module");
  }
}

// Runs one damaged variant; any other exception than the fatal error fails the test.
void RunDamaged(const Files& files, const std::string& what) {
  try {
    RunAll(files);
  } catch (const std::exception& e) {
    ADD_FAILURE() << what << ": " << e.what();
  }
}

TEST(DamagedModule, EveryTruncationEndsCleanly) {
  for (bool huge : {false, true}) {
    const Files intact = RichFiles(huge);
    for (const auto& [name, content] : intact) {
      const size_t size = content.size();
      std::vector<size_t> cuts = {0, 1, 2, 3, 7, size / 2, size > 1 ? size - 1 : 0};
      for (size_t at = 35; at < size; at += 35) cuts.push_back(at);
      for (size_t cut : cuts) {
        if (cut > size) continue;
        Files files = intact;
        files[name].resize(cut);
        RunDamaged(files, name + " cut to " + std::to_string(cut));
      }
      Files missing = intact;
      missing.erase(name);
      RunDamaged(missing, name + " missing");
    }
  }
}

TEST(DamagedModule, BitFlipsEndCleanly) {
  std::mt19937 random(20240611);
  for (bool huge : {false, true}) {
    const Files intact = RichFiles(huge);
    for (const auto& [name, content] : intact) {
      if (content.empty()) continue;
      for (int trial = 0; trial < 60; ++trial) {
        Files files = intact;
        auto& bytes = files[name];
        const int flips = 1 + int(random() % 3);
        for (int f = 0; f < flips; ++f) {
          size_t at = random() % bytes.size();
          // version.dat: damage mostly the header and the tables the decoder uses.
          if (name == "version.dat" && random() % 2) at = random() % 2883;
          bytes[at] = uint8_t(bytes[at] ^ (1u << (random() % 8)));
        }
        RunDamaged(files, name + " trial " + std::to_string(trial));
      }
    }
  }
}

}  // namespace
}  // namespace versara
