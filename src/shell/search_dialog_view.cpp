/*
 * Builds the search dialog from Qt widgets and passes what the user enters to a SearchDialog
 * model, which decides what a search leads to. The constructor fills the widgets from the model,
 * and CmdOkClick copies them back before it asks the model for an outcome. Key presses come in
 * through the event filter on the text box or through keyPressEvent, and both end in HandleKey.
 * The dialog holds the model by reference, so the model must outlive it.
 */
#include "shell/search_dialog_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_conventions.h"
#include "shell/word_wheel_view.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

// The fallback applies only to an empty caption, and it is shown as written, without going through
// FromDisplay.
QString CaptionOr(const std::string& caption, const char* fallback) {
  return caption.empty() ? QString(fallback) : FromDisplay(caption);
}

}  // namespace

TSearch::TSearch(QWidget* parent, SearchDialog& model, SearchDialogHooks hooks)
    : QDialog(parent), model_(model), hooks_(std::move(hooks)) {
  setObjectName("TSearch");
  const SearchDialogCaptions& captions = model.captions();
  prompt_ = new QLabel(CaptionOr(captions.prompt, "Words to find:"), this);
  prompt_->setObjectName("DLPrompt");
  text_ = new QComboBox(this);
  text_->setObjectName("DLText");
  text_->setEditable(true);
  // Pressing Enter in an editable combo box would otherwise add the typed text to the list, which
  // is to hold only the model's history entries.
  text_->setInsertPolicy(QComboBox::NoInsert);
  // An editable combo box comes with a completer that would finish the user's words from the
  // history while they type.
  text_->setCompleter(nullptr);
  text_->lineEdit()->setMaxLength(int(kSearchDialogTextCapacity));
  text_->setMinimumContentsLength(40);
  // Comes before BuildPopup, which ticks the entry equal to model_.version.
  model_.PrepareVersion();
  for (const std::string& entry : model.HistoryEntries())
    text_->addItem(QString::fromStdString(entry));
  prompt_->setBuddy(text_);
  mode_ = new QCheckBox(CaptionOr(captions.mode, "Phrase Search*"), this);
  mode_->setObjectName("DLSearch");
  mode_->setChecked(model.word_mode);
  new_window_ = new QCheckBox(CaptionOr(captions.new_window, "New Search Window*"), this);
  new_window_->setObjectName("SchWindow");
  new_window_->setChecked(model.new_window);
  range_ = new QCheckBox(CaptionOr(captions.range, "Limit Search Range*"), this);
  range_->setObjectName("DLRange");
  ok_ = new QPushButton(CaptionOr(captions.ok, "OK"), this);
  ok_->setObjectName("CmdOK");
  ok_->setDefault(true);
  cancel_ = new QPushButton(CaptionOr(captions.cancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(CaptionOr(captions.help, "&Help"), this);
  help_button_->setObjectName("CmdHelp");
  popup_ = new QMenu(this);
  popup_->setObjectName("Popup");
  BuildPopup();

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(mode_);
  boxes->addWidget(new_window_);
  boxes->addWidget(range_);
  boxes->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(text_);
  layout->addLayout(boxes);
  layout->addLayout(buttons);

  connect(mode_, &QCheckBox::clicked, this, &TSearch::ModeClicked);
  connect(range_, &QCheckBox::clicked, this, &TSearch::RangeClicked);
  connect(ok_, &QPushButton::clicked, this, &TSearch::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (hooks_.help) hooks_.help(model_.HelpContext());
  });
  // The combo box and its line edit would use Up and Down themselves, so the filter on both lets
  // HandleKey see a key first.
  text_->installEventFilter(this);
  text_->lineEdit()->installEventFilter(this);
  // The callback captures this dialog, so the model may call it only while the dialog exists.
  model_.pick_replacement = [this](SearchDialog& dialog) {
    return PickReplacementWord(this, dialog, hooks_.show_modal, hooks_.help);
  };
  // setChecked does not emit clicked, so the title and the focus are set here by a direct call.
  ModeClicked();
  // Must follow the filling of the list: the first item added to an empty combo box becomes
  // current and puts its own text in the edit field.
  ShowModelText();
}

void TSearch::ShowModelText() {
  text_->setEditText(QString::fromStdString(model_.text));
}

// The mode goes into the model before Caption is asked, so the title follows the box: ticking it
// turns "Phrase Search" into "Word Search".
void TSearch::ModeClicked() {
  model_.word_mode = mode_->isChecked();
  setWindowTitle(CaptionOr(model_.Caption(), "Phrase Search"));
  text_->setFocus();
}

// The box works as a button: ticking it runs the range command, and it is unticked once that
// returns. The setChecked call emits no clicked signal, so this does not run again.
void TSearch::RangeClicked(bool checked) {
  if (!checked) return;
  if (hooks_.set_range) hooks_.set_range();
  range_->setChecked(false);
  text_->setFocus();
}

// Runs again after each choice, so that the tick moves to the version the model then holds.
void TSearch::BuildPopup() {
  popup_->clear();
  int i = 0;
  for (const SearchVersionEntry& entry : model_.Versions()) {
    QAction* action = popup_->addAction(FromDisplay(entry.name));
    action->setObjectName(QString("Entry%1").arg(i++));
    action->setCheckable(true);
    action->setChecked(entry.version == model_.version);
    const int version = entry.version;
    connect(action, &QAction::triggered, this, [this, version] {
      model_.ChooseVersion(version);
      BuildPopup();
      text_->setFocus();
    });
  }
}

void TSearch::ShowPopup() {
  if (!popup_->actions().isEmpty()) popup_->popup(QCursor::pos());
}

// A search that stays open leaves the dialog and its text for another try. The caller reads
// outcome() rather than the dialog's result code, so outcome_ must be set before accept or reject
// ends exec.
void TSearch::CmdOkClick() {
  model_.text = text_->currentText().toStdString();
  model_.new_window = new_window_->isChecked();
  model_.word_mode = mode_->isChecked();
  outcome_ = model_.Ok();
  if (outcome_ == SearchOutcome::kStayOpen) {
    text_->setFocus();
    return;
  }
  if (outcome_ == SearchOutcome::kFound) {
    accept();
  } else {
    reject();
  }
}

bool TSearch::HandleKey(const QKeyEvent& key) {
  // The mask drops flags such as KeypadModifier, so an arrow on the numeric pad still counts as a
  // plain key.
  const Qt::KeyboardModifiers mods =
      key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier) {
    ShowPopup();
    return true;
  }
  if (DialogKeys(ok_, cancel_, help_button_, key)) return true;
  // Both arrows do the same: the typed text goes to the model first, RecallKey works on it, and
  // the model's text is shown again. With Alt held the key is left to the combo box.
  if (mods == Qt::NoModifier && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
    model_.text = text_->currentText().toStdString();
    model_.RecallKey();
    ShowModelText();
    return true;
  }
  return false;
}

void TSearch::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(*event)) return;
  QDialog::keyPressEvent(event);
}

void TSearch::contextMenuEvent(QContextMenuEvent* event) {
  if (!popup_->actions().isEmpty()) popup_->popup(event->globalPos());
}

// Returning true stops the key here, so the text box never sees a key that HandleKey has used.
bool TSearch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event))) return true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace versara::shell
