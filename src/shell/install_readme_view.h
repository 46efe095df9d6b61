// TSetupReadMe ("Versara Setup"): the read-me text with Print (to the printer, as plain
// text) and OK; Enter and Escape close it.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "install/installer_wizard.h"

class QPlainTextEdit;
class QPushButton;

namespace versara::shell {

class TSetupReadMe : public QDialog {
  Q_OBJECT

 public:
  TSetupReadMe(const install::InstallMessages& messages, const std::vector<std::string>& lines);

  QPlainTextEdit& read_me() { return *memo_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Print();

  QPlainTextEdit* memo_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace versara::shell
