/*
 * Builds the version dialog, shows a version's read-me on request, and applies the selection on
 * OK. The list box works on model_, which the constructor loads from the stored VersionSelection
 * before the display texts are filled in. Read Me uses the model's information item and leaves the
 * dialog open, while OK passes the model to ApplyVersionSelection, stores the outcome in choice_
 * and accepts. Texts reach the user only through the show_text hook, so the dialog itself never
 * opens a viewer.
 */
#include "shell/select_version_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "shell/module_list_box.h"
#include "store/messages/message_numbers.h"
#include "windows/model/module_display_text.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

// The lines of message 410 after the caption.
enum VersionDialogLine { kPrompt = 0, kOk = 4, kInfo = 5, kCancel = 6, kHelp = 7, kLines = 8 };

}  // namespace

TSelectVersion::TSelectVersion(QWidget* parent, WindowServices& services, ModuleTexts& texts,
                               SelectionHooks hooks)
    : QDialog(parent), services_(services), texts_(texts), hooks_(std::move(hooks)) {
  setObjectName("TSelectVersion");
  // kLines covers indices 0 to 7, but this dialog reads only 0 and 4 to 7; the enum's explicit
  // values keep the buttons on their own message lines.
  const DialogCaptionLines captions(services.store.messages, message_number::kVersionDialog,
                                    kLines);
  setWindowTitle(captions.caption("Select Versions*"));
  prompt_ = new QLabel(captions.line(kPrompt, "SVPrompt"), this);
  prompt_->setObjectName("SVPrompt");
  list_ = new ModuleListBox(model_, true, this);
  list_->setObjectName("SVList");
  prompt_->setBuddy(list_);
  ok_ = new QPushButton(captions.line(kOk, "OK"), this);
  ok_->setObjectName("CmdOk");
  info_ = new QPushButton(captions.line(kInfo, "Read Me*"), this);
  info_->setObjectName("CmdInfo");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_button_->setObjectName("CmdHelp");
  // Auto-default is off so that Enter is not claimed by whichever button has the focus;
  // keyPressEvent gives it to DialogKeys.
  for (QPushButton* button : {ok_, info_, cancel_, help_button_}) button->setAutoDefault(false);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {ok_, info_, cancel_, help_button_}) buttons->addWidget(button);
  buttons->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(list_, 1);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addLayout(body, 1);
  resize(520, 340);

  connect(ok_, &QPushButton::clicked, this, &TSelectVersion::CmdOkClick);
  connect(info_, &QPushButton::clicked, this, &TSelectVersion::CmdInfoClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (hooks_.help) hooks_.help(kSelectVersionsHelp);
  });

  // The information item is -1 and every flag clear until the selection marks its versions.
  const ModuleList& versions = services.settings.modules.of(ContentType::kVersion);
  model_.Open(versions.count(), services.settings.VersionSelection);
  list_->Fill(VersionDisplayTexts(services.store.messages, versions));
  list_->setFocus();
}

// The item is an index into the version list and is turned into a short name, which is what
// VersionReadMe looks up. While the model reports a negative item there is no version to describe,
// and the click does nothing.
void TSelectVersion::CmdInfoClick() {
  const int item = model_.information_item();
  if (item < 0) return;
  const std::string name = services_.settings.modules.ShortName(ContentType::kVersion, item);
  Store& store = services_.store;
  if (auto shown = texts_.VersionReadMe(store.io, store.versions, name); shown && hooks_.show_text)
    hooks_.show_text(*shown);
}

void TSelectVersion::CmdOkClick() {
  Store& store = services_.store;
  store.ui.SetBusyCursor(true);
  const ModuleList& versions = services_.settings.modules.of(ContentType::kVersion);
  choice_ = ApplyVersionSelection(model_, services_, ToDisplay(windowTitle()), [&](int p) {
    // An index at or past the end gives an empty name instead of reading outside the vector: with
    // 3 versions, p = 2 reads names[2] and p = 3 yields "".
    const std::string name = p < versions.count() ? versions.names[size_t(p)] : std::string();
    if (auto shown = texts_.VersionCopyright(store.io, store.versions, name);
        shown && hooks_.show_text)
      hooks_.show_text(*shown);
  });
  store.ui.SetBusyCursor(false);
  // choice_ is already filled here, so a caller that sees the dialog accepted can read choice() at
  // once.
  accept();
}

// Read Me is not handed to DialogKeys, so the standard keys reach only OK, Cancel and Help.
void TSelectVersion::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
