#include "shell/function_key_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Button captions are plain: "&" is no accelerator here.
QString PlainCaption(const std::string& text) {
  QString caption = FromDisplay(text);
  caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return caption;
}

// The key's label: the caption up to its first blank ("F2" of "F2 Passage").
std::string LabelOf(const std::string& caption) {
  return caption.substr(0, caption.find(' '));
}

}  // namespace

bool IsConfigureKey(int qt_key, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & kCommandModifiers) != Qt::NoModifier) return false;
  return qt_key == Qt::Key_Space || qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter;
}

int FunctionKeyOf(int qt_key, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & kCommandModifiers) != Qt::NoModifier) return 0;
  if (qt_key < Qt::Key_F1 || qt_key >= Qt::Key_F1 + kFunctionKeys) return 0;
  return qt_key - Qt::Key_F1 + 1;
}

FunctionKeyButton::FunctionKeyButton(int key, QWidget* parent) : QPushButton(parent), key_(key) {
  setObjectName(QString::fromStdString(KeyLabel(key)));
  setFocusPolicy(Qt::TabFocus);
  // The tool bar lays the buttons out; their captions never make the window wider.
  setMinimumWidth(0);
  connect(this, &QPushButton::clicked, this, [this] { emit clickedKey(key_); });
}

void FunctionKeyButton::SetText(const ButtonText& text) {
  text_ = text;
  ShowFitting();
}

void FunctionKeyButton::ShowFitting() {
  const QString caption = PlainCaption(text_.caption);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text = caption;
  const int needed = style()
                         ->sizeFromContents(QStyle::CT_PushButton, &option,
                                            fontMetrics().size(Qt::TextShowMnemonic, caption), this)
                         .width();
  const std::string label = LabelOf(text_.caption);
  shortened_ = needed > width() && label != text_.caption;
  if (shortened_) {
    setText(PlainCaption(label));
    setToolTip(caption);
    return;
  }
  setText(caption);
  setToolTip(text_.hints_on ? FromDisplay(text_.hint) : QString());
}

void FunctionKeyButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  ShowFitting();
}

void FunctionKeyButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ShowFitting();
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
  if (IsConfigureKey(event->key(), event->modifiers())) {
    event->accept();
    if (!event->isAutoRepeat()) emit configureRequested(key_);
    return;
  }
  // Anything else, the function keys above all, is the main window's.
  event->ignore();
}

void FunctionKeyButton::keyReleaseEvent(QKeyEvent* event) {
  // Space configured the button on its press; its release clicks nothing.
  if (IsConfigureKey(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  QPushButton::keyReleaseEvent(event);
}

}  // namespace versara::shell
