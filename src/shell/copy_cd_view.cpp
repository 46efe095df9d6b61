/*
 * Runs a dialog that copies one module at a time from the CD to the hard disk. The constructor
 * asks the copy model what is on offer, fills the lists and options from it, and sets the
 * callbacks through which the model reports its progress. CmdCopyClick then blocks until the copy
 * ends, but the yield callback processes events and hands the cancel flag back to the model.
 * Because clicks and close requests can thus arrive in the middle of a copy, running_ guards the
 * handlers and decides which buttons are enabled.
 */
#include "shell/copy_cd_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "store/core/text.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

// The lines of message 460 after the caption.
enum CopyLine {
  // The values count the message's lines from 0, so a new entry must stand where its line stands
  // in the message. kLines stays last, as it gives the number of lines, 13.
  kNoteSetsTitle,
  kVersionsTitle,
  kOptNoteSet,
  kOptVersion,
  kOptLexicon,
  kOptTopics,
  kOptImages,
  kCopy,
  kExit,
  kCancel,
  kHelp,
  kStatusPrefix,
  kFreeLabel,
  kLines
};

constexpr int64_t kMegabyte = 1024 * 1024;

}  // namespace

TCopyCD::TCopyCD(QWidget* parent, Store& store) : QDialog(parent), store_(store), copy_(store) {
  setObjectName("TCopyCD");
  const DialogCaptionLines captions(store.messages, install::copy_message::kDialog, kLines);
  setWindowTitle(captions.caption("Copy to Hard Disk*"));
  status_prefix_ = ToDisplay(captions.line(kStatusPrefix, "Copying"));
  free_label_ = ToDisplay(captions.line(kFreeLabel, "Free space:"));
  note_sets_title_ = new QLabel(captions.line(kNoteSetsTitle, "Note sets:"), this);
  note_sets_title_->setObjectName("LabNotesSets");
  note_sets_ = new QListWidget(this);
  note_sets_->setObjectName("SelNotesSet");
  versions_title_ = new QLabel(captions.line(kVersionsTitle, "Versions:"), this);
  versions_title_->setObjectName("LabVersions");
  versions_ = new QListWidget(this);
  versions_->setObjectName("SelVersion");
  options_ = new QButtonGroup(this);
  auto option = [&](int line, const char* fallback, const char* name) {
    auto* button = new QRadioButton(captions.line(line, fallback), this);
    button->setObjectName(name);
    options_->addButton(button);
    return button;
  };
  opt_note_set_ = option(kOptNoteSet, "Note set", "OptNoteSet");
  opt_version_ = option(kOptVersion, "Version", "OptVersion");
  opt_lexicon_ = option(kOptLexicon, "Lexicons", "OptLexicon");
  opt_topics_ = option(kOptTopics, "Topics", "OptTopics");
  opt_images_ = option(kOptImages, "Pictures", "OptImages");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("Progress");
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  status_ = new QLabel(this);
  status_->setObjectName("LabStatus");
  free_space_ = new QLabel(this);
  free_space_->setObjectName("FreeDiskSpace");
  copy_button_ = new QPushButton(captions.line(kCopy, "&Copy"), this);
  copy_button_->setObjectName("CmdCopy");
  exit_ = new QPushButton(captions.line(kExit, "E&xit"), this);
  exit_->setObjectName("CmdExit");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_->setObjectName("CmdHelp");
  // Push buttons in a QDialog are auto-default, so Enter would click one of them by itself; with
  // that turned off, keyPressEvent decides what the keys do.
  for (QPushButton* b : {copy_button_, exit_, cancel_, help_}) b->setAutoDefault(false);

  auto* lists = new QHBoxLayout;
  for (auto [title, list] :
       {std::pair{note_sets_title_, note_sets_}, {versions_title_, versions_}}) {
    auto* column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(list, 1);
    lists->addLayout(column);
  }
  auto* left = new QVBoxLayout;
  left->addLayout(lists, 1);
  for (QRadioButton* b : {opt_note_set_, opt_version_, opt_lexicon_, opt_topics_, opt_images_})
    left->addWidget(b);
  left->addWidget(progress_);
  left->addWidget(status_);
  left->addWidget(free_space_);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {copy_button_, exit_, cancel_, help_}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  resize(560, 420);

  // The lists are filled in the order of offer_, because CmdCopyClick uses a list's row number as
  // the index into the matching vector. Sorting or filtering a list here would make it copy a
  // different module from the one selected.
  offer_ = copy_.Offer();
  opt_lexicon_->setEnabled(offer_.lexicons);
  opt_topics_->setEnabled(offer_.topics);
  opt_images_->setEnabled(offer_.pictures);
  for (const std::string& name : offer_.note_sets)
    note_sets_->addItem(FromDisplay(text::Upper(name)));
  for (const install::CdVersion& version : offer_.versions)
    versions_->addItem(FromDisplay(text::Upper(version.display)));
  if (note_sets_->count() > 0) note_sets_->setCurrentRow(0);
  if (versions_->count() > 0) versions_->setCurrentRow(0);
  opt_note_set_->setEnabled(note_sets_->count() > 0);
  opt_version_->setEnabled(versions_->count() > 0);
  ShowFreeSpace();
  UpdateButtons();

  // Processing events here is what lets a click on Cancel reach CmdCancelClick during the copy;
  // the flag is read afterwards, so that click counts at once.
  copy_.yield = [this] {
    QCoreApplication::processEvents();
    return cancel_requested_;
  };
  // The dry run reports plain bytes, not megabytes. It writes to the same label as file_begun and
  // ShowFreeSpace, so their next figure replaces it.
  copy_.dry_run_left = [this](int64_t bytes) {
    free_space_->setText(FromDisplay(free_label_ + " " + std::to_string(bytes) + " Bytes"));
  };
  copy_.file_begun = [this](int64_t free_bytes, std::string_view target) {
    free_space_->setText(FromDisplay(
        free_label_ + " " + std::to_string(free_bytes < 0 ? 0 : free_bytes / kMegabyte) + " Megs"));
    status_->setText(FromDisplay(status_prefix_ + " " + std::string(target)));
    progress_->setValue(progress_->value() + 1);
  };
  // Qt sends buttonClicked for clicks but not for setChecked, so Uncheck does not lead back into
  // OptionClicked. The cast relies on the group holding nothing but radio buttons.
  connect(options_, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* b) { OptionClicked(static_cast<QRadioButton*>(b)); });
  connect(copy_button_, &QPushButton::clicked, this, &TCopyCD::CmdCopyClick);
  connect(cancel_, &QPushButton::clicked, this, &TCopyCD::CmdCancelClick);
  connect(exit_, &QPushButton::clicked, this, [this] {
    if (!running_) accept();
  });
  connect(help_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kCopyCdHelp);
  });
}

// Without a free-space source the figure is -1, and a negative one is shown as 0. The division
// drops the fraction: 5,767,168 bytes, five and a half megabytes, reads 5 Megs.
void TCopyCD::ShowFreeSpace() {
  const int64_t free = copy_.free_space ? copy_.free_space(store_.config.hd_path) : -1;
  free_space_->setText(
      FromDisplay(free_label_ + " " + std::to_string(free < 0 ? 0 : free / kMegabyte) + " Megs"));
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
// the moment and then restored.
void TCopyCD::Uncheck(QRadioButton& option) {
  options_->setExclusive(false);
  option.setChecked(false);
  options_->setExclusive(true);
}

// Takes back a choice of note set or version while its list has no current row, since CmdCopyClick
// would turn a row of -1 into a huge index.
void TCopyCD::OptionClicked(QRadioButton* option) {
  if ((option == opt_note_set_ && note_sets_->currentRow() < 0) ||
      (option == opt_version_ && versions_->currentRow() < 0))
    Uncheck(*option);
  UpdateButtons();
}

void TCopyCD::UpdateButtons() {
  copy_button_->setEnabled(!running_ && options_->checkedButton() != nullptr);
  cancel_->setEnabled(running_);
  exit_->setEnabled(!running_);
}

// takeItem hands the item over to the caller, hence the delete. The next row is kept within the
// shorter list: with three entries left, it is at most 2. An emptied list disables its option, as
// nothing remains to copy.
void TCopyCD::RemoveEntry(QListWidget& list, QRadioButton& option) {
  delete list.takeItem(list.currentRow());
  if (list.count() == 0) {
    option.setEnabled(false);
  } else {
    list.setCurrentRow(std::min(list.currentRow(), list.count() - 1));
  }
}

void TCopyCD::CmdCopyClick() {
  QAbstractButton* checked = options_->checkedButton();
  // A second call can arrive through the events processed during a copy, so a running copy turns
  // it away.
  if (running_ || checked == nullptr) return;
  store_.io.CloseAllFiles();
  running_ = true;
  // A flag left from an earlier cancelled run would stop this one at its first yield.
  cancel_requested_ = false;
  UpdateButtons();
  status_->clear();
  progress_->setRange(0, 0);  // busy: the number of files is not known beforehand
  progress_->setValue(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* option = static_cast<QRadioButton*>(checked);
  if (option == opt_lexicon_) {
    outcome_ = copy_.CopyLexicons();
  } else if (option == opt_topics_) {
    outcome_ = copy_.CopyTopics();
  } else if (option == opt_images_) {
    outcome_ = copy_.CopyPictures();
  } else if (option == opt_note_set_) {
    const size_t row = size_t(note_sets_->currentRow());
    outcome_ = copy_.CopyNoteSet(offer_.note_sets[row]);
    if (outcome_.copied) {
      offer_.note_sets.erase(offer_.note_sets.begin() + long(row));
      RemoveEntry(*note_sets_, *opt_note_set_);
    }
  } else {
    const size_t row = size_t(versions_->currentRow());
    outcome_ = copy_.CopyVersion(offer_.versions[row].folder);
    if (outcome_.copied) {
      offer_.versions.erase(offer_.versions.begin() + long(row));
      RemoveEntry(*versions_, *opt_version_);
    }
  }
  // These three are copied whole, so one success uses up the option. Note sets and versions lose
  // one entry at a time, and RemoveEntry disables their option with the last.
  if (outcome_.copied && (option == opt_lexicon_ || option == opt_topics_ || option == opt_images_))
    option->setEnabled(false);
  // With no option checked, the UpdateButtons call below leaves Copy disabled until the user
  // chooses again, after a failure too.
  Uncheck(*option);
  QApplication::restoreOverrideCursor();
  progress_->setRange(0, 1);
  progress_->setValue(outcome_.copied ? 1 : 0);
  running_ = false;
  UpdateButtons();
  if (outcome_.copied) {
    status_->setText(tr("%1 files copied; the module is read from the disk from the next start on")
                         .arg(outcome_.files));
    if (on_copied) on_copied(outcome_);
  } else {
    status_->setText(outcome_.cancelled ? tr("Cancelled; nothing was kept")
                                        : FromDisplay(outcome_.failure));
  }
  ShowFreeSpace();
}

void TCopyCD::CmdCancelClick() {
  if (running_) cancel_requested_ = true;  // seen between files
}

// A close request during a copy becomes a cancel and the window stays, because CmdCopyClick is
// still running on this dialog; the user has to close it again afterwards.
void TCopyCD::closeEvent(QCloseEvent* event) {
  if (running_) {
    cancel_requested_ = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TCopyCD::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(copy_button_, cancel_, help_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
