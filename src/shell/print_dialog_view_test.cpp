// The print dialog and the printer options dialog over the English message catalogue.
#include "shell/print_dialog_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

#include "shell/print_options_view.h"
#include "shell/shell_test_fixture.h"
#include "store/messages/message_catalog.h"

namespace versara::shell {
namespace {

// Gives each test a catalogue loaded from the English message file, so expected captions are those
// of that file rather than the fallbacks.
class PrintDialogViewTest : public ::testing::Test {
 protected:
  // Widgets need an application object before the first one is created.
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  void SetUp() override {
    // A failed load stops here, before the test body could run against fallback captions.
    ASSERT_EQ(messages.LoadMessagesFromBytes(testing::SourceFile("data/MESSAGES.ENG")),
              message_status::kLoaded);
  }
  MessageCatalog messages;
};

// Follows one dialog through its limits, a preset and the port list, then checks the layout after
// OK.
TEST_F(PrintDialogViewTest, OptionsKeepTheirLimitsAndShowThePreset) {
  TPrintOptions dialog(nullptr, messages, PrinterLayout{}, {"office", "bad name"});
  EXPECT_TRUE(dialog.english().isChecked());
  dialog.top_margin().setValue(16);  // at most page size - 16 = 43
  dialog.page_size().setValue(20);   // at least top margin + 16
  // 20 is too small for a top margin of 16, so the page size is raised to 16 + 16 = 32, in the
  // model and in the control.
  EXPECT_EQ(dialog.model().layout().page_size, 32);
  EXPECT_EQ(dialog.page_size().value(), 32);
  // The values no longer match the preset, so its button is released.
  EXPECT_FALSE(dialog.english().isChecked());
  dialog.metric().setChecked(true);
  EXPECT_EQ(dialog.page_size().value(), 70);
  EXPECT_EQ(dialog.top_margin().value(), 6);
  EXPECT_FALSE(dialog.english().isChecked());
  // The ports of the message file, then the system's queues with a safe name.
  EXPECT_EQ(dialog.port().itemText(0), "PRN");
  EXPECT_EQ(dialog.port().itemText(1), "LPT1");
  EXPECT_GE(dialog.port().findText("office"), 0);
  EXPECT_LT(dialog.port().findText("bad name"), 0);
  dialog.port().setCurrentText("office");
  dialog.CmdOkClick();
  // The fields are page size, line size, top margin, left margin and port.
  EXPECT_EQ(dialog.model().layout(), (PrinterLayout{70, 65, 6, 6, "office"}));
}

// Uses two kinds whose message blocks disable different controls: entry 1 is the verse list, entry
// 3 the definitions.
TEST_F(PrintDialogViewTest, CaptionsWithATildeDisableTheirBoxes) {
  PrintRequest request;
  request.kind = PrintKind::kVerseList;
  request.output = "PRN";
  // No choices and -1: the dialog must also work with an empty popup.
  TPrinter list(nullptr, messages, kPrintKinds[1], request, {}, -1);
  EXPECT_EQ(list.windowTitle(), "Print Verse List");
  EXPECT_TRUE(list.exegesis().isEnabled());
  EXPECT_FALSE(list.verse_text().isEnabled());
  EXPECT_FALSE(list.range().isEnabled());
  EXPECT_EQ(list.verse_text().text(), "Include verse text");  // without its "~"
  EXPECT_EQ(list.output().text(), "PRN");
  EXPECT_TRUE(list.format().isChecked());

  request.kind = PrintKind::kDefinitions;
  // Each choice is name, type and module; the last two share type 1 and differ in module.
  std::vector<PrintChoice> choices = {{"GREEK", 0, 0}, {"HEBREW", 1, 0}, {"2HEBREW", 1, 1}};
  // GREEK is preselected, so the trigger below has to replace both type and module.
  TPrinter definitions(nullptr, messages, kPrintKinds[3], request, choices, 0);
  EXPECT_FALSE(definitions.exegesis().isEnabled());
  EXPECT_TRUE(definitions.verse_text().isEnabled());
  ASSERT_EQ(definitions.popup().actions().size(), 3);
  EXPECT_EQ(definitions.popup().actions()[2]->objectName(), "Entry2");
  definitions.popup().actions()[2]->trigger();
  definitions.range().setText("430-432");
  // Code can tick a disabled box, which a user cannot; Request must still report false.
  definitions.exegesis().setChecked(true);  // disabled: not asked for
  const PrintRequest chosen = definitions.Request();
  EXPECT_EQ(chosen.lexicon_type, 1);
  EXPECT_EQ(chosen.lexicon, 1);
  EXPECT_EQ(chosen.range, "430-432");
  EXPECT_FALSE(chosen.exegesis);
  EXPECT_EQ(definitions.chosen().text(), "2HEBREW");
}

}  // namespace
}  // namespace versara::shell
