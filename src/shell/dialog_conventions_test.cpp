/*
 * Runs the shared dialog conventions, the Qt message boxes and the language choice on real
 * widgets. The free-standing tests call GuiTestApp before they create a widget, because Qt widgets
 * need an application object. The LanguageTest cases put an Install.Msg into the fixture's
 * library, point the configuration there, and call ChooseLanguage with a callback that stands in
 * for the user.
 */
#include "shell/dialog_conventions.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "shell/language_dialog.h"
#include "shell/qt_ui.h"
#include "shell/shell_test_fixture.h"
#include "store/core/fatal_error.h"
#include "store/messages/message_box.h"

namespace versara::shell {
namespace {

using testing::ShellTest;

TEST(DialogKeys, EnterEscapeAndF1ClickTheirButtons) {
  testing::GuiTestApp();
  QDialog dialog;
  QPushButton ok, cancel, help;
  // One letter is added per click, so the string checks both the order and the number of clicks.
  std::string clicked;
  QObject::connect(&ok, &QPushButton::clicked, [&] { clicked += "o"; });
  QObject::connect(&cancel, &QPushButton::clicked, [&] { clicked += "c"; });
  QObject::connect(&help, &QPushButton::clicked, [&] { clicked += "h"; });
  auto key = [](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return QKeyEvent(QEvent::KeyPress, k, mods);
  };
  EXPECT_TRUE(DialogKeys(&ok, &cancel, &help, key(Qt::Key_Return)));
  // Keypad Enter arrives with KeypadModifier set, which must not count as a held Shift, Ctrl or
  // Alt.
  EXPECT_TRUE(DialogKeys(&ok, &cancel, &help, key(Qt::Key_Enter, Qt::KeypadModifier)));
  EXPECT_TRUE(DialogKeys(&ok, &cancel, &help, key(Qt::Key_Escape)));
  EXPECT_TRUE(DialogKeys(&ok, &cancel, &help, key(Qt::Key_F1)));
  EXPECT_EQ(clicked, "ooch");
  // Shift, Ctrl or Alt held, another key, or a button the dialog has not: nothing.
  EXPECT_FALSE(DialogKeys(&ok, &cancel, &help, key(Qt::Key_Return, Qt::ControlModifier)));
  EXPECT_FALSE(DialogKeys(&ok, &cancel, &help, key(Qt::Key_F1, Qt::ShiftModifier)));
  EXPECT_FALSE(DialogKeys(&ok, &cancel, &help, key(Qt::Key_A)));
  EXPECT_FALSE(DialogKeys(&ok, nullptr, nullptr, key(Qt::Key_Escape)));
  // Still the four letters from above: a refused key must click nothing besides returning false.
  EXPECT_EQ(clicked, "ooch");
}

TEST(ApplyLanguageFont, ControlsTakeTheInterfaceOrTheDisplayFont) {
  testing::GuiTestApp();
  QDialog form;
  auto* layout = new QVBoxLayout(&form);
  auto* label = new QLabel("Label", &form);
  auto* edit = new QLineEdit(&form);
  auto* list = new QListWidget(&form);
  auto* rich = new QTextEdit(&form);
  for (QWidget* w : std::initializer_list<QWidget*>{label, edit, list, rich}) layout->addWidget(w);
  // A child without a font of its own inherits the form's, so the font is taken before the call;
  // the last check then catches the interface font leaking into the rich-text view.
  const QFont rich_font = rich->font();
  LanguageLook look;
  // The interface and display fonts have different families, so a control that gets the wrong one
  // fails its check.
  look.interface_family = "Gentium Plus";
  look.display_font = QtFontOf({"DejaVu Serif", 14, font_style::kBold});
  look.text = Qt::darkBlue;
  look.background = Qt::yellow;
  ApplyLanguageFont(form, look);
  EXPECT_EQ(form.font().families().front(), "Gentium Plus");
  EXPECT_EQ(label->font().families().front(), "Gentium Plus");
  EXPECT_EQ(list->font().families().front(), "Gentium Plus");
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::yellow));
  EXPECT_EQ(edit->font().families().front(), "DejaVu Serif");
  EXPECT_EQ(edit->font().pointSize(), 14);
  EXPECT_TRUE(edit->font().bold());
  EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::darkBlue));
  EXPECT_EQ(rich->font().families(), rich_font.families());
}

TEST(QtFontOf, NamesTheFamilyWithAnInstalledFallback) {
  testing::GuiTestApp();
  const QFont sans = QtFontOf({"MS Sans Serif", 12, font_style::kItalic});
  // The named family has to come first, since Qt tries the families in order and the installed one
  // is only the fallback.
  EXPECT_EQ(sans.families(), (QStringList{"MS Sans Serif", "DejaVu Sans"}));
  EXPECT_TRUE(sans.italic());
  EXPECT_EQ(QtFontOf({"Courier", 10, 0}, true).families().back(), "DejaVu Sans Mono");
}

TEST(QtUi, MessageBoxesAnswerWithTheirButtons) {
  testing::GuiTestApp();
  QtUi ui;
  auto press = [](QMessageBox::StandardButton which) {
    // Arranged before ShowMessageBox is called, because the modal box holds that call until a
    // button is clicked.
    testing::AnswerModal([which](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      // A failed assertion returns from this lambda, so a null box is not used below.
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Information");
      box->button(which)->click();
    });
  };
  press(QMessageBox::Cancel);
  EXPECT_EQ(BoxResult(ui.ShowMessageBox("Text", 64 + 1, "ignored")), box_result::kCancel);
  press(QMessageBox::Ok);
  EXPECT_EQ(BoxResult(ui.ShowMessageBox("Text", 64 + 1, "ignored")), box_result::kOk);
  press(QMessageBox::No);
  EXPECT_EQ(BoxResult(ui.ShowMessageBox("Text", 4096 + 64 + 4, "")), box_result::kNo);
  EXPECT_EQ(QtUi::KindCaption(16), "Error");
  EXPECT_EQ(QtUi::KindCaption(0), "Warning");
}

class LanguageTest : public ShellTest {
 protected:
  void WriteInstallMsg() {
    // A heading gives the code, the second code, the name, two fonts and an optional word; here
    // just the names containing blanks are quoted. Nineteen message lines follow each heading, and
    // their leading blank is kept in the messages read back.
    std::string text = "Eng ENG English \"DejaVu Sans\" \"DejaVu Sans Mono\"\r\n";
    for (int i = 1; i <= 19; ++i) text += " english " + std::to_string(i) + "\r\n";
    text += "Ger DEU Deutsch \"Gentium Plus\" Courier TranslateDosToWindows\r\n";
    for (int i = 1; i <= 19; ++i) text += " deutsch " + std::to_string(i) + "\r\n";
    library.dir.Write("Install.Msg", text);
  }
  void Begin() {
    context->store.config.hd_path = library.Home();
    context->store.config.language = "ENG";
  }
  // Passed to ChooseLanguage, which leaves it at 0 when no dialog is shown and sets it above 0
  // when one is.
  int scale = 0;
};

TEST_F(LanguageTest, OneLanguageIsTakenWithoutTheDialog) {
  WriteInstallMsg();
  Begin();
  bool shown = false;
  const LanguageChoice choice =
      ChooseLanguage(context->store, scale, nullptr, true, [&](LanguageDialog&) { shown = true; });
  EXPECT_FALSE(shown);  // only MESSAGES.ENG is present
  ASSERT_TRUE(choice.chosen);
  EXPECT_EQ(choice.entry.code, "Eng");
  EXPECT_EQ(context->store.config.dialog_font, "DejaVu Sans");
  EXPECT_EQ(choice.installation_messages[0], " english 1");
  EXPECT_EQ(scale, 0);
}

TEST_F(LanguageTest, TheDialogOffersThePresentLanguages) {
  WriteInstallMsg();
  // The content is a single letter: it is the presence of the file that adds German to the list.
  library.dir.Write("messages.ger", "x");
  Begin();
  const LanguageChoice choice =
      ChooseLanguage(context->store, scale, nullptr, true, [](LanguageDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), kLanguageCaption);
        ASSERT_EQ(dialog.languages().count(), 2);
        EXPECT_EQ(dialog.selected(), 0);  // the current language
        // The callback just moves the selection; the choice counts as made without a button being
        // clicked here.
        dialog.languages().setCurrentRow(1);
      });
  ASSERT_TRUE(choice.chosen);
  EXPECT_EQ(choice.entry.code, "Ger");
  EXPECT_EQ(choice.entry.second_code, "DEU");
  EXPECT_EQ(context->store.config.dialog_font, "Gentium Plus");
  EXPECT_TRUE(context->store.config.translate_dos_to_windows);
  // Index 18 is the last of the nineteen German messages, so a block cut short or shifted by one
  // line fails here.
  EXPECT_EQ(choice.installation_messages[18], " deutsch 19");
  EXPECT_GT(scale, 0);
}

TEST_F(LanguageTest, AMissingInstallMsgIsFatal) {
  Begin();
  EXPECT_THROW(ChooseLanguage(context->store, scale, nullptr, false), FatalErrorException);
  ASSERT_EQ(ui.boxes.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so the rest of the text is
  // left open.
  EXPECT_EQ(ui.boxes[0].text.rfind("Installation Error, Missing File \"SP=(", 0), 0u);
}

}  // namespace
}  // namespace versara::shell
