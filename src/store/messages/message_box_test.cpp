// Message-box styles, answers, and the numbered box through the UI seam.
#include "store/messages/message_box.h"

#include <gtest/gtest.h>

#include "store/messages/messages_test_fixture.h"

namespace versara {
namespace {

TEST(MessageBoxTest, StyleSplitsIntoKindAndButtons) {
  struct Case {
    int style, kind, buttons;
  };
  // The order of subtraction decides these results. In the combined case 4917 loses 4096, 512 and
  // 256 to leave 53, then 48 to leave button set 5. Since 48 is tried before 32, it reads as a
  // warning and not as a confirmation with 16 left over.
  const Case cases[] = {
      {0, box_kind::kWarning, box_buttons::kOk},  // no kind given: a warning
      {1, box_kind::kWarning, box_buttons::kOkCancel},
      {16, box_kind::kError, box_buttons::kOk},
      {32 + 3, box_kind::kConfirmation, box_buttons::kYesNoCancel},
      {48, box_kind::kWarning, box_buttons::kOk},
      {64 + 4, box_kind::kInformation, box_buttons::kYesNo},
      {4096 + 512 + 256 + 48 + 5, box_kind::kWarning, box_buttons::kRetryCancel},
      {256 + 2, box_kind::kWarning, box_buttons::kAbortRetryIgnore},
      {64 + 16, box_kind::kInformation, box_buttons::kOk},  // the larger kind names it
      {9, box_kind::kWarning, box_buttons::kOk},            // no button set 9
  };
  for (const Case& c : cases) {
    BoxStyle s = DecodeBoxStyle(c.style);
    EXPECT_EQ(s.kind, c.kind) << c.style;
    EXPECT_EQ(s.buttons, c.buttons) << c.style;
  }
}

TEST(MessageBoxTest, SeamAnswersBecomeResultCodes) {
  EXPECT_EQ(BoxResult(box::kAnswerOk), box_result::kOk);
  EXPECT_EQ(BoxResult(box::kAnswerCancel), box_result::kCancel);
  EXPECT_EQ(BoxResult(box::kAnswerYes), box_result::kYes);
  EXPECT_EQ(BoxResult(box::kAnswerNo), box_result::kNo);
  // A plain 4 will do, because from Abort on the seam and the program share their codes.
  EXPECT_EQ(BoxResult(4), box_result::kRetry);
  EXPECT_EQ(BoxResult(0), box_result::kOk);  // closed without a button
  EXPECT_EQ(BoxResult(99), box_result::kOk);
}

TEST(MessageBoxTest, NumberedMessageGoesToTheSeam) {
  MessageCatalog messages;
  // Loading reports kLoaded only when the stored check number matches the text, hence the sealed
  // bytes. The title is what remains of the first line after the marker's six characters and the
  // five of "box  ".
  ASSERT_EQ(messages.LoadMessagesFromBytes(SealedMessages(
                {"$$915 box  Nothing Found", "  No verse matches ", "the search.", ""})),
            message_status::kLoaded);
  testing::ScriptedUi ui;
  ui.answers.push_back(box::kAnswerCancel);
  EXPECT_EQ(ShowNumberedMessage(messages, ui, 915, "love  "), box_result::kCancel);
  // The negative number finds the same message but changes the style from 48 to 64. No answer is
  // scripted for this second box, and the result is kOk.
  EXPECT_EQ(ShowNumberedMessage(messages, ui, -915, ""), box_result::kOk);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "No verse matches the search. <love>");
  EXPECT_EQ(ui.boxes[0].title, "Nothing Found");
  EXPECT_EQ(ui.boxes[0].style, 48);
  EXPECT_EQ(ui.boxes[1].text, "No verse matches the search.");
  EXPECT_EQ(ui.boxes[1].style, 64);
}

}  // namespace
}  // namespace versara
