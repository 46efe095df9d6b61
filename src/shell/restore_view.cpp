/*
 * The dialog lists first volumes in a folder, remembers the one selected and restores it when OK
 * is clicked. FolderChanged fills the list and drops the old choice, FileSelected records a new
 * one and enables OK, and CmdOkClick runs the restore to its end inside the click, with callbacks
 * that update the widgets. The running flag keeps a second OK or a new selection out during that
 * time and turns Cancel into a request that the restore polls. Paths are host paths in the widgets
 * and DOS paths towards the store.
 */
#include "shell/restore_view.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "install/archive_messages.h"
#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

// Line numbers within the dialog's message; kLines is their count and must stay last.
enum RestoreLine { kOk = 0, kCancel = 1, kHelp = 2, kFreeSpace = 3, kLines = 4 };
// Room for an 8.3 name: eight characters, the dot and three more.
constexpr size_t kSelectedLimit = 12;
constexpr int64_t kMegabyte = 1048576;

}  // namespace

TRestr::TRestr(QWidget* parent, Store& store, std::string folder) : QDialog(parent), store_(store) {
  setObjectName("TRestr");
  const DialogCaptionLines captions(store.messages, install::archive_message::kRestoreDialog,
                                    kLines);
  setWindowTitle(captions.caption("Restore Backups*"));
  free_label_ = ToDisplay(captions.line(kFreeSpace, "Free space:"));
  // The folder comes in as a DOS path; if it has no host form the field starts empty.
  const auto host = store.host.ToHost(folder);
  folder_ = new QLineEdit(host ? QString::fromStdString(host->string()) : QString(), this);
  folder_->setObjectName("Dir1");
  browse_ = new QPushButton("...", this);
  browse_->setObjectName("Dir1Browse");
  files_ = new QListWidget(this);
  files_->setObjectName("File1");
  free_space_ = new QLabel(this);
  free_space_->setObjectName("FreeDiskSpace");
  status_ = new QLineEdit(this);
  status_->setObjectName("Status");
  status_->setReadOnly(true);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("Progress");
  // A range of 0 to 0 would make Qt show a moving busy bar, so the idle bar has a maximum of 1.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  volume_ = new QLabel(this);
  volume_->setObjectName("VolumeStatus");
  outcome_ = new QLabel(this);
  outcome_->setObjectName("Outcome");
  outcome_->setWordWrap(true);
  ok_ = new QPushButton(captions.line(kOk, "OK"), this);
  ok_->setObjectName("CmdOK");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_->setObjectName("CmdHelp");
  for (QPushButton* b : {ok_, cancel_, help_, browse_}) b->setAutoDefault(false);
  ok_->setEnabled(false);

  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(folder_, 1);
  folder_row->addWidget(browse_);
  auto* left = new QVBoxLayout;
  left->addLayout(folder_row);
  left->addWidget(files_, 1);
  left->addWidget(free_space_);
  left->addWidget(status_);
  left->addWidget(progress_);
  left->addWidget(volume_);
  left->addWidget(outcome_);
  LayOutBesideButtons(*this, left, {ok_, cancel_, help_});
  resize(520, 400);

  // A public member, so a caller can put its own question in place of the file dialog.
  choose_volume = [this](const QString& expected) { return AskForVolume(expected); };
  // Emitted on Enter or when the field loses focus, so the folder is not read at each keystroke.
  connect(folder_, &QLineEdit::editingFinished, this, &TRestr::FolderChanged);
  connect(browse_, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), folder_->text());
    if (chosen.isEmpty()) return;
    folder_->setText(chosen);
    // setText does not emit editingFinished, so the list has to be refreshed by hand.
    FolderChanged();
  });
  connect(files_, &QListWidget::itemSelectionChanged, this, &TRestr::FileSelected);
  connect(ok_, &QPushButton::clicked, this, &TRestr::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &TRestr::CmdCancelClick);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kRestoreHelp);
  });
  // Must come after the widgets are made, since it fills the list and the free space label and
  // sets OK.
  FolderChanged();
}

void TRestr::FolderChanged() {
  files_->clear();
  const QDir dir(folder_->text());
  const QStringList names =
      dir.entryList({"*.101", "*.801"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) files_->addItem(name.toLower());
  const std::string dos = store_.host.ToDos(folder_->text().toStdString());
  // A folder with no DOS form gives -1, which is shown as 0. The division rounds down: 5767168
  // bytes, five and a half megabytes, show as 5.
  const int64_t free = dos.empty() ? -1 : store_.host.FreeSpace(dos);
  free_space_->setText(
      FromDisplay(free_label_ + " " + std::to_string(free < 0 ? 0 : free / kMegabyte) + " Megs"));
  // CmdOkClick joins this name to the current folder, so a choice made in the previous folder must
  // not survive.
  selected_.clear();
  ok_->setEnabled(false);
}

void TRestr::FileSelected() {
  const QList<QListWidgetItem*> items = files_->selectedItems();
  // Clearing the list or its selection can also bring control here, with nothing selected. During
  // a restore a selection must not enable OK again.
  if (items.isEmpty() || running_) return;
  selected_ = text::Lower(text::Cut(ToDisplay(items.front()->text()), kSelectedLimit));
  // The status shows the name without its last four characters: "kjv.101" gives "KJV". The minimum
  // keeps a shorter name from wrapping the length below zero.
  status_->setText(FromDisplay(
      text::Upper(selected_.substr(0, selected_.size() - std::min<size_t>(4, selected_.size())))));
  ok_->setEnabled(true);
  ok_->setDefault(true);
}

// Counts the files of a set by their three-character suffix starting with 1 or 8. For base "kjv",
// "kjv.102" leaves "102" and counts, while "kjv.txt" does not. The result is at least 1, so the
// progress range is never 0 to 0. It is a first estimate that the restore may raise.
int TRestr::VolumesOfSet(const std::string& folder, const std::string& base) const {
  int count = 0;
  for (const std::string& name : store_.host.List(folder + base + ".*", attr::kAnyFile)) {
    const std::string suffix = name.substr(std::min(name.size(), base.size() + 1));
    if (suffix.size() == 3 && (suffix[0] == '1' || suffix[0] == '8')) ++count;
  }
  return std::max(count, 1);
}

QString TRestr::AskForVolume(const QString& expected) {
  // The question of message 976 (its line after the title), with the volume's name.
  store_.messages.GetMessage(install::archive_message::kInsertVolume);
  const QString question = FromDisplay(store_.messages.NextMessageLine());
  QFileDialog dialog(this, QFileInfo(expected).fileName() + ": " + question);
  dialog.setObjectName("NextVolume");
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDirectory(QFileInfo(expected).absolutePath());
  dialog.selectFile(QFileInfo(expected).fileName());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // An empty answer travels back through missing_volume and stops the restore.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().front();
}

// Runs the whole restore before returning. The callbacks capture this and a local counter by
// reference, which holds because the restore object lives no longer than this call.
void TRestr::CmdOkClick() {
  if (running_) return;
  store_.io.CloseAllFiles();
  cancel_requested_ = false;
  if (selected_.empty()) {
    ShowNumberedMessage(store_.messages, store_.ui, install::archive_message::kNoArchiveChosen, "");
    return;
  }
  const std::string folder = text::WithBackslash(store_.host.ToDos(folder_->text().toStdString()));
  const std::string base =
      selected_.substr(0, selected_.size() - std::min<size_t>(4, selected_.size()));
  // Set before the restore starts, because the other handlers read it to tell whether one is under
  // way.
  running_ = true;
  ok_->setEnabled(false);
  outcome_->clear();
  progress_->setRange(0, VolumesOfSet(folder, base));
  progress_->setValue(0);
  install::ArchiveRestore restore(store_);
  int volumes = 0;
  restore.volume_opened = [this, &volumes](std::string_view volume, int) {
    // Shows the name after the last backslash or colon: "C:\LIB\KJV.102" gives "KJV.102". With
    // neither, the whole text is shown.
    const size_t slash = volume.find_last_of("\\:");
    volume_->setText(FromDisplay(volume.substr(slash == std::string_view::npos ? 0 : slash + 1)));
    // Volumes fetched from elsewhere were not counted, so the maximum grows when needed. With one
    // counted, opening the second raises it to 2 and sets the value to 1, the number opened before
    // this one.
    progress_->setMaximum(std::max(progress_->maximum(), volumes + 1));
    progress_->setValue(volumes++);
  };
  restore.file_begun = [this](std::string_view name) {
    status_->setText(FromDisplay(store_.messages.GetMessage(install::archive_message::kProcessing) +
                                 " " + text::Lower(name)));
  };
  restore.map_status = [this](std::string_view shown) { status_->setText(FromDisplay(shown)); };
  // The restore asks this as it goes; CmdCancelClick sets the flag.
  restore.cancelled = [this] { return cancel_requested_; };
  restore.missing_volume = [this](std::string_view expected) -> std::string {
    // The question works in host paths, so the expected path is converted on the way out and the
    // chosen one on the way back.
    const auto host = store_.host.ToHost(expected);
    const QString chosen = choose_volume(host ? QString::fromStdString(host->string()) : QString());
    if (chosen.isEmpty()) return {};
    return store_.host.ToDos(chosen.toStdString());
  };
  result_ = restore.RestoreArchive(folder + selected_);
  running_ = false;
  if (result_.installed) {
    // Opening the last volume leaves the bar at least one step short, so it is filled here.
    progress_->setValue(progress_->maximum());
    outcome_->setText(tr("%1: %2 files restored")
                          .arg(FromDisplay(text::Upper(result_.base)))
                          .arg(result_.files.size()));
    if (on_restored) on_restored(result_);
  } else {
    outcome_->setText(tr("Nothing was changed: %1").arg(FromDisplay(result_.failure)));
  }
  // This may call FileSelected, which returns at once on an empty selection. The cleared choice
  // and disabled OK mean that another restore needs a new selection.
  files_->clearSelection();
  selected_.clear();
  status_->clear();
  ok_->setEnabled(false);
}

// During a restore this just records the wish, and the dialog stays open; a further click is
// needed to close it once the restore has ended.
void TRestr::CmdCancelClick() {
  if (running_) {
    cancel_requested_ = true;  // seen between files
    return;
  }
  // Set before reject, so that a close event arising from it is let through.
  allow_close_ = true;
  reject();
}

// The window's close button arrives here and is refused until CmdCancelClick has allowed closing.
void TRestr::closeEvent(QCloseEvent* event) {
  if (!allow_close_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TRestr::keyPressEvent(QKeyEvent* event) {
  // Enter clicks OK while it is enabled, else Cancel.
  if (DialogKeys(ok_->isEnabled() ? ok_ : cancel_, cancel_, help_, *event)) return;
  // QDialog's own handling of Escape would call reject directly and bypass the check for a running
  // restore.
  if (event->key() == Qt::Key_Escape) return;  // only CmdCancel closes the dialog
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
