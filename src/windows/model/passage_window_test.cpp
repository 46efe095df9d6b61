// A passage window over a 66-book fixture: the loaded ranges while moving through the text,
// the scroll bar's edges, the keys, the caption and the display toggles.
#include "windows/model/passage_window.h"

#include <gtest/gtest.h>

#include "testing/canon.h"
#include "windows/model/model_test_fixture.h"

namespace versara {
namespace {

using testing::CanonModule;
using testing::FixtureModule;
using testing::RecordingView;
using testing::WordModule;
using namespace testing;  // verse constants

FixtureModule RichCanon() {
  FixtureModule base = CanonModule();
  base.flags |= version_flag::kStrongs | version_flag::kFootnotes;
  WordModule w(base);
  // John 3:16 is verse 26137 of the common canon.
  w.Verse(26137, "For God so loved %25 the world @0 note @0")
      .Verse(1, "In the beginning God %430 created");
  return w.Build();
}

class PassageWindowTest : public ModelTest {
 protected:
  void SetUp() override { OpenVersion(RichCanon()); }
  // The verse paragraph k as the window shows it: " 16 " for verse 16 of its chapter.
  std::string Label(PassageWindow& p, int k) {
    std::string paragraph(p.window().buffer.Paragraph(k));
    return paragraph.substr(0, paragraph.find(' ', 16));
  }
  RecordingView view;
};

TEST_F(PassageWindowTest, OpensAtJohn3v16WithTheChapterLoaded) {
  const int v = Verse(kJohn, 3, 16);
  ASSERT_EQ(v, 26137);
  PassageWindow& p = OpenPassage(v, view);
  EXPECT_EQ(p.range1(), (VerseRange{Verse(kJohn, 3, 1), Verse(kJohn, 3, 36)}));
  EXPECT_FALSE(p.range2().used());
  EXPECT_EQ(p.loaded_count(), 37);
  EXPECT_EQ(view.bar, (ScrollBarState{0, 37, 16, 5, 1, true, true}));
  EXPECT_EQ(p.window().state.NoteNmbr, v);
  EXPECT_EQ(view.caption, "<Joh 3:16> (KJV)");
  // One paragraph per verse between the header and the padded trailer; the caret stands at
  // the start of John 3:16, which the control scrolls to the top.
  StudyWindow& w = p.window();
  EXPECT_EQ(w.buffer.last(), 37);
  EXPECT_EQ(w.buffer.Paragraph(16).substr(0, 21), "\\li360\\fi-360  16 For");
  EXPECT_EQ(view.caret, w.buffer.VisibleOffset(16));
  EXPECT_EQ(w.buffer.ParagraphAtCaret().paragraph, 16);
  EXPECT_EQ(p.VerseUnderCaret(), v);
  EXPECT_EQ(view.rtf, w.buffer.document());
  EXPECT_EQ(view.show_timers, 1);
  EXPECT_FALSE(w.flags.creating);
  EXPECT_FALSE(w.flags.initialising);
  // Moving within the chapter only moves the caret, now scrolling the verse to the top.
  const int loads = view.loads;
  p.GoToVerse(Verse(kJohn, 3, 2));
  EXPECT_EQ(view.loads, loads);
  EXPECT_EQ(view.bar.position, 2);
  EXPECT_TRUE(view.caret_to_top);
}

TEST_F(PassageWindowTest, ScrollingDownAddsTheNextChapterAndDropsTheFarOne) {
  PassageWindow& p = OpenPassage(Verse(kGenesis, 1, 31), view);
  const VerseRange genesis1{1, 31}, genesis2{32, 56}, genesis3{57, 80};
  ASSERT_EQ(p.range1(), genesis1);
  const std::string first_verse(p.window().buffer.Paragraph(1));
  p.HandleKey(Key::kDown, {});  // to the maximum position: the edge
  EXPECT_EQ(p.range1(), genesis1);
  EXPECT_EQ(p.range2(), genesis2);
  EXPECT_EQ(p.window().state.NoteNmbr, 32);
  EXPECT_EQ(view.bar.position, 32);
  EXPECT_EQ(view.bar.maximum, 57);
  EXPECT_EQ(p.window().buffer.Paragraph(1), first_verse);  // Genesis 1 was not rendered again
  EXPECT_EQ(view.show_timers, 1);

  p.GoToVerse(56);
  p.HandleKey(Key::kRight, {});
  EXPECT_EQ(p.range1(), genesis2);
  EXPECT_EQ(p.range2(), genesis3);
  EXPECT_EQ(p.window().state.NoteNmbr, 57);
  EXPECT_EQ(Label(p, 1), "\\li360\\fi-360  1");
  EXPECT_EQ(p.window().buffer.last(), 25 + 24 + 1);
  EXPECT_EQ(view.caption, "<Ge 3:1> (KJV)");
}

TEST_F(PassageWindowTest, PageDownPastTheChapterEndLoadsTheNextChapter) {
  PassageWindow& p = OpenPassage(Verse(kJohn, 3, 34), view);
  p.HandleKey(Key::kPageDown, {});  // 34 + 5 passes the maximum: goes to the edge
  EXPECT_EQ(p.range2(), (VerseRange{Verse(kJohn, 4, 1), Verse(kJohn, 4, 54)}));
  EXPECT_EQ(p.window().state.NoteNmbr, Verse(kJohn, 4, 1));
  EXPECT_EQ(view.caption, "<Joh 4:1> (KJV)");
  p.HandleKey(Key::kPageUp, {});
  EXPECT_EQ(p.window().state.NoteNmbr, Verse(kJohn, 3, 32));
}

TEST_F(PassageWindowTest, ScrollingUpAddsThePreviousChapterBefore) {
  PassageWindow& p = OpenPassage(Verse(kGenesis, 2, 1), view);
  ASSERT_EQ(p.range1(), (VerseRange{32, 56}));
  p.HandleKey(Key::kUp, {});  // position 0
  EXPECT_EQ(p.range1(), (VerseRange{1, 31}));
  EXPECT_EQ(p.range2(), (VerseRange{32, 56}));
  EXPECT_EQ(p.window().state.NoteNmbr, 31);
  EXPECT_EQ(view.bar.position, 31);
  EXPECT_EQ(Label(p, 32), "\\li360\\fi-360  1");  // Genesis 2:1 follows Genesis 1:31
}

TEST_F(PassageWindowTest, TheEdgesOfTheBibleLoadNothing) {
  PassageWindow& last = OpenPassage(kLastVerse, view);
  const int loads = view.loads;
  last.HandleKey(Key::kDown, {});
  EXPECT_EQ(view.loads, loads);
  EXPECT_EQ(last.window().state.NoteNmbr, kLastVerse);
  EXPECT_EQ(view.bar.position, 21);

  RecordingView first_view;
  PassageWindow& first = OpenPassage(1, first_view);
  first.HandleKey(Key::kUp, {});
  EXPECT_EQ(first.window().state.NoteNmbr, 1);
  EXPECT_EQ(first.range1(), (VerseRange{1, 31}));
  EXPECT_FALSE(first.range2().used());
  EXPECT_EQ(first_view.bar.position, 1);
}

TEST_F(PassageWindowTest, ChapterAndBookKeys) {
  PassageWindow& p = OpenPassage(Verse(kGenesis, 1, 5), view);
  const Modifiers ctrl{false, true, false}, alt{false, false, true};
  const struct {
    int from;
    Modifiers mods;
    Key key;
    int to;
  } cases[] = {
      {Verse(kGenesis, 1, 5), ctrl, Key::kPageUp, 1},
      {Verse(kGenesis, 2, 1), ctrl, Key::kPageUp, 1},
      {1, ctrl, Key::kPageUp, 1},  // nothing at verse 1
      {Verse(kGenesis, 1, 5), ctrl, Key::kPageDown, Verse(kGenesis, 2, 1)},
      {Verse(kRevelation, 22, 3), ctrl, Key::kPageDown, Verse(kRevelation, 22, 3)},
      {Verse(kExodus, 3, 3), alt, Key::kPageUp, 1},
      {Verse(kGenesis, 3, 3), alt, Key::kPageUp, Verse(kGenesis, 3, 3)},
      {Verse(kGenesis, 3, 3), alt, Key::kPageDown, Verse(kExodus, 1, 1)},
      // The last verse of a book: the book after the one of the next verse.
      {Verse(kGenesis, 50, 26), alt, Key::kPageDown, Verse(kLeviticus, 1, 1)},
      {Verse(kRevelation, 1, 1), alt, Key::kPageDown, Verse(kRevelation, 1, 1)},
  };
  for (const auto& c : cases) {
    p.GoToVerse(c.from);
    EXPECT_TRUE(p.HandleKey(c.key, c.mods));
    EXPECT_EQ(p.window().state.NoteNmbr, c.to) << "from " << c.from;
  }
  // Shift holds every key back; other keys are not the window's.
  p.GoToVerse(10);
  EXPECT_TRUE(p.HandleKey(Key::kDown, {true, false, false}));
  EXPECT_EQ(p.window().state.NoteNmbr, 10);
  EXPECT_FALSE(p.HandleKey(Key::kHome, {}));
}

TEST_F(PassageWindowTest, EndAndCtrlHomeGoToTheLastAndFirstVerse) {
  PassageWindow& p = OpenPassage(Verse(kLuke, 24, 50), view);
  view.loads = 0;
  EXPECT_TRUE(p.HandleKey(Key::kEnd, {}));
  StudyWindow& w = p.window();
  EXPECT_EQ(w.state.NoteNmbr, kLastVerse);
  EXPECT_EQ(p.range1(), (VerseRange{Verse(kRevelation, 22, 1), kLastVerse}));
  EXPECT_FALSE(p.range2().used());
  EXPECT_EQ(view.loads, 1);
  EXPECT_EQ(view.caption, "<Re 22:21> (KJV)");
  EXPECT_EQ(view.bar.position, 21);
  // The verse is shown on the top line, and the following key moves on from it.
  EXPECT_EQ(view.caret, w.buffer.VisibleOffset(21));
  EXPECT_TRUE(view.caret_to_top);
  p.HandleKey(Key::kUp, {});
  EXPECT_EQ(w.state.NoteNmbr, kLastVerse - 1);
  EXPECT_TRUE(p.HandleKey(Key::kEnd, {false, true, false}));
  EXPECT_EQ(w.state.NoteNmbr, kLastVerse);

  EXPECT_TRUE(p.HandleKey(Key::kHome, {false, true, false}));
  EXPECT_EQ(w.state.NoteNmbr, 1);
  EXPECT_EQ(view.caption, "<Ge 1:1> (KJV)");
  EXPECT_EQ(view.caret, w.buffer.VisibleOffset(1));
  // Shift holds End back too.
  EXPECT_TRUE(p.HandleKey(Key::kEnd, {true, false, false}));
  EXPECT_EQ(w.state.NoteNmbr, 1);
}

TEST_F(PassageWindowTest, ThumbDraggingOnlyChangesTheCaption) {
  PassageWindow& p = OpenPassage(Verse(kGenesis, 1, 10), view);
  p.ThumbTrack(20);
  EXPECT_EQ(view.caption, "<Ge 1:20> (KJV)");
  EXPECT_EQ(p.window().state.NoteNmbr, 10);
  p.ScrollBarChanged(25);  // ignored while the thumb is held
  EXPECT_EQ(p.window().state.NoteNmbr, 10);
  p.ThumbRelease(20);
  EXPECT_EQ(p.window().state.NoteNmbr, 20);
  // A click shows the verse under the caret without moving there.
  p.Click(p.window().buffer.VisibleOffset(3) + 2);
  EXPECT_EQ(view.caption, "<Ge 1:3> (KJV)");
  EXPECT_EQ(p.window().state.NoteNmbr, 20);
}

TEST_F(PassageWindowTest, TogglingStrongsRendersTheNumbersAndSetsTheDefault) {
  PassageWindow& p = OpenPassage(Verse(kJohn, 3, 16), view);
  const std::string before = view.rtf;
  EXPECT_EQ(before.find("<25>"), std::string::npos);
  ASSERT_TRUE(p.ToggleStrongs());
  EXPECT_NE(view.rtf, before);
  EXPECT_NE(view.rtf.find("<25>"), std::string::npos) << view.rtf.substr(0, 2000);
  EXPECT_TRUE(settings.default_strongs);
  EXPECT_EQ(view.caption, "<Joh 3:16> (KJV) {#} ");
  EXPECT_EQ(p.window().buffer.ParagraphAtCaret().paragraph, 16);
  ASSERT_TRUE(p.ToggleFootnotes());
  EXPECT_EQ(view.caption, "<Joh 3:16> (KJV) {#+} ");
  // The version has no variants: nothing changes.
  EXPECT_FALSE(p.ToggleVariants());
  EXPECT_EQ(p.window().state.VariantsFlg, 0);
  // A window opened afterwards takes the new defaults.
  RecordingView second;
  EXPECT_EQ(OpenPassage(1, second).window().state.FootNotesFlg, 1);
}

TEST_F(PassageWindowTest, FlagsTheVersionLacksAreClearedAtTheStart) {
  settings.default_variants = true;
  settings.default_footnotes = true;
  PassageWindow& p = OpenPassage(1, view);
  EXPECT_EQ(p.window().state.VariantsFlg, 0);
  EXPECT_EQ(p.window().state.FootNotesFlg, 1);
  EXPECT_EQ(view.caption, "<Ge 1:1> (KJV) {+} ");
}

TEST_F(PassageWindowTest, CaptionIsCutAt80AndShowsTheRangesInDiagnostics) {
  settings.developer_diagnostics = true;
  PassageWindow& p = OpenPassage(Verse(kGenesis, 1, 31), view);
  p.HandleKey(Key::kDown, {});
  EXPECT_EQ(view.caption, "<Ge 2:1> (KJV) [1/56=31+25]");
  settings.modules.of(ContentType::kVersion).names[0] = std::string(90, 'K');
  p.PassageCaption(1);
  EXPECT_EQ(view.caption.size(), 80u);
}

TEST_F(PassageWindowTest, SynchronisedWindowsFollowTheMovingOne) {
  PassageWindow& a = OpenPassage(1, view);
  RecordingView other;
  PassageWindow& b = OpenPassage(Verse(kJohn, 3, 16), other);
  settings.MdiSyncFlg = true;
  a.GoToVerse(Verse(kExodus, 2, 2));
  EXPECT_EQ(b.window().state.NoteNmbr, Verse(kExodus, 2, 2));
  EXPECT_TRUE(settings.MdiSyncFlg);
  settings.MdiSyncFlg = false;
  a.GoToVerse(5);
  EXPECT_EQ(b.window().state.NoteNmbr, Verse(kExodus, 2, 2));
}

TEST_F(ModelTest, KoranVersionsLoadBlocksOf15Verses) {
  OpenVersion(CanonModule(), "KORAN");
  RecordingView view;
  PassageWindow& p = OpenPassage(20, view);
  EXPECT_TRUE(p.block_mode());
  EXPECT_EQ(p.range1(), (VerseRange{16, 30}));
  p.GoToVerse(30);
  p.HandleKey(Key::kDown, {});
  EXPECT_EQ(p.range2(), (VerseRange{31, 45}));
  // The last block ends with the last verse.
  p.GoToVerse(kLastVerse);
  EXPECT_EQ(p.range1(), (VerseRange{31096, kLastVerse}));
}

TEST_F(ModelTest, FullDocumentRecordsOnlyTheInsertedVerses) {
  WordModule w(CanonModule());
  std::string long_text;
  for (int i = 0; i < 60; ++i) long_text += "wordy ";
  int psalm119 = 1;  // Psalms 119:1 in the common canon
  for (int b = 0; b <= kPsalms; ++b) {
    const auto& chapters = Canon()[size_t(b)].verses_per_chapter;
    for (int c = 0; c < (b == kPsalms ? 118 : int(chapters.size())); ++c)
      psalm119 += chapters[size_t(c)];
  }
  for (int v = psalm119; v < psalm119 + 176; ++v) w.Verse(v, long_text);
  OpenVersion(w.Build());
  ASSERT_EQ(Verse(kPsalms, 119, 1), psalm119);
  RecordingView view;
  PassageWindow& p = OpenPassage(psalm119 + 175, view);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().title, kTruncationCaption);
  const int inserted = p.window().buffer.last() - 1;
  EXPECT_LT(inserted, 176);
  EXPECT_EQ(p.range1(), (VerseRange{psalm119, psalm119 + inserted - 1}));
  // The verse asked for has no paragraph: the window shows the last one it has.
  EXPECT_EQ(p.window().state.NoteNmbr, psalm119 + inserted - 1);
  EXPECT_EQ(view.bar.position, inserted);
}

TEST_F(ModelTest, AnInvalidFirstVerseShowsMessage948) {
  OpenVersion(CanonModule());
  RecordingView view;
  PassageWindow& p = OpenPassage(kLastVerse + 5, view);
  EXPECT_FALSE(p.range1().used());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Passage");
}

}  // namespace
}  // namespace versara

namespace versara {
namespace {

TEST(PassageRangesTest, WordWrapAndBlockModeFollowTheScript) {
  VersionRecord record;
  const struct {
    int code_page;
    bool reverse;
    bool wrap;
  } cases[] = {
      {0, false, true}, {1, true, true}, {3, false, false}, {0, true, false}, {4, false, true}};
  for (const auto& c : cases) {
    record.code_page = uint8_t(c.code_page);
    record.reverse_text = c.reverse ? 0xFF : 0;
    EXPECT_EQ(PassageWordWrap(record), c.wrap) << c.code_page << c.reverse;
  }
  EXPECT_TRUE(IsBlockMode("koran", 0));
  EXPECT_TRUE(IsBlockMode("KJV", 4));
  EXPECT_FALSE(IsBlockMode("KJV", 5));
  EXPECT_EQ(FlagsSuffix(true, false, true), " {#=} ");
  EXPECT_EQ(FlagsSuffix(false, false, false), "");
}

// The Greek and Hebrew tables turn "(" and Latin letters into letters of their scripts;
// the caption keeps the brackets, the reference and the name.
class ScriptCaptionTest : public ModelTest {
 protected:
  std::string CaptionOf(uint8_t code_page) {
    FixtureModule module = CanonModule();
    module.code_page = code_page;
    OpenVersion(module, "GNT");
    OpenPassage(Verse(kJohn, 1, 1), view);
    return view.caption;
  }
  RecordingView view;
};

TEST_F(ScriptCaptionTest, Greek) {
  EXPECT_EQ(CaptionOf(4), "<Joh 1:1> (GNT)");
}
TEST_F(ScriptCaptionTest, Hebrew) {
  EXPECT_EQ(CaptionOf(5), "<Joh 1:1> (GNT)");
}

}  // namespace
}  // namespace versara
