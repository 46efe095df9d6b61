// Settings changed through the Options dialogs are in the desktop at once and back after a
// restart on the same library.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/colours_view.h"
#include "shell/function_key_button.h"
#include "shell/mdi_form_test_fixture.h"
#include "shell/preferences_view.h"
#include "shell/print_options_view.h"
#include "shell/shortcut_view.h"
#include "windows/rtfview/rtf_view.h"
#include "windows/study/mdi_child.h"

namespace versara::shell {
namespace {

using testing::AnswerModal;

// Changes settings through the real dialogs, reads the desktop file straight afterwards, then
// starts again on the same library. The choosing helpers queue their answer first, as the command
// blocks while its dialog is open.
class PreferencesRestartTest : public testing::MdiFormTest {
 protected:
  // Read in binary so that the line ends arrive as stored; the tests search for "\r\n" literally.
  std::string DesktopBytes() const {
    std::ifstream in(library.dir.path() / "DeskTop.000", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The form closed without its shutdown save, so that only the saves made at once count;
  // then a new one on the same library.
  void Restart() {
    // The empty callback must be in place before close(), or a save on closing could hide one that
    // was missing earlier.
    form->on_save_desktop = [] {};
    form->close();
    form.reset();
    // Messages from the first run are dropped, so what the list holds later comes from the
    // restart.
    ui.boxes.clear();
    Enter();
    // The start runs before the new form is built, because the form takes its state from the
    // context.
    ProgramStart start(context->store, context->settings);
    start.Begin({});
    form = std::make_unique<TMDIForm>(*context);
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(form->FormShow()) << form->start_problem();
  }
  void ChooseDisplayFont(const QFont& font) {
    AnswerModal([font](QWidget& modal) {
      auto* dialog = qobject_cast<QFontDialog*>(&modal);
      ASSERT_NE(dialog, nullptr);
      // The font is set before accept(), which makes the dialog's current font the selected one.
      dialog->setCurrentFont(font);
      dialog->accept();
    });
    form->RunCommand(CommandNumber(Command::kOptionsDisplayFont));
  }
  void ChooseBackground(int index) {
    AnswerModal([index](QWidget& modal) {
      auto& dialog = *qobject_cast<TSetColours*>(&modal);
      dialog.background_bar().setValue(index);
      dialog.ok_button().click();
    });
    form->RunCommand(CommandNumber(Command::kOptionsSelectColours));
  }
  // F<key> bound through the speed-key dialog to the main-menu entry `entry`.
  void BindThroughSpeedKeys(const QString& entry, Qt::Key key) {
    AnswerModal([entry, key](QWidget& modal) {
      auto& dialog = *qobject_cast<TShortCut*>(&modal);
      QListWidget& list = dialog.menu_items();
      for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text() == entry) list.setCurrentRow(i);
      // The key goes to the list after the row is chosen, since Add uses both the selected entry
      // and the last key pressed.
      QTest::keyClick(&list, key);
      dialog.add_button().click();
    });
    form->RunCommand(CommandNumber(Command::kOptionsSetSpeedKeys));
  }
};

TEST_F(PreferencesRestartTest, FontFunctionKeyAndHintsAreSavedAtOnceAndBackAfterARestart) {
  ChooseDisplayFont(QFont("DejaVu Serif", 14));
  // One search string covers both lines, so the size must directly follow the name.
  EXPECT_NE(DesktopBytes().find("FontName=DejaVu Serif\r\nFontSize=14\r\n"), std::string::npos);
  BindThroughSpeedKeys("Main Colours", Qt::Key_F12);
  // Nothing but a blank line stands between this entry and the next section, so the binding is the
  // last of its list, where F12 belongs.
  EXPECT_NE(DesktopBytes().find("FunctionKey=Colours\r\n\r\n[KeyBoard Stack]"), std::string::npos);

  AnswerModal([](QWidget& modal) {
    auto& dialog = *qobject_cast<TPreferences*>(&modal);
    dialog.hints_box().setChecked(false);
    dialog.ok_button().click();
  });
  form->RunCommand(CommandNumber(Command::kOptionsPreferences));
  // The leading line end ties the match to the start of a line, and F stands for off.
  EXPECT_NE(DesktopBytes().find("\r\nShowHints=F\r\n"), std::string::npos);

  Restart();
  // The second start must read the saved desktop without raising a message box.
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(context->settings.ShowHints);
  EXPECT_EQ(context->state.fonts.display.name, "DejaVu Serif");
  EXPECT_EQ(context->state.fonts.display.size, 14);
  // The font has to come back in two places: the saved state and the writer that renders the
  // windows.
  EXPECT_EQ(context->writer.fonts.font_name, "DejaVu Serif");
  // F12 is entry 11, as the table counts from 0.
  EXPECT_EQ(context->state.function_keys[11], CommandNumber(Command::kOptionsSelectColours));
  EXPECT_EQ(form->button(12).text_shown().caption, "F12 Colours");
}

TEST_F(PreferencesRestartTest, ColourIsSavedAtOnceAndShowsInAWindowAfterARestart) {
  ChooseBackground(14);  // aqua
  EXPECT_NE(DesktopBytes().find("BackgroundColour=14\r\n"), std::string::npos);

  Restart();
  EXPECT_EQ(context->writer.colours.background, 14);
  // The window is opened after the restart, so its background can only come from the colour read
  // back.
  ViewPassage("Joh 3:16");
  ASSERT_EQ(WindowCount(), 1u);
  EXPECT_EQ(form->studies().Children()[0]->box().palette().color(QPalette::Base),
            QColor(0, 255, 255));
}

// The page and the output chosen in the printer options are the desktop's for the next run.
TEST_F(PreferencesRestartTest, PrinterOptionsAreSavedAtOnceAndBackAfterARestart) {
  AnswerModal([](QWidget& modal) {
    auto* dialog = qobject_cast<TPrintOptions*>(&modal);
    ASSERT_NE(dialog, nullptr);
    dialog->page_size().setValue(70);
    dialog->left_margin().setValue(9);
    // The port is typed as free text and need not be one of the listed entries.
    dialog->port().setEditText("office");
    dialog->findChild<QPushButton*>("CmdOk")->click();
  });
  form->RunCommand(CommandNumber(Command::kOptionsSetPrinterOptions));
  // The bytes are taken before Restart(), so the three entries must come from the save made on OK.
  const std::string bytes = DesktopBytes();
  EXPECT_NE(bytes.find("PrinterPageSize=70\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("PrinterLeftMargin=9\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Printer=office\r\n"), std::string::npos);

  Restart();
  EXPECT_EQ(form->printer_settings().page_size, 70);
  EXPECT_EQ(form->printer_settings().left_margin, 9);
  // The printer name is checked through the desktop the form would write now, the page values
  // through its printer settings.
  EXPECT_EQ(form->CurrentDesktop().Printer, "office");
}

}  // namespace
}  // namespace versara::shell
