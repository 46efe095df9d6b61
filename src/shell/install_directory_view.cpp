/*
 * Builds the dialog that asks for the target folder and turns keys and clicks into its result.
 * Both buttons and both keys end in accept or reject, and the caller then reads the folder from
 * the edit field. The text is taken as typed; nothing here checks that the folder exists or can be
 * written.
 */
#include "shell/install_directory_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace versara::shell {

namespace {

// The object name lets other code find the label; the text wraps because a message may be longer
// than the dialog is wide.
QLabel* MessageLabel(QWidget* parent, const char* name, const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text).trimmed(), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

}  // namespace

TSetupDirectory::TSetupDirectory(const install::InstallMessages& messages, const QString& folder) {
  using namespace install::install_message;
  setObjectName(QStringLiteral("TSetupDirectory"));
  setWindowTitle(QString::fromLatin1(kSetupCaption));
  auto* layout = new QVBoxLayout(this);
  // Message numbers start at 1, array positions at 0.
  layout->addWidget(MessageLabel(this, "Msg1", messages[kExplanation - 1]));
  layout->addWidget(MessageLabel(this, "Msg2", messages[kInstallTo - 1]));
  edit_ = new QLineEdit(folder, this);
  edit_->setObjectName(QStringLiteral("Edit1"));
  edit_->setMinimumWidth(420);
  layout->addWidget(edit_);
  layout->addWidget(MessageLabel(this, "Msg3", messages[kHowToQuit - 1]));
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QString::fromStdString(messages[kContinue - 1]).trimmed(), this);
  ok_->setObjectName(QStringLiteral("CmdOK"));
  cancel_ = new QPushButton(QString::fromStdString(messages[kExitSetup - 1]).trimmed(), this);
  cancel_->setObjectName(QStringLiteral("CmdCancel"));
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // Enter clicks Continue and Escape Exit Setup, whichever button has the focus.
  ok_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetupDirectory::keyPressEvent(QKeyEvent* event) {
  // With Shift, Ctrl or Alt held the keys keep QDialog's own handling. The keypad modifier is not
  // in the mask, so the keypad's Enter still continues.
  if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
    return QDialog::keyPressEvent(event);
  // Clicking the button instead of calling accept keeps the key and the mouse on one path.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return ok_->click();
  if (event->key() == Qt::Key_Escape) return cancel_->click();
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
