/*
 * Runs the form that names one verse-list file and hands it to transfer_, importing or exporting
 * as fixed at construction. The path comes from Target: picked_ after a Browse, else the typed
 * name resolved against folder. Typing clears picked_, so the later of the two decides. CmdOkClick
 * closes the dialog only after a transfer that succeeded. choose_file, on_help, search_text and
 * line_size are read when they are needed, so the owner may set them after construction.
 */
#include "shell/verse_list_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui_services.h"
#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"

namespace versara::shell {

namespace {

// The values are the line numbers given to captions.line, so a new order would pair controls with
// other captions. kLines must stay last: it is the count, 7.
enum FileDialogLine { kPrompt = 0, kAction, kAppend, kReplace, kOk, kCancel, kHelp, kLines };

constexpr char kFilter[] = "Verse lists (*.lst);;All files (*)";

bool Importing(VerseListDirection direction) {
  return direction == VerseListDirection::kImport;
}

}  // namespace

// The dialog keeps a reference to the store, which must outlive it.
TVL::TVL(QWidget* parent, Store& store, VerseListDirection direction)
    : QDialog(parent),
      folder(QDir::currentPath()),
      choose_file(ChooseWithQt),
      store_(store),
      direction_(direction),
      transfer_(store) {
  setObjectName("TVL");
  const bool importing = Importing(direction);
  const DialogCaptionLines captions(
      store.messages,
      importing ? message_number::kImportVerseListDialog : message_number::kExportVerseListDialog,
      kLines);
  setWindowTitle(captions.caption(importing ? "Import Verse List" : "Export Verse List"));
  prompt_ = new QLabel(captions.line(kPrompt, "&File name:"), this);
  prompt_->setObjectName("VL_Prompt");
  status_ = new QLineEdit(QString::fromStdString(std::string(kDefaultVerseListFile)), this);
  status_->setObjectName("VL_Status");
  prompt_->setBuddy(status_);
  browse_ = new QPushButton(tr("&Browse..."), this);
  browse_->setObjectName("VL_Browse");
  action_ = new QGroupBox(captions.line(kAction, "Action"), this);
  action_->setObjectName("VL_Action");
  append_ = new QRadioButton(captions.line(kAppend, "&Append"), action_);
  append_->setObjectName("VL_Append");
  replace_ = new QRadioButton(captions.line(kReplace, "&Replace"), action_);
  replace_->setObjectName("VL_Replace");
  // Both radio buttons have action_ as parent, so Qt keeps them exclusive and CmdOkClick needs to
  // read only append_.
  append_->setChecked(true);
  ok_ = new QPushButton(captions.line(kOk, "OK"), this);
  ok_->setObjectName("CmdOk");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_button_->setObjectName("CmdHelp");
  // Push buttons in a QDialog are auto-default unless told otherwise, and QDialog would then press
  // one of them on Enter.
  for (QPushButton* b : {browse_, ok_, cancel_, help_button_}) b->setAutoDefault(false);

  auto* name = new QHBoxLayout;
  name->addWidget(status_, 1);
  name->addWidget(browse_);
  auto* actions = new QHBoxLayout(action_);
  actions->addWidget(append_);
  actions->addWidget(replace_);
  actions->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {ok_, cancel_, help_button_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addLayout(name);
  layout->addWidget(action_);
  layout->addStretch(1);
  layout->addLayout(buttons);
  resize(440, 170);

  connect(browse_, &QPushButton::clicked, this, &TVL::Browse);
  connect(ok_, &QPushButton::clicked, this, &TVL::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(Importing(direction_) ? kImportVerseListHelp : kExportVerseListHelp);
  });
  // A name typed after a pick is the name meant.
  connect(status_, &QLineEdit::textEdited, this, [this] { picked_.clear(); });
  status_->setFocus();
}

QString TVL::ChooseWithQt(TVL& dialog) {
  const QString start = QDir(dialog.folder).filePath(dialog.status().text());
  if (Importing(dialog.direction()))
    return QFileDialog::getOpenFileName(&dialog, dialog.windowTitle(), start, kFilter);
  // An export may append to an existing file, so Qt's overwrite question would not fit; Append or
  // Replace holds that choice.
  return QFileDialog::getSaveFileName(&dialog, dialog.windowTitle(), start, kFilter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

// An empty answer from the chooser changes nothing. Picking /data/lists/psalms.lst sets folder to
// /data/lists and shows psalms.lst. setText does not emit textEdited, so picked_ survives it.
void TVL::Browse() {
  const QString file = choose_file ? choose_file(*this) : QString();
  if (file.isEmpty()) return;
  const QFileInfo info(file);
  picked_ = info.absoluteFilePath();
  folder = info.absolutePath();
  status_->setText(info.fileName());
}

// An absolute name in the field is used as it is. Otherwise " a.lst " with folder /data gives
// /data/a.lst.
QString TVL::Target() const {
  if (!picked_.isEmpty()) return picked_;
  return QDir(folder).absoluteFilePath(status_->text().trimmed());
}

void TVL::CmdOkClick() {
  // An empty name would resolve to the folder itself, so it is stopped before any transfer.
  if (picked_.isEmpty() && status_->text().trimmed().isEmpty()) {
    status_->setFocus();
    return;
  }
  const std::filesystem::path file = Target().toStdString();
  const bool append = append_->isChecked();
  const VerseListTransferResult result =
      Importing(direction_) ? transfer_.Import(file, append)
                            : transfer_.Export(file, append, search_text, line_size);
  // The dialog stays open with its entries and picked_ unchanged, so a second OK tries the same
  // file again.
  if (!result.ok) {
    store_.ui.ShowMessageBox(result.message, box::kOk | box::kIconWarning,
                             windowTitle().toStdString());
    status_->setFocus();
    return;
  }
  accept();
}

// A key that DialogKeys takes must not reach QDialog, which has its own handling of Enter and
// Escape.
void TVL::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
