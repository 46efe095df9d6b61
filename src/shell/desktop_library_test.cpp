// Desktops over a copy of the default library: the first start of a library without a
// desktop, and every kind of study window brought back with all it saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/desktop_state.h"
#include "shell/mdi_form.h"
#include "shell/note_commands.h"
#include "shell/program_start.h"
#include "shell/shell_test_fixture.h"
#include "testing/default_library.h"
#include "windows/model/desktop_writer.h"
#include "windows/study/mdi_child.h"
#include "windows/study/study_windows.h"

namespace versara {
namespace {

namespace fs = std::filesystem;

// Gives each test its own copy of the library, so that tests can edit or remove files in it. Start
// can be called again within a test: it closes the running form, which saves the desktop, and
// starts the program anew over the same folder.
class DesktopLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  void SetUp() override {
    if (!testing::HasDefaultLibrary())
      GTEST_SKIP() << "no library in " << testing::DefaultLibrary();
    std::string problem;
    ASSERT_TRUE(testing::CopyDefaultLibrary(dir, problem)) << problem;
  }
  // Also runs after a skipped SetUp or a failed start, when there may be no form.
  void TearDown() override {
    if (form != nullptr) form->close();
    form.reset();
  }
  void Start(bool first_start) {
    if (form != nullptr) form->close();
    // The form works on *context, so it must be gone before the context is replaced below.
    form.reset();
    context = std::make_unique<shell::ShellContext>(ui, DriveMap());
    std::string problem;
    ASSERT_TRUE(
        shell::EnterHomeFolder(context->host, QString::fromStdString(dir.path().string()), problem))
        << problem;
    shell::ProgramStart start(context->store, context->settings);
    start.Begin({});
    form = std::make_unique<shell::TMDIForm>(*context);
    // Set before FormShow, which does the start-up work that depends on it.
    form->first_start_desktop = first_start;
    // A frame that fits the screen, so that nothing is fitted to it.
    const QSize screen = form->screen()->geometry().size();
    form->resize(std::min(1000, screen.width() - 100), std::min(640, screen.height() - 100));
    form->show();
    ASSERT_TRUE(form->FormShow()) << form->start_problem();
  }
  // The window blocks as a desktop file writes them.
  std::string WindowBlocks() {
    const std::string bytes =
        WriteDesktop(form->CurrentDesktop(), shell::DesktopNamesOf(context->settings.modules, {}));
    // Cuts off the part before the first window block, so general settings are not compared.
    // Without a window find returns npos, and min turns that into the length, which gives an empty
    // string where substr would otherwise throw.
    return bytes.substr(std::min(bytes.size(), bytes.find("[MdiChild Form]")));
  }
  // The installed names are lowered and the argument is not, so it must be given in lower case.
  // Returns -1 when the module is not installed.
  int Module(ContentType kind, const char* name) {
    const ModuleList& list = context->settings.modules.of(kind);
    for (int n = 0; n < list.count(); ++n)
      if (text::Lower(list.names[size_t(n)]) == name) return n;
    return -1;
  }

  // Members are destroyed in reverse order: the form before its context, and the context before
  // the ui it was given.
  testing::TempDir dir;
  testing::ScriptedUi ui;
  std::unique_ptr<shell::ShellContext> context;
  std::unique_ptr<shell::TMDIForm> form;
};

// Checks the first-start layout twice: with the mhcc notes installed, and again after they are
// taken out of the configuration.
TEST_F(DesktopLibraryTest, AFirstStartShowsJohnWithTheLexiconAndTheNotes) {
  Start(true);
  Store& store = context->store;
  const int john = store.refs.ParseRef("Joh 1:1");
  struct Seen {
    int kind, type, module, item;
  };
  std::vector<Seen> seen;
  for (const DesktopWindow& w : form->CurrentDesktop().windows)
    seen.push_back({w.state.FormId, w.state.NoteType, w.state.NotePtr, w.state.NoteNmbr});
  ASSERT_EQ(seen.size(), 3u);
  const int kjv = store.config.FindVersionName("KJV");
  const int mhcc = Module(ContentType::kNote, "mhcc");
  ASSERT_GE(mhcc, 0);
  EXPECT_EQ(seen[0].kind, 4);
  EXPECT_EQ(seen[0].type, 0);  // the Greek lexicon
  EXPECT_EQ(seen[0].item, 3056);
  EXPECT_EQ(seen[1].type, 4);
  EXPECT_EQ(seen[1].module, mhcc);
  EXPECT_EQ(seen[1].item, john);
  EXPECT_EQ(seen[2].kind, 5);  // the passage, active, saved last
  EXPECT_EQ(form->CurrentDesktop().windows[2].state.VersionId, kjv);
  EXPECT_EQ(form->CurrentDesktop().windows[2].state.StrongsFlg, 1);
  EXPECT_TRUE(context->settings.MdiSyncFlg);  // the notes follow the passage
  // Three panes side by side and below, inside the frame.
  const QSize room = form->mdi_area().viewport()->size();
  for (const DesktopWindow& w : form->CurrentDesktop().windows) {
    // A window may reach up to 4 past the viewport on either axis and still pass.
    EXPECT_LE(w.Left + w.Width, room.width() + 4);
    EXPECT_LE(w.Top + w.Height, room.height() + 4);
  }
  // Without the notes the lexicon and the passage still open, the passage down to the
  // bottom of the frame.
  form->close();
  form.reset();
  // Removed after the close, because closing saves the desktop and would write the file again; the
  // next start must find none.
  fs::remove(dir.path() / "DeskTop.000");
  std::string config = dir.Read("Bible.Win");
  const size_t at = config.find("mhcc\"");
  ASSERT_NE(at, std::string::npos);
  // Takes out the whole line around the match. In "ab\ncd mhcc\"\nef" the match is at 6, the line
  // starts at 3 and its newline is at 11, so 9 characters go and "ab\nef" remains. On a first line
  // rfind gives npos, and npos + 1 is 0.
  const size_t line = config.rfind('\n', at) + 1;
  config.erase(line, config.find('\n', at) + 1 - line);
  dir.Write("Bible.Win", config);
  Start(true);
  const std::vector<DesktopWindow> windows = form->CurrentDesktop().windows;
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].state.NoteType, 0);
  EXPECT_EQ(windows[1].state.FormId, 5);
  // With no notes below it, the passage is as tall as the lexicon.
  EXPECT_EQ(windows[1].Height, windows[0].Height);
}

// Opens one window of each kind, writes the window blocks as text, restarts and expects the same
// text. A new saved field is thus covered once it appears in the block.
TEST_F(DesktopLibraryTest, EveryKindOfWindowComesBackWithAllItSaved) {
  Start(false);
  Store& store = context->store;
  StudyWindows& studies = form->studies();
  const int kjv = store.config.FindVersionName("KJV");
  const int john = store.refs.ParseRef("Joh 3:16"), genesis = store.refs.ParseRef("Ge 1:1");
  ASSERT_NE(studies.OpenPassageWindow(john, kjv, {true, true, false}), nullptr);
  ASSERT_NE(studies.OpenNoteWindow("", ContentType::kGreek, 0, 25), nullptr);
  ASSERT_NE(
      studies.OpenNoteWindow("", ContentType::kNote, Module(ContentType::kNote, "mhcc"), john),
      nullptr);
  MdiChild* topic = studies.OpenNoteWindow("", ContentType::kTopic, 0, 100);
  ASSERT_NE(topic, nullptr);
  // Written straight into the window state, so that the topic stack and the scroll position have
  // known values to carry through the restart.
  topic->window()->state.NoteStack = 1;
  topic->window()->state.topic_stack[11] = {"eng", 2, 0, 99, 3};
  topic->window()->state.VertPosn = 40;
  ASSERT_NE(studies.OpenCrossReferenceWindow({int16_t(genesis), int16_t(john)}, kjv, john, {}),
            nullptr);
  store.versions.SetVOpt(kjv, 0, 0, 0);
  // The search and its text are in place before the search window opens, since the opening call
  // passes neither.
  ASSERT_EQ(store.search.SearchPhrase("in the beginning", store.lists.current_verse_list),
            kSearchOk);
  studies.set_last_search_text("in the beginning");
  ASSERT_NE(studies.OpenSearchWindow(kjv, {}), nullptr);
  // The maps picture may be absent from a library, so a null window is accepted here and the
  // expected count below drops from 7 to 6.
  const bool picture = studies.OpenImageWindow("", 0, shell::MapsIndexPicture(store)) != nullptr;
  // Lets pending events run, so that the windows have settled before their state is written down.
  for (int i = 0; i < 10; ++i) QApplication::processEvents();

  const std::string before = WindowBlocks();
  const size_t windows = form->CurrentDesktop().windows.size();
  EXPECT_EQ(windows, picture ? 7u : 6u);
  Start(false);  // the shutdown saved the desktop; the start reads it back
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  // The ui outlives both starts, so this covers message boxes from the first run, its shutdown and
  // the second start.
  EXPECT_TRUE(ui.boxes.empty());
  ASSERT_EQ(form->CurrentDesktop().windows.size(), windows);
  EXPECT_EQ(WindowBlocks(), before);
}

}  // namespace
}  // namespace versara
