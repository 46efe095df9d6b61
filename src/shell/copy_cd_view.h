// TCopyCD: Copy to Hard Disk (Utilities, Copy CD Files to Disk). Five options choose what
// to copy from the CD folder to the hard-disk folder: the chosen note set of SelNotesSet,
// the chosen version of SelVersion, the lexicons, the topics or the pictures; an option is
// enabled only when the module is configured on the CD. CmdCopy runs the checked one on the
// UI thread: pending input is processed between files, so the dialog repaints, shows each
// file in LabStatus and the free space in FreeDiskSpace, and CmdCancel stops the copy
// between files. A module copied leaves its option (or its list entry) behind.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "install/copy_to_disk.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace versara::shell {

inline constexpr int kCopyCdHelp = 48;

class TCopyCD : public QDialog {
  Q_OBJECT

 public:
  TCopyCD(QWidget* parent, Store& store);

  std::function<void(int context)> on_help;
  // After a module was moved (to refresh what the main window offers).
  std::function<void(const install::CopyOutcome&)> on_copied;
  // The copy model, for a test to give it a free-space source.
  install::CopyToDisk& model() { return copy_; }

  QRadioButton& note_set_option() { return *opt_note_set_; }
  QRadioButton& version_option() { return *opt_version_; }
  QRadioButton& lexicon_option() { return *opt_lexicon_; }
  QRadioButton& topics_option() { return *opt_topics_; }
  QRadioButton& images_option() { return *opt_images_; }
  QListWidget& note_sets() { return *note_sets_; }
  QListWidget& versions() { return *versions_; }
  QPushButton& copy_button() { return *copy_button_; }
  QPushButton& exit_button() { return *exit_; }
  QPushButton& cancel_button() { return *cancel_; }
  QLabel& status() { return *status_; }
  QLabel& free_space() { return *free_space_; }
  bool running() const { return running_; }
  const install::CopyOutcome& last_outcome() const { return outcome_; }

  void CmdCopyClick();
  void CmdCancelClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OptionClicked(QRadioButton* option);
  void UpdateButtons();
  void ShowFreeSpace();
  void Uncheck(QRadioButton& option);
  void RemoveEntry(QListWidget& list, QRadioButton& option);

  Store& store_;
  install::CopyToDisk copy_;
  install::CdOffer offer_;
  bool running_ = false;
  bool cancel_requested_ = false;
  install::CopyOutcome outcome_;
  std::string status_prefix_;
  std::string free_label_;
  QLabel* note_sets_title_ = nullptr;
  QListWidget* note_sets_ = nullptr;
  QLabel* versions_title_ = nullptr;
  QListWidget* versions_ = nullptr;
  QButtonGroup* options_ = nullptr;
  QRadioButton* opt_note_set_ = nullptr;
  QRadioButton* opt_version_ = nullptr;
  QRadioButton* opt_lexicon_ = nullptr;
  QRadioButton* opt_topics_ = nullptr;
  QRadioButton* opt_images_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* free_space_ = nullptr;
  QPushButton* copy_button_ = nullptr;
  QPushButton* exit_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace versara::shell
