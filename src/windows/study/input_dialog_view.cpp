/*
 * Puts a modal dialog over an InputDialog model, which holds the text, the history and the check
 * made on OK. The view copies the field into the model before asking it to recall or accept, then
 * shows the model's text again, converting between display text and Qt strings on the way. Ask is
 * the whole cycle: build, run, and hand out the result if accepted. Keys from the text field and
 * the dialog share HandleKey.
 */
#include "windows/study/input_dialog_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "windows/study/display_text.h"

namespace versara {

namespace {

constexpr char kFallbackCaption[] = "Enter Data";

QString CaptionOr(const std::string& caption, const char* fallback) {
  return caption.empty() ? QString(fallback) : FromDisplay(caption);
}

}  // namespace

InputDialogView::InputDialogView(QWidget* parent, InputDialog& model)
    : QDialog(parent), model_(model) {
  setObjectName("TDialogBox");
  const DialogCaptions& captions = model.captions();
  setWindowTitle(CaptionOr(captions.caption, kFallbackCaption));

  prompt_ = new QLabel(FromDisplay(captions.prompt), this);
  prompt_->setObjectName("DLPrompt");
  text_ = new QComboBox(this);
  text_->setObjectName("DLText");
  // Creates the line edit, so it has to come before the completer, length limit and event filter
  // that use it.
  text_->setEditable(true);
  // Keeps Enter from adding the typed text to the list, which holds the model's history entries.
  text_->setInsertPolicy(QComboBox::NoInsert);
  // No inline completion from the history: "Joh 3:1" typed after "Joh 3:16" is Joh 3:1.
  text_->setCompleter(nullptr);
  text_->lineEdit()->setMaxLength(int(kDialogTextCapacity));
  for (const std::string& entry : model.HistoryEntries()) text_->addItem(FromDisplay(entry));
  prompt_->setBuddy(text_);
  new_window_ = new QCheckBox(FromDisplay(captions.open_new_window), this);
  new_window_->setObjectName("DLNewWindow");
  // Set even when the box is hidden, so that Accept writes the model's own value back unchanged.
  new_window_->setChecked(model.open_new_window);
  new_window_->setVisible(model.mode().open_new_window_shown);
  ok_ = new QPushButton(CaptionOr(captions.ok, "OK"), this);
  ok_->setObjectName("CmdOK");
  ok_->setDefault(true);
  cancel_ = new QPushButton(CaptionOr(captions.cancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(CaptionOr(captions.help, "&Help"), this);
  help_button_->setObjectName("CmdHelp");
  menu_ = new QMenu(this);
  menu_->setObjectName("PopMenu");
  BuildContextMenu();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(text_);
  layout->addWidget(new_window_);
  layout->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, &InputDialogView::Accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (help_) help_(model_.mode().help);
  });
  // Both the combo box and its inner line edit are filtered; otherwise the combo box would use Up
  // and Down to step through its items.
  text_->installEventFilter(this);
  text_->lineEdit()->installEventFilter(this);
  // Has to follow the filling of the list, because the first item added to an empty combo box
  // becomes its current text.
  ShowModelText();
  text_->setFocus();
}

// On Cancel `result` is left as it was. The help function is set before exec, since the Help
// button can only be used while the dialog runs.
bool InputDialogView::Ask(QWidget* parent, InputDialog& model, DialogResult& result,
                          const std::function<void(int)>& help) {
  InputDialogView view(parent, model);
  view.set_help(help);
  if (view.exec() != QDialog::Accepted) return false;
  result = view.dialog_result();
  return true;
}

void InputDialogView::ApplyLanguageFont(const RtfWriter& writer) {
  QFont font = text_->font();
  font.setFamily(FromDisplay(writer.fonts.font_name));
  // A size of 0 or less keeps the field's present size.
  if (writer.fonts.size > 0) font.setPointSize(writer.fonts.size);
  font.setBold(writer.fonts.bold);
  text_->setFont(font);
  const ColourRef text = writer.Colour(writer.colours.text);
  const ColourRef background = writer.background();
  QPalette colours = text_->palette();
  colours.setColor(QPalette::Text, QColor(RedOf(text), GreenOf(text), BlueOf(text)));
  colours.setColor(QPalette::Base,
                   QColor(RedOf(background), GreenOf(background), BlueOf(background)));
  text_->setPalette(colours);
}

void InputDialogView::BuildContextMenu() {
  menu_->clear();
  for (const DialogMenuEntry& entry : model_.ContextMenu()) {
    QAction* action = menu_->addAction(FromDisplay(entry.caption));
    // The entry is captured by value, because the list from ContextMenu is gone by the time the
    // item is chosen.
    connect(action, &QAction::triggered, this, [this, entry] { model_.ChooseMenuEntry(entry); });
  }
}

void InputDialogView::ShowContextMenu() {
  if (!menu_->actions().isEmpty()) menu_->popup(QCursor::pos());
}

void InputDialogView::ShowModelText() {
  text_->setEditText(FromDisplay(model_.text));
}

// Up and Down both end here. The typed text goes to the model first, so RecallKey works from what
// the field shows and not from older text.
void InputDialogView::Recall() {
  model_.text = ToDisplay(text_->currentText());
  model_.RecallKey();
  ShowModelText();
}

void InputDialogView::Accept() {
  model_.text = ToDisplay(text_->currentText());
  model_.open_new_window = new_window_->isChecked();
  // Ok reads the text and the flag from the model, so both are stored before this call. Its
  // `close` decides whether the dialog ends.
  DialogResult result = model_.Ok();
  if (!result.close) {
    // The failure box has been shown; the text stays for the user to correct.
    ShowModelText();
    text_->setFocus();
    return;
  }
  // Stored before the dialog closes, because Ask reads it as soon as exec returns.
  result_ = std::move(result);
  accept();
}

// Returns true when the key is used up. Keys with Shift, Ctrl or Alt other than Shift+F10 are left
// to Qt, so editing keys go on working in the field.
bool InputDialogView::HandleKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers mods =
      key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier) {
    ShowContextMenu();
    return true;
  }
  if (mods != Qt::NoModifier) return false;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Clicking the button gives the key and the mouse one path, through Accept.
      ok_->click();
      return true;
    case Qt::Key_Escape:
      cancel_->click();
      return true;
    case Qt::Key_F1:
      help_button_->click();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      Recall();
      return true;
    default:
      return false;
  }
}

// Takes the keys that reach the dialog itself, for instance when the focused button leaves them
// unhandled.
void InputDialogView::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(*event)) return;
  QDialog::keyPressEvent(event);
}

void InputDialogView::contextMenuEvent(QContextMenuEvent* event) {
  if (!menu_->actions().isEmpty()) menu_->popup(event->globalPos());
}

bool InputDialogView::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the key here, so the combo box and QDialog don't act on it a second time.
  if (event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event))) return true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace versara
