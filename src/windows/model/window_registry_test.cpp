// The window registry: serial order, lookups, closing, arrangement through the views, the
// module selections and the carousel, and the shared keys.
#include "windows/model/window_registry.h"

#include <gtest/gtest.h>

#include "store/core/fatal_error.h"
#include "windows/model/model_test_fixture.h"
#include "windows/model/window_keys.h"

namespace versara {
namespace {

using testing::RecordingView;

class WindowRegistryTest : public testing::ModelTest {
 protected:
  // Follows the order the program's calls need: create, attach the view, initialise. The creating
  // flag is then cleared by hand, since no layout runs here and SharedKey ignores keys while it is
  // set.
  StudyWindow& Open(WindowKind kind, RecordingView& view,
                    ContentType content_type = ContentType::kGreek) {
    StudyWindow& w = registry.CreateWindow();
    w.AttachView(&view);
    InitialiseArgs args;
    args.kind = kind;
    args.help_id = HelpIdOf(kind);
    args.content_type = content_type;
    registry.InitialiseWindow(w, args);
    w.flags.creating = false;
    return w;
  }
  // One view per window, so that a test can tell which window a call reached. The fixture is built
  // anew for each test, so the recordings start empty.
  RecordingView v1, v2, v3, v4;
};

TEST_F(WindowRegistryTest, NewWindowsCopyTheDefaults) {
  settings.default_footnotes = true;
  settings.WordWrap = false;
  settings.debug_flag = true;
  settings.modules.of(ContentType::kVersion).names = {"KJV", "WEB"};
  settings.modules.of(ContentType::kVersion).selected = 1;
  // The settings must be changed before this call, because the window copies them once. Selecting
  // index 1, WEB, is what gives VersionId 1 below.
  StudyWindow& w = registry.CreateWindow();
  EXPECT_EQ(w.signature, "MdiChild");
  EXPECT_EQ(w.state.FootNotesFlg, 1);
  EXPECT_EQ(w.state.StrongsFlg, 0);
  EXPECT_EQ(w.state.ChildWordWrap, 0);
  EXPECT_EQ(w.state.DebugFlg, 1);
  EXPECT_EQ(w.state.VersionId, 1);
  EXPECT_EQ(w.state.SearchPtr, 1);
  EXPECT_TRUE(w.flags.creating);
  // Not counted until it is initialised.
  EXPECT_EQ(registry.window_count(), 0);
  int32_t cursor = 0;
  EXPECT_EQ(registry.NextChild(cursor), nullptr);
  // A maximised window is restored when another is created.
  v1.state = ShowState::kMaximised;
  // Open creates its window before it attaches v1, so v1 is still maximised afterwards. Only the
  // next CreateWindow finds it among the live windows and restores it.
  Open(WindowKind::kPassage, v1);
  registry.CreateWindow();
  EXPECT_EQ(v1.state, ShowState::kNormal);
}

TEST_F(WindowRegistryTest, InitialiseCutsTheFieldsAndCountsTheWindow) {
  StudyWindow& w = registry.CreateWindow();
  InitialiseArgs args;
  args.kind = WindowKind::kEditor;
  args.language = "ENGLISH";
  args.file_name = std::string(70, 'f');
  args.item = 17;
  // A count of 1 followed by verse 5: two entries of two bytes each, hence the 4 bytes expected
  // below.
  args.verse_list = {1, 5};
  registry.InitialiseWindow(w, args);
  EXPECT_EQ(w.state.NoteLang, "ENG");
  EXPECT_EQ(w.state.FileName.size(), 64u);
  EXPECT_EQ(w.state.NoteNmbr, 17);
  EXPECT_EQ(w.state.VerseListBytes(), 4u);
  EXPECT_TRUE(w.flags.initialising);
  EXPECT_EQ(w.flags.last_scroll_position, -1);
  EXPECT_EQ(w.serial, 1);
  EXPECT_EQ(registry.window_count(), 1);
}

TEST_F(WindowRegistryTest, EnumerationIsInSerialOrderAndSkipsClosingWindows) {
  StudyWindow& a = Open(WindowKind::kPassage, v1);
  StudyWindow& b = Open(WindowKind::kNote, v2);
  StudyWindow& c = Open(WindowKind::kSearch, v3);
  ASSERT_TRUE(registry.BeginClose(b));
  EXPECT_FALSE(registry.BeginClose(b));  // once only
  // Three windows were counted and one was taken off; the refused second BeginClose must not lower
  // the count again.
  EXPECT_EQ(registry.window_count(), 2);
  int32_t cursor = 0;
  EXPECT_EQ(registry.NextChild(cursor), &a);
  // The cursor stands at 1 after the first window and jumps to 3, because serial 2 belongs to the
  // closing window.
  EXPECT_EQ(registry.NextChild(cursor), &c);
  EXPECT_EQ(cursor, 3);
  EXPECT_EQ(registry.NextChild(cursor), nullptr);
  // FindChildOfKind wants the normal state.
  v1.state = ShowState::kMinimised;
  EXPECT_EQ(registry.FindChildOfKind(WindowKind::kPassage, WindowKind::kSearch), &c);
  // The only note is closing, so it is not found although its view is in the normal state.
  EXPECT_EQ(registry.FindChildOfKind(WindowKind::kNote, WindowKind::kNote), nullptr);
}

TEST_F(WindowRegistryTest, AChildWithoutTheSignatureIsFatal) {
  // The window is otherwise live and initialised, so the signature alone causes the error. The
  // fixture's services turn the fatal error into an exception that can be caught here.
  Open(WindowKind::kPassage, v1).signature = "Garbage!";
  int32_t cursor = 0;
  try {
    registry.NextChild(cursor);
    FAIL() << "no fatal error";
  } catch (const FatalErrorException& e) {
    EXPECT_STREQ(e.what(), kInvalidChildMessage);
  }
}

TEST_F(WindowRegistryTest, ClosingTheLastWindowLeavesNoCurrentWindow) {
  StudyWindow& a = Open(WindowKind::kPassage, v1);
  StudyWindow& b = Open(WindowKind::kNote, v2);
  registry.set_current(&b);
  ASSERT_TRUE(registry.BeginClose(b));
  // The reference b is dead after this call; the checks that follow use only the outcome and the
  // registry.
  CloseOutcome outcome = registry.FinishClose(b);
  EXPECT_TRUE(outcome.closed);
  EXPECT_FALSE(outcome.was_last);
  EXPECT_TRUE(outcome.retile);
  EXPECT_EQ(registry.current(), nullptr);
  // Only marks the remaining window. It still has to go through both closing steps, and the mark
  // is what turns retile to false at the end.
  registry.MarkAllClosedBySystem();
  ASSERT_TRUE(registry.BeginClose(a));
  outcome = registry.FinishClose(a);
  EXPECT_TRUE(outcome.was_last);
  EXPECT_FALSE(outcome.retile);  // the program closed it
  EXPECT_EQ(registry.window_count(), 0);
}

TEST_F(WindowRegistryTest, ThreePaneLayoutReusesWindows) {
  StudyWindow& list = Open(WindowKind::kCrossReference, v1);
  StudyWindow& passage = Open(WindowKind::kPassage, v2);
  EXPECT_EQ(registry.ReuseInThreePane(WindowKind::kSearch), nullptr);  // not in that layout
  settings.TileMode = kTileVsrStyle;
  EXPECT_EQ(registry.ReuseInThreePane(WindowKind::kPassage), &passage);
  // No note window is open, so there is nothing to reuse even though the layout is now in use.
  EXPECT_EQ(registry.ReuseInThreePane(WindowKind::kNote), nullptr);
  EXPECT_EQ(registry.ReuseInThreePane(WindowKind::kSearch), &list);
  // The cross reference window was taken over for the search: the same object, with its kind and
  // help number changed.
  EXPECT_EQ(list.kind(), WindowKind::kSearch);
  EXPECT_EQ(list.state.HelpId, 90);
  // Choosing the layout closes the surplus, marked as closed by the program.
  StudyWindow& second = Open(WindowKind::kPassage, v3);
  StudyWindow& image = Open(WindowKind::kImage, v4);
  const std::vector<StudyWindow*> surplus = registry.SurplusForThreePane();
  // The older passage gives way to the one with the higher serial, and the picture goes in any
  // case. The list window stays as the only one of its group.
  EXPECT_EQ(surplus, (std::vector<StudyWindow*>{&passage, &image}));
  EXPECT_TRUE(image.flags.closed_by_system);
  EXPECT_FALSE(second.flags.closed_by_system);
}

TEST_F(WindowRegistryTest, RetileMovesTheViews) {
  settings.TileMode = kTileHorizontal;
  RecordingView image_view;
  Open(WindowKind::kPassage, v1);
  Open(WindowKind::kNote, v2);
  Open(WindowKind::kImage, image_view);
  Open(WindowKind::kSearch, v3);
  // Four tiled windows in a 380-pixel area would be 95 pixels high: nothing moves.
  Open(WindowKind::kCrossReference, v4);
  registry.RetileAll({380, 600});
  for (const RecordingView* v : {&v1, &v2, &v3, &v4}) EXPECT_EQ(v->rect, Rect{});
  // Now each of the four gets 400 / 4 = 100 pixels, which is enough, so the tops run 0, 100, 200,
  // 300 in serial order.
  const TilePlan plan = registry.RetileAll({400, 600});
  EXPECT_EQ(v1.rect, (Rect{0, 0, 600, 100}));
  EXPECT_EQ(v2.rect, (Rect{100, 0, 600, 100}));
  EXPECT_EQ(v4.rect, (Rect{300, 0, 600, 100}));
  EXPECT_EQ(image_view.rect, Rect{});
  // The stacking steps are carried out even in the 380-pixel pass that moves nothing, so two
  // passes leave two letters here.
  EXPECT_EQ(image_view.z, "ff");  // one pass each time
  EXPECT_EQ(v1.z, "bbbb");
  EXPECT_TRUE(plan.hide_frame_scroll_bars);
  // A new window is placed first in its group without moving the others.
  RecordingView fifth;
  StudyWindow& w = Open(WindowKind::kNote, fifth);
  // Five tiled windows share 1000 pixels, the picture not counted, which gives 200 each. The note
  // takes the first place, and v2 keeps the rectangle of the earlier pass.
  registry.PlaceNewWindow(w, {1000, 600});
  EXPECT_EQ(fifth.rect, (Rect{0, 0, 600, 200}));
  EXPECT_EQ(v2.rect, (Rect{100, 0, 600, 100}));
}

TEST(ModuleSelectionTest, MostRecentlyUsedOrderAndTheCarousel) {
  ModuleSelection s;
  s.MoveToFront(3);
  s.MoveToFront(1);
  s.MoveToFront(2);
  // The list goes 3, then 1 3, then 2 1 3, and now 3 2 1. Places not yet used hold -1.
  s.MoveToFront(3);  // already present: taken out, then put first
  EXPECT_EQ(s.entries[0], 3);
  EXPECT_EQ(s.entries[1], 2);
  EXPECT_EQ(s.entries[2], 1);
  EXPECT_EQ(s.entries[3], -1);
  for (int m = 10; m < 40; ++m) s.MoveToFront(m);
  // Thirty numbers went in and the last, 39, is in front, so index 25 holds 39 - 25 = 14.
  EXPECT_EQ(s.entries[25], 14);  // the 26th entry is dropped first

  ModuleList versions;
  versions.names = {"WEB", "KJV", "ASV", "SPARV"};
  ModuleSelection chosen;
  for (int m : {0, 1, 3}) chosen.MoveToFront(m);
  // Sorted by name, not by use: KJV is 1, SPARV is 3 and WEB is 0. ASV, number 2, was not chosen
  // and is left out.
  EXPECT_EQ(chosen.SortedByName(versions), (std::vector<int>{1, 3, 0}));
  EXPECT_EQ(NextInCarousel(chosen, versions, 1), 3);
  EXPECT_EQ(NextInCarousel(chosen, versions, 0), 1);  // wraps
  EXPECT_EQ(NextInCarousel(chosen, versions, 2), 1);  // not in the list: the first
  // This one steps through the whole module list by number: 3 is the last of four, so it wraps to
  // 0.
  EXPECT_EQ(NextModuleOfKind(versions, 3), 0);
}

TEST_F(WindowRegistryTest, RotateCarouselByWindowKind) {
  settings.modules.of(ContentType::kVersion).names = {"WEB", "KJV", "ASV"};
  for (int m : {0, 1, 2}) settings.VersionSelection.MoveToFront(m);
  settings.modules.of(ContentType::kGreek).names = {"GREEK", "2GREEK"};
  StudyWindow& passage = Open(WindowKind::kPassage, v1, ContentType::kVersion);
  // Set after Open, because initialising has just written the default version 0 from the
  // arguments.
  passage.state.VersionId = 1;
  ASSERT_TRUE(RotateCarousel(passage, settings));
  // The names sort as ASV, KJV, WEB, so the step from KJV leads to number 0.
  EXPECT_EQ(passage.state.VersionId, 0);  // KJV -> WEB by name
  StudyWindow& lexicon = Open(WindowKind::kNote, v2, ContentType::kGreek);
  lexicon.state.NotePtr = 1;
  // A note window turns NotePtr instead of VersionId; with two modules, the one after 1 is 0.
  ASSERT_TRUE(RotateCarousel(lexicon, settings));
  EXPECT_EQ(lexicon.state.NotePtr, 0);
  EXPECT_FALSE(RotateCarousel(Open(WindowKind::kImage, v3, ContentType::kImage), settings));
}

TEST_F(WindowRegistryTest, SharedKeys) {
  StudyWindow& note = Open(WindowKind::kNote, v1, ContentType::kTopic);
  EXPECT_EQ(SharedKey(note, Key::kEscape, {}), SharedKeyAction::kClose);
  // With topics on the stack, Escape goes back one topic instead of closing the window.
  note.state.NoteStack = 2;
  EXPECT_EQ(SharedKey(note, Key::kEscape, {}), SharedKeyAction::kTopicBack);
  EXPECT_EQ(SharedKey(note, Key::kHome, {}), SharedKeyAction::kHomeHelp);
  EXPECT_EQ(SharedKey(note, Key::kHome, {false, true, false}), SharedKeyAction::kNone);
  EXPECT_EQ(SharedKey(note, Key::kF10, {true, false, false}), SharedKeyAction::kContextMenu);
  EXPECT_EQ(SharedKey(note, Key::kF1, {}), SharedKeyAction::kHelp);
  StudyWindow& editor = Open(WindowKind::kEditor, v2);
  EXPECT_EQ(SharedKey(editor, Key::kHome, {}), SharedKeyAction::kNone);
  // While the window is being created even Escape is ignored, though it would otherwise act in any
  // window kind tested here.
  editor.flags.creating = true;
  EXPECT_EQ(SharedKey(editor, Key::kEscape, {}), SharedKeyAction::kNone);
}

}  // namespace
}  // namespace versara

namespace versara {
namespace {

TEST_F(WindowRegistryTest, ActivationMakesTheCurrentWindowAndSelectsItsVersion) {
  OpenVersion(testing::CanonModule());
  StudyWindow& w = Open(WindowKind::kPassage, v1, ContentType::kVersion);
  w.state.StrongsFlg = 1;
  // Switches the Strong's flag off in the store first, so that the true value below can only come
  // from Activate.
  store.versions.SetVOpt(0, 0, 0, 0);
  registry.Activate(w, store.versions);
  EXPECT_EQ(registry.current(), &w);
  EXPECT_TRUE(store.versions.state().decoding.strongs);
  // Neither creating nor initialising takes the focus, so the single call recorded is the one from
  // Activate.
  EXPECT_EQ(v1.focus, 1);
}

}  // namespace
}  // namespace versara
