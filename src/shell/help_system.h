// The help of the program: which help file and manual belong to the language, and the help
// window that shows them. The help file is "Help." + the language code in the home folder,
// else "Help.Eng" there, else the one in the program's data folder; the manual is
// "Man00." + code or "Man00.Eng" in the home folder.
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace versara {
class Store;
}

namespace versara::shell {

class HelpWindow;

class HelpSystem {
 public:
  explicit HelpSystem(Store& store);
  ~HelpSystem();

  // A context of the help file; 0 opens the manual's contents (the help file's contents
  // when there is no manual).
  void Show(int context);
  void ShowContents();
  // The help viewer is told to quit.
  void Quit();

  // Host paths; empty when there is none.
  QString HelpFilePath() const;
  QString ManualPath() const;
  bool HasManual() const { return !ManualPath().isEmpty(); }

  // The window, created on first use.
  HelpWindow& window();
  bool has_window() const { return window_ != nullptr; }

  // The folder of the program's own data (data/ of the source tree unless
  // VERSARA_DATA_DIR names another).
  static QString DataFolder();

 private:
  QString HostPath(const std::string& dos) const;

  Store& store_;
  std::unique_ptr<HelpWindow> window_;
};

}  // namespace versara::shell
