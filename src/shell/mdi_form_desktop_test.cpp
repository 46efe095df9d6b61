// The working state kept across a restart: the main window saves its desktop when it
// closes and a new one on the same library reads it back; a damaged desktop is reported,
// left as it is, and the default start goes on.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QScreen>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "shell/desktop_state.h"
#include "shell/mdi_form_test_fixture.h"
#include "windows/model/desktop_file.h"
#include "windows/study/mdi_child.h"

namespace versara {
namespace {

using shell::TMDIForm;

// Exercises saving and loading of desktops through a real TMDIForm and files in the fixture's
// library. The restart tests close the form, which saves its desktop, then start a new one and
// compare the two through CurrentDesktop, the same snapshot that saving uses. The load tests build
// on these helpers and call SaveDesktopAs and LoadDesktop directly. A test that plants its own
// file for the next start must call Close first, because closing may write the current desktop.
class DesktopRestartTest : public testing::MdiFormTest {
 protected:
  std::filesystem::path DesktopPath() const { return library.dir.path() / "DeskTop.000"; }
  // Binary mode keeps the CR LF pairs as stored, so the comparison with the written bytes is
  // exact.
  std::string DesktopBytes() const {
    std::ifstream in(DesktopPath(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Closes the form (its shutdown saves) and starts a new one on the same library.
  void Restart() {
    Close();
    Start();
  }
  // close() runs the shutdown that saves and reset() then destroys the form, so the file is
  // complete when this returns.
  void Close() {
    form->close();
    form.reset();
  }
  // The boxes are cleared first, so those counted later come from this start alone. Begin runs on
  // the store and settings before the form is built on the same context. A failing ASSERT here
  // leaves only this helper, not the calling test.
  void Start() {
    ui.boxes.clear();
    Enter();
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    form = std::make_unique<TMDIForm>(*context);
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(form->FormShow()) << form->start_problem();
  }
  // Stays 100 pixels below the screen size in each direction, so that loading has no reason to
  // shrink the frame: a screen of 1920 by 1080 gives 1000 by 700, one of 800 by 600 gives 700 by
  // 500.
  QSize FittingFrame() const {
    const QSize screen = form->screen()->geometry().size();
    return {std::min(1000, screen.width() - 100), std::min(700, screen.height() - 100)};
  }
  // Holds plain copies of the compared fields, since the form they came from is destroyed by the
  // restart.
  struct Seen {
    int32_t kind, verse, strongs;
    std::vector<int16_t> list;
    int32_t top, left, height, width;
  };
  // The windows come in save order, not in the order of opening, with the active one last.
  std::vector<Seen> WindowsInOrder() {
    std::vector<Seen> seen;
    for (const DesktopWindow& w : form->CurrentDesktop().windows)
      seen.push_back({w.state.FormId, w.state.NoteNmbr, w.state.StrongsFlg, w.state.verse_list,
                      w.Top, w.Left, w.Height, w.Width});
    return seen;
  }
};

TEST_F(DesktopRestartTest, ClosingAndStartingAgainBringsBackWindowsFontsAndSelections) {
  EXPECT_FALSE(std::filesystem::exists(DesktopPath()));  // a first start reads nothing
  // A frame that fits the screen comes back as it was.
  form->resize(FittingFrame());
  References& refs = context->store.refs;
  const int genesis = refs.ParseRef("Ge 1:1"), john = refs.ParseRef("Joh 3:16");
  auto& studies = form->studies();
  ASSERT_NE(studies.OpenPassageWindow(genesis, 0), nullptr);
  ASSERT_NE(studies.OpenPassageWindow(john, 0, {true, false, false}), nullptr);
  // Top 10, left 20, width 300 and height 150, in the order that RestoreWindows fills a Rect.
  studies.Children()[0]->SetGeometry({10, 20, 300, 150});  // a place of its own
  ASSERT_NE(studies.OpenCrossReferenceWindow({int16_t(genesis), int16_t(john)}, 0, john, {}),
            nullptr);
  form->mdi_area().setActiveSubWindow(studies.Children()[1]);  // the John window: saved last
  // The values set from here on live in different places (state, settings, store, writer and
  // form), and each place has to be gathered on saving and filled again on loading.
  context->state.fonts.display = {"DejaVu Serif", 14, shell::font_style::kBold};
  context->state.fonts.editor = {"DejaVu Sans Mono", 9, 0};
  context->state.function_keys[5] = 12;
  context->settings.history.PushHistory("Joh 3:16", 0);
  context->store.lists.user_verse_list = {int16_t(john)};
  context->writer.colours = {3, 30, 5};
  form->printer_settings().page_size = 50;
  form->printer_settings().left_margin = 9;
  const std::vector<Seen> before = WindowsInOrder();
  ASSERT_EQ(before.size(), 3u);
  // The checks on the last window after the restart rely on John being the active one here.
  EXPECT_EQ(before.back().verse, john);

  Restart();
  EXPECT_TRUE(ui.boxes.empty());
  const std::vector<Seen> after = WindowsInOrder();
  ASSERT_EQ(after.size(), before.size());
  // Comparing by index also demands the same order, so windows that came back complete but
  // shuffled would fail.
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].kind, before[i].kind) << i;
    EXPECT_EQ(after[i].verse, before[i].verse) << i;
    EXPECT_EQ(after[i].strongs, before[i].strongs) << i;
    EXPECT_EQ(after[i].list, before[i].list) << i;
    EXPECT_EQ(std::tie(after[i].top, after[i].left, after[i].height, after[i].width),
              std::tie(before[i].top, before[i].left, before[i].height, before[i].width))
        << i;
  }
  // John was opened with its first display flag on, so this shows a set flag surviving, not merely
  // two zeros being equal.
  EXPECT_EQ(after.back().strongs, 1);
  const shell::ProgramFonts& fonts = context->state.fonts;
  EXPECT_EQ(fonts.display.name, "DejaVu Serif");
  EXPECT_EQ(fonts.display.size, 14);
  EXPECT_EQ(fonts.display.style, shell::font_style::kBold);
  EXPECT_EQ(fonts.editor.name, "DejaVu Sans Mono");
  // The writer keeps its own font name, so the loaded font must reach it as well as the state.
  EXPECT_EQ(context->writer.fonts.font_name, "DejaVu Serif");
  EXPECT_EQ(context->state.function_keys[5], 12);
  EXPECT_EQ(context->store.lists.user_verse_list, std::vector<int16_t>{int16_t(john)});
  // No desktop was saved before, so the close in Restart made run 1.
  EXPECT_EQ(context->state.run_number, 1);
  EXPECT_EQ(context->writer.colours.text, 3);
  EXPECT_EQ(context->writer.colours.background, 30);
  EXPECT_EQ(context->writer.colours.highlight, 5);
  EXPECT_EQ(form->printer_settings().page_size, 50);
  EXPECT_EQ(form->printer_settings().left_margin, 9);
  // The last block's list (the cross-reference window is not the active one: the John
  // passage is saved last and has none).
  EXPECT_TRUE(context->store.lists.current_verse_list.empty());
}

// The last check holds because LoadDesktop empties the file name after a failed read, and
// SaveCurrentDesktop returns at once when the name is empty. The damaged bytes are written between
// Close and Start, so that closing the earlier form cannot replace them.
TEST_F(DesktopRestartTest, ADamagedDesktopIsReportedAndKeptAndTheDefaultStartGoesOn) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The third case already holds part of a window block, so the window count below also shows that
  // a broken file is not applied piece by piece.
  const Case cases[] = {
      {"unknown key", "RunNumber=4\r\nDeskTop=Mine\r\nVsrVersion=703\r\nColour=3\r\n"},
      {"newer format", "RunNumber=4\r\nDeskTop=Mine\r\nVsrVersion=999\r\n"},
      {"cut in a block",
       "RunNumber=4\r\nVsrVersion=703\r\n[MdiChild Form]\r\n\r\nFormId=5\r\nNoteNmbr=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    library.dir.Write("DeskTop.000", c.bytes);
    Start();
    ASSERT_EQ(ui.boxes.size(), 1u);
    // Searched in lower case, so the letter case in which the message gives the name does not
    // matter.
    EXPECT_NE(text::Lower(ui.boxes[0].text).find("desktop.000"), std::string::npos)
        << ui.boxes[0].text;
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_EQ(context->state.desktop_title, shell::kDefaultDesktopTitle);
    form->close();  // the shutdown does not save over it
    EXPECT_EQ(DesktopBytes(), c.bytes);
  }
}

// Home() gives the library path in the form that SaveDesktopAs and LoadDesktop take and turn into
// a host path themselves; DesktopPath() is already a host path.
class DesktopLoadTest : public DesktopRestartTest {
 protected:
  std::string Home() const { return library.Home(); }
  void OpenPassage(const char* reference) {
    ASSERT_NE(form->studies().OpenPassageWindow(context->store.refs.ParseRef(reference), 0),
              nullptr);
  }
  // Keeps save order and duplicates, so a merge that opens the same passage twice can be seen.
  std::vector<int16_t> Verses() {
    std::vector<int16_t> verses;
    for (const DesktopWindow& w : form->CurrentDesktop().windows)
      verses.push_back(w.state.NoteNmbr);
    return verses;
  }
};

TEST_F(DesktopLoadTest, LoadReplacesTheWindowsAndMergeAddsThem) {
  References& refs = context->store.refs;
  const int16_t genesis = int16_t(refs.ParseRef("Ge 1:1")),
                john = int16_t(refs.ParseRef("Joh 3:16"));
  OpenPassage("Ge 1:1");
  // The font size marks whose settings are in force: 11 belongs to Desktop.001 and 15 to
  // Desktop.002.
  context->state.fonts.display = {"DejaVu Serif", 11, 0};
  form->SaveDesktopAs(Home() + "Desktop.001", "Genesis");
  OpenPassage("Joh 3:16");
  context->state.fonts.display = {"DejaVu Serif", 15, 0};
  form->SaveDesktopAs(Home() + "Desktop.002", "Both");
  ASSERT_EQ(WindowCount(), 2u);

  // A note editor that keeps its text stops the load: nothing changes.
  form->editor_exit_check = [] { return false; };
  EXPECT_FALSE(form->LoadDesktop(Home() + "Desktop.001", false));
  EXPECT_EQ(WindowCount(), 2u);
  EXPECT_EQ(context->state.desktop_title, "Both");
  form->editor_exit_check = nullptr;

  // Size 9 is in neither file, so the 11 expected after the load cannot be left over from the
  // state before it.
  context->state.fonts.display = {"DejaVu Sans", 9, 0};
  ASSERT_TRUE(form->LoadDesktop(Home() + "Desktop.001", false));
  EXPECT_EQ(Verses(), std::vector<int16_t>{genesis});
  EXPECT_EQ(context->state.desktop_title, "Genesis");
  EXPECT_EQ(context->state.desktop_file, Home() + "Desktop.001");
  EXPECT_EQ(context->state.fonts.display.name, "DejaVu Serif");
  EXPECT_EQ(context->state.fonts.display.size, 11);

  // Merging adds the file's windows and settings and keeps the title.
  ASSERT_TRUE(form->LoadDesktop(Home() + "Desktop.002", true));
  // The open Genesis window stays and the two blocks of Desktop.002 follow it, which makes three;
  // merging does not drop the second Genesis.
  EXPECT_EQ(Verses(), (std::vector<int16_t>{genesis, genesis, john}));
  EXPECT_EQ(context->state.desktop_title, "Genesis");
  EXPECT_EQ(context->state.fonts.display.size, 15);

  // A file that is not there loads nothing and closes nothing.
  EXPECT_FALSE(form->LoadDesktop(Home() + "Desktop.099", false));
  EXPECT_EQ(WindowCount(), 3u);
  EXPECT_TRUE(ui.boxes.empty());
}

// The run number grows with each save, whichever file is written. A start without a title takes
// the desktop saved last, and one with a title goes by the title although another desktop has a
// higher run number.
TEST_F(DesktopLoadTest, AStartOpensTheLastSavedDesktopOrTheOneNamed) {
  OpenPassage("Ge 1:1");
  form->SaveDesktopAs(Home() + "Desktop.001", "Genesis");  // run 1
  OpenPassage("Joh 3:16");
  form->SaveDesktopAs(Home() + "Desktop.002", "Both");  // run 2
  form->SaveDesktopAs(Home() + "Desktop.002", "Both");  // run 3
  // Shares the name stem but has no numbered extension; the start must pass over it and leave it
  // in place.
  library.dir.Write("DeskTop.bak", "anything");
  Restart();  // the shutdown saves Desktop.002 again: run 4
  EXPECT_EQ(context->state.desktop_title, "Both");
  EXPECT_EQ(context->state.run_number, 4);
  EXPECT_EQ(WindowCount(), 2u);
  EXPECT_TRUE(library.Exists("DeskTop.bak"));

  // The title given on the command line, in any letter case.
  Close();
  // The steps of Start are repeated by hand, because Begin needs the title as its second value
  // here.
  ui.boxes.clear();
  Enter();
  shell::ProgramStart start(context->store, context->settings);
  start.Begin({"", "GENESIS"});
  form = std::make_unique<TMDIForm>(*context);
  form->show();
  ASSERT_TRUE(form->FormShow());
  EXPECT_EQ(context->state.desktop_title, "Genesis");
  // This is the number stored with Genesis, not the higher one that Desktop.002 has reached.
  EXPECT_EQ(context->state.run_number, 1);
  EXPECT_EQ(WindowCount(), 1u);
}

TEST_F(DesktopLoadTest, ADesktopOfALargerScreenOpensInsideTheFrame) {
  OpenPassage("Ge 1:1");
  OpenPassage("Joh 3:16");
  const QSize screen = form->screen()->geometry().size();
  DesktopData data = form->CurrentDesktop();
  // Saved on a screen twice as large, the frame and windows filling it.
  data.ScreenWidth = 2 * screen.width(), data.ScreenHeight = 2 * screen.height();
  data.MdiTop = 0, data.MdiLeft = 0;
  data.MdiWidth = 2 * screen.width(), data.MdiHeight = 2 * screen.height() - 40;
  // On a screen of 800 by 600 the saved frame is 1600 by 1160. The first window is 800 by 1000 at
  // the top left; the second starts at left 800, top 600 and reaches to 1580 and 1000. Neither
  // fits the real screen unless it is changed.
  data.windows[0].Left = 0, data.windows[0].Top = 0;
  data.windows[0].Width = screen.width(), data.windows[0].Height = 2 * screen.height() - 200;
  data.windows[1].Left = screen.width(), data.windows[1].Top = screen.height();
  data.windows[1].Width = screen.width() - 20, data.windows[1].Height = screen.height() - 200;
  // Written directly instead of through the form, whose own save would record the true screen
  // size.
  ASSERT_TRUE(
      SaveDesktopFile(DesktopPath(), data, shell::DesktopNamesOf(context->settings.modules, {}))
          .ok());

  ASSERT_TRUE(form->LoadDesktop(Home() + "DeskTop.000", false));
  ASSERT_EQ(WindowCount(), 2u);
  const QRect frame = form->geometry();
  EXPECT_LE(frame.right(), screen.width());
  EXPECT_LE(frame.bottom(), screen.height());
  // The bounds are those of the viewport after loading, so this also tests the room that
  // ApplyDesktop works out before the new frame size has taken effect.
  const QSize room = form->mdi_area().viewport()->size();
  for (const DesktopWindow& w : form->CurrentDesktop().windows) {
    EXPECT_GE(w.Left, 0);
    EXPECT_GE(w.Top, 0);
    EXPECT_LE(w.Left + w.Width, room.width());
    EXPECT_LE(w.Top + w.Height, room.height());
  }
}

}  // namespace
}  // namespace versara
