/*
 * Decides the language the program runs in. ChooseLanguage reads and parses the message table,
 * picks a default, lets the user change it in LanguageDialog if need be, and writes the result to
 * the configuration. The dialog only holds a row number; rows are added in the order of
 * table.offered, so a row is also an index into that table.
 */
#include "shell/language_dialog.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_conventions.h"
#include "store/store.h"
#include "windows/study/display_text.h"

namespace versara::shell {

LanguageDialog::LanguageDialog(QWidget* parent, const LanguageTable& table, int selected)
    : QDialog(parent) {
  setObjectName(QStringLiteral("TLanguage"));
  setWindowTitle(QString::fromLatin1(kLanguageCaption));
  languages_ = new QListWidget(this);
  languages_->setObjectName(QStringLiteral("Languages"));
  for (const LanguageEntry& entry : table.offered)
    languages_->addItem(FromDisplay(entry.display_name));
  // A negative index means no preselection and leaves the choice of row to the list.
  if (selected >= 0) languages_->setCurrentRow(selected);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setMinimumWidth(75);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(languages_);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  resize(280, 220);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(languages_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Gives -1 when no row is current, so callers must test it before indexing.
int LanguageDialog::selected() const {
  return languages_->currentRow();
}

void LanguageDialog::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, ok_, nullptr, *event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

LanguageChoice ChooseLanguage(Store& store, int& dialog_scale, QWidget* parent, bool installing,
                              const LanguageDialogRunner& run) {
  Configuration& config = store.config;
  const std::vector<std::string> lines =
      ReadInstallMsgOrFatal(store.io, store.ui, config.source_directory, config.hd_path);
  // The callback lets the parser ask, for a language code, whether its files are in the source or
  // home folder.
  const LanguageTable table = ParseInstallMsg(lines, [&](std::string_view code) {
    return LanguageFilesPresent(store.io, config.source_directory, config.hd_path, code);
  });
  LanguageChoice choice;
  int selected = DefaultLanguage(table, config.language);
  // With nothing to offer, the result keeps chosen == false and the configuration is left as it
  // was.
  if (selected < 0) return choice;
  if (NeedsLanguageDialog(table)) {
    LanguageDialog dialog(parent, table, selected);
    // dialog_scale belongs to the caller: 0 means not yet measured, and the value found from the
    // button's size hint is kept for later calls.
    if (dialog_scale == 0) dialog_scale = DialogScaleFactor(dialog.command1().sizeHint().width());
    // A hidden parent gives no useful place to centre on, so it is passed as null.
    CentreDialog(dialog, parent != nullptr && parent->isVisible() ? parent : nullptr, dialog_scale);
    if (run) {
      run(dialog);
    } else {
      // The arrow cursor lasts for this block, that is, while the dialog is open.
      ArrowCursor arrow;
      dialog.exec();
    }
    // OK and closing the dialog alike take the selected language.
    if (dialog.selected() >= 0) selected = dialog.selected();
  }
  choice.chosen = true;
  choice.entry = table.offered[size_t(selected)];
  ApplyLanguageChoice(choice.entry, config);
  // Outside installation the messages stay empty strings.
  if (installing) choice.installation_messages = InstallationMessages(table, choice.entry.code);
  return choice;
}

}  // namespace versara::shell
