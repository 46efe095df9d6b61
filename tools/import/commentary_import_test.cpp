// A commentary imported from the fixture (and from the installed MHCC when there is one) as a
// note set: its map, its notes by verse, and its references as verse lists.
#include "import/commentary_import.h"

#include <gtest/gtest.h>

#include "import/commentary_canon.h"
#include "import/commentary_export.h"
#include "import/lexicon_command.h"
#include "import/lexicon_test_home.h"
#include "store/config/startup.h"
#include "store/messages/message_catalog.h"
#include "store/resources/link_parser.h"

namespace versara::import {
namespace {

using Lines = std::vector<std::string>;
using testing::Fixture;
using testing::LinksOf;

constexpr int kSet = 1;  // the imported set is the second note set of the configuration
// These are verse numbers in Bible order, with Genesis 1:1 as 1, and not note numbers. Notes start
// at Matthew: verse 23146 is note 1, verse 31102 is note 31102 - 23146 + 1 = 7957, and Genesis 1:1
// follows as 7958.
constexpr int kGenesis1v1 = 1, kGenesis1v2 = 2, kGenesis1v3 = 3;
constexpr int kMatthew1v1 = 23146, kMatthew1v2 = 23147, kRevelation22v21 = 31102;

class CommentaryImportTest : public testing::ImportTest {
 protected:
  // The store finds the set through this slot, so the folder name here has to match the
  // options.name that Import uses.
  CommentaryImportTest() {
    config.resource_dirs[kNoteSetSlot + kSet].directory = Home() + "mhcc";
    config.resource_kinds[resource_kind::kNotes].extra = kSet;
  }
  int Import(const std::string& source, std::string* error_out = nullptr) {
    CommentaryImportOptions options;
    options.source = source;
    options.out = dir.path().string();
    options.name = "mhcc";
    std::string error;
    const int result = ImportCommentary(options, report, dos, error);
    if (error_out) *error_out = error;
    return result;
  }
  // Takes a verse number, not a note number. The text is copied before the entry is closed, and a
  // verse without a note gives an empty list.
  Lines Note(int verse) {
    Lines lines;
    if (store.OpenEntry(resource_kind::kNotes, kSet, verse)) lines = EntryText(true);
    store.CloseEntry();
    return lines;
  }

  ImportReport report;
  DosText dos;
  MessageCatalog messages;
};

TEST_F(CommentaryImportTest, SectionsAreNotesOfTheirFirstVerse) {
  std::string error;
  ASSERT_EQ(Import(Fixture("commentary/mhcc.imp"), &error), 0) << error;
  EXPECT_EQ(report.verses, 5);   // Ge 1:1, Ge 1:3, Le 19:1, Mt 1:1, Re 22:21
  EXPECT_EQ(report.entries, 6);  // and the introduction, note 0
  for (int v : {kGenesis1v1, kGenesis1v3, kMatthew1v1, kRevelation22v21})
    EXPECT_TRUE(store.HasNote(kSet, v)) << v;
  for (int v : {kGenesis1v2, kMatthew1v2}) EXPECT_FALSE(store.HasNote(kSet, v)) << v;
  // Books count from 0, so 2 is Leviticus.
  EXPECT_TRUE(store.HasNote(kSet, CanonVerse(2, 19, 1)));

  // Matthew 1:1 is note 1, Revelation 22:21 note 7957 and Genesis 1:1 note 7958, in the
  // files and folders of their numbers.
  const Lines first = ReadLines("mhcc00/v00000");
  EXPECT_EQ(first[0], "00000");
  EXPECT_NE(std::find(first.begin(), first.end(), "00001-Mt1.1"), first.end());
  // With 50 notes per file, this one covers 7950 to 7999. Its first line is 07957 because the
  // fixture has no note between 7950 and 7956; the last verse of the New Testament and the first
  // of the Old thus share a file.
  const Lines genesis_file = ReadLines("mhcc06/v07950");
  EXPECT_EQ(genesis_file[0], "07957-Re22.21");
  EXPECT_NE(std::find(genesis_file.begin(), genesis_file.end(), "07958-Ge1.1"), genesis_file.end());
  const Lines genesis = Note(kGenesis1v1);
  ASSERT_GE(genesis.size(), 8u);
  // The book's introduction waited for Genesis 1:1 and stands before the verse's own text, set off
  // by a blank line.
  EXPECT_EQ(genesis[0], " Genesis");
  EXPECT_EQ(genesis[1], " ");
  EXPECT_EQ(genesis[2].substr(0, 20), " Genesis is a name t");
  EXPECT_NE(std::find(genesis.begin(), genesis.end(), " God creates heaven and earth. (1-2)"),
            genesis.end());
  // A chapter's introduction opens the note of its first verse.
  EXPECT_EQ(Note(CanonVerse(2, 19, 1))[0], " Chapter 19");
  EXPECT_EQ(Note(kMatthew1v1),
            Lines{" This is the book of the generation of Jesus, the Son of David."});
  EXPECT_EQ(report.left_out(), 3);  // a broken reference, Le 19:99, the empty Mt 1:2
}

TEST_F(CommentaryImportTest, ReferencesOpenAsVerseLists) {
  ASSERT_EQ(Import(Fixture("commentary/mhcc.imp")), 0);
  std::string text;
  // The lines are joined so that LinksOf searches the note as one text.
  for (const std::string& line : Note(kGenesis1v1)) text += line;
  const Lines links = LinksOf(text);
  // Two references that follow each other become a single link, with the second book named inside
  // it.
  ASSERT_EQ(links, Lines{"#Joh 1:3; Heb 11:3"});
  LinkParser parser(store, refs, config, messages);
  RangeList list;
  EXPECT_EQ(parser.ParseLink(links[0], list, resource_kind::kNotes, kGenesis1v1, kSet), 0);
  EXPECT_EQ(list.kind, link_kind::kVerseList);
  // John is book 42 and Hebrews 57, counted from 0. The list holds 16-bit numbers, and the highest
  // verse, 31102, is below their limit of 32767.
  EXPECT_EQ(list.entries,
            (std::vector<int16_t>{int16_t(CanonVerse(42, 1, 3)), int16_t(CanonVerse(57, 11, 3))}));
}

TEST_F(CommentaryImportTest, TheMapEndsWithTheRadixCodeAndASetIsNotReplaced) {
  ASSERT_EQ(Import(Fixture("commentary/mhcc.imp")), 0);
  const std::string map = dir.Read("mhcc.map");
  // The map is a bit field for the notes followed by two bytes of radix code, low byte first: 0x50
  // 0x00 is 80, kCommentaryRadixCode, which is read back as 50 notes per file. Note 1 is the
  // highest bit of the first byte, hence 0x80.
  ASSERT_EQ(map.size(), kNoteMapBytes + 2);
  EXPECT_EQ(uint8_t(map[kNoteMapBytes]), 0x50);
  EXPECT_EQ(uint8_t(map[kNoteMapBytes + 1]), 0x00);
  EXPECT_EQ(uint8_t(map[0]), 0x80);  // Matthew 1:1, note 1
  EXPECT_EQ(Startup::ReadNoteSetRadix(io, Home() + "mhcc"), 50);
  for (const char* folder : {"mhcc00", "mhcc15", "mhcc30"}) EXPECT_TRUE(Exists(folder)) << folder;

  std::string error;
  // The second import must fail and leave the map unchanged byte for byte.
  EXPECT_EQ(Import(Fixture("commentary/mhcc.imp"), &error), 1);
  EXPECT_NE(error.find("exists"), std::string::npos);
  EXPECT_EQ(dir.Read("mhcc.map"), map);
}

TEST_F(CommentaryImportTest, AnEmptyNoteSetAndTheArguments) {
  std::vector<std::string> args = {"--out", (dir.path() / "lib").string(), "--name", "notes"};
  EXPECT_EQ(RunImportNoteSet(args), 0);
  const std::string map = dir.Read("lib/notes.map");
  // The empty set has no note bit set. The last zero byte is added as a std::string of length 1,
  // since a zero inside a literal would end the text there and be lost.
  EXPECT_EQ(map, std::string(kNoteMapBytes, '\0') + "\x50" + std::string(1, '\0'));
  EXPECT_TRUE(Exists("lib/notes00"));
  EXPECT_TRUE(Exists("lib/notes30"));
  // Asking again for an empty set that exists is a success, unlike a second import into an
  // existing set.
  args = {"--out", (dir.path() / "lib").string(), "--name", "notes"};
  EXPECT_EQ(RunImportNoteSet(args), 0);  // left alone
  // The space makes the name invalid. Bad or missing arguments give 2, while an import that fails
  // with complete arguments, as with the topic file below, gives 1.
  args = {"--out", (dir.path() / "lib").string(), "--name", "my notes"};
  EXPECT_EQ(RunImportNoteSet(args), 2);
  args = {"--source", Fixture("commentary/mhcc.imp"), "--out", dir.path().string()};
  EXPECT_EQ(RunImportCommentary(args), 2);
  args = {"--source", Fixture("topics/nave.imp"), "--out", dir.path().string(), "--name", "x"};
  EXPECT_EQ(RunImportCommentary(args), 1);
  // Keys alone do not count as verses; this is what mod2imp writes when the driver does not fit
  // the data.
  EXPECT_FALSE(HasVerseEntries("$$$Genesis 1:1\n\n$$$Genesis 1:2\n"));
  EXPECT_TRUE(HasVerseEntries("$$$Genesis 1:1\ntext\n"));
  EXPECT_EQ(ReplacementDriver("zCom4"), "zCom");
  EXPECT_EQ(ReplacementDriver("zCom"), "");
}

TEST_F(CommentaryImportTest, InstalledMatthewHenrysConciseCommentary) {
  if (!testing::HaveSwordModule("MHCC")) GTEST_SKIP() << "sword-comm-mhcc not installed";
  std::string error;
  ASSERT_EQ(Import("MHCC", &error), 0) << error;
  // A lower bound, because the number of notes depends on the module that is installed.
  EXPECT_GT(report.verses, 4000);
  EXPECT_TRUE(store.HasNote(kSet, kGenesis1v1));
  EXPECT_TRUE(store.HasNote(kSet, kMatthew1v1));
  EXPECT_FALSE(store.HasNote(kSet, kGenesis1v2));
  const Lines genesis = Note(kGenesis1v1);
  ASSERT_FALSE(genesis.empty());
  EXPECT_EQ(genesis[0], " Genesis");
  EXPECT_EQ(Startup::ReadNoteSetRadix(io, Home() + "mhcc"), 50);
}

}  // namespace
}  // namespace versara::import
