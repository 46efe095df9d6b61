// Reading one entry of a resource file, stored and converted.
#include "store/resources/entry_reader.h"

#include <gtest/gtest.h>

#include "store/resources/resources_test_fixture.h"

namespace versara {
namespace {

using namespace resource_kind;
using Lines = std::vector<std::string>;

class EntryReadingTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    // The empty string inside 03056 is a stored empty line, which must not end the entry; only
    // 03057, which begins with neither a space nor nothing, does.
    WriteLines("bible/greek03/g03050",
               {"03050 first entry of the file", " one", "03056 logos", " \\~lo/gov\\~ a word", "",
                "  indented", "03057", " next entry"});
  }
};

TEST_F(EntryReadingTest, StoredLinesOfOneEntry) {
  ASSERT_TRUE(store.OpenEntry(kGreek, 0, 3056));
  // An empty stored line comes back as one space; the next header ends the entry.
  EXPECT_EQ(EntryText(true), (Lines{" \\~lo/gov\\~ a word", " ", "  indented"}));
  std::string line;
  EXPECT_FALSE(store.ReadEntryLine(4, true, line));
  // An earlier line reopens the entry; lines may be skipped forward.
  ASSERT_TRUE(store.ReadEntryLine(1, true, line));
  EXPECT_EQ(line, " \\~lo/gov\\~ a word");
  ASSERT_TRUE(store.ReadEntryLine(3, true, line));
  EXPECT_EQ(line, "  indented");

  EXPECT_FALSE(store.OpenEntry(kGreek, 0, 3058));  // not in the file
  // The failed open must also drop the entry 03056 that was open before it, or the next read would
  // return that entry's text.
  EXPECT_FALSE(store.entry_open());
  EXPECT_FALSE(store.ReadEntryLine(1, true, line));
  EXPECT_FALSE(store.OpenEntry(kGreek, 0, 2717));    // no resource
  EXPECT_FALSE(store.OpenEntry(kGreek, 0, 100));     // no file
  EXPECT_TRUE(store.OpenEntry(kGreek, 0, 3057));     // a header without text
  EXPECT_EQ(EntryText(true), Lines{" next entry"});  // the last entry ends with the file
}

TEST_F(EntryReadingTest, ConvertedLinesGoThroughTheActiveRows) {
  replacements.SetReplacementGroup(markup_group::kNote);
  replacements.AddReplacement("||", "", "\\par ");
  replacements.AddReplacement("\\~", "<g>", "</g>");
  ASSERT_TRUE(store.OpenEntry(kGreek, 0, 3056));
  // The "||" row adds its second text at each line's end, and the "\~" row alternates between its
  // two texts. The empty stored line is already one space when it is converted, hence " \par ".
  EXPECT_EQ(EntryText(false),
            (Lines{" <g>lo/gov</g> a word\\par ", " \\par ", "  indented\\par "}));
}

TEST_F(EntryReadingTest, UnbalancedClosingBracketsAreText) {
  replacements.SetReplacementGroup(markup_group::kItalic);
  replacements.AddReplacement("[", "<i>", "<i>");
  replacements.AddReplacement("]", "</i>", "</i>");
  // The first and last "]" have no open "[" before them and stay as they are; only the pair around
  // b is converted.
  EXPECT_EQ(store.ConvertNoteLine("a] [b] c]"), "a] <i>b</i> c]");
  EXPECT_EQ(store.ConvertNoteLine("[[x]]"), "<i><i>x]]");
  // The byte 0xff comes out as a space.
  EXPECT_EQ(store.ConvertNoteLine("y\xff"
                                  "z"),
            "y z");
}

TEST_F(EntryReadingTest, NoteSetIntroductionIsAlwaysRaw) {
  replacements.SetReplacementGroup(markup_group::kNote);
  replacements.AddReplacement("||", "<", ">");
  WriteLines("notes00/v00000", {"00000 introduction", " About this set", "00001-Mt1.1", " A"});
  ASSERT_TRUE(store.OpenEntry(kNotes, 0, 0));
  // Number 0 is the introduction: its line comes back without the "<" and ">" of the active row
  // although converted text is asked for, while the verse's note below gets both.
  EXPECT_EQ(EntryText(false), Lines{" About this set"});
  ASSERT_TRUE(store.OpenEntry(kNotes, 0, testing::kMatthew1v1));
  EXPECT_EQ(EntryText(false), Lines{"< A>"});
}

TEST_F(EntryReadingTest, MaintenanceModeReportsAStrayLine) {
  WriteLines("bible/greek00/g00000", {"00001", " text", "stray line", " more", "00002"});
  ASSERT_TRUE(store.OpenEntry(kGreek, 0, 1));
  // The stray line ends the entry in either mode, so " more" is not returned; the mode decides
  // only whether a message box appears.
  EXPECT_EQ(EntryText(true), Lines{" text"});
  EXPECT_TRUE(ui.boxes.empty());

  config.maintenance_mode = true;
  // EntryReader takes its options when it opens, so the entry is opened again after the mode
  // changes.
  ASSERT_TRUE(store.OpenEntry(kGreek, 0, 1));
  EXPECT_EQ(EntryText(true), Lines{" text"});
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Invalid Note Format");
}

TEST_F(EntryReadingTest, RwpSetsTurnLoneBackslashesIntoBars) {
  // The backslash before b begins no code and the last one has nothing after it, so both become
  // bars. Each doubled backslash is taken as one code, so its second half is not tested against
  // the h or the space that follows.
  EXPECT_EQ(EntryReader::ReplaceLoneBackslashes("a\\b \\~g\\~ \\\\h\\\\ \\_u\\_ \\@ \\% end\\"),
            "a|b \\~g\\~ \\\\h\\\\ \\_u\\_ \\@ \\% end|");

  // Gives the notes a second set, number 1, whose files lie under a folder beginning with "rwp";
  // set 0 stays outside it for the comparison at the end.
  config.resource_kinds[kNotes].extra = 1;
  config.resource_dirs[kNoteSetSlot + 1].directory = Home() + "rwp";
  WriteLines("rwp00/v00000", {"00001-Mt1.1", " see\\this \\\\word\\\\"});
  ASSERT_TRUE(store.OpenEntry(kNotes, 1, testing::kMatthew1v1));
  EXPECT_EQ(EntryText(true), Lines{" see|this \\\\word\\\\"});
  // Other sets keep their backslashes.
  WriteLines("notes00/v00000", {"00001-Mt1.1", " see\\this"});
  ASSERT_TRUE(store.OpenEntry(kNotes, 0, testing::kMatthew1v1));
  EXPECT_EQ(EntryText(true), Lines{" see\\this"});
}

}  // namespace
}  // namespace versara
