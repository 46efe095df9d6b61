// Make New Note Set: a whole set or nothing. A made set has its folders, its map with the
// radix code, its line in Bible.Win (the other lines kept) and its place in the running
// configuration and the selection; a refused or failed one leaves the folder and Bible.Win
// exactly as they were.
#include "windows/model/note_set_creation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "windows/model/model_test_fixture.h"

namespace versara {
namespace {

namespace fs = std::filesystem;

constexpr int kRadix25 = 37;

class NoteSetCreationTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    OpenVersion(testing::CanonModule());
    home = store.config.hd_path;
    bible_win = "; VsrVersion=703\r\n; HDPATH " + home +
                "\r\n; LANGUAGE ENG \"MS Sans Serif\" \"Courier\"\r\n; my own remark\r\n 2d=\"" +
                home + "bible|KJV\"\r\n n=\"" + home + "notes\"\r\n";
    dir.Write("Bible.Win", bible_win);
    dir.Write("notes.map", std::string(3890, '\0'));
    store.config.resource_dirs[kNoteSetSlot].directory = home + "notes";
    settings.modules.Fill(store.config, store.versions);
    settings.NoteSetSelection.FillInstalled(1);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir.path() / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    // Hidden files (the lock of Bible.Win) are no part of a set.
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string()[0] != '.')
        names.insert(entry.path().filename().string());
    return names;
  }
  // Nothing was made: the folder lists what it did and Bible.Win is unchanged.
  void ExpectNothingMade(const std::set<std::string>& before) {
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(Read("Bible.Win"), bible_win);
    EXPECT_EQ(settings.modules.of(ContentType::kNote).count(), 1);
  }

  std::string home, bible_win;
};

TEST_F(NoteSetCreationTest, AWholeSetWithItsLineAndItsPlaceInTheSelection) {
  NoteSetMaker maker(services);
  const NoteSetCreation made = maker.Make(" My notes!", kRadix25);
  ASSERT_EQ(made.outcome, NoteSetOutcome::kMade) << made.detail;
  EXPECT_EQ(made.name, "My_notes");
  for (const char* suffix : {"00", "03", "15", "30"})
    EXPECT_TRUE(fs::is_directory(dir.path() / (std::string("My_not") + suffix))) << suffix;
  const std::string map = Read("My_notes.map");
  ASSERT_EQ(map.size(), 3890u);
  EXPECT_EQ(uint8_t(map[3888]), kRadix25);
  EXPECT_EQ(store.note_sets.ReadNoteSetRadix(home + "my_notes"), 25);
  // Bible.Win keeps its own lines and gains the set's.
  const std::string written = Read("Bible.Win");
  EXPECT_NE(written.find("; my own remark\r\n"), std::string::npos);
  EXPECT_NE(written.find("2n=\"" + home + "My_notes\""), std::string::npos);
  // Offered at once.
  EXPECT_EQ(made.set, 1);
  EXPECT_EQ(settings.modules.ShortName(ContentType::kNote, 1), "MY_NOTES");
  EXPECT_EQ(settings.NoteSetSelection.entries[0], 1);
  EXPECT_EQ(settings.NoteSetSelection.entries[1], 0);
  EXPECT_EQ(store.config.resource_dirs[kNoteSetSlot + 1].files_per_subdirectory, 25);
}

TEST_F(NoteSetCreationTest, NamesInUseAreRefused) {
  dir.Write("MHCC.map", std::string(3888, '\0'));
  fs::create_directory(dir.path() / "commen00");  // the folders of "commentary"
  const std::set<std::string> before = Listing();
  NoteSetMaker maker(services);
  struct Case {
    const char* typed;
    NoteSetOutcome outcome;
  } cases[] = {
      {"notes", NoteSetOutcome::kNameInUse},     // a configured set
      {"mhcc", NoteSetOutcome::kNameInUse},      // a map in the folder
      {"commentr", NoteSetOutcome::kNameInUse},  // its first six characters name used folders
      {"   ", NoteSetOutcome::kEmptyName},
  };
  for (const Case& c : cases) EXPECT_EQ(maker.Make(c.typed, 80).outcome, c.outcome) << c.typed;
  ExpectNothingMade(before);
}

TEST_F(NoteSetCreationTest, AFolderThatCannotBeMadeUndoesTheOthers) {
  // A dangling link where the fifth folder goes: not there, and not creatable.
  fs::create_symlink(dir.path() / "nowhere" / "deeper", dir.path() / "study12");
  const std::set<std::string> before = Listing();
  NoteSetMaker maker(services);
  const NoteSetCreation made = maker.Make("study", 80);
  EXPECT_EQ(made.outcome, NoteSetOutcome::kNoFolder);
  EXPECT_EQ(made.detail, home + "study12");
  ExpectNothingMade(before);
}

TEST_F(NoteSetCreationTest, AFullDiskWhileTheMapIsWrittenLeavesNothing) {
  const std::set<std::string> before = Listing();
  NoteSetMaker maker(services);
  maker.write_file = [](const fs::path&, std::string_view) {
    return FileStatus{ENOSPC, "No space left on device"};
  };
  const NoteSetCreation made = maker.Make("study", 80);
  EXPECT_EQ(made.outcome, NoteSetOutcome::kNoMap);
  EXPECT_EQ(made.detail, home + "study.map");
  EXPECT_TRUE(ui.boxes.empty());  // no fatal error: the dialog tells it
  ExpectNothingMade(before);
}

TEST_F(NoteSetCreationTest, WithoutABibleWinToTakeTheLineNothingIsKept) {
  fs::remove(dir.path() / "Bible.Win");
  const std::set<std::string> before = Listing();
  NoteSetMaker maker(services);
  EXPECT_EQ(maker.Make("study", 80).outcome, NoteSetOutcome::kNotRegistered);
  EXPECT_EQ(Listing(), before);
  EXPECT_FALSE(fs::exists(dir.path() / "Bible.Win"));
}

}  // namespace
}  // namespace versara
