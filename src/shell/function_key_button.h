// One of the twelve function-key buttons (F1..F12) on the tool bar: a click runs its
// command; a right click, or Space or Enter while it has the focus, asks to configure it.
// Every other key goes on to the main window, so that F1..F12 run their commands whichever
// button has the focus. A caption too wide for the button shrinks to the key's label, and
// the hint then carries the whole caption.
#pragma once

#include <QPushButton>

#include "shell/function_keys.h"

namespace versara::shell {

class FunctionKeyButton : public QPushButton {
  Q_OBJECT

 public:
  FunctionKeyButton(int key, QWidget* parent);
  int key() const { return key_; }

  // The caption, the hint and whether hints show.
  void SetText(const ButtonText& text);
  const ButtonText& text_shown() const { return text_; }
  // Whether the button shows only the key's label because its caption does not fit.
  bool shortened() const { return shortened_; }

 signals:
  void clickedKey(int key);
  void configureRequested(int key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Caption and hint for the button's present width and font.
  void ShowFitting();

  int key_;
  ButtonText text_;
  bool shortened_ = false;
};

// The keys that configure a focused button.
bool IsConfigureKey(int qt_key, Qt::KeyboardModifiers modifiers);
// F1..F12 without Shift, Ctrl or Alt: the function key's number; otherwise 0.
int FunctionKeyOf(int qt_key, Qt::KeyboardModifiers modifiers);

}  // namespace versara::shell
