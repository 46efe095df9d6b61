/*
 * Builds the preferences dialog and turns its check boxes into an outcome that the caller reads
 * after the dialog closes. The constructor copies the current choices into before_ and into the
 * boxes. CmdOKClick hands the old and the new choices to PreferencesOk, keeps the result and
 * accepts. Keys are offered to DialogKeys together with the buttons they stand for before QDialog
 * sees them.
 */
#include "shell/preferences_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"

namespace versara::shell {

namespace {

// The lines of message 580 after the caption.
enum PreferencesLine { kWrap, kHints, kToolBar, kIconToolBar, kOk, kCancel, kHelp, kLines };

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption, bool checked) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // With auto-default off, a focused button leaves Enter to the dialog, where keyPressEvent deals
  // with it.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TPreferences::TPreferences(QWidget* parent, MessageCatalog& messages,
                           const PreferenceChoices& current, bool author_mode)
    : QDialog(parent), before_(current) {
  setObjectName(QStringLiteral("TPreferences"));
  // kLines follows seven enumerators counted from 0, so it is 7, the number of captions after the
  // title.
  const DialogCaptionLines captions(messages, kPreferencesMessage, kLines);
  setWindowTitle(captions.caption("Preferences*"));
  wrap_ = CheckBox(this, "PreferencesWrap", captions.line(kWrap, "Word wrap"), current.word_wrap);
  hints_ = CheckBox(this, "PreferencesHints", captions.line(kHints, "Hints"), current.show_hints);
  toolbar_ = CheckBox(this, "PreferencesToolBar", captions.line(kToolBar, "Tool bar"),
                      current.show_toolbar);
  one_row_ = CheckBox(this, "PreferencesIconToolBar", captions.line(kIconToolBar, "One row"),
                      current.one_row);
  // A disabled box still reports its check mark, so outside author mode OK passes the current
  // one-row choice on unchanged.
  one_row_->setEnabled(author_mode);
  auto* not_used = CheckBox(this, "PreferencesNotUsed", QString(), false);
  not_used->hide();
  ok_ = Button(this, "CmdOK", captions.line(kOk, "OK"));
  cancel_ = Button(this, "CmdCancel", captions.line(kCancel, "Cancel"));
  help_ = Button(this, "CmdHelp", captions.line(kHelp, "&Help"));

  auto* boxes = new QVBoxLayout;
  for (QCheckBox* box : {wrap_, hints_, toolbar_, one_row_}) boxes->addWidget(box);
  boxes->addStretch(1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {ok_, cancel_, help_}) buttons->addWidget(button);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  // The stretch of 1 gives spare width to the boxes, and the buttons keep their own.
  layout->addLayout(boxes, 1);
  layout->addLayout(buttons);
  resize(400, 170);

  connect(ok_, &QPushButton::clicked, this, &TPreferences::CmdOKClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] {
    // on_help is tested at the click, so it may be set after construction or left empty.
    if (on_help) on_help(kPreferencesHelp);
  });
}

void TPreferences::CmdOKClick() {
  // The outcome has to be stored before accept(), because the caller reads it once exec() reports
  // Accepted.
  outcome_ = PreferencesOk(before_, {wrap_->isChecked(), hints_->isChecked(), toolbar_->isChecked(),
                                     one_row_->isChecked()});
  accept();
}

void TPreferences::keyPressEvent(QKeyEvent* event) {
  // Escape is OK here too.
  if (DialogKeys(ok_, ok_, help_, *event)) {
    // Returning here keeps the key from QDialog, whose own handling of Escape would reject the
    // dialog.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
