/*
 * Runs one builder command from a modal dialog, on a worker thread, and shows its progress. OK
 * reads the folders into the run and starts the worker; log lines, status lines and the final
 * result come back to the dialog's thread as queued calls, and RunFinished joins the worker and
 * unlocks the form. The flag running_ belongs to the dialog's thread and decides who may touch the
 * run: while it is set, the dialog's methods leave the run alone and pass a cancel through an
 * atomic flag.
 */
#include "shell/system_tools_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "shell/dialog_conventions.h"
#include "store/core/fatal_error.h"
#include "store/core/text.h"
#include "windows/study/display_text.h"

namespace versara::shell {

// The worker's UI seam: boxes are shown by the program's seam on the dialog's thread (the
// worker waits for the answer); the request to close the main window is passed on. The
// cursor and the status line are the dialog's own business.
class RelayUi : public UiServices {
 public:
  RelayUi(UiServices& target, QObject& context) : target_(target), context_(context) {}

  // A blocking queued call to the caller's own thread would deadlock, so a box asked for on the
  // dialog's thread is shown directly. From the worker, the call returns only when the user has
  // answered.
  int ShowMessageBox(std::string_view text, int style, std::string_view title) override {
    if (QThread::currentThread() == context_.thread())
      return target_.ShowMessageBox(text, style, title);
    int answer = box::kAnswerOk;
    const std::string t(text), caption(title);
    QMetaObject::invokeMethod(
        &context_, [&] { answer = target_.ShowMessageBox(t, style, caption); },
        Qt::BlockingQueuedConnection);
    return answer;
  }
  // Kept until the run has ended and the dialog has closed (the main window must not close
  // under a running dialog).
  void CloseMainWindow() override { close_requested_ = true; }
  bool close_requested() const { return close_requested_; }
  UiServices& target() { return target_; }

 private:
  // Atomic because the worker can set it while the dialog's thread reads it.
  std::atomic<bool> close_requested_{false};
  UiServices& target_;
  QObject& context_;
};

namespace {

constexpr const char* kCaptions[] = {"System Tools: Build Module", "System Tools: Check Verses",
                                     "System Tools: Compress Images",
                                     "System Tools: Expand Images"};
constexpr int kMinimumWorkMegs = 15;

QString FromDos(const std::string& path) {
  return FromDisplay(path);
}

}  // namespace

// A number outside 0 to 3 gives an empty caption instead of reading past the four entries.
QString TSystemTools::Caption(int command) {
  if (command < 0 || command > 3) return QString();
  return QString::fromLatin1(kCaptions[command]);
}

TSystemTools::TSystemTools(QWidget* parent, Store& store, UiServices& program_ui, int command,
                           const MainWindowState& remembered)
    : QDialog(parent),
      program_store_(store),
      command_(command),
      relay_(std::make_unique<RelayUi>(program_ui, *this)),
      host_(store.host.drives()) {
  setObjectName("TSystemTools");
  setWindowTitle(Caption(command));
  // The store is built on host_, relay_ and spool_, and the run on the store. The members are
  // declared in that order, so they are destroyed in reverse and nothing outlives what it refers
  // to.
  store_ = std::make_unique<Store>(host_, *relay_, spool_);
  run_ = std::make_unique<BuilderRun>(*store_);
  // The run is the dialog's while no command runs; during one, only the worker touches it.
  run_->process_events = [this] {
    // The exchange takes the request and clears it in one step, so one request leads to one
    // Cancel, made on the thread that is running the command.
    if (cancel_requested_.exchange(false)) run_->Cancel();
  };
  run_->on_log = [this](const std::string& line) {
    const QString text = FromDisplay(line);
    // Queued when called from the worker, immediate when called on the dialog's thread. The text
    // is captured by value because the line may be gone by the time a queued call runs.
    QMetaObject::invokeMethod(this, [this, text] { AppendLog(text); });
  };
  run_->on_status = [this](const std::string& line) {
    const QString text = FromDisplay(line);
    QMetaObject::invokeMethod(this, [this, text] {
      status_->setText(text);
      status_->repaint();
    });
  };

  source_ = new QLineEdit(FromDos(remembered.source_path), this);
  source_->setObjectName("SourcePath");
  destination_ = new QLineEdit(FromDos(remembered.destination_path), this);
  destination_->setObjectName("DestinationPath");
  working_ = new QLineEdit(FromDos(remembered.working_path), this);
  working_->setObjectName("WorkingPath");
  for (QLineEdit* e : {source_, destination_, working_}) e->setMaxLength(int(kMaxPath));
  status_ = new QLabel(this);
  status_->setObjectName("RunStatus");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  log_ = new QPlainTextEdit(this);
  log_->setObjectName("SystemLog");
  log_->setReadOnly(true);
  log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log_->setLineWrapMode(QPlainTextEdit::NoWrap);
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName("CmdOK");
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_ = new QPushButton(tr("&Help"), this);
  help_->setObjectName("CmdHelp");
  done_ = new QPushButton(tr("All Done"), this);
  done_->setObjectName("CmdDone");
  // Without this, Return in a folder field could press a button through QDialog's own default
  // handling.
  for (QPushButton* b : {ok_, cancel_, help_, done_}) b->setAutoDefault(false);

  auto* folders = new QFormLayout;
  folders->addRow(tr("&Source folder:"), source_);
  folders->addRow(tr("&Destination folder:"), destination_);
  folders->addRow(tr("&Working folder:"), working_);
  auto* left = new QVBoxLayout;
  left->addLayout(folders);
  left->addWidget(status_);
  left->addWidget(log_, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, help_, done_}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  resize(620, 440);

  connect(ok_, &QPushButton::clicked, this, &TSystemTools::CmdOKClick);
  connect(cancel_, &QPushButton::clicked, this, &TSystemTools::CmdCancelClick);
  connect(done_, &QPushButton::clicked, this, &TSystemTools::CmdDoneClick);
  // Help has no topic here.
  working_->installEventFilter(this);

  // A remembered working folder is kept. Otherwise the system's temporary folder is offered, or
  // the field stays empty when there is none to be had.
  if (working_->text().isEmpty()) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (!ec) working_->setText(FromDos(text::Lower(host_.ToDos(temp))));
    ShowFreeSpace();
  }
  source_->setFocus();
}

TSystemTools::~TSystemTools() {
  // Destroying a std::thread that has not been joined ends the program.
  if (worker_.joinable()) {
    cancel_requested_ = true;
    worker_.join();
  }
}

// A leading "/" marks a host path, which is converted to its DOS form; other text is taken as a
// DOS path already. Both come back in lower case, without surrounding blanks.
std::string TSystemTools::Folder(const QLineEdit& edit) const {
  const QString typed = edit.text().trimmed();
  if (typed.startsWith('/')) return text::Lower(host_.ToDos(typed.toStdString()));
  return text::Lower(ToDisplay(typed));
}

void TSystemTools::ShowFreeSpace() {
  // During a command the run belongs to the worker, and the lines below would write to it.
  if (running_) return;
  run_->working_folder = Folder(*working_);
  run_->ShowFreeSpace("Temporary Working", kMinimumWorkMegs);
}

void TSystemTools::AppendLog(const QString& line) {
  log_->appendPlainText(line);
}

void TSystemTools::CmdOKClick() {
  if (running_) return;
  log_->clear();
  std::string source = text::WithBackslash(Folder(*source_));
  // An empty destination means the source folder, and the field is filled in so that the user sees
  // it.
  if (Folder(*destination_).empty()) destination_->setText(source_->text());
  std::string destination = text::WithBackslash(Folder(*destination_));
  std::string working = text::WithBackslash(Folder(*working_));
  source_->setText(FromDos(source));
  destination_->setText(FromDos(destination));
  working_->setText(FromDos(working));
  if (on_folders_used) on_folders_used(source, destination, working);
  // Only the field is emptied; the destination read above still goes to the run.
  if (command_ == builder_command::kCompressImages || command_ == builder_command::kExpandImages)
    destination_->clear();
  run_->source_folder = source;
  run_->destination_folder = destination;
  run_->working_folder = working;

  // Set before the thread starts, so the dialog's methods already keep off the run. Clearing the
  // cancel flag drops a request left from earlier. Cancel stays enabled, as it is the way to stop
  // the command.
  running_ = true;
  cancel_requested_ = false;
  for (QWidget* w : std::initializer_list<QWidget*>{ok_, done_, source_, destination_, working_})
    w->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  worker_ = std::thread([this] {
    bool ok = false;
    std::string fatal;
    // An exception leaving a thread's function would end the program, so its text is carried to
    // RunFinished instead.
    try {
      ok = run_->Run(command_);
    } catch (const std::exception& error) {
      fatal = error.what();
    }
    // Queued behind the log and status lines sent earlier, so those are shown before the run is
    // finished off.
    QMetaObject::invokeMethod(
        this, [this, ok, fatal] { RunFinished(ok, fatal); }, Qt::QueuedConnection);
  });
}

void TSystemTools::RunFinished(bool ok, const std::string& fatal) {
  // The wait is short, as posting this call is the worker's last act. The join must come before
  // the next OK, because assigning to a thread that is still joinable ends the program.
  if (worker_.joinable()) worker_.join();
  running_ = false;
  last_result_ = ok;
  QApplication::restoreOverrideCursor();
  for (QWidget* w : std::initializer_list<QWidget*>{ok_, done_, source_, destination_, working_})
    w->setEnabled(true);
  if (relay_->close_requested()) {
    // A fatal error of the run: its box has been shown; the operation is abandoned and the
    // main window closes.
    log_->appendPlainText(FromDisplay(fatal));
    // Works only because running_ was cleared above; reject does nothing during a run. The dialog
    // is closed first and the main window after it.
    reject();
    relay_->target().CloseMainWindow();
    return;
  }
  // Any other failure that ended the run early is told in the log.
  if (!fatal.empty()) log_->appendPlainText(FromDisplay(fatal));
  if (ok && command_ == builder_command::kBuildModule && on_module_built)
    on_module_built(run_->destination_folder);
  // This is the class's own signal with a bool, distinct from QDialog::finished(int), which tells
  // that the dialog has closed.
  emit finished(ok);
}

void TSystemTools::CmdCancelClick() {
  if (running_) {
    // Seen by the run at its next step, which logs "Operation Cancelled" and saves the log.
    cancel_requested_ = true;
    return;
  }
  // With no worker about, the run can be called directly from this thread.
  run_->Cancel();
}

void TSystemTools::CmdDoneClick() {
  if (running_) return;
  run_->SaveLog();
  accept();
}

void TSystemTools::keyPressEvent(QKeyEvent* event) {
  // Keys handled here never reach QDialog, whose own answer to Escape is reject.
  if (DialogKeys(ok_, cancel_, help_, *event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TSystemTools::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  // For a visible dialog QDialog's handler calls reject, and that is where the log is saved.
  QDialog::closeEvent(event);
}

void TSystemTools::reject() {
  if (running_) return;
  // Closed by its window frame: as All Done, the log is kept.
  run_->SaveLog();
  QDialog::reject();
}

bool TSystemTools::eventFilter(QObject* watched, QEvent* event) {
  // The free space is refreshed on entering and on leaving the field; the event itself is passed
  // on.
  if (watched == working_ &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    ShowFreeSpace();
  return QDialog::eventFilter(watched, event);
}

}  // namespace versara::shell
