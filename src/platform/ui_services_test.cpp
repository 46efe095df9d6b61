/*
 * Captures standard error to check what ConsoleUi writes and which answer it returns. One test
 * runs through box styles, the other checks the conversion to UTF-8 and the switch for status
 * lines.
 */
#include "platform/ui_services.h"

#include <gtest/gtest.h>

namespace versara {
namespace {

TEST(ConsoleUiTest, WritesBoxesToStandardErrorAndAnswersWithTheDefault) {
  ConsoleUi ui;
  struct Case {
    int style;
    int answer;
  } cases[] = {
      {box::kOk | box::kIconError, box::kAnswerOk},
      {box::kOkCancel, box::kAnswerOk},
      {box::kYesNo | box::kIconQuestion, box::kAnswerYes},
      {box::kYesNoCancel, box::kAnswerYes},
      {box::kYesNo | 0x100, box::kAnswerNo},  // second button is the default
      {box::kYesNoCancel | 0x200, box::kAnswerCancel},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    // For kYesNo | 0x100 the low four bits pick button set 4 and bits 8 and 9 pick button 1, which
    // is No (7); icon bits do not change the answer.
    EXPECT_EQ(ui.ShowMessageBox("Text", c.style, "Title"), c.answer) << c.style;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Title: Text\n");
  }
}

TEST(ConsoleUiTest, ShowsCodePageTextAsUtf8AndStatusOnlyWhenAsked) {
  ConsoleUi ui;
  ::testing::internal::CaptureStderr();
  ui.ShowMessageBox("\x80 caf\xE9", box::kOk, "");
  ui.ShowStatus("hidden");
  ui.quiet_status = false;
  ui.ShowStatus("Building");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\xE2\x82\xAC caf\xC3\xA9\nBuilding\n");
}

}  // namespace
}  // namespace versara
