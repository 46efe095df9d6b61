// TRestr: the restore dialog (Utilities, Restore). Dir1 is the folder, File1 lists the first
// volumes there ("*.101", "*.801"), FreeDiskSpace the room left on its drive. OK restores
// the chosen archive into the home folder with progress over volumes and files; a volume
// that is not where it should be is asked for by name, and Cancel in that question stops the
// restore cleanly, as Cancel does between files. The dialog closes only through CmdCancel.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "install/restore_archive.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace versara::shell {

inline constexpr int kRestoreHelp = 1013;

class TRestr : public QDialog {
  Q_OBJECT

 public:
  TRestr(QWidget* parent, Store& store, std::string folder);

  std::function<void(int context)> on_help;
  // Called after a restore that installed its module.
  std::function<void(const install::RestoreResult& result)> on_restored;
  // Asks where a missing volume is: given the host path where it should be, the host path
  // of the volume chosen, or empty to stop. By default a file dialog in that folder.
  std::function<QString(const QString& expected)> choose_volume;

  QLineEdit& folder() { return *folder_; }  // Dir1
  QListWidget& files() { return *files_; }  // File1
  QLineEdit& status() { return *status_; }
  QLabel& free_space() { return *free_space_; }
  QLabel& outcome() { return *outcome_; }
  QProgressBar& progress() { return *progress_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  const std::string& selected_name() const { return selected_; }
  const install::RestoreResult& last_result() const { return result_; }

  // Dir1 changed: File1 and FreeDiskSpace follow.
  void FolderChanged();
  void FileSelected();
  void CmdOkClick();
  void CmdCancelClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QString AskForVolume(const QString& expected);
  int VolumesOfSet(const std::string& folder, const std::string& base) const;

  Store& store_;
  std::string free_label_;
  std::string selected_;  // at most 12 characters, lower case
  bool running_ = false;
  bool cancel_requested_ = false;
  bool allow_close_ = false;
  install::RestoreResult result_;
  QLineEdit* folder_ = nullptr;
  QPushButton* browse_ = nullptr;
  QListWidget* files_ = nullptr;
  QLabel* free_space_ = nullptr;
  QLineEdit* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* volume_ = nullptr;
  QLabel* outcome_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
