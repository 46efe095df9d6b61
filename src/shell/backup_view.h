// TBackup: the backup dialog of the five module kinds (Utilities, Backup). The list
// NoteNames holds the kind's installed modules, RangeText the part to back up (not for
// versions), CompressOK / Compressoff the compression, Dir1 the destination folder. OK
// writes the archive there with progress over files and volumes; Cancel stops a running
// backup between files (the archive is finished normally) or closes the dialog.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "install/archive_format.h"
#include "install/backup_module.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace versara::shell {

class TBackup : public QDialog {
  Q_OBJECT

 public:
  // kind: the module kind (lexicons 0 or 1, topics 2, pictures 3, notes 4, versions 5).
  TBackup(QWidget* parent, Store& store, install::ModuleKind kind, std::string destination);

  // Help of the dialog's kind.
  std::function<void(int context)> on_help;
  static int HelpContext(install::ModuleKind kind);

  QListWidget& names() { return *names_; }  // NoteNames
  QLineEdit& range() { return *range_; }    // RangeText
  QLineEdit& folder() { return *folder_; }  // Dir1
  QRadioButton& compress_on() { return *compress_on_; }
  QRadioButton& compress_off() { return *compress_off_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QProgressBar& progress() { return *progress_; }
  QLabel& status() { return *status_; }
  bool running() const { return running_; }
  const install::BackupResult& last_result() const { return result_; }

  void CmdOkClick();
  void CmdCancelClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ChooseFolder();
  void ShowResult();

  Store& store_;
  install::ModuleKind kind_;
  bool running_ = false;
  bool cancel_requested_ = false;
  install::BackupResult result_;
  QLabel* list_title_ = nullptr;
  QListWidget* names_ = nullptr;
  QLabel* range_title_ = nullptr;
  QLineEdit* range_ = nullptr;
  QGroupBox* compress_group_ = nullptr;
  QRadioButton* compress_off_ = nullptr;
  QRadioButton* compress_on_ = nullptr;
  QLineEdit* folder_ = nullptr;
  QPushButton* browse_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* volume_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
