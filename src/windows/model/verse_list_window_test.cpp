// The windows that show verse lists: the page that slides over a long list, search
// elimination with the term chain kept behind the list, and version switches.
#include "windows/model/verse_list_window.h"

#include <gtest/gtest.h>

#include "testing/canon.h"
#include "windows/model/model_test_fixture.h"

namespace versara {
namespace {

using namespace testing;

class VerseListWindowTest : public ModelTest {
 protected:
  void SetUp() override {
    WordModule w(CanonModule());
    // Every verse has text, so that every entry renders.
    for (int v = 1; v <= kLastVerse; ++v) w.Verse(v, "word");
    // "in the beginning" as a phrase in verses 1 and 4, the words apart in 2 and 3.
    w.Verse(1, "in the beginning God")
        .Verse(2, "beginning in the")
        .Verse(3, "the end in beginning")
        .Verse(4, "in the beginning was");
    OpenVersion(w.Build());
  }

  VerseListWindow& Open(WindowKind kind, std::vector<int16_t> list, int xref_verse = 0) {
    StudyWindow& window = registry.CreateWindow();
    window.AttachView(&view);
    InitialiseArgs args;
    args.kind = kind;
    args.help_id = HelpIdOf(kind);
    args.content_type =
        kind == WindowKind::kSearch ? ContentType::kSearch : ContentType::kCrossReference;
    args.verse_list = std::move(list);
    registry.InitialiseWindow(window, args);
    window.state.XrefVerseNo = int16_t(xref_verse);
    model = std::make_unique<VerseListWindow>(window, services);
    return *model;
  }
  // The reference at the head of rendered paragraph k.
  bool ParagraphHas(VerseListWindow& w, int k, const std::string& text) {
    return std::string(w.window().buffer.Paragraph(k)).find(text) != std::string::npos;
  }

  RecordingView view;
  std::unique_ptr<VerseListWindow> model;
};

TEST(WantedPage, KeepsThirtyEntriesAtTheEnds) {
  struct Case {
    int c, n, lo, hi;
  } cases[] = {{495, 500, 471, 500},
               {1, 500, 1, 30},
               {250, 500, 240, 270},
               {5, 12, 1, 12},
               {31102, 31102, 31073, 31102}};
  for (const Case& k : cases) {
    const PageSpan page = WantedPage(k.c, k.n);
    EXPECT_EQ(page.lo, k.lo) << k.c;
    EXPECT_EQ(page.hi, k.hi) << k.c;
  }
}

TEST_F(VerseListWindowTest, PageSlidesOverTheWholeBible) {
  VerseList all;
  for (int v = 1; v <= kLastVerse; ++v) all.push_back(int16_t(v));
  VerseListWindow& w = Open(WindowKind::kCrossReference, CrossReferenceWindowList(all));
  ASSERT_TRUE(w.ShowCrossReferences());
  EXPECT_EQ(w.first(), 1);
  EXPECT_EQ(w.last(), 30);
  EXPECT_EQ(view.bar.maximum, kLastVerse);

  // Deep in the list: a rebuilt page around the entry.
  w.GoToEntry(26137);
  EXPECT_EQ(w.first(), 26127);
  EXPECT_EQ(w.last(), 26157);
  EXPECT_TRUE(ParagraphHas(w, 11, "Joh 3:16")) << w.window().buffer.Paragraph(11);
  EXPECT_EQ(view.bar.position, 26137);

  // Small moves inside the page only move the caret; larger ones slide it.
  const int loads = view.loads;
  w.GoToEntry(26140);
  EXPECT_EQ(view.loads, loads);
  EXPECT_EQ(w.first(), 26127);
  w.GoToEntry(26150);
  EXPECT_EQ(w.first(), 26140);
  EXPECT_EQ(w.last(), 26170);
  EXPECT_EQ(w.window().buffer.last() - 1, w.last() - w.first() + 1);
  w.GoToEntry(26135);
  EXPECT_EQ(w.first(), 26130);
  EXPECT_TRUE(ParagraphHas(w, 1, "Joh 3:9"));

  w.ScrollBarChanged(kLastVerse);
  EXPECT_EQ(w.first(), kLastVerse - 29);
  EXPECT_EQ(w.last(), kLastVerse);
  EXPECT_NE(view.caption.find("(31102/31102)"), std::string::npos) << view.caption;
}

TEST_F(VerseListWindowTest, EliminationRemovesEntriesAndMovesTheTerms) {
  VerseList verses;
  ASSERT_EQ(store.search.SearchPhrase("in the beginning", verses), kSearchOk);
  ASSERT_TRUE(store.search.NeedsVerification());
  ASSERT_EQ(verses, (VerseList{1, 2, 3, 4}));
  const SavedSearch terms = store.search.SaveSearch();
  VerseListWindow& w = Open(WindowKind::kSearch, SearchWindowList(verses, terms));
  w.window().state.SearchText = "in the beginning";

  // Another search replaces the engine's terms: the window's own are loaded again.
  VerseList other;
  store.search.SearchWords("word", other);
  ASSERT_TRUE(w.ShowSearchResults());
  EXPECT_EQ(w.count(), 2);
  EXPECT_EQ(w.entry(1), 1);
  EXPECT_EQ(w.entry(2), 4);
  EXPECT_EQ(w.terms(), terms);
  EXPECT_EQ(w.window().state.verse_list.size(), 1 + 2 + 1 + terms.size());
  EXPECT_TRUE(w.verified());
  EXPECT_NE(view.caption.find("<in the beginning> (Ge 1:1 KJV) (1/2)"), std::string::npos)
      << view.caption;
  // The hits are in the highlight colour.
  EXPECT_TRUE(ParagraphHas(w, 1, "\\cf2 in\\cf1  \\cf2 the\\cf1  \\cf2 beginning\\cf1 "))
      << w.window().buffer.Paragraph(1);
}

TEST_F(VerseListWindowTest, LongResultIsVerifiedInStepsAheadOfThePage) {
  VerseList verses;
  for (int r = 0; r < 100; ++r)
    for (int v = 1; v <= 4; ++v) verses.push_back(int16_t(v));
  // Repeats of the four verses: half of every four do not match.
  VerseList found;
  store.search.SearchPhrase("in the beginning", found);
  VerseListWindow& w =
      Open(WindowKind::kSearch, SearchWindowList(verses, store.search.SaveSearch()));
  ASSERT_TRUE(w.ShowSearchResults());
  EXPECT_FALSE(w.verified());
  EXPECT_EQ(w.last(), 30);
  EXPECT_EQ(view.bar.maximum, w.count());
  while (w.VerifyStep(25)) {
  }
  EXPECT_EQ(w.count(), 200);
  EXPECT_EQ(view.bar.maximum, 200);
  EXPECT_EQ(store.lists.current_verse_list.size(), 200u);
}

TEST_F(VerseListWindowTest, EveryHitEliminatedClosesWithMessage) {
  VerseList verses;
  store.search.SearchPhrase("in the beginning", verses);
  VerseListWindow& w =
      Open(WindowKind::kSearch, SearchWindowList({2, 3}, store.search.SaveSearch()));
  EXPECT_FALSE(w.ShowSearchResults());
  EXPECT_TRUE(w.emptied());
}

TEST_F(VerseListWindowTest, VersionSwitchesSetTheVersion) {
  store.config.version_names = {{"KJV", 0, 1}, {"WEB", 0, 1}};
  settings.modules.Fill(store.config, store.versions);
  const int16_t to1 = kVersionSwitchEntry + 1, to0 = kVersionSwitchEntry;
  VerseListWindow& w =
      Open(WindowKind::kCrossReference, CrossReferenceWindowList({to0, to1, 1, 4, to0, 2}), 4);
  ASSERT_TRUE(w.ShowCrossReferences());
  EXPECT_EQ(w.window().state.VersionId, 1);
  EXPECT_EQ(w.count(), 4);
  EXPECT_EQ(w.current(), 2);  // the entry of the verse whose references these are
  EXPECT_EQ(w.last(), 4);     // a switch inside the list does not end the page
  // The page starts at that entry; the switch inside it is a paragraph of its own.
  EXPECT_EQ(w.first(), 2);
  EXPECT_TRUE(ParagraphHas(w, 2, "KJV")) << w.window().buffer.Paragraph(2);
  EXPECT_NE(view.caption.find("Ge 1:4<-Ge 1:4 (WEB) (2/4)"), std::string::npos) << view.caption;

  VerseListWindow& empty = Open(WindowKind::kCrossReference, CrossReferenceWindowList({to0, to1}));
  EXPECT_FALSE(empty.ShowCrossReferences());
}

}  // namespace
}  // namespace versara
