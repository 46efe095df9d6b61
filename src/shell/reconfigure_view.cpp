/*
 * A dialog of three buttons whose whole result is accept or reject; the caller does the
 * rebuilding. The constructor takes the captions from one catalogue message and wires the buttons,
 * and the key handler offers each key to the shared dialog keys before Qt sees it.
 */
#include "shell/reconfigure_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"

namespace versara::shell {

TReconfigure::TReconfigure(QWidget* parent, MessageCatalog& messages) : QDialog(parent) {
  setObjectName("TReconfigure");
  const DialogCaptionLines captions(messages, kReconfigureMessage, 3);
  setWindowTitle(captions.caption("Reconfigure*"));
  ok_ = new QPushButton(captions.line(0, "OK"), this);
  ok_->setObjectName("CmdOK");
  cancel_ = new QPushButton(captions.line(1, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_ = new QPushButton(captions.line(2, "&Help"), this);
  help_->setObjectName("CmdHelp");
  // Otherwise QDialog would let Enter click a button by its own auto-default rule, beside the
  // choice made by DialogKeys.
  for (QPushButton* b : {ok_, cancel_, help_}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {ok_, cancel_, help_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  resize(340, 80);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] {
    // Help leaves the dialog open, and does nothing while no handler is set.
    if (on_help) on_help(kReconfigureHelp);
  });
  ok_->setFocus();
}

void TReconfigure::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_, *event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
