/*
 * Shows the lines it is handed in a read-only text box and offers to print or close. The
 * constructor joins the lines and wires the two buttons. Print reads the text back out of the box,
 * so no second copy of the lines is kept. The buttons and the keys share one way out: Continue,
 * Enter and Escape all end in accept().
 */
#include "shell/install_readme_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/print_spool.h"
#include "shell/install_directory_view.h"

namespace versara::shell {

TSetupReadMe::TSetupReadMe(const install::InstallMessages& messages,
                           const std::vector<std::string>& lines) {
  using namespace install::install_message;
  setObjectName(QStringLiteral("TSetupReadMe"));
  setWindowTitle(QString::fromLatin1(kSetupCaption));
  auto* layout = new QVBoxLayout(this);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("ReadMe"));
  memo_->setReadOnly(true);
  QStringList text;
  // The read-me is written in the Windows code page.
  for (const std::string& line : lines)
    text << QString::fromLatin1(line.data(), qsizetype(line.size()));
  memo_->setPlainText(text.join(QLatin1Char('\n')));
  memo_->setMinimumSize(560, 360);
  layout->addWidget(memo_);
  auto* buttons = new QHBoxLayout;
  // Message numbers count from 1 and the array from 0, hence the - 1. A message may carry blanks
  // around its text, which trimmed() drops.
  print_ = new QPushButton(QString::fromStdString(messages[kPrint - 1]).trimmed(), this);
  print_->setObjectName(QStringLiteral("CmdPrint"));
  ok_ = new QPushButton(QString::fromStdString(messages[kContinue - 1]).trimmed(), this);
  ok_->setObjectName(QStringLiteral("CmdOK"));
  buttons->addStretch();
  buttons->addWidget(print_);
  buttons->addWidget(ok_);
  layout->addLayout(buttons);
  // Enter closes the dialog whichever button has the focus.
  print_->setAutoDefault(false);
  ok_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(print_, &QPushButton::clicked, this, &TSetupReadMe::Print);
}

// Each row ends in CR LF, the last one too: "first\nsecond" is spooled as "first\r\nsecond\r\n".
void TSetupReadMe::Print() {
  PrintSpool spool;
  std::string text;
  for (const QString& line : memo_->toPlainText().split(QLatin1Char('\n')))
    text += line.toLatin1().toStdString() + "\r\n";
  spool.Submit(text);
}

void TSetupReadMe::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Escape) {
    // QDialog itself would reject on Escape, so the key is taken here first.
    return accept();
  }
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
