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

#include "shell/mdi_form_test_fixture.h"
#include "windows/study/mdi_child.h"

namespace versara {
namespace {

using shell::TMDIForm;

class DesktopRestartTest : public testing::MdiFormTest {
 protected:
  std::filesystem::path DesktopPath() const { return library.dir.path() / "DeskTop.000"; }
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
  void Close() {
    form->close();
    form.reset();
  }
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
  QSize FittingFrame() const {
    const QSize screen = form->screen()->geometry().size();
    return {std::min(1000, screen.width() - 100), std::min(700, screen.height() - 100)};
  }
  struct Seen {
    int32_t kind, verse, strongs;
    std::vector<int16_t> list;
    int32_t top, left, height, width;
  };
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
  studies.Children()[0]->SetGeometry({10, 20, 300, 150});  // a place of its own
  ASSERT_NE(studies.OpenCrossReferenceWindow({int16_t(genesis), int16_t(john)}, 0, john, {}),
            nullptr);
  form->mdi_area().setActiveSubWindow(studies.Children()[1]);  // the John window: saved last
  context->state.fonts.display = {"DejaVu Serif", 14, shell::font_style::kBold};
  context->state.fonts.editor = {"DejaVu Sans Mono", 9, 0};
  context->state.function_keys[5] = 12;
  context->settings.history.PushHistory("Joh 3:16", 0);
  context->store.lists.user_verse_list = {int16_t(john)};
  const std::vector<Seen> before = WindowsInOrder();
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before.back().verse, john);

  Restart();
  EXPECT_TRUE(ui.boxes.empty());
  const std::vector<Seen> after = WindowsInOrder();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].kind, before[i].kind) << i;
    EXPECT_EQ(after[i].verse, before[i].verse) << i;
    EXPECT_EQ(after[i].strongs, before[i].strongs) << i;
    EXPECT_EQ(after[i].list, before[i].list) << i;
    EXPECT_EQ(std::tie(after[i].top, after[i].left, after[i].height, after[i].width),
              std::tie(before[i].top, before[i].left, before[i].height, before[i].width))
        << i;
  }
  EXPECT_EQ(after.back().strongs, 1);
  const shell::ProgramFonts& fonts = context->state.fonts;
  EXPECT_EQ(fonts.display.name, "DejaVu Serif");
  EXPECT_EQ(fonts.display.size, 14);
  EXPECT_EQ(fonts.display.style, shell::font_style::kBold);
  EXPECT_EQ(fonts.editor.name, "DejaVu Sans Mono");
  EXPECT_EQ(context->writer.fonts.font_name, "DejaVu Serif");
  EXPECT_EQ(context->state.function_keys[5], 12);
  EXPECT_EQ(context->store.lists.user_verse_list, std::vector<int16_t>{int16_t(john)});
  EXPECT_EQ(context->state.run_number, 1);
  // The last block's list (the cross-reference window is not the active one: the John
  // passage is saved last and has none).
  EXPECT_TRUE(context->store.lists.current_verse_list.empty());
}

TEST_F(DesktopRestartTest, ADamagedDesktopIsReportedAndKeptAndTheDefaultStartGoesOn) {
  struct Case {
    const char* name;
    std::string bytes;
  };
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
    EXPECT_NE(text::Lower(ui.boxes[0].text).find("desktop.000"), std::string::npos)
        << ui.boxes[0].text;
    EXPECT_EQ(WindowCount(), 0u);
    EXPECT_EQ(context->state.desktop_title, shell::kDefaultDesktopTitle);
    form->close();  // the shutdown does not save over it
    EXPECT_EQ(DesktopBytes(), c.bytes);
  }
}

}  // namespace
}  // namespace versara
