// TSetUpFileCopy ("Versara Setup"): the copy's progress with the two paths, and its one
// button, Cancel while the copy runs and OK, clicked by the gauge's timer, once it is done.
#pragma once

#include <QDialog>

#include "install/installer_wizard.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace versara::shell {

class TSetUpFileCopy : public QDialog {
  Q_OBJECT

 public:
  explicit TSetUpFileCopy(const install::InstallMessages& messages);

  void Progress(int gauge, const QString& from, const QString& to);
  bool cancel_pressed() const { return cancel_pressed_; }
  // The copy is done: after `delay_ms` the button turns into OK and is clicked. Cancel
  // pressed before that ends the wait at once; the result is then false.
  bool Ended(int delay_ms);

  QPushButton& button() { return *button_; }
  QProgressBar& gauge() { return *gauge_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  QLabel* from_ = nullptr;
  QLabel* to_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  QPushButton* button_ = nullptr;
  bool cancel_pressed_ = false;
  bool ended_ = false;
};

}  // namespace versara::shell
