/*
 * Shows the verse export dialog and carries its state between the widgets and the model. The
 * constructor opens the model before reading the user-list and RTF settings from it. Choosing a
 * version or pressing OK first hands the RTF tick to the model; OK then exports and puts the
 * result on the clipboard. The services and the clipboard are held by reference and must outlive
 * the dialog.
 */
#include "shell/export_clipboard_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "store/messages/message_numbers.h"
#include "windows/clipboard/clipboard.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

// The lines of message 584 after the caption.
enum ExportDialogLine { kOk = 0, kCancel = 1, kHelp = 2, kRtf = 3, kUserList = 4, kLines = 5 };
// Upper limit of the context menu: with 30 versions installed, it offers indexes 0 to 25.
constexpr int kMenuVersions = 26;

}  // namespace

TExport2ClipBoard::TExport2ClipBoard(QWidget* parent, WindowServices& services,
                                     Clipboard& clipboard, const DocumentFonts& printer_fonts,
                                     std::function<void(int)> help)
    : QDialog(parent),
      services_(services),
      clipboard_(clipboard),
      help_(std::move(help)),
      model_(services) {
  setObjectName("TExport2ClipBoard");
  model_.printer_fonts = printer_fonts;
  MessageCatalog& messages = services.store.messages;
  const DialogCaptionLines captions(messages, kExportDialogMessage, kLines);
  setWindowTitle(captions.caption("Verses to Clipboard"));
  setToolTip(FromDisplay(messages.GetMessage(message_number::kHint)));
  reference_ = new QComboBox(this);
  reference_->setObjectName("VerseReference");
  reference_->setEditable(true);
  // Qt would otherwise add the typed text itself on Enter; CmdOkClick decides what goes into the
  // list.
  reference_->setInsertPolicy(QComboBox::NoInsert);
  rtf_mode_ = new QCheckBox(captions.line(kRtf, "Copy as &RTF"), this);
  rtf_mode_->setObjectName("CopyRTFMode");
  user_list_ = new QCheckBox(captions.line(kUserList, "Copy &my verse list"), this);
  user_list_->setObjectName("CopyUserVerseList");
  ok_ = new QPushButton(captions.line(kOk, "OK"), this);
  ok_->setObjectName("CmdOK");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_button_->setObjectName("CmdHelp");
  // Buttons in a QDialog are auto-default, so Enter would click a focused Cancel or Help. Switched
  // off, Enter reaches keyPressEvent and means OK.
  for (QPushButton* button : {ok_, cancel_, help_button_}) button->setAutoDefault(false);
  versions_ = new QMenu(this);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ok_, cancel_, help_button_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(reference_);
  layout->addWidget(rtf_mode_);
  layout->addWidget(user_list_);
  layout->addLayout(buttons);
  resize(420, 160);

  connect(ok_, &QPushButton::clicked, this, &TExport2ClipBoard::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    // An empty std::function throws when called, so a dialog without a help callback ignores the
    // click.
    if (help_) help_(kExportClipboardHelp);
  });

  // On show: the history (most recent first), the versions, the default version.
  model_.Open();
  const KeyboardHistory& history = services.settings.history;
  const int h = KeyboardHistory::HistoryOf(kExportHistoryCode);
  for (int depth = 0; depth < kHistoryDepth; ++depth) {
    // The first empty entry ends the history: with three references stored, depths 0 to 2 are
    // added and the loop stops at 3.
    if (history.entry(h, depth).empty()) break;
    reference_->addItem(FromDisplay(history.entry(h, depth)));
  }
  // Adding the first item made it current and copied it into the edit line; both are reset so that
  // the dialog opens blank.
  reference_->setCurrentIndex(-1);
  reference_->setEditText(QString());
  user_list_->setEnabled(model_.user_list_available());
  rtf_mode_->setChecked(model_.rtf_mode());
  FillVersionMenu();
  reference_->setFocus();
}

void TExport2ClipBoard::FillVersionMenu() {
  const ModuleList& versions = services_.settings.modules.of(ContentType::kVersion);
  for (int m = 0; m < versions.count() && m < kMenuVersions; ++m) {
    QAction* action = versions_->addAction(FromDisplay(versions.names[size_t(m)]));
    // The index is captured by value and stays the version's place in the module list, which is
    // what ChooseVersion expects.
    connect(action, &QAction::triggered, this, [this, m] { ChooseVersion(m); });
  }
}

void TExport2ClipBoard::ChooseVersion(int version) {
  // The user's tick goes in first so that it isn't lost, and is read back afterwards because the
  // model may settle on another mode for the version.
  model_.set_rtf_mode(rtf_mode_->isChecked());
  model_.ChooseVersion(version);
  rtf_mode_->setChecked(model_.rtf_mode());
}

void TExport2ClipBoard::CmdOkClick() {
  model_.set_rtf_mode(rtf_mode_->isChecked());
  // A disabled box counts as off even if it is ticked.
  const bool use_list = user_list_->isEnabled() && user_list_->isChecked();
  // Read before the edit line is cleared below; Export receives this text even when the verse list
  // is used.
  const std::string typed = ToDisplay(reference_->currentText());
  // findText gives -1 for new text and 0 for text already at the top, so only the latter is not
  // inserted.
  if (use_list) {
    reference_->clearEditText();
  } else if (!typed.empty() && reference_->findText(reference_->currentText()) != 0) {
    reference_->insertItem(0, reference_->currentText());
  }
  const VerseExportResult result = model_.Export(typed, use_list);
  // The line is emptied whether or not the export succeeded; on failure the dialog stays open for
  // another reference.
  reference_->setEditText(QString());
  if (!result.done) return;
  if (result.rtf) {
    clipboard_.ClipboardPutRtf(ExportRtf(result.document, result.script_type), result.text);
  } else {
    clipboard_.ClipboardAppendText(result.text, false);
  }
  accept();
}

void TExport2ClipBoard::keyPressEvent(QKeyEvent* event) {
  // Returning without ignoring the event consumes it, so QDialog does not act on Escape or Enter a
  // second time.
  if (DialogKeys(ok_, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

void TExport2ClipBoard::contextMenuEvent(QContextMenuEvent* event) {
  // popup() returns at once; the choice arrives later through the action's triggered signal.
  versions_->popup(event->globalPos());
}

}  // namespace versara::shell
