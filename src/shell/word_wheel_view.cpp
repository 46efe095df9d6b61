/*
 * Offers candidate words in a list and puts the chosen or typed one into a search text owned by
 * the caller. The edit field alone supplies the result: a change of the current row copies that
 * row into it, and CmdOkClick hands its text to the model, which does the substitution. The dialog
 * holds the model and the search text by reference, so both must outlive it. PickReplacementWord
 * ties these lifetimes together for one showing.
 */
#include "shell/word_wheel_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_conventions.h"
#include "windows/model/search_dialog.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

constexpr int kWheelMinimumWidth = 380;

QString CaptionOr(const std::string& caption, const char* fallback) {
  return caption.empty() ? QString(fallback) : FromDisplay(caption);
}

}  // namespace

TWordWheel::TWordWheel(QWidget* parent, WordWheel& model, std::string& search_text)
    : QDialog(parent), model_(model), search_text_(search_text) {
  setObjectName("TWordWheel");
  const WordWheelCaptions& captions = model.captions();
  QString caption = CaptionOr(captions.caption, "Words That Sound Alike");
  // With a shown word of "salom" the default title becomes "Words That Sound Alike <salom>".
  if (!model.unmatched_word().empty())
    caption += " <" + QString::fromStdString(model.ShownWord()) + ">";
  setWindowTitle(caption);
  prompt_ = new QLabel(CaptionOr(captions.prompt, "Choose a word:"), this);
  prompt_->setObjectName("WWPrompt");
  text_ = new QLineEdit(QString::fromStdString(model.text), this);
  text_->setObjectName("WWText");
  prompt_->setBuddy(text_);
  list_ = new QListWidget(this);
  list_->setObjectName("WWList");
  QPalette red = list_->palette();
  // Setting the role without a colour group covers all groups, so the words stay red when the list
  // is disabled.
  red.setColor(QPalette::Text, Qt::red);
  list_->setPalette(red);
  for (const std::string& word : model.candidates()) list_->addItem(QString::fromStdString(word));
  list_->setEnabled(model.list_enabled());
  ok_ = new QPushButton(CaptionOr(captions.ok, "OK"), this);
  ok_->setObjectName("CmdOK");
  ok_->setDefault(true);
  cancel_ = new QPushButton(CaptionOr(captions.cancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(CaptionOr(captions.help, "&Help"), this);
  help_button_->setObjectName("CmdHelp");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(help_button_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(text_);
  layout->addWidget(list_);
  layout->addLayout(buttons);

  // Wide enough for the caption with the word.
  setMinimumWidth(kWheelMinimumWidth);
  // The copy goes one way: typing in the field does not move the list's current row. It is
  // connected after both are filled, so the model's starting text stands.
  connect(list_, &QListWidget::currentTextChanged, text_, &QLineEdit::setText);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { ok_->click(); });
  connect(ok_, &QPushButton::clicked, this, &TWordWheel::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (help_) help_(kWordWheelHelp);
  });
  text_->setFocus();
}

// The model's text must be set before Ok, which receives only the search text. The dialog is
// accepted even when Ok returns false, so callers need substituted() as well as the result.
void TWordWheel::CmdOkClick() {
  model_.text = text_->text().toStdString();
  substituted_ = model_.Ok(search_text_);
  accept();
}

void TWordWheel::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

// An empty show falls back to exec. Otherwise show must return the dialog's result code and not
// keep the reference, since the wheel is gone when this returns.
bool PickReplacementWord(QWidget* parent, SearchDialog& dialog,
                         const std::function<int(QDialog&)>& show,
                         const std::function<void(int)>& help) {
  WordWheel model(dialog.services());
  TWordWheel wheel(parent, model, dialog.search_text);
  wheel.set_help(help);
  const int result = show ? show(wheel) : wheel.exec();
  return result == QDialog::Accepted && wheel.substituted();
}

}  // namespace versara::shell
