/*
 * Calls on the UI seam become Qt actions here. A message box goes from style number to kind and
 * button set, then to a modal QMessageBox, and the button clicked is turned back into the seam's
 * number. The busy flag is shared by the cursor switch and the message box, which lays an arrow
 * over the wait cursor while it is open. Status texts and the close request go to callbacks set by
 * the owner, and are dropped while none is set.
 */
#include "shell/qt_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "store/messages/message_box.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

struct BoxButton {
  QMessageBox::StandardButton button;
  int answer;  // the seam's answer (the classic button identifiers)
};

// The order matters: ShowMessageBox makes the first button the default. No set may be empty, and
// an unknown one gives OK alone.
std::vector<BoxButton> ButtonsOf(int set) {
  using B = QMessageBox;
  switch (set) {
    case box_buttons::kOkCancel:
      return {{B::Ok, box::kAnswerOk}, {B::Cancel, box::kAnswerCancel}};
    case box_buttons::kAbortRetryIgnore:
      return {{B::Abort, 3}, {B::Retry, 4}, {B::Ignore, 5}};
    case box_buttons::kYesNoCancel:
      return {{B::Yes, box::kAnswerYes}, {B::No, box::kAnswerNo}, {B::Cancel, box::kAnswerCancel}};
    case box_buttons::kYesNo:
      return {{B::Yes, box::kAnswerYes}, {B::No, box::kAnswerNo}};
    case box_buttons::kRetryCancel:
      return {{B::Retry, 4}, {B::Cancel, box::kAnswerCancel}};
    default:
      return {{B::Ok, box::kAnswerOk}};
  }
}

// Kinds not listed, including none at all, count as a warning. KindCaption has the same cases;
// change both together, or the icon and caption will disagree.
QMessageBox::Icon IconOf(int kind) {
  switch (kind) {
    case box_kind::kError:
      return QMessageBox::Critical;
    case box_kind::kConfirmation:
      return QMessageBox::Question;
    case box_kind::kInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::Warning;
  }
}

}  // namespace

QString QtUi::KindCaption(int kind) {
  switch (kind) {
    case box_kind::kError:
      return QStringLiteral("Error");
    case box_kind::kConfirmation:
      return QStringLiteral("Confirm");
    case box_kind::kInformation:
      return QStringLiteral("Information");
    default:
      return QStringLiteral("Warning");
  }
}

int QtUi::ShowMessageBox(std::string_view text, int style, std::string_view /*title*/) {
  // The title is not shown: the kind of the box names it.
  const BoxStyle parts = DecodeBoxStyle(style);
  QMessageBox box(IconOf(parts.kind), KindCaption(parts.kind), FromDisplay(text),
                  QMessageBox::NoButton, parent_);
  box.setObjectName(QStringLiteral("MessageBox"));
  const std::vector<BoxButton> buttons = ButtonsOf(parts.buttons);
  for (const BoxButton& b : buttons) box.addButton(b.button);
  box.setDefaultButton(buttons.front().button);
  // Escape and the close button give Cancel where the box has one; otherwise the box
  // closes without a button.
  for (const BoxButton& b : buttons)
    if (b.button == QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
  // Kept in a local because the box runs its own event loop, in which busy_ may change; the
  // restore after it must match the override made before it.
  const bool was_busy = busy_;
  // Qt stacks override cursors, so the arrow covers the wait cursor and removing it brings the
  // wait cursor back.
  if (was_busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (was_busy) QApplication::restoreOverrideCursor();
  QAbstractButton* clicked = box.clickedButton();
  for (const BoxButton& b : buttons)
    if (clicked != nullptr && clicked == box.button(b.button)) return b.answer;
  // Reached when the box ended without a clicked button.
  return 0;
}

void QtUi::ShowStatus(std::string_view text) {
  if (on_status) on_status(FromDisplay(text));
}

void QtUi::SetBusyCursor(bool busy) {
  // Repeated calls with the same value do nothing, so this class adds at most one wait cursor:
  // true, true, false leaves none behind.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtUi::ProcessEvents() {
  // Input handlers can run inside this call, so code that pumps events must allow for being
  // entered again.
  QCoreApplication::processEvents();
}

void QtUi::CloseMainWindow() {
  // RunVersawin's callback posts the close through a zero timer, so the window is not closed while
  // the caller is still on the stack.
  if (on_close_main_window) on_close_main_window();
}

}  // namespace versara::shell
