// The pieces of Verses to Clipboard and the clipboard's text buffer that need no library: the
// ranges a verse list is walked in, the citation of a range, and appending with its limit.
#include "windows/model/verse_export.h"

#include <gtest/gtest.h>

#include "windows/model/clipboard_text.h"
#include "windows/model/model_test_fixture.h"

namespace versara {
namespace {

using namespace testing;  // verse constants

TEST(ExportRangesTest, TriplesAreRangesAndConsecutiveVersesMerge) {
  struct Case {
    std::vector<int16_t> entries;
    std::vector<ExportRange> ranges;
  } cases[] = {
      {{3, 4, 5, 9}, {{3, 5}, {9, 9}}},
      {{10, 0, 20}, {{10, 20}}},
      {{4, 5, 6, 0, 9}, {{4, 5}, {6, 9}}},  // a verse that begins a range ends the run
      {{7, 7}, {{7, 7}, {7, 7}}},           // a repeated verse is no successor
      {{5, 4}, {{5, 5}, {4, 4}}},
      {{int16_t(kVersionSwitchBase + 1), 8}, {{8, 8}}},  // version switches are passed over
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportRanges(c.entries), c.ranges) << c.entries.size();

  std::vector<int16_t> long_list(1200);
  for (size_t i = 0; i < long_list.size(); ++i) long_list[i] = int16_t(2 * i + 1);
  EXPECT_EQ(ExportRanges(long_list).size(), kExportEntryLimit);
}

TEST(ClipboardTextTest, AppendKeepsBothTextsEachFollowedByTwoSpacesWithinTheLimit) {
  std::string clipboard = AppendedClipboardText("old", "first", false);
  EXPECT_EQ(clipboard, "first  ");
  clipboard = AppendedClipboardText(clipboard, "second", true);
  EXPECT_EQ(clipboard, "first  second  ");

  // The limit counts characters: a Greek letter is two bytes and is never split.
  const std::string alpha = "\u03b1";
  std::string full;
  for (size_t i = 0; i < kClipboardTextLimit - 1; ++i) full += alpha;
  const std::string cut = AppendedClipboardText(full, "\u03b2\u03b3", true);
  EXPECT_EQ(CharacterCount(cut), kClipboardTextLimit + 2);
  EXPECT_EQ(cut.substr(cut.size() - 4), "\u03b2  ");
}

class CitationTest : public ModelTest {
 protected:
  void SetUp() override { OpenVersion(CanonModule()); }
};

TEST_F(CitationTest, TheEndOfARangeIsWrittenAsShortAsItsPlaceAllows) {
  struct Case {
    int first, last;
    const char* citation;
  } cases[] = {
      {Verse(kGenesis, 1, 1), Verse(kGenesis, 1, 3), "Genesis 1:1-3"},
      {Verse(kGenesis, 1, 31), Verse(kGenesis, 2, 2), "Genesis 1:31-2:2"},
      {Verse(kGenesis, 50, 26), Verse(kExodus, 1, 1), "Genesis 50:26-Exodus 1:1"},
      {Verse(kJohn, 3, 16), Verse(kJohn, 3, 16), "John 3:16"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CitationReference(store.refs, {c.first, c.last}), c.citation);
}

}  // namespace
}  // namespace versara
