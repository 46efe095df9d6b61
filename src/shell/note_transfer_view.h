// TImportNotes: the note import and export dialog. It lists the modules of its content type
// (IN_Name), takes a range (IN_Range, which shows the progress while it runs), append or
// replace (IN_Action: IN_Append, IN_Replace) and a folder (Drive1, Dir1; hidden when one
// chosen file is imported), and OK runs the transfer entry by entry (NoteTransfer). Cancel
// during the run stops it between two entries. A failure is shown with its message; the
// dialog then closes.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "windows/model/note_transfer.h"
#include "windows/model/window_services.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace versara::shell {

class TImportNotes : public QDialog {
  Q_OBJECT

 public:
  // content_type 0 or 1 (definitions), 2 (topics) or 4 (verse notes); source_file (DOS
  // form) given: that file is imported into the range's entries.
  TImportNotes(QWidget* parent, WindowServices& services, int content_type, std::string source_file,
               TransferDirection direction);

  QListWidget& module_list() { return *name_; }  // IN_Name
  QLineEdit& range_box() { return *range_; }     // IN_Range
  QRadioButton& append_button() { return *append_; }
  QRadioButton& replace_button() { return *replace_; }
  QComboBox& drive_box() { return *drive_; }        // Drive1
  QListWidget& folder_list() { return *folders_; }  // Dir1
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& help_button() { return *help_button_; }

  // The folder the entry files are read from or written to (a host path).
  const std::filesystem::path& folder() const { return folder_; }
  void OpenFolder(const std::filesystem::path& folder);
  bool running() const { return running_; }
  const TransferOutcome& outcome() const { return outcome_; }

  void CmdOkClick();
  void CmdCancelClick();

  std::function<void(int context)> help;
  // After entries were imported: the windows that show them are shown anew.
  std::function<void(const TransferOutcome& outcome)> imported;
  // Called with each progress text while the run goes on (tests answer Cancel here).
  std::function<void(const QString& progress)> on_progress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void FillDrives();
  void EnterListedFolder();
  bool Progress(std::string_view text);

  WindowServices& services_;
  int content_type_;
  std::string source_file_;
  TransferDirection direction_;
  TransferForm form_;
  std::vector<TransferModule> modules_;
  std::filesystem::path folder_;
  bool running_ = false;
  bool cancel_requested_ = false;
  TransferOutcome outcome_;

  QLabel* name_label_ = nullptr;
  QListWidget* name_ = nullptr;
  QLabel* folder_label_ = nullptr;
  QComboBox* drive_ = nullptr;
  QLabel* folder_path_ = nullptr;
  QListWidget* folders_ = nullptr;
  QLabel* range_label_ = nullptr;
  QLineEdit* range_ = nullptr;
  QGroupBox* action_ = nullptr;
  QRadioButton* append_ = nullptr;
  QRadioButton* replace_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

}  // namespace versara::shell
