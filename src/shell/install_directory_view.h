// TSetupDirectory ("Versara Setup"): the installer's choice of the target folder.
#pragma once

#include <QDialog>

#include "install/installer_wizard.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace versara::shell {

// Shared with the copy dialog, so both windows carry the same title.
inline constexpr char kSetupCaption[] = "Versara Setup";

// Continue accepts the dialog and Exit Setup rejects it; the folder is then read from edit1().
class TSetupDirectory : public QDialog {
  Q_OBJECT

 public:
  TSetupDirectory(const install::InstallMessages& messages, const QString& folder);

  QLineEdit& edit1() { return *edit_; }
  QPushButton& cmd_ok() { return *ok_; }
  QPushButton& cmd_cancel() { return *cancel_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // This field and the buttons are child widgets, which Qt deletes with the dialog.
  QLineEdit* edit_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace versara::shell
