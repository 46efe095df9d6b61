/*
 * Lets the user pick a module, a range, compression and a folder, then backs the module up from
 * inside the click on OK. CmdOkClick fills a request from the widgets and hands it to
 * ModuleBackup, whose callbacks report progress to the dialog and ask whether to stop. The cancel
 * button and the window's close request share the flags running_ and cancel_requested_ with it:
 * during a backup they just ask for a stop, otherwise they close the dialog. After a run the
 * dialog stays open, with the outcome in its labels and in result_.
 */
#include "shell/backup_view.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "install/archive_messages.h"
#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

using install::ModuleKind;

// The lines of the kind's message after the caption.
enum BackupLine {
  kListTitle = 0,
  kRangeTitle = 2,  // the line before it is set first and replaced
  kCompressTitle = 3,
  kCompressOff = 4,
  kCompressOn = 5,
  kOk = 6,
  kCancel = 7,
  kHelp = 8,
  // Indices run from 0 to 8, so nine lines are requested from the message.
  kLines = 9
};

// There is no default label, so a compiler can warn when a new kind is not handled. Versions leave
// the switch and take the return at the end; Greek and Hebrew share the lexicon message.
int MessageOf(ModuleKind kind) {
  switch (kind) {
    case ModuleKind::kGreek:
    case ModuleKind::kHebrew:
      return install::archive_message::kBackupLexicons;
    case ModuleKind::kTopics:
      return install::archive_message::kBackupTopics;
    case ModuleKind::kPictures:
      return install::archive_message::kBackupPictures;
    case ModuleKind::kNotes:
      return install::archive_message::kBackupNotes;
    case ModuleKind::kVersions:
      break;
  }
  return install::archive_message::kBackupVersions;
}

// Gives an empty string when the DOS path has no host equivalent, so the folder edit starts blank.
QString HostFolder(const Store& store, const std::string& dos) {
  const auto host = store.host.ToHost(dos);
  return host ? QString::fromStdString(host->string()) : QString();
}

}  // namespace

// Grouped as in MessageOf: both lexicon kinds share one topic, and versions get 233 from the final
// return.
int TBackup::HelpContext(ModuleKind kind) {
  switch (kind) {
    case ModuleKind::kGreek:
    case ModuleKind::kHebrew:
      return 232;
    case ModuleKind::kTopics:
      return 231;
    case ModuleKind::kPictures:
      return 234;
    case ModuleKind::kNotes:
      return 230;
    case ModuleKind::kVersions:
      break;
  }
  return 233;
}

TBackup::TBackup(QWidget* parent, Store& store, ModuleKind kind, std::string destination)
    : QDialog(parent), store_(store), kind_(kind) {
  setObjectName("TBackup");
  const DialogCaptionLines captions(store.messages, MessageOf(kind), kLines);
  setWindowTitle(captions.caption("Backup*"));
  list_title_ = new QLabel(captions.line(kListTitle, "Modules:"), this);
  list_title_->setObjectName("notestitle");
  names_ = new QListWidget(this);
  names_->setObjectName("NoteNames");
  list_title_->setBuddy(names_);
  range_title_ = new QLabel(captions.line(kRangeTitle, "Range:"), this);
  range_title_->setObjectName("RangeTitle");
  range_ = new QLineEdit(this);
  range_->setObjectName("RangeText");
  range_->setMaxLength(80);
  compress_group_ = new QGroupBox(captions.line(kCompressTitle, "Compression"), this);
  compress_group_->setObjectName("CompressTitle");
  compress_off_ = new QRadioButton(captions.line(kCompressOff, "&Off"), compress_group_);
  compress_off_->setObjectName("Compressoff");
  compress_on_ = new QRadioButton(captions.line(kCompressOn, "&On"), compress_group_);
  compress_on_->setObjectName("CompressOK");
  compress_on_->setChecked(true);
  auto* compress_layout = new QHBoxLayout(compress_group_);
  compress_layout->addWidget(compress_off_);
  compress_layout->addWidget(compress_on_);
  folder_ = new QLineEdit(HostFolder(store, destination), this);
  folder_->setObjectName("Dir1");
  browse_ = new QPushButton("...", this);
  browse_->setObjectName("Dir1Browse");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("Progress");
  // A range of 0 to 0 would make Qt show a moving busy bar, so an idle dialog uses 0 to 1.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  volume_ = new QLabel(this);
  volume_->setObjectName("VolumeStatus");
  status_ = new QLabel(this);
  status_->setObjectName("Status");
  ok_ = new QPushButton(captions.line(kOk, "OK"), this);
  ok_->setObjectName("CmdOK");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_->setObjectName("CmdHelp");
  // Without this, Enter would click whichever button has the focus; keyPressEvent decides what the
  // keys do.
  for (QPushButton* b : {ok_, cancel_, help_, browse_}) b->setAutoDefault(false);

  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(folder_, 1);
  folder_row->addWidget(browse_);
  auto* left = new QVBoxLayout;
  left->addWidget(list_title_);
  left->addWidget(names_, 1);
  left->addWidget(range_title_);
  left->addWidget(range_);
  left->addWidget(compress_group_);
  left->addLayout(folder_row);
  left->addWidget(progress_);
  left->addWidget(volume_);
  left->addWidget(status_);
  LayOutBesideButtons(*this, left, {ok_, cancel_, help_});
  resize(520, 420);

  // CmdOkClick sends the row number as the request's index, so the rows must stay in the order
  // BackupChoices returned. Sorting or filtering the list would back up the wrong module.
  for (const std::string& name : install::BackupChoices(store, kind))
    names_->addItem(FromDisplay(name));
  if (names_->count() > 0) names_->setCurrentRow(0);
  // Versions are backed up without a range. The hidden edit stays empty, so the request carries an
  // empty range for them.
  if (kind == ModuleKind::kVersions) {
    range_title_->hide();
    range_->hide();
    names_->setFocus();
  } else {
    range_->setFocus();
  }

  connect(ok_, &QPushButton::clicked, this, &TBackup::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &TBackup::CmdCancelClick);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(HelpContext(kind_));
  });
  connect(browse_, &QPushButton::clicked, this, &TBackup::ChooseFolder);
}

void TBackup::ChooseFolder() {
  const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), folder_->text());
  if (!chosen.isEmpty()) folder_->setText(chosen);
}

void TBackup::CmdOkClick() {
  const int index = names_->currentRow();
  // running_ keeps a second backup from starting inside the first.
  if (running_ || index < 0) return;  // nothing happens without a module chosen
  const std::string destination = store_.host.ToDos(folder_->text().toStdString());
  if (destination.empty() || !store_.host.IsDirectory(destination)) {
    // A bad folder is reported in the status label, before any state has changed, so the user can
    // correct it and click OK again.
    status_->setText(tr("No such folder: %1").arg(folder_->text()));
    return;
  }
  running_ = true;
  // Cleared for each run; a cancel left over from the last one would stop this backup at once.
  cancel_requested_ = false;
  ok_->setEnabled(false);
  // Saved because file_begun writes file names into the same edit. The request uses this copy, and
  // the edit gets it back afterwards.
  const QString typed = range_->text();
  install::ModuleBackup backup(store_);
  int done = 0;
  backup.files_planned = [this](int files) {
    // With no files planned the maximum is still 1, which avoids the busy bar of an empty range.
    progress_->setRange(0, std::max(files, 1));
    progress_->setValue(0);
  };
  backup.file_begun = [this, &done](std::string_view name) {
    // The range edit shows the file being archived, as the status does.
    const QString text =
        FromDisplay(store_.messages.GetMessage(install::archive_message::kProcessing)) + " " +
        FromDisplay(name);
    if (kind_ != ModuleKind::kVersions) range_->setText(text);
    status_->setText(text);
    // The bar shows how many files came before this one: with three files it goes 0, 1, 2 and
    // reaches 3 after BackupModule returns.
    progress_->setValue(done++);
  };
  backup.volume_begun = [this](std::string_view volume) {
    const size_t slash = volume.find_last_of("\\:");
    // Keeps what follows the last backslash or colon: C:\OUT\NOTES.801 becomes NOTES.801, and a
    // name with neither is shown whole.
    volume_->setText(FromDisplay(volume.substr(slash == std::string_view::npos ? 0 : slash + 1)));
  };
  // The backup asks this itself, so a cancel takes effect when it next asks and not at the moment
  // of the click.
  backup.cancelled = [this] { return cancel_requested_; };
  install::BackupRequest request;
  request.kind = kind_;
  request.index = index;
  request.range = ToDisplay(typed);
  request.compress = compress_on_->isChecked();
  request.destination = destination;
  // Runs to its end before returning. The callbacks refer to this dialog and to the local done, so
  // both must outlive the call.
  result_ = backup.BackupModule(request);
  range_->setText(typed);
  // The bar is filled whatever the outcome; ShowResult tells success from failure.
  progress_->setValue(progress_->maximum());
  running_ = false;
  ok_->setEnabled(true);
  ShowResult();
}

void TBackup::ShowResult() {
  // A cancelled backup that wrote at least one volume is summed up like a finished one. Cancelled
  // with none, it shows the failure text instead, because back() needs a volume to return.
  if (result_.written || (result_.cancelled && !result_.volumes.empty())) {
    const std::string& last = result_.volumes.back();
    const size_t slash = last.find_last_of("\\:");
    // When there is no separator, find_last_of gives npos, and adding 1 wraps it to 0, so the
    // whole name is shown.
    volume_->setText(FromDisplay(last.substr(slash + 1)));
    // The volume name is inserted last, so a percent sign followed by a digit in it is not taken
    // for another place marker.
    status_->setText(tr("Files: %1, volumes: %2, the last %3")
                         .arg(result_.files)
                         .arg(result_.volumes.size())
                         .arg(FromDisplay(last.substr(slash + 1))));
  } else {
    status_->setText(FromDisplay(result_.failure));
  }
}

// During a backup the first click just leaves a request and the dialog stays open; a click after
// the backup has ended closes it.
void TBackup::CmdCancelClick() {
  if (running_) {
    cancel_requested_ = true;  // seen between files
    return;
  }
  reject();
}

void TBackup::closeEvent(QCloseEvent* event) {
  // A running backup ends at the next file first.
  if (running_) {
    cancel_requested_ = true;
    // Ignoring the event keeps the dialog, which the backup's callbacks still use. It does not
    // close by itself later: the user has to ask again.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TBackup::keyPressEvent(QKeyEvent* event) {
  // A true result means that the key was handled, so QDialog does not get to act on it a second
  // time.
  if (DialogKeys(ok_, cancel_, help_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
