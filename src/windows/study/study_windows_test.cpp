// Passage windows in an MDI area on the offscreen platform: opening, the keys and the scroll
// bar, the display toggles, tiling, closing, the context menu's commands and double clicks.
#include "windows/study/study_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <climits>
#include <filesystem>
#include <functional>

#include "windows/document/visible_length.h"
#include "windows/printing/qt_print_canvas.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/study_test_fixture.h"

namespace versara {
namespace {

using namespace testing;  // verse constants
using Action = DoubleClickTarget::Action;

// Verse numbers run on across chapters: Genesis 2:1 is 31 + 1 = 32 and Genesis 2:25 is 31 + 25 =
// 56. The scrolling tests count on this.
constexpr int kGenesis1Verses = 31;
constexpr int kGenesis2Verses = 25;

class StudyWindowsTest : public StudyTest {};

TEST_F(StudyWindowsTest, OpensAPassageWindowOnTheChapter) {
  MdiChild* child = Open(kJohn, 3, 16);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->objectName(), "MdiChild");
  EXPECT_EQ(child->windowTitle(), "<Joh 3:16> (KJV)");
  EXPECT_EQ(windows->window_count(), 1);
  EXPECT_EQ(area.subWindowList().size(), 1);
  EXPECT_EQ(windows->Active(), child);
  StudyWindow& w = *child->window();
  EXPECT_EQ(w.kind(), WindowKind::kPassage);
  // The same number must come out of the help request when F1 is pressed; see the help keys test.
  EXPECT_EQ(w.state.HelpId, 92);
  EXPECT_EQ(w.serial, 1);
  EXPECT_FALSE(w.flags.creating);
  // The window's own scroll bar: paragraph 16 of a 36-verse chapter, edges 0 and 37.
  QScrollBar& bar = child->scroll_bar();
  EXPECT_EQ(bar.objectName(), "VScrollBar");
  EXPECT_TRUE(bar.isVisible());
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 37);
  EXPECT_EQ(bar.value(), 16);
  EXPECT_EQ(bar.pageStep(), 5);
  // The box shows the chapter, with the caret on John 3:16.
  RtfView& box = child->box();
  EXPECT_EQ(box.objectName(), "MWPBox");
  // Qt counts blocks from 0 and the paragraph buffer from 1, so block 15 is paragraph 16.
  EXPECT_TRUE(box.document()->findBlockByNumber(15).text().contains("For God so loved"));
  EXPECT_EQ(box.CaretPosition(), w.buffer.VisibleOffset(16));
  // The first window sits at the top left corner, 3/4 of the screen wide.
  EXPECT_EQ(child->pos(), QPoint(0, 0));
  EXPECT_TRUE(child->show_timer().isActive());
  EXPECT_TRUE(windows->retile_timer().isActive());
}

// Without tiling the platform places new windows where it finds room; none of them may end up
// partly outside the area.
TEST_F(StudyWindowsTest, NewWindowsStayInsideTheArea) {
  const QRect room(QPoint(0, 0), area.viewport()->size());
  for (int k = 0; k < 6; ++k) {
    MdiChild* child = Open(kJohn, 3, 1 + k);
    ASSERT_NE(child, nullptr);
    // The Qt base is named because MdiChild has a geometry() of its own, which is compared with
    // the program's Rect in the restoring test.
    const QRect g = child->QMdiSubWindow::geometry();
    // A window larger than the area cannot lie inside it, so only those that fit are checked.
    if (g.width() > room.width() || g.height() > room.height()) continue;
    EXPECT_TRUE(room.contains(g)) << k << ": " << g.x() << "," << g.y() << " " << g.width() << "x"
                                  << g.height();
  }
}

TEST_F(StudyWindowsTest, TheShowTimerPutsTheVerseOnTheTopLine) {
  MdiChild* child = Open(kJohn, 3, 16);
  // The opening test shows that the timer is still running after Open. The extra 100 ms leave it
  // room to fire before the top line is read.
  QTest::qWait(kShowDelayMs + 100);
  EXPECT_FALSE(child->show_timer().isActive());
  EXPECT_EQ(child->box().TopPosition(), child->window()->buffer.VisibleOffset(16));
  EXPECT_TRUE(child->box().hasFocus());
}

TEST_F(StudyWindowsTest, SynchronisedScrollingMovesTheOtherWindows) {
  MdiChild* other = Open(kJohn, 3, 16);
  MdiChild* mover = Open(kGenesis, 1, 1);
  // Synchronising is switched on only after both windows are open, so the key press alone causes
  // the move checked below.
  settings.MdiSyncFlg = true;
  QTest::keyClick(&mover->box(), Qt::Key_Down);
  EXPECT_EQ(mover->window()->state.NoteNmbr, 2);
  // The other window takes the mover's verse itself and not a step of one: it goes from John 3:16
  // to Genesis 1:2. The window that was moved stays the active one.
  EXPECT_EQ(other->window()->state.NoteNmbr, 2);
  EXPECT_EQ(other->windowTitle(), "<Ge 1:2> (KJV)");
  EXPECT_TRUE(settings.MdiSyncFlg);
  EXPECT_EQ(windows->Active(), mover);
}

TEST_F(StudyWindowsTest, PageDownPastTheChapterEndLoadsTheNextChapter) {
  MdiChild* child = Open(kGenesis, 1, 29);
  PassageWindow& p = *child->passage();
  ASSERT_EQ(p.range1(), (VerseRange{1, kGenesis1Verses}));
  QTest::keyClick(&child->box(), Qt::Key_PageDown);
  // 29 + 5 passes the edge, which loads Genesis 2 after Genesis 1.
  EXPECT_EQ(p.range1(), (VerseRange{1, kGenesis1Verses}));
  EXPECT_EQ(p.range2(), (VerseRange{32, kGenesis1Verses + kGenesis2Verses}));
  // The five-verse page would end at 34, but crossing into a newly loaded chapter stops at its
  // first verse, 32.
  EXPECT_EQ(child->window()->state.NoteNmbr, 32);
  EXPECT_EQ(child->windowTitle(), "<Ge 2:1> (KJV)");
  // The bar now spans both chapters: verses 1 to 56 with an edge on each side, so the maximum is 1
  // + 31 + 25 = 57.
  EXPECT_EQ(child->scroll_bar().maximum(), 1 + kGenesis1Verses + kGenesis2Verses);
  EXPECT_EQ(child->scroll_bar().value(), 32);
  EXPECT_TRUE(child->box().document()->findBlockByNumber(31).text().contains("heavens"));
  // Up and Down move a verse; Ctrl+PgUp goes back to the start of the chapter.
  QTest::keyClick(&child->box(), Qt::Key_Down);
  EXPECT_EQ(child->window()->state.NoteNmbr, 33);
  // From verse 33 the key goes to 32, the start of Genesis 2, although Genesis 1 is loaded above
  // it.
  QTest::keyClick(&child->box(), Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(child->window()->state.NoteNmbr, 32);
  EXPECT_EQ(child->window()->buffer.ParagraphAtCaret().paragraph, 32);
}

TEST_F(StudyWindowsTest, EndShowsTheLastVerseOnTheTopLine) {
  MdiChild* child = Open(kJohn, 3, 16);
  // The show timer also sets the top line. It must have fired before End is pressed, or it could
  // be what moves the text.
  QTest::qWait(kShowDelayMs + 100);
  QTest::keyClick(&child->box(), Qt::Key_End);
  const StudyWindow& w = *child->window();
  EXPECT_EQ(w.state.NoteNmbr, kLastVerse);
  EXPECT_EQ(child->windowTitle(), "<Re 22:21> (KJV)");
  // NoteNmbr counts through the whole Bible, while the buffer and the bar count within the loaded
  // text: Revelation 22:21 is paragraph 21.
  EXPECT_EQ(child->box().TopPosition(), w.buffer.VisibleOffset(21));
  EXPECT_EQ(child->scroll_bar().value(), 21);
  QTest::keyClick(&child->box(), Qt::Key_Up);
  EXPECT_EQ(w.state.NoteNmbr, kLastVerse - 1);
  EXPECT_EQ(child->box().TopPosition(), w.buffer.VisibleOffset(20));
}

TEST_F(StudyWindowsTest, ScrollBarEdges) {
  MdiChild* child = Open(kGenesis, 1, 3);
  QScrollBar& bar = child->scroll_bar();
  // At Genesis 1:1 the minimum loads nothing.
  bar.setValue(0);
  // The window opened on verse 3, so the minimum still moves it to verse 1; what does not happen
  // is the loading of a second range.
  EXPECT_EQ(child->window()->state.NoteNmbr, 1);
  EXPECT_FALSE(child->passage()->range2().used());
  // The maximum loads the next chapter.
  bar.setValue(bar.maximum());
  EXPECT_EQ(child->passage()->range2(), (VerseRange{32, 56}));
  EXPECT_EQ(child->window()->state.NoteNmbr, 32);
  // Dragging the thumb moves only the caption; the release moves the window.
  bar.setSliderDown(true);
  // With two chapters loaded the bar counts from Genesis 1:1, so position 5 is Genesis 1:5 while
  // the window itself still stands on 32.
  bar.setSliderPosition(5);
  EXPECT_EQ(child->windowTitle(), "<Ge 1:5> (KJV)");
  EXPECT_EQ(child->window()->state.NoteNmbr, 32);
  bar.setSliderDown(false);
  EXPECT_EQ(child->window()->state.NoteNmbr, 5);
}

TEST_F(StudyWindowsTest, TogglingStrongsRebuildsAndBecomesTheDefault) {
  MdiChild* child = Open(kGenesis, 1, 1);
  QSignalSpy refresh(windows.get(), &StudyWindows::statusLineRefresh);
  EXPECT_FALSE(child->box().document()->firstBlock().text().contains("430"));
  // The menu's items take their visible, enabled and checked states here, so it has to be prepared
  // again after the toggle before the check mark is read.
  child->PrepareContextMenu();
  QAction* strongs = child->context_menu().action(kCmdStrongs);
  EXPECT_EQ(strongs->objectName(), "PopMenuStrongs");
  EXPECT_EQ(strongs->text(), "&Strong's Numbers");
  ASSERT_TRUE(strongs->isVisible() && strongs->isEnabled());
  EXPECT_FALSE(strongs->isChecked());
  // The version has no variants: that item is hidden.
  EXPECT_FALSE(child->context_menu().action(kCmdVariants)->isVisible());
  strongs->trigger();
  EXPECT_EQ(child->window()->state.StrongsFlg, 1);
  EXPECT_TRUE(settings.default_strongs);
  // The number of refreshes is left open; at least one must come.
  EXPECT_GE(refresh.count(), 1);
  EXPECT_EQ(child->windowTitle(), "<Ge 1:1> (KJV) {#} ");
  EXPECT_TRUE(child->box().document()->firstBlock().text().contains("430"));
  child->PrepareContextMenu();
  EXPECT_TRUE(child->context_menu().action(kCmdStrongs)->isChecked());
  // The Options menu's toggle goes to the active window.
  EXPECT_TRUE(windows->ToggleInActive(DisplayToggle::kStrongs));
  EXPECT_EQ(child->window()->state.StrongsFlg, 0);
  // A toggle the version does not support reports false, in line with the hidden menu item above.
  EXPECT_FALSE(windows->ToggleInActive(DisplayToggle::kVariants));
  // A new window takes the default the window left.
  EXPECT_TRUE(windows->ToggleInActive(DisplayToggle::kFootnotes));
  EXPECT_EQ(Open(kGenesis, 1, 2)->window()->state.FootNotesFlg, 1);
}

TEST_F(StudyWindowsTest, TilingFourWindowsInA380PixelAreaMovesNothing) {
  // ArrangementArea takes the height first and then the width. Four rows in 380 pixels would be 95
  // high each, and the test expects no window to move; 400 pixels give exactly 100 each.
  windows->set_area_function([] { return ArrangementArea{380, 600}; });
  std::vector<QRect> before;
  // Each geometry is noted as its window opens, and the tile mode is set only afterwards, so the
  // comparison also shows that later windows did not move earlier ones.
  for (int k = 1; k <= 4; ++k) before.push_back(Open(kGenesis, 1, k)->QMdiSubWindow::geometry());
  settings.TileMode = kTileHorizontal;
  windows->RetileAll();
  std::vector<MdiChild*> children = windows->Children();
  // The loops below index four children, so the test has to stop here if the count differs.
  ASSERT_EQ(children.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(children[i]->QMdiSubWindow::geometry(), before[i]);
  // With 400 pixels each window takes a row of 100.
  windows->set_area_function([] { return ArrangementArea{400, 600}; });
  windows->RetileAll();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(children[size_t(i)]->QMdiSubWindow::geometry(), QRect(0, i * 100, 600, 100));
  // Maximising a tiled window ends the tiling.
  QSignalSpy cleared(windows.get(), &StudyWindows::tileModeChanged);
  children[0]->showMaximized();
  EXPECT_EQ(settings.TileMode, kTileNone);
  EXPECT_EQ(cleared.count(), 1);
}

TEST_F(StudyWindowsTest, ArrangingTheWindowsKeepsTheirVersesOnTheTopLine) {
  MdiChild* first = Open(kExodus, 1, 12);
  MdiChild* second = Open(kExodus, 1, 5);
  QTest::qWait(kShowDelayMs + 100);
  // The paragraph is the verse's place within the loaded range: with Exodus 1 loaded, Exodus 1:12
  // minus the number of Exodus 1:1 plus 1 gives 12.
  auto on_top = [](MdiChild* child) {
    const StudyWindow& w = *child->window();
    const int paragraph = w.state.NoteNmbr - child->passage()->range1().first + 1;
    return child->box().TopPosition() == w.buffer.VisibleOffset(paragraph);
  };
  ASSERT_TRUE(on_top(first) && on_top(second));
  // Without some scrolling the later checks could pass on text that never left the top.
  ASSERT_GT(first->box().verticalScrollBar()->value(), 0);
  // The arrangements run in this order on the same two windows, each starting from the layout the
  // one before left. A new entry must change the first box's size from that layout, or the size
  // check fails.
  const struct {
    const char* name;
    std::function<void()> arrange;
  } arrangements[] = {
      {"vertical", [&] { settings.TileMode = kTileVertical, windows->RetileAll(); }},
      {"horizontal", [&] { settings.TileMode = kTileHorizontal, windows->RetileAll(); }},
      {"cascade", [&] { settings.TileMode = kTileCascade, windows->RetileAll(); }},
      {"the retile timer",
       [&] {
         // The mode differs from the cascade just before, so the timer's retile has something to
         // change; the wait lets the timer fire.
         settings.TileMode = kTileVertical;
         windows->RequestRetile();
         QTest::qWait(kRetileDelayMs + 100);
       }},
      {"maximise", [&] { first->showMaximized(); }},
      {"restore", [&] { first->showNormal(); }},
  };
  for (const auto& a : arrangements) {
    const QSize before = first->box().size();
    a.arrange();
    // Resizing and laying out the text may leave events queued, so they are handled before sizes
    // and top lines are read.
    QApplication::processEvents();
    EXPECT_NE(first->box().size(), before) << a.name;  // the arrangement resized the text
    EXPECT_TRUE(on_top(first)) << a.name;
    EXPECT_TRUE(on_top(second)) << a.name;
    // The top line could also match if the window had drifted to another verse, so the verse
    // itself is checked as well.
    EXPECT_EQ(first->window()->state.NoteNmbr, Verse(kExodus, 1, 12)) << a.name;
  }
}

TEST_F(StudyWindowsTest, ThreePaneLayoutReusesThePassageWindow) {
  settings.TileMode = kTileVsrStyle;
  settings.VsrStyleHeight = 200;
  settings.VsrStyleWidth = 300;
  MdiChild* first = Open(kGenesis, 1, 1);
  // The second opening goes through the same function a caller would use and must hand back the
  // first window, moved to the new verse.
  MdiChild* second = windows->OpenPassageWindow(Verse(kJohn, 3, 16), 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(windows->window_count(), 1);
  EXPECT_EQ(first->windowTitle(), "<Joh 3:16> (KJV)");
  windows->RetileAll();
  const ArrangementArea a = windows->Area();
  // The passage window leaves the 300 pixels of VsrStyleWidth free at the left and takes the full
  // height; VsrStyleHeight does not shorten it.
  EXPECT_EQ(first->QMdiSubWindow::geometry(), QRect(300, 0, a.width - 300, a.height));
}

TEST_F(StudyWindowsTest, EscClosesTheWindow) {
  MdiChild* child = Open(kGenesis, 1, 1);
  QSignalSpy last(windows.get(), &StudyWindows::lastWindowClosed);
  QTest::keyClick(&child->box(), Qt::Key_Escape);
  // No events are processed after the key, so the registry, the child list, the area and the
  // active window must all be up to date as soon as the key press returns.
  EXPECT_EQ(windows->window_count(), 0);
  EXPECT_TRUE(windows->Children().empty());
  EXPECT_TRUE(area.subWindowList().isEmpty());
  EXPECT_EQ(windows->Active(), nullptr);
  EXPECT_EQ(last.count(), 1);
}

TEST_F(StudyWindowsTest, CtrlF4AndCtrlWAreTheMainWindowsKeys) {
  // This action stands in for a main window's command. It does nothing but count, so the study
  // window must still be open after the keys.
  QAction command(&area);
  command.setShortcut(QKeySequence("Ctrl+F4"));
  area.addAction(&command);
  QSignalSpy triggered(&command, &QAction::triggered);
  MdiChild* child = Open(kGenesis, 1, 1);
  // Qt matches shortcuts only in the active window, so the area is activated before the keys are
  // sent.
  QApplication::setActiveWindow(&area);
  child->box().setFocus();
  QTest::keyClick(&child->box(), Qt::Key_F4, Qt::ControlModifier);
  QTest::keyClick(&child->box(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(windows->window_count(), 1);
  // Only Ctrl+F4 is bound to the command, hence one trigger. Ctrl+W has no command here and must
  // not close the window by itself.
  EXPECT_EQ(triggered.count(), 1);
}

TEST_F(StudyWindowsTest, CloseAllWindows) {
  for (int k = 1; k <= 3; ++k) Open(kGenesis, 1, k);
  QSignalSpy last(windows.get(), &StudyWindows::lastWindowClosed);
  windows->CloseAllWindows();
  EXPECT_EQ(windows->window_count(), 0);
  EXPECT_TRUE(area.subWindowList().isEmpty());
  // The signal comes once for the whole run, when the last of the three windows is gone, and not
  // once for each.
  EXPECT_EQ(last.count(), 1);
  // The next window counts on from the last serial.
  EXPECT_EQ(Open(kGenesis, 1, 1)->window()->serial, 4);
}

TEST_F(StudyWindowsTest, HelpKeysAndTheContextMenu) {
  MdiChild* child = Open(kGenesis, 1, 1);
  QSignalSpy help(windows.get(), &StudyWindows::helpRequested);
  QTest::keyClick(&child->box(), Qt::Key_F1);
  QTest::keyClick(&child->box(), Qt::Key_Home);
  // Both signals must be there before they are indexed. Home asks for help in this box instead of
  // moving the caret.
  ASSERT_EQ(help.count(), 2);
  EXPECT_EQ(help[0][0].toInt(), 92);
  EXPECT_EQ(help[1][0].toInt(), kHomeKeyHelp);
  QTest::keyClick(&child->box(), Qt::Key_F10, Qt::ShiftModifier);
  QMenu& menu = child->context_menu().menu();
  // The test goes on while the menu is open, so Shift+F10 has to show it without waiting for a
  // choice.
  EXPECT_TRUE(menu.isVisible());
  // The passage mask: Context, User Note, Paste, Edit Note and Word Wrap are hidden; the
  // clipboard commands are shown but belong to other code for now.
  StudyContextMenu& m = child->context_menu();
  for (int c : {kCmdContext, kCmdUserNote, kCmdPaste, kCmdEditNote, kCmdWordWrap})
    EXPECT_FALSE(m.action(c)->isVisible()) << c;
  for (int c : {kCmdNext, kCmdSelectNote, kCmdXrefs, kCmdVersion, kCmdHelp, kCmdRotateCarousel})
    EXPECT_TRUE(m.action(c)->isVisible()) << c;
  EXPECT_TRUE(m.action(kCmdClipboardCopy)->isVisible());
  EXPECT_FALSE(m.action(kCmdClipboardCopy)->isEnabled());
  EXPECT_FALSE(m.action(kCmdPrintWindow)->isEnabled());  // no printer set
  EXPECT_EQ(m.action(kCmdXrefs)->shortcut(), QKeySequence("Ctrl+F3"));
  // The Version submenu lists the selection: KJV.
  EXPECT_EQ(m.version_entry(0)->text(), "KJV");
  EXPECT_TRUE(m.version_entry(0)->isVisible());
  // Entries past the end of the version selection exist but are hidden.
  EXPECT_FALSE(m.version_entry(1)->isVisible());
  menu.close();
}

TEST_F(StudyWindowsTest, VerseListXrefsAndVersionCommands) {
  MdiChild* child = Open(kJohn, 3, 16);
  const int v = Verse(kJohn, 3, 16);
  child->PrepareContextMenu();
  EXPECT_EQ(child->menu_verse(), v);
  EXPECT_TRUE(child->RunCommand(kCmdVerseList));
  // The lists hold 16-bit verse numbers, so the expected verse is cast to match. The command fills
  // the user's list and makes it the current one.
  EXPECT_EQ(store.lists.user_verse_list, (VerseList{int16_t(v)}));
  EXPECT_EQ(store.lists.current_verse_list, store.lists.user_verse_list);
  // Without a cross-reference set the verse stands alone; Ctrl+F3 opens the window on it.
  QTest::keyClick(&child->box(), Qt::Key_F3, Qt::ControlModifier);
  EXPECT_EQ(store.lists.current_verse_list, (VerseList{int16_t(v)}));
  ASSERT_EQ(windows->window_count(), 2);
  MdiChild* xrefs = windows->Children().back();
  // The newest child is last in the list; list() is non-null only if the window really got a list
  // view.
  ASSERT_NE(xrefs->list(), nullptr);
  EXPECT_EQ(xrefs->window()->kind(), WindowKind::kCrossReference);
  EXPECT_EQ(xrefs->list()->count(), 1);
  // Version opens another window at the verse and moves the version to the front.
  child->PrepareContextMenu();
  child->context_menu().version_entry(0)->trigger();
  // The two windows already open stay, so the entry adds a third.
  EXPECT_EQ(windows->window_count(), 3);
  EXPECT_EQ(windows->Children().back()->window()->state.NoteNmbr, v);
}

TEST_F(StudyWindowsTest, DoubleClicksAskForTheNoteOrDefinition) {
  // A Hebrew module has to be listed for the double click on a Strong's number to have something
  // to open.
  settings.modules.of(ContentType::kHebrew).names = {"HEBREW"};
  MdiChild* child = Open(kGenesis, 1, 1);
  EXPECT_FALSE(child->RunCommand(kCmdStrongs));  // not before the menu was prepared
  child->PrepareContextMenu();
  // The numbers must be shown in the text before one can be clicked; the events then let the
  // rebuilt text settle before positions are taken from it.
  ASSERT_TRUE(child->RunCommand(kCmdStrongs));
  QApplication::processEvents();
  QSignalSpy notes(windows.get(), &StudyWindows::openNoteRequested);
  RtfView& box = child->box();
  const ParagraphBuffer& buffer = child->window()->buffer;
  auto click_on = [&](std::string_view what) {
    const std::string paragraph(buffer.Paragraph(1));
    const size_t at = paragraph.find(what);
    // This ends only the lambda and not the test. The signal count checked after each call then
    // fails too, since no click was sent.
    ASSERT_NE(at, std::string::npos) << paragraph;
    // The buffer's text contains markup that the box does not show, so the byte position is turned
    // into a visible length before it is added to the paragraph's start. The extra 1 puts the
    // caret inside the text looked for and not on its edge.
    box.SetCaretPosition(buffer.VisibleOffset(1) + VisibleLength(paragraph, at, INT_MAX) + 1);
    const QPoint point = box.cursorRect().center();
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, point);
  };
  click_on("0430>");
  ASSERT_EQ(notes.count(), 1);
  auto target = notes[0][0].value<DoubleClickTarget>();
  EXPECT_EQ(target.action, Action::kOpenNote);
  EXPECT_EQ(target.content_type, ContentType::kHebrew);
  // The leading zero of the text is dropped: 0430 asks for item 430. The Hebrew type goes with the
  // Old Testament verse.
  EXPECT_EQ(target.item, 430);
  // The verse number: a new note in the editor.
  click_on(" 1 ");
  ASSERT_EQ(notes.count(), 2);
  // The spy keeps earlier signals, so the second click is at index 1.
  target = notes[1][0].value<DoubleClickTarget>();
  EXPECT_EQ(target.action, Action::kOpenEditor);
  EXPECT_EQ(target.item, 1);
}

TEST_F(StudyWindowsTest, PrintWindowWritesTheDocument) {
  const std::filesystem::path pdf = dir.path() / "window.pdf";
  PrinterSettings printer_settings;
  QPrinter printer(QPrinter::HighResolution);
  // The printer is pointed at the file before the windows get it. Once it is set, the command that
  // is disabled without a printer can run.
  SetUpPdfPrinter(printer, pdf.string(), printer_settings);
  windows->set_printer(&printer, &printer_settings);
  MdiChild* child = Open(kJohn, 3, 16);
  child->PrepareContextMenu();
  ASSERT_TRUE(child->RunCommand(kCmdPrintWindow));
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The size only shows that something more than an empty file was written; the page's content is
  // not examined.
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

TEST_F(StudyWindowsTest, RestoredWindowKeepsItsGeometryAndStartsNoRetile) {
  InitialiseArgs args;
  args.kind = WindowKind::kPassage;
  args.help_id = HelpIdOf(WindowKind::kPassage);
  args.content_type = ContentType::kVersion;
  args.item = Verse(kGenesis, 1, 1);
  args.restoring = true;
  const Rect place{10, 20, 300, 200};
  // The flags are Strong's numbers, footnotes and variants in that order, so only footnotes are
  // on. The fourth argument that matters here is the place, given as a pointer because ordinary
  // openings have none.
  MdiChild* child = windows->InitialiseWindow(args, {false, true, false}, &place);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->geometry(), place);
  EXPECT_EQ(child->window()->state.FootNotesFlg, 1);
  // An ordinary opening starts this timer; a retile here would overwrite the restored place.
  EXPECT_FALSE(windows->retile_timer().isActive());
  // Kinds without a view leave no window.
  args.kind = WindowKind::kImage;
  EXPECT_EQ(windows->InitialiseWindow(args, {}), nullptr);
  EXPECT_EQ(windows->window_count(), 1);
}

TEST_F(StudyWindowsTest, WindowsDestroyedWithTheirAreaLeaveTheRegistry) {
  // The area is held by a pointer so that it can be destroyed while the StudyWindows built on it
  // is still alive.
  auto other = std::make_unique<QMdiArea>();
  other->resize(600, 400);
  other->show();
  // The local object uses the fixture's services, so its windows are entered in the fixture's
  // registry.
  StudyWindows local(*other, services);
  local.OpenPassageWindow(Verse(kGenesis, 1, 1), 0);
  local.OpenPassageWindow(Verse(kGenesis, 1, 2), 0);
  ASSERT_EQ(registry.window_count(), 2);
  // Destroying the area deletes its sub-windows without any call to close them, and both the
  // registry and the child list must drop them.
  other.reset();
  EXPECT_EQ(registry.window_count(), 0);
  EXPECT_TRUE(registry.LiveWindows().empty());
  EXPECT_TRUE(local.Children().empty());
}

}  // namespace
}  // namespace versara
