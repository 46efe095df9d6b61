// TInstall ("Versara Install"): the installer's own window, an empty panel that runs the
// wizard on its first activation and closes; there is no main window in installation mode.
#pragma once

#include <QWidget>
#include <filesystem>

#include "install/installer_wizard.h"

namespace versara {
class Store;
}

namespace versara::shell {

class TInstall : public QWidget {
  Q_OBJECT

 public:
  TInstall(Store& store, std::filesystem::path program);

  // The wizard on its first activation; whether installation mode was on.
  bool RunInstaller();
  bool finished() const { return finished_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Store& store_;
  std::filesystem::path program_;
  bool started_ = false;
  bool installer_ = false;
  bool finished_ = false;
};

// RunInstaller from start-up: when the source folder holds "setup.exe", shows TInstall,
// runs the wizard and returns true (the program then ends).
bool RunInstallerWindow(Store& store, const std::filesystem::path& program);

}  // namespace versara::shell
