// The input dialog on the offscreen platform: its captions, OK with a good and a bad text,
// the history keys, the context menu, the dialog keys, and the View Passage road through
// StudyWindows.
#include "windows/study/input_dialog_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "windows/study/study_test_fixture.h"

namespace versara {
namespace {

using namespace testing;  // verse constants
using Kind = DialogAction::Kind;

constexpr int kGoToVerse = 240;
constexpr int kSearchRange = 230;
constexpr int kJohn3v16 = 26137;

class InputDialogViewTest : public StudyTest {
 protected:
  void Type(InputDialogView& view, const char* text) { view.text_box().setEditText(text); }
  void Enter(InputDialogView& view) { QTest::keyClick(view.text_box().lineEdit(), Qt::Key_Return); }
};

TEST_F(InputDialogViewTest, CaptionsAndControls) {
  InputDialog model(kGoToVerse, services);
  InputDialogView view(nullptr, model);
  EXPECT_EQ(view.objectName(), "TDialogBox");
  EXPECT_EQ(view.windowTitle(), "Go to Passage");
  EXPECT_EQ(view.findChild<QLabel*>("DLPrompt")->text(), "Reference:");
  EXPECT_EQ(view.text_box().objectName(), "DLText");
  EXPECT_EQ(view.ok_button().objectName(), "CmdOK");
  EXPECT_EQ(view.help_button().text(), "&Help");
  EXPECT_EQ(view.open_new_window().text(), "Open &new window");
  EXPECT_FALSE(view.open_new_window().isHidden());
  // The search range has no "Open New Window" and falls back to the built-in caption.
  InputDialog range(kSearchRange, services);
  InputDialogView range_view(nullptr, range);
  EXPECT_TRUE(range_view.open_new_window().isHidden());
  EXPECT_EQ(range_view.windowTitle(), "Enter Data");
}

TEST_F(InputDialogViewTest, ParsesJohn3v16) {
  InputDialog model(kGoToVerse, services);
  InputDialogView view(nullptr, model);
  view.show();
  Type(view, "Joh 3:16");
  Enter(view);
  EXPECT_EQ(view.QDialog::result(), QDialog::Accepted);
  const DialogResult& result = view.dialog_result();
  EXPECT_TRUE(result.close);
  EXPECT_EQ(result.action.kind, Kind::kShowPassage);
  EXPECT_EQ(result.action.item, kJohn3v16);
  EXPECT_EQ(result.action.version, 0);
  EXPECT_EQ(result.action.reuse, nullptr);
  EXPECT_TRUE(ui.boxes.empty());
  // The text went into the history of code 241, which a new dialog lists and recalls.
  InputDialog again(kGoToVerse, services);
  InputDialogView second(nullptr, again);
  ASSERT_EQ(second.text_box().count(), 1);
  EXPECT_EQ(second.text_box().itemText(0), "Joh 3:16");
  QTest::keyClick(second.text_box().lineEdit(), Qt::Key_Up);
  EXPECT_EQ(second.text_box().currentText(), "Joh 3:16");
  // Typing the beginning of a history entry gives what was typed, not the entry.
  InputDialog third_model(kGoToVerse, services);
  InputDialogView third(nullptr, third_model);
  third.show();
  QTest::keyClicks(third.text_box().lineEdit(), "Joh 3:1");
  Enter(third);
  EXPECT_EQ(third.dialog_result().action.item, kJohn3v16 - 15);
}

TEST_F(InputDialogViewTest, AFailureKeepsTheDialogOpenWithTheText) {
  InputDialog model(kGoToVerse, services);
  InputDialogView view(nullptr, model);
  view.show();
  Type(view, "Xyz 99");
  Enter(view);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("Xyz 99"), std::string::npos) << ui.boxes[0].text;
  EXPECT_TRUE(view.isVisible());
  EXPECT_EQ(view.text_box().currentText(), "Xyz 99");
  // An empty text closes the dialog without action.
  Type(view, "");
  Enter(view);
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(view.dialog_result().action.kind, Kind::kNone);
}

TEST_F(InputDialogViewTest, DialogKeysAndTheContextMenu) {
  InputDialog model(kGoToVerse, services);
  int refreshed = 0;
  model.refresh_status = [&] { ++refreshed; };
  InputDialogView view(nullptr, model);
  std::vector<int> help;
  view.set_help([&](int context) { help.push_back(context); });
  view.show();
  QTest::keyClick(view.text_box().lineEdit(), Qt::Key_F1);
  EXPECT_EQ(help, std::vector<int>{25});
  // The versions of the selection; choosing one selects it and refreshes the status line.
  QMenu& menu = view.context_menu();
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_EQ(menu.actions()[0]->text(), "KJV");
  QTest::keyClick(view.text_box().lineEdit(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(menu.isVisible());
  menu.close();
  menu.actions()[0]->trigger();
  EXPECT_EQ(refreshed, 1);
  QTest::keyClick(view.text_box().lineEdit(), Qt::Key_Escape);
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(view.QDialog::result(), QDialog::Rejected);
}

TEST_F(InputDialogViewTest, ViewPassageOpensTheWindow) {
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<InputDialogView*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->text_box().setEditText("Joh 3:16");
    dialog->ok_button().click();
  });
  ASSERT_TRUE(windows->AskReference(&area, kGoToVerse));
  ASSERT_EQ(windows->window_count(), 1);
  EXPECT_EQ(windows->Active()->windowTitle(), "<Joh 3:16> (KJV)");
  // With a passage window active, the next passage goes into it.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<InputDialogView*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->text_box().setEditText("Gen 1:31");
    dialog->ok_button().click();
  });
  ASSERT_TRUE(windows->AskReference(&area, kGoToVerse));
  EXPECT_EQ(windows->window_count(), 1);
  EXPECT_EQ(windows->Active()->windowTitle(), "<Ge 1:31> (KJV)");
}

}  // namespace
}  // namespace versara
