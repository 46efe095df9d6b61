#include "shell/function_key_button.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "windows/study/display_text.h"

namespace versara::shell {

FunctionKeyButton::FunctionKeyButton(int key, QWidget* parent) : QPushButton(parent), key_(key) {
  setObjectName(QString::fromStdString(KeyLabel(key)));
  setFocusPolicy(Qt::TabFocus);
  connect(this, &QPushButton::clicked, this, [this] { emit clickedKey(key_); });
}

void FunctionKeyButton::SetText(const ButtonText& text) {
  text_ = text;
  // Button captions are plain: "&" is no accelerator here.
  QString caption = FromDisplay(text.caption);
  caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
  setText(caption);
  setToolTip(text.hints_on ? FromDisplay(text.hint) : QString());
}

void FunctionKeyButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    emit configureRequested(key_);
    return;
  }
  QPushButton::mousePressEvent(event);
}

void FunctionKeyButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click configures nothing.
  if (event->button() == Qt::RightButton) {
    event->accept();
    return;
  }
  QPushButton::mouseDoubleClickEvent(event);
}

void FunctionKeyButton::keyPressEvent(QKeyEvent* event) {
  // Modifier keys alone are not a key press of their own.
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      QPushButton::keyPressEvent(event);
      return;
    default:
      break;
  }
  event->accept();
  emit configureRequested(key_);
}

}  // namespace versara::shell
