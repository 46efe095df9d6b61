/*
 * Runs FirstStartTasks, InstallFontPackage and WriteConfiguration on a temporary home folder and
 * checks the files that remain. The fixture builds the home; each test adds or removes the files
 * that steer its case. FirstStart carries state between the calls: FirstStartTasks sets first_run,
 * and WriteConfiguration writes only when it is set. Tests that need the whole path therefore call
 * the two in that order.
 */
#include "install/installer_first_start.h"

#include <gtest/gtest.h>

#include "install/installer_test_fixture.h"
#include "store/core/bytes.h"

namespace versara::install {
namespace {

namespace fs = std::filesystem;

// A home folder as the installer leaves it: SETUP.DEL, a version with its marker, Install.Msg.
class FirstStartTest : public InstallerTest {
 public:
  FirstStartTest() {
    store.config.hd_path = home.Dos();
    home.Write("Setup1.Exe", "temporary installer");
    home.Write("TMP.BMP", "bitmap");
    home.Write("keep.txt", "not the installer's");
    // keep.txt is listed for deletion on purpose: a test expects it to survive, so being named in
    // the list must not be enough to have a file removed.
    home.Write(kSetupDel, home.Dos() + "Setup1.Exe\r\n" + home.Dos() + "TMP.BMP\r\n" + home.Dos() +
                              "keep.txt\r\n");
    home.Write("Install.Msg", InstallMsgFixture());
    home.Write("_web.bat", "");
    home.Write("web/version.dat", "v");
    home.Write("_kjv.bat", "");
    home.Write("kjv/version.dat", "v");
    home.Write("mhcc.map", "m");
    // The font folder lies in its own temporary folder and the refresh hook only counts, so the
    // tests do not touch the fonts of the machine they run on.
    start.font_folder = fonts.path() / "fonts";
    start.refresh_fonts = [this](const fs::path&) { ++refreshes; };
  }

  // Builds one package record: a 96-byte header, then the file's bytes. The name starts at byte 0,
  // the registry name at 12, the third name at 52 and the size at 92. Each replace swaps equal
  // lengths, so the header stays 96 bytes and short fields keep their zero padding.
  static std::string FontRecord(const std::string& name, const std::string& registry,
                                const std::string& bytes) {
    std::string header(96, '\0');
    header.replace(0, name.size(), name);
    header.replace(12, registry.size(), registry);
    header.replace(52, 9, "font.fot ");
    auto* raw = reinterpret_cast<uint8_t*>(header.data());
    // The size is stored as whole blocks of 4096 and a remainder: 5000 bytes give 1 and 904.
    bytes::Put16(raw + 92, uint16_t(bytes.size() / 4096));
    bytes::Put16(raw + 94, uint16_t(bytes.size() % 4096));
    return header + bytes;
  }

  testing::TempDir fonts;
  FirstStart start;
  int refreshes = 0;
};

TEST_F(FirstStartTest, RemovesTheInstallersFilesOnlyAndMakesTheUserFolders) {
  FirstStartTasks(store, start);
  EXPECT_FALSE(fs::exists(home.path() / "Setup1.Exe"));
  EXPECT_FALSE(fs::exists(home.path() / "TMP.BMP"));
  EXPECT_FALSE(fs::exists(home.path() / kSetupDel));
  EXPECT_TRUE(fs::exists(home.path() / "keep.txt"));
  for (const char* folder : {"notes.map", "notes00", "2topic00", "2topic30", "2greek03", "2hebre06",
                             "2image00", "2image08"})
    EXPECT_TRUE(fs::exists(home.path() / folder)) << folder;
  // 2topic30 is expected above and 2topic31 must be missing, which pins the end of the numbering.
  EXPECT_FALSE(fs::exists(home.path() / "2topic31"));
  EXPECT_TRUE(start.first_run);  // no Bible.Win
}

TEST_F(FirstStartTest, InstallsTheFontPackageButNoFontRecords) {
  // More than 4096 bytes, so that both halves of the stored size are needed to read the record.
  const std::string big(5000, 'f');
  home.Write(kFontPackage, FontRecord("gentium.ttf", "Gentium (TrueType)", big) +
                               FontRecord("plain.fon", "Plain NoFont", "pf"));
  // Bible.Win exists here, yet first_run is expected to be set, because SETUP.DEL from the fixture
  // is still there.
  home.Write("Bible.Win", "; VsrVersion=703\r\n");
  FirstStartTasks(store, start);
  EXPECT_TRUE(start.first_run);
  EXPECT_EQ(fonts.Read("fonts/gentium.ttf"), big);
  EXPECT_FALSE(fs::exists(home.path() / "gentium.ttf"));
  EXPECT_EQ(home.Read("plain.fon"), "pf");
  EXPECT_FALSE(fs::exists(fonts.path() / "fonts" / "plain.fon"));
  EXPECT_FALSE(fs::exists(home.path() / kFontPackage));
  // One refresh is expected although the package holds two records.
  EXPECT_EQ(refreshes, 1);
}

TEST_F(FirstStartTest, ADamagedFontRecordEndsThePackage) {
  // The name in the first record would lead out of the home folder. The count of 0 shows that the
  // valid record behind it is not installed either.
  std::string package = FontRecord("../evil.ttf", "Evil", "e") + FontRecord("ok.ttf", "Ok", "o");
  home.Write("p.win", package);
  EXPECT_EQ(InstallFontPackage(store, home.Dos("p.win"), start), 0);
  EXPECT_FALSE(fs::exists(home.path().parent_path() / "evil.ttf"));
  // Only the 96 header bytes are left, while the header announces one byte of data.
  const std::string cut = FontRecord("ok.ttf", "Ok", "o").substr(0, 96);
  home.Write("q.win", cut);
  EXPECT_EQ(InstallFontPackage(store, home.Dos("q.win"), start), 0);
}

TEST_F(FirstStartTest, WritesBibleWinFromTheInstalledModules) {
  store.messages.Release();
  // Replaces the catalogue that the base fixture loaded. Neither the text on the $$442 line nor
  // the blank line between the two comments turns up in the expected file.
  store.messages.LoadMessagesFromBytes(
      "$$442 00000Header\r\n; first comment\r\n\r\n; second\r\n"
      "$$999 0000\r\n");
  FirstStartTasks(store, start);
  ASSERT_TRUE(WriteConfiguration(store, start));
  const std::string hd = home.Dos();
  // The l= line wants the home folder without its closing backslash.
  const std::string bare = hd.substr(0, hd.size() - 1);
  const std::vector<std::string> expected = {
      "; first comment", "; second", "; VsrVersion=703", "; CDPATH ", "; HDPATH " + hd,
      "; LANGUAGE ENG \"MS Sans Serif\" \"Courier\" TranslateDosToWindows", ";",
      " l=\"" + bare + "\"", " t=\"" + hd + "topics\"", "2t=\"" + hd + "2topics\"",
      "2t=\"" + hd + "3topics\"", "2t=\"" + hd + "4topics\"", " i=\"" + hd + "image\"",
      "2i=\"" + hd + "2image\"",
      // The language's preferred version (KJV in Install.Msg) first.
      "2d=\"" + hd + "kjv|KJV\"", "2d=\"" + hd + "web|WEB\"", "2n=\"" + hd + "mhcc\"",
      " n=\"" + hd + "notes\""};
  std::string text;
  for (const std::string& line : expected) text += line + "\r\n";
  EXPECT_EQ(home.Read("Bible.Win"), text);
  // The configuration reads back: two versions, the note sets.
  EXPECT_EQ(store.StartEngine("u \"" + hd + "\""), 0) << store.startup.parse_problem;
  EXPECT_EQ(store.config.last_directory, 1);
}

TEST_F(FirstStartTest, AnOrdinaryStartWritesNothing) {
  home.Write("Bible.Win", "; VsrVersion=703\r\nmine\r\n");
  // With Bible.Win present and SETUP.DEL gone, nothing marks a first start, so the user's own line
  // has to survive.
  fs::remove(home.path() / kSetupDel);
  FirstStartTasks(store, start);
  EXPECT_FALSE(start.first_run);
  EXPECT_FALSE(WriteConfiguration(store, start));
  EXPECT_EQ(home.Read("Bible.Win"), "; VsrVersion=703\r\nmine\r\n");
  EXPECT_FALSE(fs::exists(home.path() / "2topic00"));
}

TEST_F(FirstStartTest, AConfigurationThatCannotBeWrittenKeepsTheOldStateWithItsMessage) {
  // A folder with something in it stands where the file should go, so it can be neither opened for
  // writing nor replaced by a file.
  fs::create_directories(home.path() / "Bible.Win" / "in-the-way");
  // Set by hand because FirstStartTasks is not run here; without it WriteConfiguration would
  // return false before it tried to write.
  start.first_run = true;
  EXPECT_FALSE(WriteConfiguration(store, start));
  EXPECT_EQ(LastBox(), "Fatal Error No. 16");
  EXPECT_TRUE(fs::exists(home.path() / "Bible.Win" / "in-the-way"));
}

}  // namespace
}  // namespace versara::install
