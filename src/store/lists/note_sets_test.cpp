// Note sets on disk: names, creation with the map and folders, the radix, and rebuilding a
// map from the entry files.
#include "store/lists/note_sets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/core/fatal_error.h"
#include "store/messages/messages_test_fixture.h"
#include "store/resources/note_maps.h"

namespace versara {
namespace {

class NoteSetsTest : public MessagesTest {
 protected:
  void SetUp() override {
    config.hd_path = Home();
    ASSERT_EQ(messages.LoadMessagesFromBytes(SealedMessages(
                  {"$$965 box  New Note Set", "No map of this note set was found. The note set:",
                   "$$966 box  Note Numbers", "An entry number occurs twice.", "Where:", ""})),
              message_status::kLoaded);
    bible_ctl.allow_delete = false;
  }

  // A map with bit n set for every n of `bits`, then `code` unless
  // it is negative.
  static std::string Map(const std::vector<int>& bits, int code = 80) {
    std::string map(kNoteMapBytes, '\0');
    for (int n : bits) map[size_t(n - 1) / 8] |= char(0x80 >> ((n - 1) % 8));
    if (code >= 0) map += {char(code & 0xFF), char(code >> 8)};
    return map;
  }
  static std::vector<int> BitsOf(const std::string& map) {
    std::vector<int> bits;
    for (size_t n = 1; n <= std::min(map.size(), kNoteMapBytes) * 8; ++n)
      if (uint8_t(map[(n - 1) / 8]) & (0x80 >> ((n - 1) % 8))) bits.push_back(int(n));
    return bits;
  }
  // A map of the bitmap and a code, compared by its parts.
  static void ExpectMap(const std::string& map, const std::vector<int>& bits, int code) {
    ASSERT_EQ(map.size(), kNoteMapBytes + 2);
    EXPECT_EQ(BitsOf(map), bits);
    EXPECT_EQ(uint8_t(map[kNoteMapBytes]) | uint8_t(map[kNoteMapBytes + 1]) << 8, code);
  }
  std::vector<std::string> Rebuild(std::string_view name, int radix) {
    std::vector<std::string> shown;
    sets.RebuildNoteMap(
        name, radix, [&](std::string_view s) { shown.emplace_back(s); }, Home());
    return shown;
  }

  Configuration config;
  BibleCtl bible_ctl{io};
  MessageCatalog messages;
  NoteSets sets{io, config, bible_ctl, messages};
};

TEST(NoteSetNamesTest, TypedNamesAreTrimmedCutAndCleaned) {
  struct Case {
    const char* typed;
    const char* cleaned;
    const char* trimmed;
  };
  const Case cases[] = {
      {"My notes!", "My_notes", "My notes"},
      {"   abc  ", "abc", "abc"},
      {"", "", ""},
      {"    ", "", ""},
      {"..\\x/y:z", "___x_y_z", "..\\x/y:z"},
      {"Caf\xe9_12345", "Caf__123", "Caf\xe9_123"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoteSets::CleanNoteSetName(c.typed), c.cleaned) << c.typed;
    EXPECT_EQ(NoteSets::TrimNoteSetName(c.typed), c.trimmed) << c.typed;
  }
  EXPECT_EQ(NoteSets::NoteSetPrefix("My_notes"), "My_not");
  EXPECT_EQ(NoteSets::NoteSetPrefix("notes"), "notes");
  EXPECT_EQ(NoteSets::NoteSetPrefix("ab    cd"), "ab");

  const int radixes[][2] = {{50, 80}, {25, 37}, {12, 18}, {5, 5}, {7, 80}, {0, 80}};
  for (const auto& r : radixes) EXPECT_EQ(NoteSets::RadixCode(r[0]), r[1]) << r[0];
}

TEST_F(NoteSetsTest, CreateMakesTheMapTheFoldersAndTheBibleWinLine) {
  dir.Write("Bible.Win",
            "; VsrVersion=703\r\n; LANGUAGE ENG \"Arial\" \"Courier\"\r\n"
            " 2d=\"c:\\bible\\kjv|KJV\"\r\n2n=\"c:\\other\\zz\"\r\n");
  const std::string name = NoteSets::CleanNoteSetName("My notes!");
  ASSERT_EQ(sets.CreateNoteSet(name, 37, true), create_note_set::kCreated);

  ExpectMap(dir.Read("My_notes.map"), {}, 37);
  EXPECT_EQ(sets.ReadNoteSetRadix(Home() + name), 25);
  for (std::string_view suffix : kNoteFolderSuffixes)
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ("My_not" + std::string(suffix))))
        << suffix;
  // Loaded first (nothing had read it), the new line among the note lines by its name.
  EXPECT_EQ(dir.Read("Bible.Win"),
            "; VsrVersion=703\r\n; LANGUAGE ENG \"Arial\" \"Courier\"\r\n"
            " 2d=\"c:\\bible\\kjv|KJV\"\r\n2n=\"" +
                Home() + "My_notes\"\r\n2n=\"c:\\other\\zz\"\r\n");

  // A set whose map exists is left alone, without a message.
  dir.Write("My_notes.map", Map({1, 2}, 5));
  EXPECT_EQ(sets.CreateNoteSet(name, 80, true), create_note_set::kExists);
  ExpectMap(dir.Read("My_notes.map"), {1, 2}, 5);
  EXPECT_TRUE(ui.boxes.empty());

  // Without registering, Bible.Win stays as it is.
  const std::string before = dir.Read("Bible.Win");
  ASSERT_EQ(sets.CreateNoteSet("NOTES", kDefaultRadixCode, false), create_note_set::kCreated);
  ExpectMap(dir.Read("NOTES.map"), {}, 80);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "NOTES30"));
  EXPECT_EQ(dir.Read("Bible.Win"), before);
}

// A run stopped after the map was written, before its line: the next one registers the set,
// keeping its map. A line of that name already there (even for another folder) is kept.
TEST_F(NoteSetsTest, CreateRegistersASetWhoseMapIsThereWithoutItsLine) {
  const std::string head = "; VsrVersion=703\r\n; LANGUAGE ENG \"Arial\" \"Courier\"\r\n";
  dir.Write("Bible.Win", head);
  dir.Write("mine.map", Map({3}, 37));
  EXPECT_EQ(sets.CreateNoteSet("mine", 80, true), create_note_set::kCreated);
  EXPECT_EQ(dir.Read("Bible.Win"), head + "2n=\"" + Home() + "mine\"\r\n");
  ExpectMap(dir.Read("mine.map"), {3}, 37);
  EXPECT_EQ(sets.CreateNoteSet("mine", 80, true), create_note_set::kExists);

  dir.Write("Bible.Win", head + "2n=\"d:\\elsewhere\\mine\"\r\n");
  EXPECT_EQ(sets.CreateNoteSet("mine", 80, true), create_note_set::kExists);
  EXPECT_EQ(dir.Read("Bible.Win"), head + "2n=\"d:\\elsewhere\\mine\"\r\n");
}

TEST_F(NoteSetsTest, CreateRefusesNamesThatAreNoFileNameAndKeepsAMissingBibleWin) {
  for (const char* bad : {"", "..", "..\\x", "a/b", "c:x", "123456789"})
    EXPECT_EQ(sets.CreateNoteSet(bad, 80, false), create_note_set::kInvalidName) << bad;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  // No configuration to add the set to: the set is made, no one-line Bible.Win written.
  EXPECT_EQ(sets.CreateNoteSet("mine", 80, true), create_note_set::kNotRegistered);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "mine.map"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Bible.Win"));
}

TEST_F(NoteSetsTest, RadixComesFromTheCodeAfterTheBitmap) {
  struct Case {
    std::string map;
    int radix;
  };
  const Case cases[] = {
      {Map({}, 80), 50},         {Map({}, 37), 25}, {Map({}, 18), 12}, {Map({}, 5), 5},
      {Map({}, 7), 7},           {Map({}, -1), 50},  // a map of 3888 bytes has no code
      {Map({}, -1) + "\x25", 0},                     // a code cut in half
  };
  for (const Case& c : cases) {
    dir.Write("set.map", c.map);
    EXPECT_EQ(sets.ReadNoteSetRadix(Home() + "set"), c.radix) << c.map.size();
  }
  EXPECT_EQ(sets.ReadNoteSetRadix(Home() + "missing"), 0);
}

TEST_F(NoteSetsTest, RebuildSetsTheBitsOfEntriesWithText) {
  dir.Write("Study.map", Map({5, 6, 7, 31104}, 80));  // old bits go
  dir.Write("Study00/v00000",
            "text before any header\r\n"
            "00000-intro\r\n an introduction sets no bit\r\n"
            "00001-Mt1.1\r\n first note\r\n"
            "00002-Mt1.2\r\n \r\n"  // a single space is no text
            "00003-Mt1.3\r\n\r\n"   // nor is an empty line
            "00004-Mt1.4\r\nnot indented is text\r\n"
            "12   Mt1.12\r\n text\r\n"  // the key stripped of blanks
            "0001x\r\n text of no number\r\n"
            "00040-Mt2.17\r\n last entry of the file\r\n");
  dir.Write("Study00/v00050", "00050\r\n text\r\n00051\r\n");
  dir.Write("Study03/v03000", "03000\r\n text\r\n");
  dir.Write("Study30/v31100", "31104\r\n the last bit\r\n31105\r\n beyond the map\r\n");
  dir.Write("Study00/notes.txt", "00007\r\n not an entry file\r\n");
  dir.Write("Study00/v0000", "00008\r\n name too short\r\n");

  const std::vector<std::string> shown = Rebuild("Study", 12);
  EXPECT_EQ(shown, (std::vector<std::string>{"v00000", "v00050", "v03000", "v31100", " "}));
  const std::string map = dir.Read("Study.map");
  ASSERT_EQ(map.size(), kNoteMapBytes + 2);
  EXPECT_EQ(BitsOf(map), (std::vector<int>{1, 4, 12, 40, 50, 3000, 31104}));
  EXPECT_EQ(map.substr(kNoteMapBytes), std::string("\x12\x00", 2));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(NoteSetsTest, RepeatedEntryNumbersAreShownAndTheRebuildGoesOn) {
  dir.Write("dup00/v00000", "00001\r\n first\r\n00002\r\n second\r\n");
  dir.Write("dup00/v00050", "00002\r\n again\r\n00060-Mt3.3\r\n more\r\n00001\r\n at the end\r\n");
  dir.Write("dup.map", Map({}));

  Rebuild("dup", 50);
  EXPECT_EQ(BitsOf(dir.Read("dup.map")), (std::vector<int>{1, 2, 60}));
  // Only a repeat found at a header is shown, naming the header that follows it; the end of
  // a file sets its entry's bit silently.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Note Numbers");
  EXPECT_EQ(ui.boxes[0].text,
            "An entry number occurs twice. Where: <" + Home() + "dup00\\v00050 - 00060>");
}

TEST_F(NoteSetsTest, RebuildOfATypedNameNeedsItsMap) {
  dir.Write("mine00/v00000", "00009\r\n text\r\n");
  EXPECT_FALSE(sets.RebuildTypedNoteSet("  mine ", {}));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "New Note Set");
  EXPECT_EQ(ui.boxes[0].text, "No map of this note set was found. The note set: <mine>");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "mine.map"));

  dir.Write("mine.map", Map({}, 5));
  EXPECT_TRUE(sets.RebuildTypedNoteSet("  mine ", {}));
  ExpectMap(dir.Read("mine.map"), {9}, 5);

  // A name leading out of the home folder names no set there.
  dir.Write("inner/x.map", Map({}));
  EXPECT_FALSE(sets.RebuildTypedNoteSet("inner\\x", {}));
  EXPECT_TRUE(dir.Read("inner/x.map") == Map({}));

  // In maintenance mode the CD's bible folder is looked in next.
  testing::TempDir cd;
  cd.Write("bible/cdset.map", Map({}, 37));
  cd.Write("bible/cdset00/v00000", "00003\r\n text\r\n");
  config.cd_path = text::Lower(cd.Dos());
  EXPECT_FALSE(sets.RebuildTypedNoteSet("cdset", {}));
  config.maintenance_mode = true;
  EXPECT_TRUE(sets.RebuildTypedNoteSet("cdset", {}));
  ExpectMap(cd.Read("bible/cdset.map"), {3}, 37);
}

TEST_F(NoteSetsTest, FilesThatCannotBeOpenedAreFatal) {
  // An entry file that cannot be read.
  std::filesystem::create_directories(dir.path() / "bad00");
  std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / "bad00" / "v00000");
  dir.Write("bad.map", Map({}));
  try {
    Rebuild("bad", 50);
    ADD_FAILURE() << "no fatal error";
  } catch (const FatalErrorException& e) {
    EXPECT_EQ(e.what(), "Fatal Error No. 50 (" + dir.Dos("bad00\\v00000") + ")");
  }
  // A map that cannot be written.
  std::filesystem::create_directories(dir.path() / "dirmap.map");
  try {
    Rebuild("dirmap", 50);
    ADD_FAILURE() << "no fatal error";
  } catch (const FatalErrorException& e) {
    EXPECT_EQ(e.what(), "Fatal Error No. 51 (" + dir.Dos("dirmap.map") + ")");
  }
  EXPECT_EQ(io.OpenFileCount(), 0);
}

}  // namespace
}  // namespace versara
