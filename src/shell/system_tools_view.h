// TSystemTools: the module builder's dialog (Utilities, System Tools). It holds the source,
// destination and working folders (SourcePath, DestinationPath, WorkingPath), runs its
// command (Build Module, Check Verses, Compress Images, Expand Images) when OK is pressed,
// shows the status line (RunStatus) and the time-stamped run log (SystemLog) as it grows,
// and saves the log as SysLog.Dat in the source folder.
//
// A command runs on a worker thread of its own so that the window stays responsive. The
// worker has a module store of its own (its own open-file list, version records and tables,
// and a UI seam that hands boxes over to this thread), so it shares no engine state with the
// program's store; the log and status lines come back as queued calls. Cancel is passed to
// the run between its steps. While a command runs, the dialog cannot be closed, and being
// modal it keeps the rest of the program from touching the store or the module's files.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "builder/builder_run.h"
#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "shell/main_window_state.h"
#include "store/store.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace versara::shell {

class RelayUi;

class TSystemTools : public QDialog {
  Q_OBJECT

 public:
  // command: 0 Build Module, 1 Check Verses, 2 Compress Images, 3 Expand Images. The three
  // folders are filled from the main window's remembered ones (DOS paths).
  TSystemTools(QWidget* parent, Store& store, UiServices& program_ui, int command,
               const MainWindowState& remembered);
  ~TSystemTools() override;

  static QString Caption(int command);

  // After a run: the folders the main window remembers, and (Build Module, on success)
  // the destination the new module was built into.
  std::function<void(const std::string& source, const std::string& destination,
                     const std::string& working)>
      on_folders_used;
  std::function<void(const std::string& destination)> on_module_built;
  std::function<void()> on_help;

  QLineEdit& source_path() { return *source_; }
  QLineEdit& destination_path() { return *destination_; }
  QLineEdit& working_path() { return *working_; }
  QLabel& run_status() { return *status_; }
  QPlainTextEdit& system_log() { return *log_; }
  QPushButton& ok_button() { return *ok_; }
  QPushButton& cancel_button() { return *cancel_; }
  QPushButton& done_button() { return *done_; }
  bool running() const { return running_; }
  bool last_result() const { return last_result_; }
  const BuilderRun& run() const { return *run_; }

  void CmdOKClick();
  void CmdCancelClick();
  void CmdDoneClick();
  // The free space of the working folder's drive into the status line.
  void ShowFreeSpace();

 signals:
  // A command has finished (its log is saved and "Process Completed" appended).
  void finished(bool ok);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The edits' folders as DOS paths (a host path typed in is taken in its DOS form).
  std::string Folder(const QLineEdit& edit) const;
  void AppendLog(const QString& line);
  void RunFinished(bool ok, const std::string& fatal);

  Store& program_store_;
  int command_;
  // The worker's own module store (see above).
  std::unique_ptr<RelayUi> relay_;
  HostFiles host_;
  PrintSpool spool_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<BuilderRun> run_;
  std::thread worker_;
  std::atomic<bool> cancel_requested_{false};
  bool running_ = false;
  bool last_result_ = false;

  QLineEdit* source_ = nullptr;
  QLineEdit* destination_ = nullptr;
  QLineEdit* working_ = nullptr;
  QLabel* status_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_ = nullptr;
  QPushButton* done_ = nullptr;
};

}  // namespace versara::shell
