// Search-result and cross-reference windows over the default library (the tests skip
// without it): a phrase search shown with its hits highlighted, and Ctrl+F3 in John 3:16.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <climits>
#include <filesystem>

#include "shell/launch.h"
#include "shell/program_start.h"
#include "shell/shell_context.h"
#include "testing/default_library.h"
#include "testing/scripted_ui.h"
#include "windows/document/visible_length.h"
#include "windows/rtfview/gui_test_app.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {
namespace {

// Every test gets its own context, engine and StudyWindows. When SetUp skips or an assertion in it
// fails, the test body does not run, so the bodies can use kjv and windows unchecked; TearDown
// still runs then, and resetting an empty pointer does nothing.
class ListWindowsLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  void SetUp() override {
    if (!testing::HasDefaultLibrary())
      GTEST_SKIP() << "no library in " << testing::DefaultLibrary();
    context = std::make_unique<shell::ShellContext>(ui);
    std::string problem;
    ASSERT_TRUE(shell::EnterHomeFolder(
        context->host, QString::fromStdString(testing::DefaultLibrary().string()), problem))
        << problem;
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    ASSERT_TRUE(start.StartEngine()) << start.problem();
    area.resize(1000, 700);
    area.show();
    windows = std::make_unique<StudyWindows>(area, context->services);
    kjv = context->store.config.FindVersionName("KJV");
    ASSERT_GE(kjv, 0);
  }
  // The windows go while the area and the context's services, which they were built on, still
  // exist.
  void TearDown() override { windows.reset(); }
  // Runs the verification steps until the window has verified its list.
  void Settle(MdiChild& child) {
    // The cap of 10000 rounds keeps a timer that never stops from hanging the test; what was
    // verified is for the caller to check.
    for (int k = 0; k < 10000 && child.verify_timer().isActive(); ++k)
      QApplication::processEvents();
  }
  std::string Paragraph(MdiChild& child, int k) {
    return std::string(child.window()->buffer.Paragraph(k));
  }

  testing::ScriptedUi ui;
  std::unique_ptr<shell::ShellContext> context;
  QMdiArea area;
  std::unique_ptr<StudyWindows> windows;
  int kjv = -1;
};

TEST_F(ListWindowsLibraryTest, PhraseSearchShowsItsVersesWithTheHitsHighlighted) {
  Store& store = context->store;
  store.versions.SetVOpt(kjv, 0, 0, 0);
  ASSERT_EQ(store.search.SearchPhrase("in the beginning", store.lists.current_verse_list),
            kSearchOk);
  // The count is taken before the window opens, because verification shrinks this same list in the
  // store.
  const size_t candidates = store.lists.current_verse_list.size();
  // The window is handed neither the phrase nor the hits: the phrase is set here and the hits wait
  // in current_verse_list, so both must be in place before OpenSearchWindow.
  windows->set_last_search_text("in the beginning");
  MdiChild* child = windows->OpenSearchWindow(kjv, {});
  ASSERT_NE(child, nullptr);
  Settle(*child);
  VerseListWindow& list = *child->list();
  ASSERT_TRUE(list.verified());
  EXPECT_GT(list.count(), 0);
  EXPECT_LE(size_t(list.count()), candidates);
  // The search dialog's list holds the eliminated result too.
  EXPECT_EQ(store.lists.current_verse_list.size(), size_t(list.count()));
  // Entries and paragraphs count from 1, so entry 1 is the first verse found.
  EXPECT_EQ(list.entry(1), store.refs.ParseRef("Ge 1:1"));
  const std::string first = Paragraph(*child, 1);
  EXPECT_NE(first.find("  Ge 1:1 "), std::string::npos) << first;
  // \cf2 switches to the highlight colour and \cf1 back to the text colour, so the pair must
  // enclose just the hit.
  EXPECT_NE(first.find("\\cf2 beginning\\cf1 "), std::string::npos) << first;
  // Every entry shown is a verse holding the phrase, under its full reference.
  for (int k = 1; k <= list.last() - list.first() + 1; ++k) {
    const std::string p = Paragraph(*child, k);
    EXPECT_NE(p.find("\\cf2 beginning"), std::string::npos) << p;
    // Paragraph k shows entry first() + k - 1: with first() at 5, paragraph 3 shows entry 7. The
    // added space keeps "Ge 1:1" from matching inside "Ge 1:10".
    EXPECT_NE(p.find(store.refs.VerseToRef(list.entry(list.first() + k - 1), 0) + " "),
              std::string::npos)
        << p;
  }
  const std::string caption = child->windowTitle().toStdString();
  EXPECT_NE(caption.find("<in the beginning> (Ge 1:1 KJV) (1/" + std::to_string(list.count())),
            std::string::npos)
      << caption;
}

TEST_F(ListWindowsLibraryTest, CtrlF3InJohn3v16OpensItsCrossReferences) {
  Store& store = context->store;
  const int john3v16 = store.refs.ParseRef("Joh 3:16");
  MdiChild* passage = windows->OpenPassageWindow(john3v16, kjv, {});
  ASSERT_NE(passage, nullptr);
  QApplication::processEvents();
  // HandleKey returns true for Ctrl+F3 whatever the command achieved, so the proof is the new
  // active window checked below.
  ASSERT_TRUE(passage->HandleKey(Qt::Key_F3, Qt::ControlModifier));
  QApplication::processEvents();
  MdiChild* xrefs = windows->Active();
  ASSERT_NE(xrefs, nullptr);
  ASSERT_NE(xrefs, passage);
  ASSERT_NE(xrefs->list(), nullptr);
  EXPECT_EQ(xrefs->window()->kind(), WindowKind::kCrossReference);
  EXPECT_EQ(xrefs->list()->count(), 8);
  EXPECT_EQ(xrefs->window()->state.XrefVerseNo, john3v16);
  const std::string caption = xrefs->windowTitle().toStdString();
  EXPECT_NE(caption.find("Joh 3:16<-"), std::string::npos) << caption;
  EXPECT_NE(caption.find("/8)"), std::string::npos) << caption;
  // Context opens the passage of the entry under the caret.
  const int entry = xrefs->list()->VerseUnderCaret();
  // The same order as in HandleKey: the menu state is prepared first, then the command runs. The
  // entry was read before that, so the comparison does not depend on what the command does to this
  // window.
  xrefs->PrepareContextMenu();
  ASSERT_TRUE(xrefs->RunCommand(kCmdContext));
  ASSERT_NE(windows->Active()->passage(), nullptr);
  EXPECT_EQ(windows->Active()->window()->state.NoteNmbr, entry);
}

TEST_F(ListWindowsLibraryTest, ThreePaneLayoutReusesTheListWindow) {
  Store& store = context->store;
  // Set before the first window opens, so that both openings below work under the same layout.
  context->settings.TileMode = kTileVsrStyle;
  MdiChild* passage = windows->OpenPassageWindow(store.refs.ParseRef("Joh 3:16"), kjv, {});
  QApplication::processEvents();
  ASSERT_TRUE(passage->HandleKey(Qt::Key_F3, Qt::ControlModifier));
  ASSERT_EQ(windows->window_count(), 2);
  MdiChild* xrefs = windows->Children().back();
  store.versions.SetVOpt(kjv, 0, 0, 0);
  ASSERT_EQ(store.search.SearchWords("love", store.lists.current_verse_list), kSearchOk);
  // As in the phrase test, the new search text and list must be in the store and StudyWindows
  // before the window is asked for.
  windows->set_last_search_text("love");
  // The search results take the cross-reference window, which becomes a search window.
  EXPECT_EQ(windows->OpenSearchWindow(kjv, {}), xrefs);
  EXPECT_EQ(windows->window_count(), 2);
  EXPECT_EQ(xrefs->window()->kind(), WindowKind::kSearch);
  Settle(*xrefs);
  EXPECT_GT(xrefs->list()->count(), 100);
  EXPECT_NE(xrefs->windowTitle().toStdString().find("<love>"), std::string::npos);
  EXPECT_NE(Paragraph(*xrefs, 1).find("\\cf2 love\\cf1"), std::string::npos)
      << Paragraph(*xrefs, 1);
}

TEST_F(ListWindowsLibraryTest, ChainInANoteOpensACrossReferenceWindow) {
  Store& store = context->store;
  const int tsk = store.config.tsk_note_set;
  ASSERT_GT(tsk, 0);
  const int john3v16 = store.refs.ParseRef("Joh 3:16");
  MdiChild* note = windows->OpenNoteWindow("", ContentType::kNote, tsk, john3v16);
  ASSERT_NE(note, nullptr);
  QApplication::processEvents();
  // The caret inside "Lu 15:4" of the entry's chain, then the double click.
  const ParagraphBuffer& buffer = note->window()->buffer;
  // Paragraphs count from 1. A search that finds nothing ends with k at last(), which the
  // assertion below turns into a failure.
  int k = 1;
  while (k < buffer.last() && buffer.Paragraph(k).find("Lu 15:4") == std::string_view::npos) ++k;
  ASSERT_LT(k, buffer.last());
  // A copy, because Paragraph returns a view into the buffer and the text is still needed for the
  // message after the double click.
  const std::string paragraph(buffer.Paragraph(k));
  // Two characters on, the index is just past "Lu" and so inside the reference, not at its edge.
  const size_t at = paragraph.find("Lu 15:4") + 2;
  // The paragraph holds RTF codes that the control does not show, so its raw index is no caret
  // position. The visible text before the paragraph and the visible part of the paragraph up to
  // the index are added instead.
  note->box().SetCaretPosition(buffer.VisibleOffset(k) + VisibleLength(paragraph, at, INT_MAX) + 1);
  note->HandleDoubleClick();
  QApplication::processEvents();
  ASSERT_EQ(windows->window_count(), 2) << paragraph;
  MdiChild* xrefs = windows->Children().back();
  ASSERT_NE(xrefs->list(), nullptr);
  EXPECT_EQ(xrefs->window()->kind(), WindowKind::kCrossReference);
  EXPECT_GE(xrefs->list()->count(), 1);
  // The list starts with Mt 4:8 although the caret stood in Lu 15:4, so the clicked reference does
  // not decide the first entry.
  EXPECT_EQ(xrefs->list()->entry(1), store.refs.ParseRef("Mt 4:8")) << xrefs->list()->count();
}

}  // namespace
}  // namespace versara
