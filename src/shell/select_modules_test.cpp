// Choosing modules in the running program: F8 lists every installed version and makes the
// chosen one current, a passage window rotates through the selected versions, F9 offers the
// note sets and resource modules, and Make New Note Set makes a set that is offered at once.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "shell/create_notes_view.h"
#include "shell/mdi_form_test_fixture.h"
#include "shell/module_list_box.h"
#include "shell/select_notes_view.h"
#include "shell/select_version_view.h"
#include "shell/show_text_view.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"

namespace versara::testing {
namespace {

// The verse number that "Joh 3:16" leads to: a window opened there has it in its NoteNmbr, so the
// modules made here must store their text under the same number.
constexpr int kJohn3v16 = 26137;

// The wording at John 3:16 differs from one version to the next, so a test can tell from a
// window's text which version it shows.
FixtureModule VersionSaying(const char* john_3_16) {
  FixtureModule base = CanonModule();
  WordModule w(base);
  w.Verse(1, "In the beginning").Verse(kJohn3v16, john_3_16);
  return w.Build();
}

// The library with three Bibles (in Bible.Win's order KJV, RV1909, WEB) and two note sets.
class SelectModulesTest : public MdiFormTest {
 protected:
  // The modules, maps and Bible.Win are written first and the base SetUp runs last, so whatever it
  // starts finds a complete library.
  void SetUp() override {
    WriteModule(library.dir.path() / "web", VersionSaying("For God so loved the world WEB"));
    WriteModule(library.dir.path() / "rv1909",
                VersionSaying("Porque de tal manera amo Dios al mundo"));
    // Only WEB is given a notice here; the F8 test expects it to appear when WEB is newly
    // selected.
    library.dir.Write("web/Copyrite.Dat", "World English Bible\r\nPublic domain\r\n");
    library.dir.Write("notes.map", std::string(3890, '\0'));
    library.dir.Write("mhcc.map", std::string(3890, '\0'));
    const std::string home = library.Home();
    // BibleWin supplies the quotes around its argument. The text therefore closes the KJV entry
    // itself, adds a line for RV1909 and one for WEB, and leaves the last quote open. The comment
    // line at the end lets a test check that lines the program does not own survive a rewrite.
    bible_win = library.BibleWin("kjv|KJV\"\r\n2d=\"" + home + "rv1909|RV1909\"\r\n2d=\"" + home +
                                 "web|WEB") +
                "2n=\"" + home + "mhcc\"\r\n; kept as it is\r\n";
    library.dir.Write("Bible.Win", bible_win);
    MdiFormTest::SetUp();
  }
  // Binary mode keeps the \r\n line ends, so the result can be compared byte for byte with what
  // was written.
  std::string Read(const std::string& name) const {
    std::ifstream in(library.dir.path() / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  QString Shown(MdiChild* child) const { return child->box().document()->toPlainText(); }
  int VersionOf(MdiChild* child) const { return child->window()->state.VersionId; }
  const ModelSettings& settings() const { return context->settings; }

  std::string bible_win;
};

QStringList Items(const QListWidget& list) {
  QStringList items;
  for (int row = 0; row < list.count(); ++row) items << list.item(row)->text();
  return items;
}

TEST_F(SelectModulesTest, WithoutADesktopEveryModuleIsSelectedAndTheFirstCurrent) {
  // A selection is a row of module positions with the current one first, and -1 marks an unused
  // place. With three Bibles it reads 0, 1, 2, -1, which is KJV, RV1909, WEB.
  const ModuleSelection& versions = settings().VersionSelection;
  EXPECT_EQ(versions.entries[0], 0);
  EXPECT_EQ(versions.entries[1], 1);
  EXPECT_EQ(versions.entries[2], 2);
  EXPECT_EQ(versions.entries[3], -1);
  EXPECT_EQ(settings().default_version(), 0);
  EXPECT_EQ(settings().NoteSetSelection.entries[1], 1);
  EXPECT_EQ(settings().default_note_set(), 0);
}

TEST_F(SelectModulesTest, F8ListsTheVersionsAndTheChosenOneOpens) {
  // Only KJV selected so far, as a desktop may have left it.
  context->settings.VersionSelection.entries.fill(-1);
  // After the fill with -1 this leaves 0, -1, -1 and so on: KJV alone is selected, and it is
  // current.
  context->settings.VersionSelection.MoveToFront(0);
  QStringList listed;
  QString copyright;
  AnswerModal([&](QWidget& modal) {
    auto* dialog = qobject_cast<shell::TSelectVersion*>(&modal);
    ASSERT_NE(dialog, nullptr);
    shell::ModuleListBox& list = dialog->list();
    listed = Items(list);
    EXPECT_EQ(list.selectedItems().size(), 1);
    EXPECT_TRUE(list.item(0)->isSelected());
    // Only WEB: KJV off, WEB on.
    list.ClickRow(0);
    list.ClickRow(2);
    EXPECT_EQ(list.selectedItems().size(), 1);
    EXPECT_TRUE(list.item(2)->isSelected());
    // WEB is new to the selection: its copyright notice shows during OK.
    AnswerModal([&](QWidget& viewer) {
      auto* shown = qobject_cast<shell::TShowText*>(&viewer);
      ASSERT_NE(shown, nullptr);
      copyright = shown->text_box().toPlainText();
      QTest::keyClick(&shown->text_box(), Qt::Key_Escape);
    });
    dialog->ok_button().click();
  });
  form->PressFunctionKey(8);
  EXPECT_EQ(listed,
            (QStringList{"KJV King James Version (1769), with Strong's numbers",
                         "RV1909 Reina-Valera (1909), Spanish", "WEB World English Bible"}));
  EXPECT_TRUE(copyright.contains("World English Bible")) << copyright.toStdString();
  // With KJV off, WEB at position 2 is the only entry left, and so it is the current version too.
  EXPECT_EQ(settings().default_version(), 2);
  EXPECT_EQ(settings().VersionSelection.entries[0], 2);
  EXPECT_EQ(settings().VersionSelection.entries[1], -1);
  EXPECT_TRUE(StatusText().contains("(WEB / ")) << StatusText().toStdString();

  // A passage opened after the choice uses the new current version, without any window having been
  // open before.
  ViewPassage("Joh 3:16");
  ASSERT_EQ(WindowCount(), 1u);
  MdiChild* child = form->studies().Children().front();
  EXPECT_EQ(VersionOf(child), 2);
  EXPECT_TRUE(Shown(child).contains("loved the world WEB")) << Shown(child).toStdString();
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SelectModulesTest, BothClicksOfADoubleClickCountAndKeysToggleTheTopItem) {
  // Shown without exec, so the test can send mouse and key events to it directly.
  shell::TSelectVersion dialog(form.get(), context->services, context->state.module_texts, {});
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  shell::ModuleListBox& list = dialog.list();
  const QPoint web = list.visualItemRect(list.item(2)).center();
  // A double click as the platform delivers it: press, release, double-click, release.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, web);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, web);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, web);
  // Both clicks count. WEB starts out selected, the first click turns it off and the second turns
  // it on again, so only the counter shows that anything happened.
  EXPECT_EQ(dialog.model().click_counter(), 2);
  EXPECT_TRUE(dialog.model().selected(2));  // off and on again
  EXPECT_TRUE(list.item(2)->isSelected());
  // Shift+Up toggles the top item; the highlighting follows the flags.
  QTest::keyClick(&list, Qt::Key_Up, Qt::ShiftModifier);
  // The list has not scrolled, so the top item is KJV at row 0. Of the three selected versions two
  // remain.
  EXPECT_FALSE(dialog.model().selected(0));
  EXPECT_FALSE(list.item(0)->isSelected());
  EXPECT_EQ(list.selectedItems().size(), 2);
}

TEST_F(SelectModulesTest, ALongListScrollsAndTogglesFromTheKeyboard) {
  SelectionList model;
  ModuleSelection chosen;
  // The selected position lies far down the list, which shows that Open carries over a selection
  // that is out of view.
  chosen.MoveToFront(100);
  model.Open(120, chosen);
  shell::ModuleListBox list(model, true);
  std::vector<std::string> texts;
  for (int n = 0; n < 120; ++n) texts.push_back("V" + std::to_string(n));
  // The model may offer fewer rows than the 120 it was opened with, so the texts are cut to its
  // count, 101 here.
  list.Fill(std::vector<std::string>(texts.begin(), texts.begin() + model.count()));
  // Too low to show all 101 rows, so there is something to scroll.
  list.resize(200, 120);
  list.show();
  ASSERT_EQ(list.count(), 101);
  EXPECT_TRUE(list.item(100)->isSelected());
  // Each plain Down moves the top row by one: 40 presses bring row 40 to the top.
  for (int n = 0; n < 40; ++n) QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(list.TopIndex(), 40);
  QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);  // toggles 40, then scrolls
  EXPECT_EQ(list.TopIndex(), 41);
  QTest::keyClick(&list, Qt::Key_Up, Qt::ShiftModifier);  // toggles 41 in place
  EXPECT_EQ(list.TopIndex(), 41);
  QTest::keyClick(&list, Qt::Key_Up);
  EXPECT_EQ(list.TopIndex(), 40);
  // Row 40 was toggled by Shift+Down, row 41 by Shift+Up, and row 100 was selected from the start.
  // Plain arrows scroll without changing a selection.
  EXPECT_EQ(model.SelectedPositions(), (std::vector<int>{40, 41, 100}));
  EXPECT_EQ(list.selectedItems().size(), 3);
  // The information item is the row toggled last, not the one now at the top.
  EXPECT_EQ(model.information_item(), 41);
}

TEST_F(SelectModulesTest, ChoosingAnotherVersionPutsTheSamePassageBesideIt) {
  ViewPassage("Joh 3:16");
  ASSERT_EQ(WindowCount(), 1u);
  AnswerModal([](QWidget& modal) {
    auto* dialog = qobject_cast<shell::TSelectVersion*>(&modal);
    ASSERT_NE(dialog, nullptr);
    // All versions start selected, so one click alone would remove RV1909. The second makes it the
    // version last switched on, and that is the one the new window opens in.
    dialog->list().ClickRow(1);  // RV1909 off, then on again: clicked on last
    dialog->list().ClickRow(1);
    dialog->ok_button().click();
  });
  form->RunCommand(CommandNumber(shell::Command::kSelectVersions));
  ASSERT_EQ(WindowCount(), 2u);
  MdiChild* first = form->studies().Children()[0];
  // The first window keeps KJV. The choice opens a second window at the same verse instead of
  // changing the one already there.
  MdiChild* second = form->studies().Children()[1];
  EXPECT_EQ(VersionOf(first), 0);
  EXPECT_EQ(VersionOf(second), 1);
  EXPECT_EQ(second->window()->state.NoteNmbr, kJohn3v16);
  EXPECT_TRUE(Shown(second).contains("amo Dios")) << Shown(second).toStdString();
}

TEST_F(SelectModulesTest, RotateCarouselWalksTheSelectedVersionsByName) {
  ViewPassage("Joh 3:16");
  MdiChild* child = form->studies().Children().front();
  const struct {
    int version;
    // The steps follow the order of the selection, starting from KJV at 0: on to 1, then 2, then
    // round to 0 again.
    const char* text;
  } expected[] = {{1, "amo Dios"}, {2, "loved the world WEB"}, {0, "For God so loved"}};
  for (const auto& step : expected) {
    // The same window is used for every step, so Ctrl+F2 changes its version in place and opens
    // nothing new.
    QTest::keyClick(&child->box(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(VersionOf(child), step.version);
    EXPECT_TRUE(Shown(child).contains(step.text)) << Shown(child).toStdString();
  }
}

TEST_F(SelectModulesTest, TheVersionSubmenuListsTheSelectionAndMovesTheChoiceFirst) {
  ViewPassage("Joh 3:16");
  MdiChild* child = form->studies().Children().front();
  child->PrepareContextMenu();
  // Submenu entries are numbered from the base in the order of the selection, so base + 2 is the
  // third version, WEB.
  ASSERT_TRUE(child->RunCommand(kVersionSubmenuBase + 2, 2));  // WEB
  // WEB moves to the front and KJV drops to second place: 0, 1, 2 now begins 2, 0. A second window
  // opens in WEB.
  EXPECT_EQ(settings().VersionSelection.entries[0], 2);
  EXPECT_EQ(settings().VersionSelection.entries[1], 0);
  ASSERT_EQ(WindowCount(), 2u);
  EXPECT_EQ(VersionOf(form->studies().Children()[1]), 2);
}

TEST_F(SelectModulesTest, F9OffersTheNoteSetsAndTheResourceModules) {
  QStringList sets;
  int topics = -1;
  AnswerModal([&](QWidget& modal) {
    auto* dialog = qobject_cast<shell::TSelectNotes*>(&modal);
    ASSERT_NE(dialog, nullptr);
    sets = Items(dialog->note_sets());
    topics = dialog->topics().count();
    // A click on the user's own set does not toggle it, unlike a click on any version in the F8
    // list.
    dialog->note_sets().ClickRow(0);  // the user's own set keeps its state
    EXPECT_TRUE(dialog->note_sets().item(0)->isSelected());
    dialog->note_sets().ClickRow(1);  // MHCC off
    EXPECT_FALSE(dialog->model().selected(1));
    EXPECT_FALSE(dialog->note_sets().item(1)->isSelected());
    dialog->ok_button().click();
  });
  form->PressFunctionKey(9);
  EXPECT_EQ(sets, (QStringList{"NOTES My own notes", "MHCC Matthew Henry's Concise Commentary"}));
  // `topics` starts at -1, so zero or more shows that the dialog was reached; the number of
  // resource modules is left open.
  EXPECT_GE(topics, 0);
  EXPECT_EQ(settings().NoteSetSelection.entries[0], 0);
  // With MHCC off only the user's own set at position 0 is left, and the next place is unused.
  EXPECT_EQ(settings().NoteSetSelection.entries[1], -1);
  EXPECT_EQ(settings().default_note_set(), 0);
}

TEST_F(SelectModulesTest, MakeNewNoteSetOffersTheSetAtOnce) {
  AnswerModal([](QWidget& modal) {
    auto* dialog = qobject_cast<shell::TCreateNotes*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->radix(0).isChecked());
    // The space becomes an underscore in the file names, as in Study_1.map, and the module list
    // holds the name in capitals as STUDY_1.
    dialog->status().setText("Study 1");
    dialog->radix(2).setChecked(true);
    // The third radix button stands for 18; the first is the one checked when the dialog opens.
    EXPECT_EQ(dialog->GetUserRadix(), 18);
    dialog->ok_button().click();
  });
  form->RunCommand(CommandNumber(shell::Command::kUtilitiesMakeNewNoteSet));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(library.Exists("Study_1.map"));
  EXPECT_TRUE(library.Exists("Study_00"));
  // Bible.Win gains a line for the new set, and the comment line already there must still be
  // present.
  EXPECT_NE(Read("Bible.Win").find("; kept as it is\r\n"), std::string::npos);
  EXPECT_NE(Read("Bible.Win").find("Study_1\""), std::string::npos);
  const ModuleList& sets = settings().modules.of(ContentType::kNote);
  ASSERT_EQ(sets.count(), 3);
  EXPECT_EQ(sets.names[2], "STUDY_1");
  // The new set takes position 2, after NOTES and MHCC, and goes to the front of the selection,
  // which makes it current without a visit to F9.
  EXPECT_EQ(settings().NoteSetSelection.entries[0], 2);
  // The store finds the set: its map answers for every verse.
  EXPECT_FALSE(context->store.resources.HasNote(2, kJohn3v16));
  EXPECT_EQ(context->store.config.resource_dirs[kNoteSetSlot + 2].files_per_subdirectory, 12);
}

TEST_F(SelectModulesTest, ANameInUseIsToldAndTheDialogStays) {
  bool still_open = false;
  AnswerModal([&](QWidget& modal) {
    auto* dialog = qobject_cast<shell::TCreateNotes*>(&modal);
    ASSERT_NE(dialog, nullptr);
    // The second note set written in SetUp already has this name.
    dialog->status().setText("mhcc");
    dialog->ok_button().click();
    // Read while the dialog is being answered, before Cancel closes it.
    still_open = dialog->isVisible();
    dialog->cancel_button().click();
  });
  form->RunCommand(CommandNumber(shell::Command::kUtilitiesMakeNewNoteSet));
  EXPECT_TRUE(still_open);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("exists already"), std::string::npos) << ui.boxes[0].text;
  EXPECT_NE(ui.boxes[0].text.find("mhcc"), std::string::npos) << ui.boxes[0].text;
  // A refused name must leave Bible.Win exactly as SetUp wrote it, byte for byte.
  EXPECT_EQ(Read("Bible.Win"), bible_win);
}

}  // namespace
}  // namespace versara::testing
