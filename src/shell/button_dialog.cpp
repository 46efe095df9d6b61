/*
 * Lets the user pick a command by its short name for one function key, or clear the key. The
 * constructor fills the list from names_ in order, so a list row is also the index into names_,
 * and the chosen_ methods rely on that. OK and Clear both end in accept(); choice_ is set just
 * before it and tells the two apart.
 */
#include "shell/button_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_conventions.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const std::vector<std::string>& labels,
                    size_t index) {
  // A label that is missing from labels gives a button without text, so a short message still
  // builds the dialog.
  auto* button =
      new QPushButton(index < labels.size() ? FromDisplay(labels[index]) : QString(), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
  // one of them.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ButtonDialog::ButtonDialog(QWidget* parent, int key, const std::string& caption,
                           const std::vector<std::string>& labels,
                           std::vector<ShortNameEntry> names, int bound)
    : QDialog(parent), names_(std::move(names)) {
  setObjectName(QStringLiteral("TToolBar"));
  setWindowTitle(FromDisplay(caption + " " + KeyLabel(key)));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("MenuList"));
  for (const ShortNameEntry& entry : names_) list_->addItem(FromDisplay(entry.name));
  int row = 0;
  // The loop runs on after a match, so of two entries with the same command the later is selected.
  // When bound is 0 or not listed, row stays 0.
  for (size_t i = 0; i < names_.size(); ++i)
    if (bound != 0 && names_[i].command == bound) row = int(i);
  if (!names_.empty()) list_->setCurrentRow(row);
  ok_ = Button(this, "CmdOK", labels, 0);
  cancel_ = Button(this, "CmdCancel", labels, 1);
  clear_ = Button(this, "CmdClear", labels, 2);
  help_ = Button(this, "CmdHelp", labels, 3);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, clear_, help_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(320, 260);

  connect(ok_, &QPushButton::clicked, this, [this] {
    choice_ = Choice::kBind;
    accept();
  });
  connect(clear_, &QPushButton::clicked, this, [this] {
    choice_ = Choice::kClear;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kButtonDialogHelp);
  });
  // Going through the OK button also sets choice_, which a direct accept() would leave at kCancel.
  connect(list_, &QListWidget::itemDoubleClicked, ok_, &QPushButton::click);
}

// With no current row, as in an empty list, currentRow() is -1 and the result is 0, the same value
// that bound uses for no command.
int ButtonDialog::chosen_command() const {
  const int row = list_->currentRow();
  return row >= 0 && size_t(row) < names_.size() ? names_[size_t(row)].command : 0;
}

std::string ButtonDialog::chosen_name() const {
  const int row = list_->currentRow();
  return row >= 0 && size_t(row) < names_.size() ? names_[size_t(row)].name : std::string();
}

void ButtonDialog::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_, *event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
