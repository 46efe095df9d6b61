/*
 * Builds the install disk dialog and runs the copy when OK is clicked. The constructor takes its
 * captions from a numbered message and shows the start folder as a host path; CmdOKClick turns the
 * edited path back into DOS form, checks it, collects the file list and copies the files while a
 * callback updates the status label. The outcome is kept in result_, which the caller can read
 * after the dialog has closed.
 */
#include "shell/backup_install_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

// Positions of the captions in message 520, counted after the dialog's title. kLines is their
// number and has to grow when a line is added.
enum Line { kDestination = 0, kOk = 1, kCancel = 2, kHelp = 3, kWin32 = 4, kLines = 5 };

}  // namespace

TBackupInstallDisk::TBackupInstallDisk(QWidget* parent, Store& store,
                                       const std::string& destination)
    : QDialog(parent), store_(store) {
  setObjectName("TBackupInstallDisk");
  const DialogCaptionLines captions(store.messages, kBackupInstallMessage, kLines);
  setWindowTitle(captions.caption("Backup Install Disk*"));
  auto* title = new QLabel(captions.line(kDestination, "Destination"), this);
  title->setObjectName("Destination");
  const auto host = store.host.ToHost(destination);
  // A DOS path with no host equivalent leaves the edit blank instead of stopping the dialog.
  folder_ = new QLineEdit(host ? QString::fromStdString(host->string()) : QString(), this);
  folder_->setObjectName("Dir1");
  title->setBuddy(folder_);
  browse_ = new QPushButton("...", this);
  browse_->setObjectName("Dir1Browse");
  win32_ = new QCheckBox(captions.line(kWin32, "Create 32 Bit  version for Win/95 or NT"), this);
  win32_->setObjectName("Win32InstallDisk");
  // The box reports what the medium offers; being disabled, it keeps this value until CmdOKClick
  // reads it to choose the files.
  const bool win32 = install::Win32InstallAvailable(store.host, store.config.cd_path);
  win32_->setChecked(win32);
  win32_->setEnabled(false);
  status_ = new QLabel(this);
  status_->setObjectName("Status");
  ok_ = new QPushButton(captions.line(kOk, "OK"), this);
  ok_->setObjectName("CmdOK");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_->setObjectName("CmdHelp");
  // Qt makes push buttons in a dialog auto-default, so Enter would click whichever has the focus.
  // Turning that off leaves the keys to keyPressEvent.
  for (QPushButton* b : {ok_, cancel_, help_, browse_}) b->setAutoDefault(false);

  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(folder_, 1);
  folder_row->addWidget(browse_);
  auto* left = new QVBoxLayout;
  left->addWidget(title);
  left->addLayout(folder_row);
  left->addWidget(win32_);
  left->addWidget(status_);
  left->addStretch(1);
  LayOutBesideButtons(*this, left, {ok_, cancel_, help_});
  resize(480, 180);

  connect(ok_, &QPushButton::clicked, this, &TBackupInstallDisk::CmdOKClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kBackupInstallHelp);
  });
  connect(browse_, &QPushButton::clicked, this, &TBackupInstallDisk::ChooseFolder);
  folder_->setFocus();
}

void TBackupInstallDisk::ChooseFolder() {
  const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), folder_->text());
  // The chooser returns an empty string when it is cancelled, and the typed folder is then kept.
  if (!chosen.isEmpty()) folder_->setText(chosen);
}

void TBackupInstallDisk::CmdOKClick() {
  const std::string destination =
      text::WithBackslash(store_.host.ToDos(folder_->text().toStdString()));
  // Anything shorter than two characters, such as a lone backslash, cannot name a usable folder.
  // The dialog stays open after the box so that another one can be entered.
  if (destination.size() < 2 || !store_.host.IsDirectory(destination)) {
    // The folder cannot be written to: the drive's "not ready" box.
    ShowNumberedMessage(store_.messages, store_.ui, 980, "");
    return;
  }
  const std::string from = install::InstallFilesFolder(store_.host, store_.config.cd_path);
  const std::vector<std::string> files =
      install::InstallDiskFiles(store_.host, from, win32_->isChecked(), store_.config.language);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString processing = FromDisplay(store_.messages.GetMessage(kBackupInstallProcessing));
  // The callback is called with the name of a file while the copy is under way. Processing events
  // there lets the label repaint, since the copy holds up the normal event loop.
  result_ = install::CopyInstallDisk(store_.io, from, files, destination,
                                     [this, &processing](std::string_view name) {
                                       status_->setText(processing + " " + FromDisplay(name));
                                       QApplication::processEvents();
                                     });
  // Override cursors are stacked, so this must match the one set above. It comes before the
  // failure box so that the box is not shown under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!result_.ok) ShowNumberedMessage(store_.messages, store_.ui, kBackupInstallFailed, "");
  // The dialog closes after a failed copy too, so acceptance does not mean success;
  // last_result().ok does.
  accept();
}

void TBackupInstallDisk::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_, *event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
