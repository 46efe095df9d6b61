// A restored note set or version is configured at once and named in Bible.Win.
#include "install/module_registration.h"

#include <gtest/gtest.h>

#include "install/backup_module.h"
#include "install/install_test_fixture.h"
#include "install/restore_archive.h"
#include "store/core/text.h"

namespace versara::install {
namespace {

class ModuleRegistrationTest : public InstallTest {};

// Backs up one note set and one version, removes their files and their configuration, then
// restores both archives and checks what registration put back in Bible.Win, in the Configuration
// and on disk.
TEST_F(ModuleRegistrationTest, RestoredNoteSetAndVersionAreConfiguredAndNamed) {
  std::string map(3888, '\0');
  // The radix is written in its hex digits: the byte 0x25 stands for 25, not 37, as the check on
  // files_per_subdirectory confirms.
  map += {char(0x25), char(0)};  // 25 entries per file
  home.Write("study.map", map);
  WriteFile("study00/v00025", "26\r\n a note\r\n");
  WriteFile("bible/text.dat", "text");
  Configuration& c = store.config;
  c.resource_dirs[11].directory = Hd() + "study";
  c.resource_kinds[resource_kind::kNotes].extra = 1;
  c.directory_list[1] = Hd() + "bible\\";
  c.last_directory = 1;
  ModuleBackup backup(store);
  ASSERT_TRUE(backup.BackupModule({ModuleKind::kNotes, 1, "", true, Out()}).written);
  ASSERT_TRUE(backup.BackupModule({ModuleKind::kVersions, 1, "", true, Out()}).written);

  // A program that started without them.
  std::filesystem::remove_all(home.path() / "study00");
  std::filesystem::remove(home.path() / "study.map");
  std::filesystem::remove_all(home.path() / "bible");
  c.resource_dirs[11].directory.clear();
  c.resource_kinds[resource_kind::kNotes].extra = 0;
  // The old entry stays in directory_list[1], but a search that stops at last_directory no longer
  // reaches it, so the version has to be added anew.
  c.last_directory = 0;

  ArchiveRestore restore(store);
  ASSERT_TRUE(restore.RestoreArchive(Out() + "study.801").installed);
  ASSERT_TRUE(restore.RestoreArchive(Out() + "bible.801").installed);
  const std::string lines = home.Read("Bible.Win");
  EXPECT_NE(lines.find("2n=\"" + Hd() + "study\""), std::string::npos) << lines;
  EXPECT_NE(lines.find("2d=\"" + Hd() + "bible|BIBLE\""), std::string::npos) << lines;
  // The expected path is in lower case, while the Bible.Win line keeps the folder as it was given.
  EXPECT_EQ(c.ResourceDirectory(resource_kind::kNotes, 1), text::Lower(Hd() + "study"));
  EXPECT_EQ(c.resource_dirs[11].files_per_subdirectory, 25);
  EXPECT_GE(c.FindVersionName("BIBLE"), 0);
  EXPECT_TRUE(std::filesystem::exists(home.path() / "_bible.bat"));
  // The map is rebuilt with its radix: the note on 26 is set.
  const std::string rebuilt = home.Read("study.map");
  // 3888 bytes of note bits and the two radix bytes.
  ASSERT_EQ(rebuilt.size(), 3890u);
  // Bits count from zero with the high bit first: note 26 is bit 25, and 25 = 3 * 8 + 1, so byte 3
  // holds 0x80 >> 1 = 0x40.
  EXPECT_EQ(uint8_t(rebuilt[3]), 0x40);
  EXPECT_EQ(uint8_t(rebuilt[3888]), 0x25);

  // Restoring again adds no second line.
  ASSERT_TRUE(restore.RestoreArchive(Out() + "study.801").installed);
  const std::string again = home.Read("Bible.Win");
  // The first and the last match are at the same place when the line is there once.
  EXPECT_EQ(again.find("study\""), again.rfind("study\""));
}

}  // namespace
}  // namespace versara::install
