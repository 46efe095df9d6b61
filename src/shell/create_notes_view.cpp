/*
 * Asks for a name and a radix and has a new note set made, or has the set whose name is typed
 * rebuilt. Both actions read the name from the same edit field and both write to it: OK puts the
 * cleaned name back, and a rebuild shows its progress there. A failed OK reports the reason and
 * leaves the dialog open for another try, while success or a rebuild closes it as accepted.
 */
#include "shell/create_notes_view.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

// The lines of message 450 after the caption.
enum CreateDialogLine {
  kNameLabel = 0,
  kRadixLabel = 1,
  kFirstRadix = 2,  // 50, 25, 12, 5
  kOk = 6,
  kRebuild = 7,
  kCancel = 8,
  kHelp = 9,
  kLines = 10
};

// The order ties three things together: entry n gives the value, object name and caption line of
// radix_[n].
constexpr int kRadixes[] = {50, 25, 12, 5};
constexpr const char* kRadixNames[] = {"Radix50", "Radix25", "Radix12", "Radix5"};

}  // namespace

TCreateNotes::TCreateNotes(QWidget* parent, WindowServices& services)
    : QDialog(parent), services_(services), maker_(services) {
  setObjectName("TCreateNotes");
  const DialogCaptionLines captions(services.store.messages, message_number::kNewNoteSetDialog,
                                    kLines);
  setWindowTitle(captions.caption("Make New Note Set*"));
  label_ = new QLabel(captions.line(kNameLabel, "Enter Name of Note Set*"), this);
  label_->setObjectName("Label1");
  status_ = new QLineEdit(this);
  status_->setObjectName("Status");
  label_->setBuddy(status_);
  radix_label_ = new QLabel(captions.line(kRadixLabel, "RadixLab"), this);
  radix_label_->setObjectName("RadixLab");
  auto* radixes = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  for (int n = 0; n < 4; ++n) {
    // The number itself is the fallback caption. The bytes from toLatin1 last only until the end
    // of the statement below, so the pointer must not be kept.
    const QString fallback = QString::number(kRadixes[n]);
    radix_[n] =
        new QRadioButton(captions.line(kFirstRadix + n, fallback.toLatin1().constData()), this);
    radix_[n]->setObjectName(kRadixNames[n]);
    group->addButton(radix_[n]);
    radixes->addWidget(radix_[n]);
  }
  radixes->addStretch(1);
  radix_[0]->setChecked(true);
  ok_ = new QPushButton(captions.line(kOk, "OK"), this);
  ok_->setObjectName("CmdOK");
  rebuild_ = new QPushButton(captions.line(kRebuild, "Rebuild map*"), this);
  rebuild_->setObjectName("CmdRebuild");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_button_->setObjectName("CmdHelp");
  for (QPushButton* button : {ok_, rebuild_, cancel_, help_button_}) button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ok_, rebuild_, cancel_, help_button_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(status_);
  layout->addWidget(radix_label_);
  layout->addLayout(radixes);
  layout->addStretch(1);
  layout->addLayout(buttons);
  resize(420, 180);

  connect(ok_, &QPushButton::clicked, this, &TCreateNotes::CmdOKClick);
  connect(rebuild_, &QPushButton::clicked, this, &TCreateNotes::CmdRebuildClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kMakeNoteSetHelp);
  });
  status_->setFocus();
}

// Starts from the code for 50, so there is a result even with no button checked; a checked one
// replaces it. With Radix12 checked, n = 2 matches and the code for 12 is returned.
int TCreateNotes::GetUserRadix() const {
  int code = NoteSets::RadixCode(kRadixes[0]);
  for (int n = 0; n < 4; ++n)
    if (radix_[n]->isChecked()) code = NoteSets::RadixCode(kRadixes[n]);
  return code;
}

// The cleaned name goes back into the field first, so the user sees the name that will be used. If
// nothing is left of it, the dialog stays open without a message.
void TCreateNotes::CmdOKClick() {
  const std::string cleaned = NoteSets::CleanNoteSetName(ToDisplay(status_->text()));
  status_->setText(FromDisplay(cleaned));
  if (cleaned.empty()) return;
  UiServices& ui = services_.store.ui;
  ui.SetBusyCursor(true);
  created_ = maker_.Make(cleaned, GetUserRadix());
  ui.SetBusyCursor(false);
  if (created_.outcome != NoteSetOutcome::kMade) {
    Report(created_);
    status_->setFocus();
    return;
  }
  accept();
}

// Meant for failures: any outcome other than a name in use, even kMade, gets the "not made"
// message with the detail text.
void TCreateNotes::Report(const NoteSetCreation& created) {
  Store& store = services_.store;
  if (created.outcome == NoteSetOutcome::kNameInUse) {
    ShowNumberedMessage(store.messages, store.ui, message_number::kNoteSetNameInUse, created.name);
    return;
  }
  ShowNumberedMessage(store.messages, store.ui, message_number::kNoteSetNotMade, created.detail);
}

void TCreateNotes::CmdRebuildClick() {
  Store& store = services_.store;
  store.ui.SetBusyCursor(true);
  store.note_sets.RebuildTypedNoteSet(ToDisplay(status_->text()), [this](std::string_view text) {
    status_->setText(FromDisplay(text));
    // The rebuild keeps the event loop from running, so each progress text is painted at once.
    status_->repaint();
  });
  store.resources.ForgetNoteMaps();
  store.ui.SetBusyCursor(false);
  // No result is checked and created_ is left as it was, so an accepted dialog does not by itself
  // mean that a set was made.
  accept();
}

void TCreateNotes::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
