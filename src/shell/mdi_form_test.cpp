/*
 * Drives a started main window through its commands, function keys and dialogs, and checks the
 * results in the status line, the shared settings and the open study windows. MdiFormTest supplies
 * the running form; the last test builds its own context because its start has to fail. A modal
 * dialog blocks the call that opens it, so its answer is arranged with AnswerModal before the
 * click or key press. Commands are addressed by number, and a function key Fn keeps its command in
 * slot n - 1 of state.function_keys.
 */
#include "shell/mdi_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QTextBrowser>

#include "shell/button_dialog.h"
#include "shell/function_key_button.h"
#include "shell/help_system.h"
#include "shell/help_window.h"
#include "shell/mdi_form_test_fixture.h"
#include "shell/program_start.h"
#include "windows/study/input_dialog_view.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara::shell {
namespace {

using testing::MdiFormTest;

TEST_F(MdiFormTest, StartsWithCaptionsStatusLineAndKeys) {
  // The title names the platform the program runs on.
#ifdef __linux__
  EXPECT_EQ(form->windowTitle(), "Versara 7.03/Linux");
#else
  // Elsewhere the check is one-sided: it fails just when the title ends in /WIN32 on a kernel that
  // is not winnt, and accepts other platform names as they come.
  EXPECT_FALSE(form->windowTitle().endsWith("/WIN32") && QSysInfo::kernelType() != "winnt");
#endif
  EXPECT_EQ(form->command(20)->text(), "E&xit");
  EXPECT_EQ(form->command(20)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
  EXPECT_EQ(form->command(32)->text(), "&Passage...");
  EXPECT_EQ(form->command(32)->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(form->command(32)->objectName(), "ViewPassage");
  EXPECT_EQ(form->command(32)->data().toInt(), 25);
  EXPECT_EQ(form->button(2).text(), "F2 Passage");
  EXPECT_EQ(form->button(2).toolTip(), "F2");
  // A small f marks a key without a command, and its tool tip is the hint on configuring it; a
  // bound key shows a capital F and a short name.
  EXPECT_EQ(form->button(6).text(), "f6");
  EXPECT_EQ(form->button(6).toolTip(), "Right-click or press Shift+F10 for more choices");
  EXPECT_EQ(form->button(7).objectName(), "F7");
  EXPECT_EQ(form->property("HelpContext").toInt(), kMainWindowHelp);

  // The library has a version and nothing else: no note set, topics or lexicons to name.
  const std::string range = context->settings.default_range;
  // The status line holds the search range in angle brackets, then version / note set | topics |
  // Greek | Hebrew, then the desktop title. An absent module leaves its place empty but keeps the
  // separators, so the positions do not shift.
  EXPECT_EQ(StatusText().toStdString(),
            "<" + range + ">    (KJV /  |  |  | )    [Versara DeskTop]");
  EXPECT_TRUE(context->state.shown);
  EXPECT_TRUE(context->state.startup_complete);
  EXPECT_EQ(context->state.desktop_file, library.Home() + "DeskTop.000");

  // Commands are enabled; those that need what the library lacks (maps, the manual) and the
  // one that never runs are disabled; submenus open.
  for (int n : {3,  12, 20, 28, 29, 30, 32, 33, 34, 35, 36, 40,
                41, 51, 54, 59, 63, 64, 65, 68, 74, 97, 99, 100})
    EXPECT_TRUE(form->command(n)->isEnabled()) << n;
  for (int n : {37, 95, 98}) EXPECT_FALSE(form->command(n)->isEnabled()) << n;
  EXPECT_TRUE(form->command(1)->isEnabled());
  EXPECT_FALSE(form->command(53)->isVisible());
}

TEST_F(MdiFormTest, TheStatusLineNamesTheModulesThatAreThere) {
  // A note set is there with its map, a lexicon or topic module with a folder of its entry
  // files (here only the second Hebrew folder).
  library.dir.Write("notes.map", std::string(64, '\0'));
  std::filesystem::create_directories(library.dir.path() / "greek00");
  std::filesystem::create_directories(library.dir.path() / "hebrew03");
  // The files are looked up again at each refresh, so modules added while the program runs appear
  // without a restart.
  form->RefreshStatusLine();
  EXPECT_TRUE(StatusText().contains("(KJV / Notes |  | Greek | Hebrew)"))
      << StatusText().toStdString();
  // A folder that is a file does not count.
  std::filesystem::remove(library.dir.path() / "greek00");
  // The name greek00 exists again, this time as a plain file. The Greek place must become empty
  // while Notes and Hebrew stay.
  library.dir.Write("greek00", "x");
  form->RefreshStatusLine();
  EXPECT_TRUE(StatusText().contains("(KJV / Notes |  |  | Hebrew)")) << StatusText().toStdString();
}

TEST_F(MdiFormTest, ToolbarButtonsFillTwoRows) {
  const int width = form->toolbar_area().width();
  // Twelve buttons stand in two rows of six, and the division drops the remainder. With a width of
  // 1000 a button is 166 wide and six cover 996, so the row has to make up the last 4 pixels for
  // button 12 to end at width - 1.
  EXPECT_EQ(form->button(1).geometry(), QRect(0, 1, width / 6, kButtonHeight));
  EXPECT_EQ(form->button(7).y(), 1 + kButtonHeight);
  EXPECT_EQ(form->button(12).geometry().right(), width - 1);
  // Two rows plus one pixel above and one below; the first row therefore starts at y = 1.
  EXPECT_EQ(form->toolbar_area().height(), 2 * kButtonHeight + 2);
  form->SetToolBarVisible(false);
  EXPECT_FALSE(form->toolbar_area().isVisible());
}

TEST_F(MdiFormTest, F2OpensAPassageWindowAtTheTypedReference) {
  ViewPassage("Joh 3:16");
  ASSERT_EQ(WindowCount(), 1u);
  MdiChild* child = form->studies().Children().front();
  ASSERT_NE(child->window(), nullptr);
  EXPECT_EQ(child->window()->kind(), WindowKind::kPassage);
  // Joh 3:16 resolves to item 26137. The arrangement test below uses the same number to tell which
  // of two windows was kept.
  EXPECT_EQ(child->window()->state.NoteNmbr, 26137);
  EXPECT_TRUE(child->windowTitle().contains("Joh 3:16")) << child->windowTitle().toStdString();
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MdiFormTest, KeysBoundToDisabledCommandsDoNothing) {
  // Maps & Charts is disabled while the library has no maps index picture.
  ASSERT_FALSE(form->command(37)->isEnabled());
  form->BindFunctionKey(6, 37);
  // The key is tried both ways, by its button and from the keyboard. Since it is bound, it must
  // not fall back to the configuration dialog that an unbound key opens.
  form->ClickFunctionKey(6);
  QTest::keyClick(form.get(), Qt::Key_F6);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(WindowCount(), 0u);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MdiFormTest, AHiddenCommandStillRunsFromItsKey) {
  // Set Speed Keys is hidden; a key bound to it reaches it all the same.
  int runs = 0;
  // A counter replaces the real handler, so the run can be observed without opening anything.
  form->SetCommandHandler(53, [&runs] { ++runs; });
  ASSERT_FALSE(form->command(53)->isVisible());
  form->BindFunctionKey(11, 53);
  form->ClickFunctionKey(11);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(form->button(11).text(), "F11 Keys");
}

TEST_F(MdiFormTest, AnUnboundKeyOpensItsConfigurationAndBindsTheChoice) {
  // The answer must be in place before ClickFunctionKey, which does not return while the dialog is
  // open.
  testing::AnswerModal([](QWidget& modal) {
    auto* dialog = qobject_cast<ButtonDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Configure Button F6");
    EXPECT_EQ(dialog->ok_button().text(), "OK");
    const QList<QListWidgetItem*> sync = dialog->menu_list().findItems("Sync", Qt::MatchExactly);
    ASSERT_EQ(sync.size(), 1);
    dialog->menu_list().setCurrentItem(sync.front());
    dialog->ok_button().click();
  });
  form->ClickFunctionKey(6);
  // Slot 5 belongs to F6 and now holds 64, the number of the chosen command. An unbound key holds
  // 0, as F9 shows at the end of this test.
  EXPECT_EQ(context->state.function_keys[5], 64);
  EXPECT_EQ(form->button(6).text(), "F6 Sync");
  EXPECT_EQ(form->command(64)->shortcut(), QKeySequence(Qt::Key_F6));

  // Now bound: the click runs Synchronise Scrolling.
  form->ClickFunctionKey(6);
  EXPECT_TRUE(context->settings.MdiSyncFlg);
  EXPECT_TRUE(form->command(64)->isChecked());
  // The asterisk after the version name shows that synchronised scrolling is on.
  EXPECT_TRUE(StatusText().contains("(KJV* / ")) << StatusText().toStdString();

  // Binding F9 to the same command moves the shortcut; F6 stays bound.
  form->BindFunctionKey(9, 64);
  // Two keys may hold the same command, but its action has one shortcut, and the key bound last
  // gets it.
  EXPECT_EQ(form->command(64)->shortcut(), QKeySequence(Qt::Key_F9));
  EXPECT_EQ(context->state.function_keys[5], 64);
  form->ClearFunctionKey(9);
  // Clearing F9 leaves the command without a shortcut; it does not pass back to F6, although slot
  // 5 still holds 64.
  EXPECT_EQ(form->command(64)->shortcut(), QKeySequence());
  EXPECT_EQ(form->button(9).text(), "f9");
  EXPECT_EQ(context->state.function_keys[8], 0);
}

TEST_F(MdiFormTest, RightClickAndSpaceOnAButtonConfigureIt) {
  int dialogs = 0;
  auto cancel = [&dialogs](QWidget& modal) {
    ++dialogs;
    if (auto* dialog = qobject_cast<ButtonDialog*>(&modal)) dialog->cancel_button().click();
  };
  // Each AnswerModal call serves one dialog, so it is repeated before the second gesture.
  testing::AnswerModal(cancel);
  QTest::mouseClick(&form->button(2), Qt::RightButton);
  testing::AnswerModal(cancel);
  form->button(2).setFocus();
  QTest::keyClick(&form->button(2), Qt::Key_Space);
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(WindowCount(), 0u);
  // Cancelling both dialogs leaves F2 with command 32, and the missing window shows that neither
  // gesture ran it.
  EXPECT_EQ(context->state.function_keys[1], 32);
}

TEST_F(MdiFormTest, ArrangementsCheckAndUncheck) {
  ViewPassage("Ge 1:1");
  // The second passage asks for a window of its own, so that there are two to arrange.
  ViewPassage("Joh 3:16", true);
  ASSERT_EQ(WindowCount(), 2u);
  form->RunCommand(60);  // Tile Horizontal
  EXPECT_EQ(context->settings.TileMode, kTileHorizontal);
  EXPECT_TRUE(form->command(60)->isChecked());
  const ArrangementArea area = form->studies().Area();
  std::vector<MdiChild*> children = form->studies().Children();
  // Horizontal tiles lie one above the other: two windows each take half the height and the full
  // width.
  EXPECT_EQ(children[0]->geometry().height, area.height / 2);
  EXPECT_EQ(children[1]->geometry().width, area.width);

  form->RunCommand(61);  // Tile Vertical: the other item is unchecked
  EXPECT_EQ(context->settings.TileMode, kTileVertical);
  EXPECT_FALSE(form->command(60)->isChecked());
  // The geometry is kept to prove that switching the arrangement off leaves the windows where the
  // tiling put them.
  const Rect before = children[0]->geometry();
  form->RunCommand(61);  // again: unchecked, no arrangement, nothing moves
  EXPECT_EQ(context->settings.TileMode, kTileNone);
  EXPECT_FALSE(form->command(61)->isChecked());
  EXPECT_EQ(children[0]->geometry(), before);

  form->RunCommand(63);  // Vsr style keeps only the newer passage window
  // Gives the event loop time to finish closing the surplus window before the windows are counted.
  QTest::qWait(50);
  EXPECT_EQ(context->settings.TileMode, kTileVsrStyle);
  ASSERT_EQ(WindowCount(), 1u);
  EXPECT_EQ(form->studies().Children().front()->window()->state.NoteNmbr, 26137);
  // The pane sizes are whole-number fractions of the area: 600 high and 900 wide would give 200
  // and 450.
  EXPECT_EQ(context->settings.VsrStyleHeight, area.height / 3);
  EXPECT_EQ(context->settings.VsrStyleWidth, area.width / 2);

  form->RunCommand(65);  // Close All Windows
  EXPECT_EQ(WindowCount(), 0u);
  EXPECT_EQ(context->state.desktop_title, kDefaultDesktopTitle);
}

// With no study window open, the option commands act on the defaults for new windows. Running 54
// twice returns it to off; 56 is left on, to show that a status line refresh keeps its check mark.
TEST_F(MdiFormTest, OptionsTogglesFlipTheDefaultsWithoutAWindow) {
  form->RunCommand(54);
  EXPECT_TRUE(context->settings.default_strongs);
  EXPECT_TRUE(form->command(54)->isChecked());
  form->RunCommand(54);
  EXPECT_FALSE(context->settings.default_strongs);
  EXPECT_FALSE(form->command(54)->isChecked());
  form->RunCommand(56);
  EXPECT_TRUE(context->settings.default_variants);
  form->RefreshStatusLine();
  EXPECT_TRUE(form->command(56)->isChecked());
}

TEST_F(MdiFormTest, ViewVerseListWithAnEmptyListShowsMessage920) {
  form->RunCommand(33);
  // The box is recorded in ui.boxes, so its title and style can be read without a dialog to
  // dismiss.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Verse List");
  EXPECT_EQ(ui.boxes[0].style, 48);
}

TEST_F(MdiFormTest, HelpShowsTheTopicOfAContext) {
  form->RunCommand(97);  // Getting Started Tutorial: context 1016
  HelpWindow& help = form->help().window();
  EXPECT_TRUE(help.loaded()) << help.file().toStdString();
  EXPECT_EQ(help.shown_context(), kMainWindowHelp);
  EXPECT_TRUE(help.text().toPlainText().contains("Getting started"));
  // A context without a topic still gets a page that says so, rather than leaving the previous
  // topic on view.
  form->ShowHelp(91);  // no topic yet
  EXPECT_TRUE(help.text().toPlainText().contains("No help has been written"));
  form->help().ShowContents();
  // The contents page belongs to no context, which shown_context() reports as -1.
  EXPECT_EQ(help.shown_context(), -1);
  EXPECT_TRUE(help.text().toPlainText().contains("Go to a passage"));
}

TEST_F(MdiFormTest, TheHiddenHelpTestWalksTheContexts) {
  form->StartHelpTest();
  EXPECT_TRUE(form->help_test_timer().isActive());
  EXPECT_EQ(form->help_test_timer().interval(), kHelpTestFirstMs);
  // The wait outlasts the short first interval but not the step that follows it. Exactly one tick
  // has run: the counter is 1, entry 0 is on show and the timer has changed to the longer
  // interval.
  QTest::qWait(60);
  EXPECT_EQ(form->help_test_counter(), 1);
  EXPECT_EQ(form->help().window().shown_context(), HelpTestContexts()[0]);
  EXPECT_EQ(form->help_test_timer().interval(), kHelpTestStepMs);
}

TEST_F(MdiFormTest, ShutDownClosesEverythingOnce) {
  ViewPassage("Ge 1:1");
  int saves = 0;
  // The hook takes the place of the real save. It refers to a local variable, which is harmless
  // after the test body: TearDown closes the form, but ShutDown returns at once when shown is
  // false.
  form->on_save_desktop = [&saves] { ++saves; };
  EXPECT_TRUE(form->ShutDown());
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(WindowCount(), 0u);
  EXPECT_FALSE(context->state.shown);
  EXPECT_TRUE(form->ShutDown());  // not shown any more: nothing happens
  EXPECT_EQ(saves, 1);
}

// The configuration names a module whose folder exists but is empty, so the engine cannot start.
// FormShow then returns false before StartMainWindow, which would set the shown flag, and asks the
// user interface once to close the window.
TEST(MdiFormStart, AFailedStartClosesTheWindowAndSetsBibleWinAside) {
  testing::GuiTestApp();
  testing::Library library;
  library.dir.Write("Bible.Win", library.BibleWin("missing|GONE"));
  std::filesystem::create_directory(library.dir.path() / "missing");
  testing::ScriptedUi ui;
  ShellContext context(ui, DriveMap());
  std::string problem;
  // The home folder has to be entered and Begin run before the form is made, as in a normal start,
  // because FormShow continues from the configuration they leave in the context.
  ASSERT_TRUE(
      EnterHomeFolder(context.host, QString::fromStdString(library.dir.path().string()), problem));
  ProgramStart(context.store, context.settings).Begin({});
  TMDIForm form(context);
  form.show();
  EXPECT_FALSE(form.FormShow());
  EXPECT_EQ(ui.close_requests, 1);
  EXPECT_FALSE(library.Exists("Bible.Win"));
  EXPECT_FALSE(context.state.shown);
}

}  // namespace
}  // namespace versara::shell
