/*
 * Builds the shell of a dialog and turns menu captions into titles. The constructor makes an empty
 * body layout above the two buttons, which a derived class then fills through body(). Key presses
 * go first to DialogKeys, with Close serving as both OK and Cancel, and then to QDialog.
 */
#include "shell/diagnostics_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_conventions.h"

namespace versara::shell {

DiagnosticDialog::DiagnosticDialog(QWidget* parent, const QString& title, int help_context,
                                   std::function<void(int)> help)
    : QDialog(parent) {
  setWindowTitle(title);
  body_ = new QVBoxLayout;
  close_ = new QPushButton(tr("Close"), this);
  close_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(tr("&Help"), this);
  help_button_->setObjectName("CmdHelp");
  // Without auto-default a focused button leaves Enter unhandled, so it reaches keyPressEvent and
  // closes the dialog even when Help has the focus.
  for (QPushButton* button : {close_, help_button_}) button->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addWidget(help_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body_, 1);
  layout->addLayout(buttons);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // Captured by value, because the click comes long after the constructor's parameters are gone.
  connect(help_button_, &QPushButton::clicked, this, [help, help_context] {
    if (help) help(help_context);
  });
}

void DiagnosticDialog::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(close_, close_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

QString CaptionAsTitle(QString caption) {
  // A doubled ampersand stands for a literal one, so it is parked as character 1 while the single
  // accelerator marks are removed: "Maps && Charts" ends as "Maps & Charts".
  caption.replace("&&", QString(QChar(0x1)));
  caption.remove('&');
  caption.replace(QChar(0x1), "&");
  caption = caption.trimmed();
  while (caption.endsWith('.') || caption.endsWith('*')) caption.chop(1);
  return caption.trimmed();
}

}  // namespace versara::shell
