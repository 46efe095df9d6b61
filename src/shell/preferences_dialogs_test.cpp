// The colour, preferences and speed-key dialogs as the user works them from the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "shell/colours_view.h"
#include "shell/function_key_button.h"
#include "shell/mdi_form_test_fixture.h"
#include "shell/preferences_view.h"
#include "shell/shortcut_view.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"

namespace versara::shell {
namespace {

using testing::AnswerModal;

// keyClick sends a press and a release straight to the given widget, so the caller picks which
// widget sees the key first.
void Press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(&widget, key, modifiers);
}

QColor QtColour(ColourRef c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The colour the window's text is drawn in: that of its first non-blank run.
QColor TextColourIn(MdiChild& child) {
  // Goes through the blocks and their fragments in document order and skips those that are only
  // white space. A document without text gives an invalid QColor, which equals none of the colours
  // the tests expect.
  for (QTextBlock b = child.box().document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (!it.fragment().text().trimmed().isEmpty())
        return it.fragment().charFormat().foreground().color();
  return {};
}

// Drives the real commands of the main form and answers the dialogs they open. An answer has to be
// queued before the command runs, because the command does not return until its modal dialog has
// closed.
class PreferenceDialogsTest : public testing::MdiFormTest {
 protected:
  // Runs command n with `answer` working the dialog it opens.
  template <typename Dialog>
  void Run(Command c, std::function<void(Dialog&)> answer) {
    // The answer sets this flag from inside RunCommand, while this frame is still alive, so the
    // capture by reference holds. It catches a command that opens no dialog, where the checks
    // inside the answer would never run.
    bool seen = false;
    AnswerModal([answer, &seen](QWidget& modal) {
      auto* dialog = qobject_cast<Dialog*>(&modal);
      // A fatal failure here leaves only the lambda; seen then stays false and the check after the
      // command fails too.
      ASSERT_NE(dialog, nullptr) << modal.objectName().toStdString();
      seen = true;
      answer(*dialog);
    });
    form->RunCommand(CommandNumber(c));
    EXPECT_TRUE(seen);
  }
  int saves = 0;
  void CountSaves() {
    // The counter takes the place of the form's save callback, so a test that calls this counts
    // save requests.
    form->on_save_desktop = [this] { ++saves; };
  }
};

TEST_F(PreferenceDialogsTest, ColoursShowInTheSamplesAndOkRendersEveryWindowAgain) {
  ViewPassage("Joh 3:16");
  ASSERT_EQ(WindowCount(), 1u);
  MdiChild& passage = *form->studies().Children()[0];
  RtfWriter& writer = context->writer;
  // Fixes the starting point: the passage is drawn in colour 0, so the blue found after OK must
  // come from the dialog.
  EXPECT_EQ(TextColourIn(passage), QtColour(writer.Colour(0)));
  CountSaves();
  Run<TSetColours>(Command::kOptionsSelectColours, [&](TSetColours& d) {
    EXPECT_EQ(d.windowTitle(), "Set Colours");
    EXPECT_EQ(d.background_bar().value(), 21);
    EXPECT_EQ(d.background_bar().maximum(), 36);
    EXPECT_EQ(d.text_bar().maximum(), 15);
    EXPECT_EQ(d.text_sample().text(), "Text colour");
    // The bar gets the focus before the key press; Right then moves it from 0 to 1.
    d.text_bar().setFocus();
    Press(d.text_bar(), Qt::Key_Right);  // the keys move the bars forwards
    EXPECT_EQ(d.text_bar().value(), 1);
    d.text_bar().setValue(12);      // blue
    d.highlight_bar().setValue(9);  // red
    d.background_bar().setValue(11);
    // The two samples differ in their text colour but share one background, so bar 11 must turn
    // both yellow.
    const QPalette one = d.text_sample().palette(), two = d.highlight_sample().palette();
    EXPECT_EQ(one.color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(two.color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(one.color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(two.color(QPalette::Window), QColor(255, 255, 0));
    d.ok_button().click();
  });
  EXPECT_EQ(writer.colours.text, 12);
  EXPECT_EQ(writer.colours.highlight, 9);
  EXPECT_EQ(writer.colours.background, 11);
  // ApplyColours saves once for all three colours together, not once for each bar.
  EXPECT_EQ(saves, 1);
  // The passage was opened before the dialog, so its new text colour shows that the open window
  // was rendered again.
  EXPECT_EQ(TextColourIn(passage), QColor(0, 0, 255));
  EXPECT_EQ(passage.box().palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(form->mdi_area().background().color(), QColor(255, 255, 0));
}

TEST_F(PreferenceDialogsTest, ClickingASampleResetsAllThreeAndCancelKeepsTheOldColours) {
  // The members stand in the order text, background, highlight: the checks below find 9 as the
  // text and 5 as the background. None of the three equals its reset value, so the reset can be
  // seen on each bar.
  context->writer.colours = {9, 5, 12};
  CountSaves();
  Run<TSetColours>(Command::kOptionsSelectColours, [](TSetColours& d) {
    EXPECT_EQ(d.text_bar().value(), 9);
    // One click on the highlight sample moves all three bars, to 0, 2 and 21.
    QTest::mouseClick(&d.highlight_sample(), Qt::LeftButton);
    EXPECT_EQ(d.text_bar().value(), 0);
    EXPECT_EQ(d.highlight_bar().value(), 2);
    EXPECT_EQ(d.background_bar().value(), 21);
    // colours() follows the bars at once, before any OK, so the caller must look at the dialog's
    // result before using it.
    EXPECT_EQ(d.colours().background, 21);
    // Escape cancels this dialog, unlike the preferences dialog, where it counts as OK.
    Press(d, Qt::Key_Escape);
  });
  EXPECT_EQ(context->writer.colours.text, 9);
  EXPECT_EQ(context->writer.colours.background, 5);
  EXPECT_EQ(saves, 0);
}

TEST_F(PreferenceDialogsTest, EscapeAppliesThePreferencesAndCancelDiscardsThem) {
  CountSaves();
  Run<TPreferences>(Command::kOptionsPreferences, [](TPreferences& d) {
    EXPECT_EQ(d.windowTitle(), "Preferences");
    EXPECT_EQ(d.hints_box().text(), "Show &hints");
    EXPECT_TRUE(d.wrap_box().isChecked());
    EXPECT_FALSE(d.one_row_box().isEnabled());  // module-author mode only
    d.hints_box().setChecked(false);
    d.wrap_box().setChecked(false);
    d.toolbar_box().setChecked(false);
    // Escape is handled as a click on OK, so the three cleared boxes are applied.
    Press(d, Qt::Key_Escape);
  });
  EXPECT_FALSE(context->settings.ShowHints);
  EXPECT_FALSE(context->settings.WordWrap);
  EXPECT_FALSE(context->state.ShowToolBar);
  EXPECT_FALSE(form->toolbar_area().isVisible());
  EXPECT_FALSE(form->button(2).text_shown().hints_on);
  // Three settings changed but one save was made, because ApplyPreferences saves once at its end.
  EXPECT_EQ(saves, 1);

  // The second dialog opens with the choices just applied. Cancel must then drop both new ticks
  // and leave the save count at 1.
  Run<TPreferences>(Command::kOptionsPreferences, [](TPreferences& d) {
    EXPECT_FALSE(d.hints_box().isChecked());
    d.hints_box().setChecked(true);
    d.toolbar_box().setChecked(true);
    d.cancel_button().click();
  });
  EXPECT_FALSE(context->settings.ShowHints);
  EXPECT_FALSE(context->state.ShowToolBar);
  EXPECT_EQ(saves, 1);
}

TEST_F(PreferenceDialogsTest, OneRowInAuthorModeLaysTheKeysOutInTwelveColumns) {
  // ShowPreferences reads this flag when it builds the dialog, so it has to be set before the
  // command runs.
  context->store.config.maintenance_mode = true;
  Run<TPreferences>(Command::kOptionsPreferences, [](TPreferences& d) {
    ASSERT_TRUE(d.one_row_box().isEnabled());
    d.one_row_box().setChecked(true);
    Press(d, Qt::Key_Return);
  });
  EXPECT_EQ(context->state.toolbar.rows, 1);
  EXPECT_EQ(context->state.toolbar.columns, 12);
  EXPECT_EQ(form->button(2).text_shown().caption, "F2");
  // F7 stands level with F1 when the twelve keys share a row; with two rows, checked further down,
  // it sits lower.
  EXPECT_EQ(form->button(7).geometry().top(), form->button(1).geometry().top());
  Run<TPreferences>(Command::kOptionsPreferences, [](TPreferences& d) {
    EXPECT_TRUE(d.one_row_box().isChecked());
    d.one_row_box().setChecked(false);
    d.ok_button().click();
  });
  EXPECT_EQ(context->state.toolbar.rows, 2);
  EXPECT_GT(form->button(7).geometry().top(), form->button(1).geometry().top());
}

TEST_F(PreferenceDialogsTest, SpeedKeysListEveryMenuAndShowThePressedKey) {
  Run<TShortCut>(Command::kOptionsSetSpeedKeys, [](TShortCut& d) {
    EXPECT_EQ(d.windowTitle(), "Set Shortcut Keys");
    QListWidget& list = d.menu_items();
    ASSERT_GT(list.count(), 0);
    EXPECT_TRUE(list.item(0)->text().startsWith("Main "));
    // Returns the first entry with the prefix, or an empty string when there is none, which fails
    // the comparison.
    auto first_of = [&list](const QString& prefix) {
      for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().startsWith(prefix)) return list.item(i)->text();
      return QString();
    };
    EXPECT_EQ(first_of("Popup "), "Popup Ne&xt");
    EXPECT_EQ(first_of("Edit "), "Edit &Format Paragraphs");
    EXPECT_EQ(first_of("Image "), "Image &Copy to Clipboard");
    // The text names Shift before Ctrl, whatever the order of the flags here.
    Press(list, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(d.key_text().text(), "Shift+Ctrl+A");
    // Down does two things: it is shown as the pressed key and it moves the list from row 0 to row
    // 1.
    Press(list, Qt::Key_Down);  // the list still moves
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(d.key_text().text(), "Down");
    Press(list, Qt::Key_Escape);  // a dialog key: not shown, the dialog closes
    EXPECT_EQ(d.key_text().text(), "Down");
  });
}

TEST_F(PreferenceDialogsTest, SpeedKeysAddAndRemoveBindFunctionKeysThroughAKeyBoundTo53) {
  // The command's item is hidden; a function key reaches it.
  ASSERT_FALSE(form->command(Command::kOptionsSetSpeedKeys)->isVisible());
  // The key is bound by command number, and clicking F11 below then opens the dialog although its
  // menu item is hidden.
  form->BindFunctionKey(11, CommandNumber(Command::kOptionsSetSpeedKeys));
  QString chosen;
  AnswerModal([&chosen](QWidget& modal) {
    auto& d = *qobject_cast<TShortCut*>(&modal);
    QListWidget& list = d.menu_items();
    for (int i = 0; i < list.count(); ++i)
      if (list.item(i)->text() == "Main Phrase") list.setCurrentRow(i);
    // Kept for the check after the dialog has closed, which shows that the wanted entry was found
    // and selected.
    chosen = list.currentItem()->text();
    Press(list, Qt::Key_F6);
    EXPECT_EQ(d.key_text().text(), "F6");
    d.add_button().click();
  });
  form->ClickFunctionKey(11);
  ASSERT_EQ(chosen, "Main Phrase");
  const int search = CommandNumber(Command::kSearchPhrase);
  // The table counts from 0, so F6 is entry 5 and F7 is entry 6.
  EXPECT_EQ(context->state.function_keys[5], search);
  EXPECT_EQ(form->command(search)->shortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_EQ(context->state.function_keys[6], search);  // F7 keeps its binding too
  EXPECT_EQ(form->button(6).text_shown().caption, "F6 Phrase");

  // Remove with F6 pressed; Add with a key that is no function key binds nothing.
  AnswerModal([](QWidget& modal) {
    auto& d = *qobject_cast<TShortCut*>(&modal);
    Press(d.menu_items(), Qt::Key_F6);
    d.remove_button().click();
  });
  form->ClickFunctionKey(11);
  // An entry of 0 means no command, and the button then shows its bare name in lower case.
  EXPECT_EQ(context->state.function_keys[5], 0);
  EXPECT_EQ(form->button(6).text_shown().caption, "f6");
  EXPECT_TRUE(form->command(search)->shortcut().isEmpty());
  // A full copy of the table, so that a change to any key would show in the comparison at the end.
  const FunctionKeyTable before = context->state.function_keys;
  AnswerModal([](QWidget& modal) {
    auto& d = *qobject_cast<TShortCut*>(&modal);
    Press(d.menu_items(), Qt::Key_Z);
    d.add_button().click();
  });
  form->ClickFunctionKey(11);
  EXPECT_EQ(context->state.function_keys, before);
}

}  // namespace
}  // namespace versara::shell
