/*
 * Shows a text in a frameless, fixed-size window that closes itself or is dismissed by a key or
 * click. The constructor fills the read-only box and only sets the timer's interval; showEvent
 * takes the focus and starts the timer. The timeout, the dismissing keys and a click in the text
 * all call accept, which ends in done, where the timer is stopped.
 */
#include "shell/show_text_view.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "windows/study/display_text.h"

namespace versara::shell {

TShowText::TShowText(QWidget* parent, const ShownText& shown, const ShowTextLook& look)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("TShowText");
  setWindowTitle(FromDisplay(shown.caption));
  setToolTip(look.hint);
  setFixedSize(kShowTextWidth, kShowTextHeight);
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  text_box_ = new QPlainTextEdit(panel);
  text_box_->setObjectName("TxtBox");
  text_box_->setReadOnly(true);
  text_box_->setFont(look.font);
  // The palette is copied, changed and set back, so the roles not named here keep their colours.
  QPalette colours = text_box_->palette();
  colours.setColor(QPalette::Text, look.text);
  colours.setColor(QPalette::Base, look.background);
  text_box_->setPalette(colours);
  text_box_->setVerticalScrollBarPolicy(shown.scroll_bar ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
  for (const std::string& line : shown.lines) text_box_->appendPlainText(FromDisplay(line));
  // Appending can leave the view at the end of a long text; moving the cursor brings it back to
  // the first line.
  text_box_->moveCursor(QTextCursor::Start);
  // Two filters are needed because mouse presses arrive at the viewport, while key presses arrive
  // at the text box that holds the focus.
  text_box_->viewport()->installEventFilter(this);
  text_box_->installEventFilter(this);
  auto* inner = new QVBoxLayout(panel);
  inner->setContentsMargins(2, 2, 2, 2);
  inner->addWidget(text_box_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  timer_.setObjectName("Timer1");
  timer_.setSingleShot(true);
  // An interval of 0 marks a text that stays open. showEvent must test for it, since a started
  // timer of 0 ms would close the window almost at once.
  timer_.setInterval(shown.timed ? kShowTextMs : 0);
  connect(&timer_, &QTimer::timeout, this, &QDialog::accept);
}

void TShowText::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without a frame the window manager may not give it the keyboard: Enter and Escape
  // must reach it, not the window below.
  activateWindow();
  text_box_->setFocus();
  text_box_->verticalScrollBar()->setValue(0);
  // Starting here rather than in the constructor counts the 7000 ms from the moment of showing.
  if (timer_.interval() != 0) timer_.start();
}

void TShowText::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Escape) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Returning true keeps the event from the text box. Presses on the scroll bar are not for the
// viewport, so scrolling does not close the window, and other keys still move through the text.
bool TShowText::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (watched == text_box_->viewport()) {
        accept();
        return true;
      }
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        accept();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// accept and reject both come through here, so a viewer dismissed early cannot be accepted again
// by a late timeout.
void TShowText::done(int result) {
  timer_.stop();
  QDialog::done(result);
}

}  // namespace versara::shell
