// What a backup takes from the module and where it refuses to write.
#include "install/backup_module.h"

#include <gtest/gtest.h>

#include "install/install_test_fixture.h"
#include "install/restore_archive.h"

namespace versara::install {
namespace {

// Archived runs one backup and returns the names that file_begun reported, in that order. The
// outcome stays in last, which each further call overwrites.
class BackupModuleTest : public InstallTest {
 protected:
  std::vector<std::string> Archived(const BackupRequest& request) {
    ModuleBackup backup(store);
    std::vector<std::string> names;
    // The name is copied into a string of its own, so the list does not depend on how long the
    // reported view lives.
    backup.file_begun = [&](std::string_view name) { names.emplace_back(name); };
    last = backup.BackupModule(request);
    return names;
  }
  BackupResult last;
};

TEST_F(BackupModuleTest, RangesSelectTheFiles) {
  // h08900 lies just above 8853, the end of the Hebrew range, so it must stay out.
  for (const char* f : {"hebrew00/h00000", "hebrew06/h08850", "hebrew06/h08900"}) WriteFile(f, "x");
  // i00999 is written before i00900 but expected after it: the order comes from the backup, not
  // from the order of creation. i01000 is within the typed 1500 but above the cut at 999.
  for (const char* f : {"image00/i00000", "image08/i00999", "image08/i00900", "image10/i01000"})
    WriteFile(f, "x");
  // The bound 120 falls to 100, which lets t00100 in and keeps t00050 out. The upper bound 3000 is
  // itself included.
  for (const char* f : {"topics00/t00050", "topics00/t00100", "topics03/t03000"}) WriteFile(f, "x");
  // An empty Hebrew range is 1 - 8853: from h00000 to h08850.
  EXPECT_EQ(Archived({ModuleKind::kHebrew, 2, "", true, Out()}),
            (std::vector<std::string>{"h00000", "h08850"}));
  // Pictures are cut to 999.
  EXPECT_EQ(Archived({ModuleKind::kPictures, 0, "0 - 1500", true, Out()}),
            (std::vector<std::string>{"i00000", "i00900", "i00999"}));
  // The lower bound is rounded down to the set's entries per file.
  EXPECT_EQ(Archived({ModuleKind::kTopics, 0, "120 - 3000", true, Out()}),
            (std::vector<std::string>{"t00100", "t03000"}));
  EXPECT_TRUE(last.written);
}

TEST_F(BackupModuleTest, RefusalsWriteNoArchive) {
  WriteFile("topics00/t00000", "x");
  WriteFile("ver/text.dat", "x");
  store.config.resource_dirs[5].directory = Hd() + "mytopics";
  store.config.resource_kinds[resource_kind::kTopics].extra = 1;
  // The second set has a file on disk, in a folder named from the first six letters of "mytopics",
  // so the refusal expected below is not for want of files.
  WriteFile("mytopi00/t00000", "x");
  struct Case {
    const char* label;
    BackupRequest request;
    const char* box_word;
  } cases[] = {
      {"unreadable range", {ModuleKind::kTopics, 0, "ten - 20", true, Out()}, "topic numbers"},
      {"unknown topic set", {ModuleKind::kTopics, 1, "", true, Out()}, "mytopics"},
      {"note set without map", {ModuleKind::kNotes, 0, "", true, Out()}, "notes"},
      {"into the version's folder", {ModuleKind::kVersions, 0, "", true, Hd() + "ver\\"}, "folder"},
      {"below a topic folder", {ModuleKind::kTopics, 0, "", true, Hd() + "topics00\\"}, "folder"},
  };
  std::filesystem::create_directories(home.path() / "topics00/sub");
  for (const Case& c : cases) {
    // Boxes of the case before would otherwise satisfy the checks on back().
    ui.boxes.clear();
    Archived(c.request);
    EXPECT_FALSE(last.written) << c.label;
    EXPECT_FALSE(last.failure.empty()) << c.label;
    ASSERT_FALSE(ui.boxes.empty()) << c.label;
    EXPECT_NE(ui.boxes.back().text.find(c.box_word), std::string::npos)
        << c.label << ": " << ui.boxes.back().text;
  }
  EXPECT_TRUE(std::filesystem::is_empty(home.path() / "out"));
  // Still just text.dat: the refused backup left no volume in the version's own folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path() / "ver"), {}), 1);
}

TEST_F(BackupModuleTest, CancelEndsTheArchiveNormallyButGivingUpOnSpaceLeavesItOpen) {
  WriteFile("ver/a.dat", RandomBytes(400000, 1));
  WriteFile("ver/b.dat", RandomBytes(400000, 2));
  WriteFile("ver/c.dat", RandomBytes(400000, 3));
  {
    ModuleBackup backup(store);
    int files = 0;
    // True comes at the second check, and two files are expected in the archive, so the check
    // follows each file.
    backup.cancelled = [&] { return ++files == 2; };
    const BackupResult result = backup.BackupModule({ModuleKind::kVersions, 0, "", false, Out()});
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.files, 2);
    // The third and last volume ends in 803 instead of 103, the mark of a finished archive.
    EXPECT_EQ(result.volumes.back(), Out() + "ver.803");
  }
  {
    ModuleBackup backup(store);
    int volumes = 0;
    // Two volumes may begin; after that 100 bytes are reported, so the third has to ask for space
    // and is turned down.
    backup.free_space = [&](std::string_view) -> int64_t { return volumes < 2 ? -1 : 100; };
    backup.volume_begun = [&](std::string_view) { ++volumes; };
    backup.ask_for_space = [] { return false; };
    const BackupResult result = backup.BackupModule({ModuleKind::kVersions, 0, "", false, Out()});
    EXPECT_FALSE(result.written);
    // Both keep their 10x numbers because no last volume was renamed.
    EXPECT_EQ(result.volumes, (std::vector<std::string>{Out() + "ver.101", Out() + "ver.102"}));
    // A restore asks for the volume that never came.
    ArchiveRestore restore(store);
    std::string asked;
    restore.missing_volume = [&](std::string_view expected) {
      asked = std::string(expected);
      return std::string();
    };
    EXPECT_FALSE(restore.RestoreArchive(Out() + "ver.101").installed);
    EXPECT_EQ(asked, Out() + "ver.103");
  }
}

}  // namespace
}  // namespace versara::install
