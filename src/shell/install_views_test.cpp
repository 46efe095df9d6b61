/*
 * Drives the installer's dialogs with simulated keys and checks their captions, texts and results.
 * The fixture starts the GUI application once for the suite and gives each test numbered messages,
 * so a caption shows which message it came from.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/install_copy_view.h"
#include "shell/install_directory_view.h"
#include "shell/install_readme_view.h"
#include "windows/rtfview/gui_test_app.h"

namespace versara::shell {
namespace {

class InstallViewsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::GuiTestApp(); }
  InstallViewsTest() {
    // The leading blank proves the trimming: message 4 is " m4", and the Continue button must read
    // "m4".
    for (int i = 0; i < kInstallMessageCount; ++i)
      messages[size_t(i)] = " m" + std::to_string(i + 1);
  }
  install::InstallMessages messages;
};

TEST_F(InstallViewsTest, TheDirectoryDialogsKeysAndCaptions) {
  for (const auto& [key, accepted] : {std::pair{Qt::Key_Return, true}, {Qt::Key_Escape, false}}) {
    TSetupDirectory dialog(messages, "c:\\x");
    EXPECT_EQ(dialog.cmd_ok().text(), "m4");
    EXPECT_EQ(dialog.cmd_cancel().text(), "m5");
    dialog.show();
    dialog.cmd_cancel().setFocus();  // Enter still means Continue
    QTest::keyClick(&dialog, key);
    EXPECT_EQ(dialog.result() == QDialog::Accepted, accepted);
    EXPECT_EQ(dialog.edit1().text(), "c:\\x");
  }
}

TEST_F(InstallViewsTest, CancelBeforeTheButtonTurnsIntoOkCancels) {
  {
    TSetUpFileCopy copy(messages);
    copy.show();
    // Escape has to arrive while Ended is waiting, so a timer sends it; Ended must then return
    // false well before its 5000 ms.
    QTimer::singleShot(10, &copy, [&copy] { QTest::keyClick(&copy, Qt::Key_Escape); });
    EXPECT_FALSE(copy.Ended(5000));
  }
  TSetUpFileCopy copy(messages);
  copy.show();
  copy.Progress(70, "from", "to");
  EXPECT_TRUE(copy.cancel_pressed() == false);
  // With no wait and no cancel the copy counts as ended, and the same button now goes by the name
  // CmdOK.
  EXPECT_TRUE(copy.Ended(0));
  EXPECT_EQ(copy.button().objectName(), "CmdOK");
  EXPECT_EQ(copy.result(), QDialog::Accepted);
}

TEST_F(InstallViewsTest, TheReadMeShowsItsLinesAndEnterClosesIt) {
  TSetupReadMe dialog(messages, {"first", "second"});
  EXPECT_EQ(dialog.read_me().toPlainText(), "first\nsecond");
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace versara::shell
