/*
 * Builds the two dialogs of the Desktop menu, with captions taken from the message catalogue. In
 * the desktop list the model holds the entries and the selection: row changes are passed to it,
 * and each refill reads both back. OK either deletes the selected entry or stores a copy and
 * closes, depending on the mode. Results go out through callbacks that the caller sets after
 * construction, so each is tested before it is called. A choice or a new title is reported after
 * accept, a deletion while the list may remain open.
 */
#include "shell/desktop_list_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* button : buttons) {
    // An auto-default button would take Enter for itself when focused; the key handlers of the
    // dialogs decide what Enter does instead.
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  return row;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

TDeskTops::TDeskTops(QWidget* parent, MessageCatalog& messages, DesktopListMode mode,
                     const std::filesystem::path& folder, const std::string& current_title)
    : QDialog(parent), model_(mode, folder, current_title) {
  setObjectName("TDeskTops");
  // The count covers the button lines read below, numbers 0 to 2.
  const DialogCaptionLines captions(messages, DesktopListMessage(mode), 3);
  setWindowTitle(captions.caption("Manage Desktop*"));
  list_ = new QListWidget(this);
  list_->setObjectName("DeskTopList");
  ok_ = Button(this, captions.line(0, "OK"), "CmdOK");
  cancel_ = Button(this, captions.line(1, "Cancel"), "CmdCancel");
  help_button_ = Button(this, captions.line(2, "&Help"), "CmdHelp");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(ButtonRow({ok_, cancel_, help_button_}));
  resize(360, 260);
  FillList();

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { model_.Select(row); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { CmdOKClick(); });
  connect(ok_, &QPushButton::clicked, this, &TDeskTops::CmdOKClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(DesktopListHelp(model_.mode()));
  });
  list_->setFocus();
}

void TDeskTops::FillList() {
  // Clearing the widget would report row -1 and so overwrite the model's selection, which the last
  // line here still needs.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const DesktopListItem& item : model_.items()) list_->addItem(FromDisplay(item.title));
  list_->setCurrentRow(model_.selected());
}

void TDeskTops::CmdOKClick() {
  const DesktopListItem* item = model_.SelectedItem();
  if (model_.mode() == DesktopListMode::kDelete) {
    if (item == nullptr) return;
    // Copied because item points into the model, whose entry is gone after the deletion, while
    // on_deleted still needs its file name.
    const DesktopListItem deleted = *item;
    // When the file cannot be deleted the list stays as it was and nobody is notified.
    if (!model_.DeleteSelected()) return;
    FillList();
    if (on_deleted) on_deleted(deleted);
    // Closes with chosen_ still empty, which tells the caller that there is nothing left to do.
    if (model_.items().empty()) accept();
    return;
  }
  if (item == nullptr) return;
  // Stored before accept, so that a caller waiting in exec finds it. A modeless list marked for
  // deletion on close is destroyed later from the event loop, so chosen_ is still valid for the
  // callback.
  chosen_ = *item;
  accept();
  if (on_chosen) on_chosen(*chosen_);
}

void TDeskTops::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

// The modal modes ignore a change of activation. The visibility test keeps a Load list that OK or
// Cancel has already hidden from being rejected a second time.
void TDeskTops::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The modeless Load list goes away when the user turns to another window.
  if (event->type() == QEvent::ActivationChange && model_.mode() == DesktopListMode::kLoad &&
      isVisible() && !isActiveWindow())
    reject();
}

TNewDeskTop::TNewDeskTop(QWidget* parent, MessageCatalog& messages) : QDialog(parent) {
  setObjectName("TNewDeskTop");
  const DialogCaptionLines captions(messages, kNewDesktopMessage, 4);
  setWindowTitle(captions.caption("Create New Desktop*"));
  label_ = new QLabel(captions.line(0, "Name of the new desktop*"), this);
  label_->setObjectName("DeskTopNameLab");
  name_ = new QLineEdit(this);
  name_->setObjectName("DeskTopName");
  label_->setBuddy(name_);
  ok_ = Button(this, captions.line(1, "OK"), "CmdOK");
  cancel_ = Button(this, captions.line(2, "Cancel"), "CmdCancel");
  help_button_ = Button(this, captions.line(3, "&Help"), "CmdHelp");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(name_);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({ok_, cancel_, help_button_}));
  resize(360, 130);

  connect(ok_, &QPushButton::clicked, this, &TNewDeskTop::CmdOKClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kNewDesktopHelp);
  });
  name_->setFocus();
}

void TNewDeskTop::CmdOKClick() {
  // "  Study of John  " becomes "Study of John"; a name of spaces becomes empty, and the dialog
  // then stays open for another try.
  const std::string title = NewDesktopTitle(ToDisplay(name_->text()));
  if (title.empty()) return;
  accept();
  // Runs before exec returns, because accept merely asks the modal loop to end; the caller can
  // read the title right after exec.
  if (on_create) on_create(title);
}

void TNewDeskTop::keyPressEvent(QKeyEvent* event) {
  // Here Escape clicks OK as Enter does.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    ok_->click();
    return;
  }
  // OK is passed in the place of Cancel as well, so no key handled there clicks Cancel.
  if (DialogKeys(ok_, ok_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
