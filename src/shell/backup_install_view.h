// TBackupInstallDisk (Utilities, Backup, Install Disk): copies the installation files of the
// medium to a folder chosen in Dir1, showing each file in Status; a copy that fails shows
// message 972 and ends the copy. Win32InstallDisk is checked when the medium carries the
// 32-bit installer; no other installer exists, so it cannot be unchecked.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "install/install_disk_copy.h"
#include "store/store.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace versara::shell {

inline constexpr int kBackupInstallMessage = 520;
inline constexpr int kBackupInstallProcessing = 514;
inline constexpr int kBackupInstallFailed = 972;
inline constexpr int kBackupInstallHelp = 97;

class TBackupInstallDisk : public QDialog {
  Q_OBJECT

 public:
  // destination: the folder Dir1 starts in (DOS path).
  TBackupInstallDisk(QWidget* parent, Store& store, const std::string& destination);

  std::function<void(int context)> on_help;

  QLineEdit& folder() { return *folder_; }  // Dir1
  QCheckBox& win32() { return *win32_; }    // Win32InstallDisk
  QLabel& status() { return *status_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  const install::InstallDiskCopy& last_result() const { return result_; }

  void CmdOKClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ChooseFolder();

  Store& store_;
  install::InstallDiskCopy result_;
  QLineEdit* folder_ = nullptr;
  QPushButton* browse_ = nullptr;
  QCheckBox* win32_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
