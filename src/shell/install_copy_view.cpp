/*
 * Shows the progress of a copy that runs elsewhere and records whether the user cancels it. The
 * copying code calls Progress for each step, which also lets waiting clicks through, and reads
 * cancel_pressed() to know when to stop; nothing here interrupts the copy. Ended is called last
 * and waits in its own event loop until the dialog accepts itself or a cancel arrives.
 */
#include "shell/install_copy_view.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "shell/install_directory_view.h"

namespace versara::shell {

TSetUpFileCopy::TSetUpFileCopy(const install::InstallMessages& messages) {
  using namespace install::install_message;
  setObjectName(QStringLiteral("TSetUpFileCopy"));
  setWindowTitle(QString::fromLatin1(kSetupCaption));
  auto* layout = new QGridLayout(this);
  // The message constants count from 1 and the array from 0.
  auto* msg13 = new QLabel(QString::fromStdString(messages[kInstallFrom - 1]).trimmed(), this);
  msg13->setObjectName(QStringLiteral("Msg13"));
  auto* msg2 = new QLabel(QString::fromStdString(messages[kInstallTo - 1]).trimmed(), this);
  msg2->setObjectName(QStringLiteral("Msg2"));
  from_ = new QLabel(this);
  from_->setObjectName(QStringLiteral("FromPath"));
  to_ = new QLabel(this);
  to_->setObjectName(QStringLiteral("ToPath"));
  from_->setMinimumWidth(420);
  gauge_ = new QProgressBar(this);
  gauge_->setObjectName(QStringLiteral("Gauge"));
  gauge_->setRange(0, 100);
  button_ = new QPushButton(tr("Cancel"), this);
  button_->setObjectName(QStringLiteral("CmdCancel"));
  layout->addWidget(msg13, 0, 0);
  layout->addWidget(from_, 0, 1);
  layout->addWidget(msg2, 1, 0);
  layout->addWidget(to_, 1, 1);
  layout->addWidget(gauge_, 2, 0, 1, 2);
  layout->addWidget(button_, 3, 1, Qt::AlignRight);
  // One button serves both phases: ended_ decides whether a click accepts the dialog or only
  // records the cancel.
  connect(button_, &QPushButton::clicked, this, [this] {
    if (ended_)
      accept();
    else
      cancel_pressed_ = true;
  });
}

void TSetUpFileCopy::Progress(int gauge, const QString& from, const QString& to) {
  gauge_->setValue(gauge);
  from_->setText(from);
  to_->setText(to);
  // Lets the gauge repaint and a click on Cancel arrive while the caller is busy copying.
  QApplication::processEvents();
}

bool TSetUpFileCopy::Ended(int delay_ms) {
  gauge_->setValue(100);
  if (cancel_pressed_) return false;
  QEventLoop loop;
  QTimer watch;
  connect(&watch, &QTimer::timeout, &loop, [this, &loop] {
    if (cancel_pressed_) loop.quit();
  });
  // The cancel handlers only set a flag and do not know this loop, so the flag is looked at every
  // 20 ms.
  watch.start(20);
  // The loop is the timer's context object, so after a cancel has ended the wait the shot cannot
  // fire on the destroyed loop.
  QTimer::singleShot(delay_ms, &loop, [this, &loop] {
    activateWindow();
    gauge_->setValue(100);
    // Set before the click below, which would otherwise count as a cancel.
    ended_ = true;
    button_->setText(tr("OK"));
    button_->setObjectName(QStringLiteral("CmdOK"));
    button_->click();
    loop.quit();
  });
  loop.exec();
  return !cancel_pressed_;
}

void TSetUpFileCopy::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !ended_) {
    cancel_pressed_ = true;
    return;
  }
  QDialog::keyPressEvent(event);
}

void TSetUpFileCopy::reject() {
  // Closing the window is a cancel while the copy runs.
  if (!ended_) {
    cancel_pressed_ = true;
    return;
  }
  QDialog::reject();
}

}  // namespace versara::shell
