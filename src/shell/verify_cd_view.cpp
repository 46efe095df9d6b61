/*
 * Runs the check of the CD folder inside a modal dialog and shows its progress and errors. The OK
 * handler calls the verifier directly on the UI thread; the verifier reports through callbacks,
 * and its yield callback lets queued input in. Cancel and the window's close button therefore only
 * set a flag during a run, which yield returns to the verifier, and the OK handler closes the
 * dialog once the verifier has come back.
 */
#include "shell/verify_cd_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

// Line numbers in the dialog's message: captions are 0 to 3 and the six status texts 4 to 9, so
// kLines is 10.
enum VerifyLine { kListTitle, kOk, kCancel, kHelp, kFirstStatus, kLines = kFirstStatus + 6 };

// Indexed by the numeric value of a CheckStatus, so the order must follow that enum; the
// constructor reads six entries.
constexpr const char* kStatusFallbacks[] = {"All files correct.",
                                            "Errors found.",
                                            "Invalid character in a file name:",
                                            "Invalid character in a folder name:",
                                            "Check value differs:",
                                            "File cannot be opened:"};

}  // namespace

TVerifyCD::TVerifyCD(QWidget* parent, Store& store) : QDialog(parent), store_(store) {
  setObjectName("TVerifyCD");
  const DialogCaptionLines captions(store.messages, kVerifyCdMessage, kLines);
  setWindowTitle(captions.caption("Verify CD*"));
  for (int s = 0; s < 6; ++s) statuses_ << captions.line(kFirstStatus + s, kStatusFallbacks[s]);
  list_title_ = new QLabel(captions.line(kListTitle, "Errors:"), this);
  list_title_->setObjectName("ErrorListLab");
  errors_ = new QListWidget(this);
  errors_->setObjectName("ErrorList");
  list_title_->setBuddy(errors_);
  status_ = new QLabel(this);
  status_->setObjectName("Status");
  ok_ = new QPushButton(captions.line(kOk, "OK"), this);
  ok_->setObjectName("CmdOK");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_->setObjectName("CmdHelp");
  // With auto-default on, Enter would press a focused button before keyPressEvent could pass the
  // key to DialogKeys.
  for (QPushButton* b : {ok_, cancel_, help_}) b->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(status_);
  left->addWidget(list_title_);
  left->addWidget(errors_, 1);
  LayOutBesideButtons(*this, left, {ok_, cancel_, help_});
  resize(600, 380);

  connect(ok_, &QPushButton::clicked, this, &TVerifyCD::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &TVerifyCD::CmdCancelClick);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kVerifyCdHelp);
  });
}

// QStringList::value gives an empty string for an index outside the list, so an unexpected status
// shows no text.
QString TVerifyCD::StatusText(install::CheckStatus status) const {
  return statuses_.value(int(status));
}

void TVerifyCD::CmdOkClick() {
  // Input is processed during a check, so this method can be entered again while Verify is still
  // on the stack; the second call must do nothing.
  if (running_) return;
  running_ = true;
  cancel_requested_ = false;
  ok_->setEnabled(false);
  errors_->clear();
  install::MediumVerifier verifier(store_.io);
  verifier.file_begun = [this](int, int, std::string_view text) {
    status_->setText(FromDisplay(text));
  };
  verifier.error_found = [this](const install::CheckError& error) {
    errors_->addItem(StatusText(error.status) + " " + FromDisplay(error.text));
    errors_->scrollToBottom();
  };
  // This is where a Cancel click gets delivered during the run; returning true tells the verifier
  // to stop.
  verifier.yield = [this] {
    QCoreApplication::processEvents();
    return cancel_requested_;
  };
  result_ = verifier.Verify(store_.config.cd_path);
  // Done before the result is looked at, so it covers cancelled runs as well as complete ones.
  store_.io.CloseAllFiles();
  running_ = false;
  ok_->setEnabled(true);
  if (result_.cancelled) {
    reject();  // Cancel stops the check and closes
    return;
  }
  // Replaces the name of the last file checked, which file_begun left in the label.
  status_->setText(StatusText(result_.outcome));
}

void TVerifyCD::CmdCancelClick() {
  if (running_) {
    cancel_requested_ = true;  // the check ends at its next look at the queue, then closes
    return;
  }
  reject();
}

// Closing during a run becomes a cancel request, because Verify is still using this dialog's
// widgets; CmdOkClick does the closing afterwards.
void TVerifyCD::closeEvent(QCloseEvent* event) {
  if (running_) {
    cancel_requested_ = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TVerifyCD::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
