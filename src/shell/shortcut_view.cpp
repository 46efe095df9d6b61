/*
 * Lets the user pick a command and press a key, then records what to bind or unbind. Key presses
 * are caught by an event filter on the child widgets, pass through TakeKey, and end in ShowKey,
 * which updates the visible text and function_key_ together. Add and Remove combine function_key_
 * with the chosen row into assignment_ and close the dialog. Nothing is bound here: the caller
 * reads assignment() afterwards.
 */
#include "shell/shortcut_view.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "shell/function_key_button.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

// The lines of message 588 after the caption; Cancel has none.
enum ShortcutLine { kKeyLabel, kItemsLabel, kAdd, kRemove, kHelp, kLines };

// Turns auto-default off for each button, as Enter is handled by DialogKeys and must not click
// whichever button has the focus.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// Holding Ctrl and then pressing F5 sends two key presses; the first is Control alone and is
// dropped here, so only the second, with its modifier flag, is shown. Unknown and zero key codes
// are dropped too.
bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_unknown || key == 0;
}

}  // namespace

TShortCut::TShortCut(QWidget* parent, MessageCatalog& messages)
    : QDialog(parent), items_(ShortcutItems(messages)) {
  setObjectName(QStringLiteral("TShortCut"));
  const DialogCaptionLines captions(messages, kShortcutDialogMessage, kLines);
  setWindowTitle(captions.caption("Set Shortcut Keys*"));
  key_text_ = new QLineEdit(this);
  key_text_->setObjectName(QStringLiteral("ShortCutKeyText"));
  key_text_->setReadOnly(true);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("MenuItems"));
  // Rows follow the order of items_, so ChosenItem can use the row number as the index; the list
  // must not be sorted or filtered separately.
  for (const ShortcutItem& item : items_) list_->addItem(FromDisplay(item.text));
  if (!items_.empty()) list_->setCurrentRow(0);
  auto* key_label = new QLabel(captions.line(kKeyLabel, "Shortcut key:"), this);
  key_label->setObjectName(QStringLiteral("ShortCutKeyLab"));
  auto* items_label = new QLabel(captions.line(kItemsLabel, "Commands:"), this);
  items_label->setObjectName(QStringLiteral("MenuItemsLab"));
  items_label->setBuddy(list_);
  add_ = Button(this, "CmdOK", captions.line(kAdd, "&Add"));
  remove_ = Button(this, "CmdRemove", captions.line(kRemove, "&Remove"));
  cancel_ = Button(this, "CmdCancel", QStringLiteral("Cancel"));
  help_ = Button(this, "CmdHelp", captions.line(kHelp, "&Help"));

  auto* fields = new QGridLayout;
  fields->addWidget(key_label, 0, 0);
  fields->addWidget(key_text_, 0, 1);
  fields->addWidget(items_label, 1, 0, 1, 2);
  fields->addWidget(list_, 2, 0, 1, 2);
  fields->setRowStretch(2, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {add_, remove_, cancel_, help_}) buttons->addWidget(button);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(buttons);
  resize(440, 360);

  // Both inputs may be missing: ChosenItem can return null and function_key_ is 0 until a key is
  // shown. AddShortcut receives them as they are, and the dialog closes whatever it decides.
  connect(add_, &QPushButton::clicked, this, [this] {
    assignment_ = AddShortcut(ChosenItem(), function_key_);
    accept();
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    assignment_ = RemoveShortcut(function_key_);
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kShortcutHelp);
  });
  // Every key pressed in the dialog is seen first, whichever control has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // findChildren is recursive, so the loop also covered inner widgets such as the list's viewport.
  // A widget created after that loop would not have its keys seen.
  list_->setFocus();
}

// Returns null when no row is current (-1). The pointer refers into items_, so it holds only while
// the vector is unchanged.
const ShortcutItem* TShortCut::ChosenItem() const {
  const int row = list_->currentRow();
  return row >= 0 && size_t(row) < items_.size() ? &items_[size_t(row)] : nullptr;
}

// The text and function_key_ change together or not at all: a key without shortcut text returns
// early, and the previous key stays both shown and in force.
void TShortCut::ShowKey(int qt_key, Qt::KeyboardModifiers modifiers) {
  if (IsModifierKey(qt_key)) return;
  // PortableText gives the same key name in every interface language, which NativeText would not.
  const std::string name = ToDisplay(QKeySequence(qt_key).toString(QKeySequence::PortableText));
  const std::string shown =
      ShortcutKeyText(name, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier,
                      modifiers & Qt::AltModifier);
  if (shown.empty()) return;
  key_text_->setText(FromDisplay(shown));
  function_key_ = FunctionKeyOf(qt_key, modifiers);
}

// True means the key was used up by Enter, Escape or F1 handling. A key that was merely shown
// returns false, so that the focused control still receives it.
bool TShortCut::TakeKey(QKeyEvent& key) {
  if (DialogKeys(add_, cancel_, help_, key)) return true;
  ShowKey(key.key(), key.modifiers());
  return false;
}

// The window() test leaves out child widgets that are windows of their own, such as a popup menu,
// so their keys are not taken as shortcuts.
bool TShortCut::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    auto& key = static_cast<QKeyEvent&>(*event);
    if (TakeKey(key)) return true;
    // The control keeps the key too (the list still moves with the arrows).
    return false;
  }
  return QDialog::eventFilter(watched, event);
}

// A key the focused control ignores travels up to the dialog after the filter has already handled
// it; the focusWidget test prevents a second TakeKey. Only without a focused child is the key
// handled here for the first time.
void TShortCut::keyPressEvent(QKeyEvent* event) {
  // Keys that reach the dialog itself have passed the filter of the focused control.
  if (focusWidget() == nullptr && TakeKey(*event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
