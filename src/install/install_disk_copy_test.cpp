// Backup Install Disk over a small fake medium mapped as drive d:.
#include "install/install_disk_copy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/print_spool.h"
#include "store/io/iolib.h"
#include "testing/scripted_ui.h"
#include "testing/temp_dir.h"

namespace versara::install {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Maps one temporary folder as the medium d: and another as the destination e:. The mixed-case
// names let the tests see both the lower-case lists and the spelling that a copy keeps. The host,
// ui and spool members are declared before io because io is constructed from them.
class InstallDiskTest : public ::testing::Test {
 protected:
  InstallDiskTest() : io(host, ui, spool) {
    for (const char* name : {"setup", "SETUP.EXE", "SETUP2.EX_", "Install.Msg", "Install.101",
                             "Install.802", "LangENG.801", "LangDEU.801", "ReadMe.ENG", "Basic.CD",
                             "notes.txt", "bible/kjv/text.dat", "archives/kjv.801"})
      medium.Write(name, std::string("bytes of ") + name);
    fs::create_directories(out.path());
    DriveMap drives;
    drives.Set('d', medium.path());
    drives.Set('e', out.path());
    host = HostFiles(drives);
  }

  testing::TempDir medium, out;
  HostFiles host;
  testing::ScriptedUi ui;
  PrintSpool spool;
  IoLib io;
};

TEST_F(InstallDiskTest, TheRootGivesItsInstallationFilesAndTheLanguagesLangFilesOnly) {
  EXPECT_TRUE(InstallDiskAvailable(host, "d:\\bible\\"));
  EXPECT_TRUE(Win32InstallAvailable(host, "d:\\bible\\"));
  ASSERT_EQ(InstallFilesFolder(host, "d:\\bible\\"), "d:\\");
  // Basic.CD and notes.txt match no root pattern, and LangDEU.801 has the wrong language code. The
  // dot sorts before the digit 2, so "setup.exe" precedes "setup2.ex_".
  EXPECT_THAT(InstallDiskFiles(host, "d:\\", true, "ENG"),
              ElementsAre("install.101", "install.802", "install.msg", "langeng.801", "readme.eng",
                          "setup", "setup.exe", "setup2.ex_"));
  // A German installation takes the German language set; the rest is the same.
  const auto german = InstallDiskFiles(host, "d:\\", true, "DEU");
  EXPECT_EQ(std::count(german.begin(), german.end(), "langdeu.801"), 1);
  EXPECT_EQ(std::count(german.begin(), german.end(), "langeng.801"), 0);
  // One lang file replaces the other, so the count stays at eight.
  EXPECT_EQ(german.size(), 8u);
  // Without the 32-bit installer its program is left out.
  const auto sixteen = InstallDiskFiles(host, "d:\\", false, "ENG");
  EXPECT_EQ(std::count(sixteen.begin(), sixteen.end(), "setup2.ex_"), 0);
}

TEST_F(InstallDiskTest, AWinstallFolderWithTheInstallerIsTakenWhole) {
  medium.Write("bible/winstall/Setup1.ex_", "16");
  medium.Write("bible/winstall/bivbx11.dl_", "16");
  medium.Write("bible/winstall/Other.Dat", "x");
  ASSERT_EQ(InstallFilesFolder(host, "d:\\bible\\"), "d:\\bible\\winstall\\");
  // The root still has SETUP2.EX_, but the winstall folder has been chosen and only that folder is
  // searched.
  EXPECT_FALSE(Win32InstallAvailable(host, "d:\\bible\\"));
  EXPECT_THAT(InstallDiskFiles(host, "d:\\bible\\winstall\\", false, "ENG"),
              ElementsAre("bivbx11.dl_", "other.dat", "setup1.ex_"));
  // The win32 choice drops both 16-bit files. Other.Dat would fail the root patterns, yet stays
  // because they apply only in a drive root.
  EXPECT_THAT(InstallDiskFiles(host, "d:\\bible\\winstall\\", true, "ENG"),
              ElementsAre("other.dat"));
}

TEST_F(InstallDiskTest, AMediumWithoutTheProgramOrWithoutACdFolderHasNoInstallDisk) {
  EXPECT_FALSE(InstallDiskAvailable(host, ""));
  // SETUP2.EX_ was the only one of the three accepted files on this medium, so removing it is
  // enough.
  fs::remove(medium.path() / "SETUP2.EX_");
  EXPECT_FALSE(InstallDiskAvailable(host, "d:\\bible\\"));
  medium.Write("versawin.ex_", "old medium");
  EXPECT_TRUE(InstallDiskAvailable(host, "d:\\bible\\"));
}

TEST_F(InstallDiskTest, TheFilesAreCopiedWithTheirDatesAndAFailedCopyStopsThere) {
  const auto files = InstallDiskFiles(host, "d:\\", true, "ENG");
  std::vector<std::string> begun;
  InstallDiskCopy done = CopyInstallDisk(io, "d:\\", files, "e:\\",
                                         [&](std::string_view n) { begun.emplace_back(n); });
  EXPECT_TRUE(done.ok);
  EXPECT_EQ(done.copied, int(files.size()));
  EXPECT_EQ(begun, files);
  // The list says "setup2.ex_"; reading the copy under the medium's spelling shows that the target
  // name came from the host path.
  EXPECT_EQ(out.Read("SETUP2.EX_"), "bytes of SETUP2.EX_");
  EXPECT_EQ(host.FileTime("e:\\setup2.ex_"), host.FileTime("d:\\setup2.ex_"));
  EXPECT_FALSE(fs::exists(out.path() / "Basic.CD") || fs::exists(out.path() / "basic.cd"));

  // A folder in the way of the second file: that copy fails, the first stays.
  testing::TempDir blocked;
  fs::create_directories(blocked.path() / "Install.802");
  DriveMap drives = host.drives();
  drives.Set('f', blocked.path());
  // Assigned into the same object that io was built from, so the copy below can reach f: through
  // io.
  host = HostFiles(drives);
  done = CopyInstallDisk(io, "d:\\", files, "f:\\", nullptr);
  EXPECT_FALSE(done.ok);
  EXPECT_EQ(done.copied, 1);
  // The failed name is the listed lower-case one, not the medium's "Install.802".
  EXPECT_EQ(done.failed, "install.802");
  EXPECT_TRUE(fs::exists(blocked.path() / "Install.101"));
}

}  // namespace
}  // namespace versara::install
