// One of the twelve function-key buttons (F1..F12) on the tool bar: a click runs its
// command, a right click or any key pressed while it has the focus asks to configure it.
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

 signals:
  void clickedKey(int key);
  void configureRequested(int key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int key_;
  ButtonText text_;
};

}  // namespace versara::shell
