// Commentaries cut from the Scofield Reference Notes and the Treasury of David exports: references
// written with book abbreviations, links to the commentary's own notes and to the lexicons,
// book introductions without a later verse, and a commentary by chapter cut into verse notes.
#include <gtest/gtest.h>

#include <algorithm>

#include "import/commentary_canon.h"
#include "import/commentary_import.h"
#include "import/commentary_refs.h"
#include "import/lexicon_test_home.h"
#include "store/messages/message_catalog.h"
#include "store/resources/link_parser.h"

namespace versara::import {
namespace {

using Lines = std::vector<std::string>;
using testing::Fixture;
using testing::LinksOf;

constexpr int kSet = 1;  // the imported set is the second note set of the configuration
constexpr int kPsalms = 18, kLamentations = 24, kMatthew = 39, kJohn = 42, kActs = 43;

class CommentarySetTest : public testing::ImportTest {
 protected:
  void Import(const std::string& fixture, const std::string& name) {
    config.resource_dirs[kNoteSetSlot + kSet].directory = Home() + name;
    config.resource_kinds[resource_kind::kNotes].extra = kSet;
    CommentaryImportOptions options;
    options.source = Fixture("commentary/" + fixture);
    options.out = dir.path().string();
    options.name = name;
    std::string error;
    ASSERT_EQ(ImportCommentary(options, report, dos, error), 0) << error;
  }
  Lines Note(int verse) {
    Lines lines;
    if (store.OpenEntry(resource_kind::kNotes, kSet, verse)) lines = EntryText(true);
    store.CloseEntry();
    return lines;
  }
  std::string NoteText(int verse) {
    std::string text;
    for (const std::string& line : Note(verse)) text += line;
    return text;
  }
  bool HasLine(int verse, const std::string& line) {
    const Lines lines = Note(verse);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  ImportReport report;
  DosText dos;
};

TEST_F(CommentarySetTest, AbbreviatedReferencesAndLinksOfTheScofieldNotes) {
  Import("scofield.imp", "scofield");
  // "2sa 11:2-2sa 12:25" (a range across chapters) and "ps 51:1-19"; "isa 66:1 isa 66:2".
  EXPECT_EQ(LinksOf(NoteText(CanonVerse(12, 20, 1))), Lines{"#2Sa 11:2-12:25; Ps 51:1-19"});
  EXPECT_EQ(LinksOf(NoteText(CanonVerse(kActs, 7, 49))), Lines{"#Isa 66:1, 2"});
  // "Mt 19.51" names no verse of Matthew 19 and stays text; "1Cor 6:16" and "Eph 5:31" are read.
  const std::string genesis = NoteText(CanonVerse(0, 2, 24));
  EXPECT_NE(genesis.find("Mt. 19.5"), std::string::npos);
  EXPECT_EQ(LinksOf(genesis), Lines{"#1Co 6:16; Eph 5:31"});
  EXPECT_EQ(report.left_out(), 1);

  // A Greek word with its Strong's number, and a reference to another Scofield note.
  const std::string matthew = NoteText(CanonVerse(kMatthew, 15, 24));
  EXPECT_EQ(LinksOf(matthew), (Lines{"see greek 100622", "see scofield Joh.3:16"}));
  MessageCatalog messages;
  ASSERT_EQ(messages.LoadMessagesFromBytes(MessageCatalog::Seal(
                "$$001 text Test messages\r\n$$560 kinds\r\n0 greek\r\n1 hebrew\r\n4 note\r\n"
                "$$561 link words\r\n0 see\r\n")),
            0);
  LinkParser parser(store, refs, config, messages);
  RangeList list;
  // Read in the window of the set (module 1), the lexicon link still opens the first lexicon.
  ASSERT_EQ(parser.ParseLink("\\\\see greek 100622\\\\", list, resource_kind::kNotes,
                             CanonVerse(kMatthew, 15, 24), kSet),
            0);
  EXPECT_EQ(list.kind, resource_kind::kGreek);
  EXPECT_EQ(list.number, 622);
  EXPECT_EQ(list.sub_index, 0);
  ASSERT_EQ(parser.ParseLink("\\\\see scofield Joh.3:16\\\\", list, resource_kind::kGreek, 622, 0),
            0);
  EXPECT_EQ(list.kind, resource_kind::kNotes);
  EXPECT_EQ(list.sub_index, kSet);
  EXPECT_EQ(list.number, CanonVerse(kJohn, 3, 16));
  EXPECT_TRUE(store.HasNote(kSet, CanonVerse(kJohn, 3, 16)));

  // The book introduction of Lamentations has no later verse of its book in the export: it
  // opens the note of Lamentations 1:1 instead of being lost.
  const Lines lamentations = Note(CanonVerse(kLamentations, 1, 1));
  ASSERT_FALSE(lamentations.empty());
  EXPECT_EQ(lamentations[0], " Book Introduction - Lamentations");
}

TEST_F(CommentarySetTest, AChapterCommentaryIsCutIntoVerseNotes) {
  Import("tdavid.imp", "tdavid");
  EXPECT_EQ(report.verses, 5);  // Psalm 117:1-2 and Psalm 134:1-3
  for (int verse : {1, 2}) EXPECT_TRUE(store.HasNote(kSet, CanonVerse(kPsalms, 117, verse)));
  for (int verse : {1, 2, 3}) EXPECT_TRUE(store.HasNote(kSet, CanonVerse(kPsalms, 134, verse)));

  // The first verse takes the overview; every verse's part of a section opens with its title.
  const Lines first = Note(CanonVerse(kPsalms, 117, 1));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0], " Psalm 117 OVERVIEW");
  EXPECT_TRUE(HasLine(CanonVerse(kPsalms, 117, 1), " EXPOSITION"));
  const Lines second = Note(CanonVerse(kPsalms, 117, 2));
  ASSERT_GE(second.size(), 3u);
  EXPECT_EQ(second[0], " EXPOSITION");
  EXPECT_EQ(second[1], " ");
  EXPECT_EQ(second[2].substr(0, 9), " Verse 2.");
  for (const char* title :
       {" EXPLANATORY NOTES AND QUAINT SAYINGS", " HINTS TO THE VILLAGE PREACHER"}) {
    EXPECT_EQ(std::count(second.begin(), second.end(), title), 1) << title;
  }
  EXPECT_EQ(NoteText(CanonVerse(kPsalms, 117, 2)).find("Psalm 117 OVERVIEW"), std::string::npos);
  // The last section has a hint on Psalm 134:3.
  EXPECT_TRUE(HasLine(CanonVerse(kPsalms, 134, 3), " HINTS TO THE VILLAGE PREACHER"));
}

TEST_F(CommentarySetTest, InstalledScofieldAndTreasuryOfDavid) {
  if (!testing::HaveSwordModule("Scofield") || !testing::HaveSwordModule("TDavid"))
    GTEST_SKIP() << "sword-comm-scofield or sword-comm-tdavid not installed";
  CommentaryImportOptions options;
  options.source = "Scofield";
  options.out = dir.path().string();
  options.name = "scofield";
  std::string error;
  ASSERT_EQ(ImportCommentary(options, report, dos, error), 0) << error;
  EXPECT_GT(report.verses, 3000);
  EXPECT_LT(report.left_out(), 100);  // references of verses that do not exist, mostly

  ImportReport psalms;
  options.source = "TDavid";
  options.name = "tdavid";
  ASSERT_EQ(ImportCommentary(options, psalms, dos, error), 0) << error;
  EXPECT_GT(psalms.verses, 2400);  // of the 2461 verses of the Psalms
  config.resource_dirs[kNoteSetSlot + kSet].directory = Home() + "tdavid";
  config.resource_kinds[resource_kind::kNotes].extra = kSet;
  EXPECT_TRUE(store.HasNote(kSet, CanonVerse(kPsalms, 119, 105)));
  EXPECT_EQ(Note(CanonVerse(kPsalms, 23, 4))[0], " EXPOSITION");
}

TEST(CommentaryRefs, AbbreviatedReferenceLists) {
  struct Case {
    const char* text;
    int book;             // of a place without a book
    const char* written;  // empty: refused
  };
  const Case cases[] = {
      {"mt 19:4-6", -1, "Mt 19:4-6"},
      {"lu 17:26-29 lu 17:32", -1, "Lu 17:26-29, 32"},
      {"de 28:1-de 30:20", -1, "De 28:1-30:20"},
      {"ge 1", -1, "Ge 1"},
      {"1co 6:16", -1, "1Co 6:16"},
      {"Is 53:5 Psa 23:1 1Jn 4:8", -1, "Isa 53:5; Ps 23:1; 1Jo 4:8"},
      {"4:24", kJohn, "Joh 4:24"},
      {"4:24", -1, ""},
      {"phm 3:1", -1, ""},  // Philemon has one chapter
      {"isa 11:10-isa 1214:1", -1, ""},
      {"ro 5:3-2", -1, ""},       // backward
      {"ge 1:1-ex 2:1", -1, ""},  // across books
      {"xx 1:1", -1, ""},
      {"", -1, ""},
  };
  for (const Case& c : cases) {
    std::vector<VerseRef> refs;
    const bool read = ParseAbbreviatedRefs(c.text, c.book, refs);
    RefListWriter writer;
    for (const VerseRef& ref : refs) writer.Add(ref);
    EXPECT_EQ(read ? writer.Text() : "", c.written) << c.text;
    if (!read) {
      EXPECT_TRUE(refs.empty()) << c.text;
    }
  }
}

}  // namespace
}  // namespace versara::import
