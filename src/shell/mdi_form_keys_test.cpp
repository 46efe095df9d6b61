// The function keys as the user presses them: F1's help, keys pressed on a focused button,
// and the tool bar on a narrow screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "shell/button_dialog.h"
#include "shell/function_key_button.h"
#include "shell/help_system.h"
#include "shell/help_window.h"
#include "shell/mdi_form_test_fixture.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/input_dialog_view.h"
#include "windows/study/mdi_child.h"

namespace versara::shell {
namespace {

using testing::MdiFormTest;

// A key press delivered to the widget itself, as when no shortcut took the key first.
void SendKey(QWidget& widget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

class FunctionKeyTest : public MdiFormTest {
 protected:
  void SetUp() override {
    MdiFormTest::SetUp();
    Activate();
  }
  // The main window as the active window again (the help window takes over when it shows).
  void Activate() {
    form->help().Quit();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  int ShownHelp() { return form->help().has_window() ? form->help().window().shown_context() : 0; }
  // What the next modal dialog is; it is then cancelled.
  struct Seen {
    QString title;
    QString selected;  // the configuration dialog's chosen entry
    bool input_dialog = false;
  };
  void RecordModal(Seen& seen) {
    seen = Seen{};
    testing::AnswerModal([&seen](QWidget& modal) {
      seen.title = modal.windowTitle();
      seen.input_dialog = qobject_cast<InputDialogView*>(&modal) != nullptr;
      if (auto* buttons = qobject_cast<ButtonDialog*>(&modal)) {
        if (QListWidgetItem* item = buttons->menu_list().currentItem())
          seen.selected = item->text();
        buttons->cancel_button().click();
      } else {
        modal.close();
      }
    });
  }
};

TEST_F(FunctionKeyTest, F1ShowsTheHelpOfTheActiveWindow) {
  // No study window: the main window's help.
  QTest::keyClick(form.get(), Qt::Key_F1);
  EXPECT_EQ(ShownHelp(), kMainWindowHelp);

  ViewPassage("Joh 3:16");
  MdiChild* child = form->studies().Active();
  ASSERT_NE(child, nullptr);
  ASSERT_NE(child->window(), nullptr);
  const int passage_help = child->window()->state.HelpId;
  ASSERT_NE(passage_help, kMainWindowHelp);
  Activate();
  child->box().setFocus();
  QTest::keyClick(&child->box(), Qt::Key_F1);
  EXPECT_EQ(ShownHelp(), passage_help);

  // With a button focused the passage window is still the active one.
  Activate();
  form->button(4).setFocus();
  QTest::keyClick(&form->button(4), Qt::Key_F1);
  EXPECT_EQ(ShownHelp(), passage_help);

  // The menu item is the tutorial, whatever window is active.
  Activate();
  form->command(97)->trigger();
  EXPECT_EQ(ShownHelp(), kMainWindowHelp);
}

TEST_F(FunctionKeyTest, AFocusedButtonPassesFunctionKeysOnAndConfiguresOnSpaceOrEnter) {
  form->button(1).setFocus();
  ASSERT_TRUE(form->button(1).hasFocus());

  // F2 runs View Passage even when the key reaches the focused F1 button.
  Seen seen;
  RecordModal(seen);
  SendKey(form->button(1), Qt::Key_F2);
  EXPECT_TRUE(seen.input_dialog) << seen.title.toStdString();

  // Other keys do nothing.
  QString opened;
  QTimer::singleShot(100, form.get(), [&opened] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = modal->windowTitle();
      modal->close();
    }
  });
  SendKey(form->button(1), Qt::Key_A);
  SendKey(form->button(1), Qt::Key_Down);
  QTest::qWait(150);
  EXPECT_EQ(opened, "");

  // Space and Enter configure the focused button, with its own command chosen; an unbound
  // key starts at the top of the list.
  struct Case {
    int button;
    Qt::Key key;
    const char* command;
  };
  for (const Case& c : {Case{1, Qt::Key_Space, "Tutorial"}, Case{2, Qt::Key_Return, "Passage"},
                        Case{8, Qt::Key_Enter, "Versions"}, Case{6, Qt::Key_Space, "ImpNotes"}}) {
    form->button(c.button).setFocus();
    RecordModal(seen);
    SendKey(form->button(c.button), c.key);
    EXPECT_EQ(seen.title, QStringLiteral("Configure Button F%1").arg(c.button)) << c.button;
    EXPECT_EQ(seen.selected, QString::fromLatin1(c.command)) << c.button;
  }
  EXPECT_EQ(WindowCount(), 0u);
  EXPECT_EQ(context->state.function_keys[0], 97);
}

TEST_F(FunctionKeyTest, RightClickConfiguresABoundButtonWithItsCommandChosen) {
  Seen seen;
  RecordModal(seen);
  QTest::mouseClick(&form->button(5), Qt::RightButton);
  EXPECT_EQ(seen.title, "Configure Button F5");
  EXPECT_EQ(seen.selected, "Copy");
  EXPECT_EQ(context->state.function_keys[4], 12);
}

TEST_F(FunctionKeyTest, TheWindowFitsAnEightHundredPixelScreen) {
  // The window as the program places it on a 1280-pixel screen.
  form->resize(1152, 700);
  QTest::qWait(20);
  EXPECT_LE(form->minimumSizeHint().width(), 800);
  EXPECT_LE(form->minimumWidth(), 800);
  form->resize(800, 600);
  QTest::qWait(20);
  EXPECT_LE(form->width(), 800);
  for (int k = 1; k <= kFunctionKeys; ++k) {
    FunctionKeyButton& b = form->button(k);
    EXPECT_TRUE(b.isVisible()) << k;
    EXPECT_GE(b.width(), b.fontMetrics().horizontalAdvance(b.text()) + 8) << k;
    EXPECT_GE(b.geometry().right(), b.geometry().left() + 40) << k;
  }
  // At 800 pixels the captions of the catalogue still fit.
  EXPECT_EQ(form->button(2).text(), "F2 Passage");
}

TEST(FunctionKeyButton, ShowsTheKeyAloneWhenTheCaptionDoesNotFit) {
  testing::GuiTestApp();
  QWidget parent;
  FunctionKeyButton b(2, &parent);
  parent.show();
  b.SetText(BoundButton(2, "Passage", 2, false));
  b.resize(200, 25);
  EXPECT_EQ(b.text(), "F2 Passage");
  EXPECT_EQ(b.toolTip(), "");
  b.resize(b.fontMetrics().horizontalAdvance("F2 Pa"), 25);
  EXPECT_EQ(b.text(), "F2");
  EXPECT_EQ(b.toolTip(), "F2 Passage");  // the name stays within reach
  b.resize(200, 25);
  EXPECT_EQ(b.text(), "F2 Passage");
  EXPECT_EQ(b.toolTip(), "");
}

}  // namespace
}  // namespace versara::shell
