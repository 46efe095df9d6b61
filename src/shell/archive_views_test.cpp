// The backup and restore dialogs in the running program: Utilities, Backup, Notes writes the
// note set's archive; after the set is removed, Utilities, Restore brings it back and it is
// offered at once; a missing volume is asked for by name, and giving up changes nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "shell/backup_view.h"
#include "shell/mdi_form_test_fixture.h"
#include "shell/restore_view.h"

namespace versara::testing {
namespace {

namespace fs = std::filesystem;

class ArchiveViewsTest : public MdiFormTest {
 protected:
  // Adds a small note set and a large file to the kjv folder, plus an empty folder for the
  // archives, before the base fixture is set up. The map is 3888 zero bytes followed by two more,
  // so its first byte is known to be 0 until a restore changes it.
  void SetUp() override {
    std::string map(3888, '\0');
    map += {char(0x50), char(0)};
    library.dir.Write("notes.map", map);
    library.dir.Write("notes00/v00000", "00001\r\n My note on Matthew 1:1\r\n");
    library.dir.Write("kjv/big.dat", std::string(900000, 'x') + std::string(100, 'y'));
    fs::create_directories(library.dir.path() / "out");
    MdiFormTest::SetUp();
  }
  std::string Out() const { return (library.dir.path() / "out").string(); }
};

TEST_F(ArchiveViewsTest, BackUpNotesThenRestoreTheRemovedSet) {
  {
    // The inner block destroys the backup dialog before the note files are removed, so the restore
    // has nothing but the archive to work from.
    shell::TBackup backup(form.get(), context->store, install::ModuleKind::kNotes,
                          context->store.host.ToDos(Out()));
    EXPECT_EQ(backup.names().item(0)->text(), "notes");
    EXPECT_TRUE(backup.compress_on().isChecked());
    backup.ok_button().click();
    EXPECT_TRUE(backup.last_result().written) << backup.last_result().failure;
    EXPECT_EQ(backup.progress().value(), backup.progress().maximum());
  }
  ASSERT_TRUE(fs::exists(library.dir.path() / "out/notes.801"));
  // remove_all takes both the folder and the single file.
  for (const char* f : {"notes00", "notes.map"}) fs::remove_all(library.dir.path() / f);

  shell::TRestr restore(form.get(), context->store, context->store.host.ToDos(Out()));
  bool restored = false;
  restore.on_restored = [&](const install::RestoreResult&) { restored = true; };
  ASSERT_EQ(restore.files().count(), 1);
  // OK stays disabled until an archive is selected in the list.
  EXPECT_FALSE(restore.ok_button().isEnabled());
  restore.files().item(0)->setSelected(true);
  EXPECT_EQ(restore.status().text(), "NOTES");
  ASSERT_TRUE(restore.ok_button().isEnabled());
  restore.ok_button().click();
  EXPECT_TRUE(restore.last_result().installed) << restore.last_result().failure;
  EXPECT_TRUE(restored);
  EXPECT_EQ(library.dir.Read("notes00/v00000"), "00001\r\n My note on Matthew 1:1\r\n");
  // SetUp wrote 0 here, so 0x80 shows that the restore updated the map and did not just copy it
  // back. The cast is needed because char may be signed, and would then compare as -128.
  EXPECT_EQ(uint8_t(library.dir.Read("notes.map")[0]), 0x80);
  // The dialog stays until Cancel; a close request alone is refused.
  restore.show();
  restore.close();
  EXPECT_TRUE(restore.isVisible());
  restore.cancel_button().click();
  EXPECT_FALSE(restore.isVisible());
}

TEST_F(ArchiveViewsTest, AMissingVolumeIsAskedForByNameAndGivingUpChangesNothing) {
  {
    shell::TBackup backup(form.get(), context->store, install::ModuleKind::kVersions,
                          context->store.host.ToDos(Out()));
    // The dialog is not shown in this test, so isVisible() would be false for every widget;
    // isVisibleTo() tells whether the edit was hidden explicitly.
    EXPECT_FALSE(backup.range().isVisibleTo(&backup));
    // Long runs of one letter would shrink under compression; stored as they are, the 900,100
    // bytes need the three volumes checked below.
    backup.compress_off().setChecked(true);
    backup.ok_button().click();
    ASSERT_TRUE(backup.last_result().written) << backup.last_result().failure;
    ASSERT_EQ(backup.last_result().volumes.size(), 3u);
  }
  const fs::path elsewhere = library.dir.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::rename(library.dir.path() / "out/kjv.102", elsewhere / "kjv.102");
  // A marker in place of the original content: if the abandoned restore had written anything here,
  // the text would be different.
  library.dir.Write("kjv/big.dat", "the installed file");

  shell::TRestr restore(form.get(), context->store, context->store.host.ToDos(Out()));
  QStringList asked;
  restore.choose_volume = [&](const QString& expected) {
    asked << expected;
    // An empty answer stands for giving up, which must end as cancelled and not as installed.
    return QString();
  };
  restore.files().item(0)->setSelected(true);
  // Cleared so that the loop below looks at the boxes of this restore alone.
  ui.boxes.clear();
  restore.ok_button().click();
  EXPECT_EQ(asked, QStringList{QString::fromStdString(Out() + "/kjv.102")});
  EXPECT_FALSE(restore.last_result().installed);
  EXPECT_TRUE(restore.last_result().cancelled);
  for (const auto& box : ui.boxes)
    EXPECT_EQ(box.text.find("ends before"), std::string::npos) << box.text;
  EXPECT_EQ(library.dir.Read("kjv/big.dat"), "the installed file");

  // Pointed at the other folder, the restore goes on there.
  restore.choose_volume = [&](const QString&) {
    return QString::fromStdString((elsewhere / "kjv.102").string());
  };
  // The archive is selected again before the second attempt on the same dialog.
  restore.files().item(0)->setSelected(true);
  restore.ok_button().click();
  EXPECT_TRUE(restore.last_result().installed) << restore.last_result().failure;
  // 900,000 + 100 bytes: the marker text has been replaced by the full file, including the part
  // held in the moved volume.
  EXPECT_EQ(library.dir.Read("kjv/big.dat").size(), 900100u);
}

}  // namespace
}  // namespace versara::testing
