// TVerifyCD: Verify CD (Utilities, Diagnostics, Test CD-ROM). OK checks every file listed
// in the CD folder's check files; Status shows the file being checked, ErrorList one line
// per error (a status text and the file). The check runs on the UI thread and processes
// pending input after every tenth file and after each error, so the dialog stays
// responsive; Cancel stops a running check and closes.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "install/medium_checks.h"
#include "store/store.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace versara::shell {

inline constexpr int kVerifyCdMessage = 581;
inline constexpr int kVerifyCdHelp = 244;

class TVerifyCD : public QDialog {
  Q_OBJECT

 public:
  TVerifyCD(QWidget* parent, Store& store);

  std::function<void(int context)> on_help;

  QLabel& status() { return *status_; }
  QListWidget& error_list() { return *errors_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  bool running() const { return running_; }
  const install::VerifyResult& last_result() const { return result_; }
  // The dialog's text of a status (S1 to S6).
  QString StatusText(install::CheckStatus status) const;

  void CmdOkClick();
  void CmdCancelClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Store& store_;
  bool running_ = false;
  bool cancel_requested_ = false;
  install::VerifyResult result_;
  QStringList statuses_;
  QLabel* list_title_ = nullptr;
  QListWidget* errors_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
