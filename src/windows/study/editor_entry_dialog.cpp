/*
 * Builds the entry and file dialogs and checks what was typed into them. The constructor takes its
 * captions from the message catalogue and adds a module list for everything but text files. Ok
 * passes the input to ReadFileChoice or ReadEntryChoice, which fill choice_ and, on failure, name
 * the message to show. The dialog is accepted only when the reader succeeds, so a caller should
 * use choice() only after acceptance.
 */
#include "windows/study/editor_entry_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "windows/model/editor_window.h"
#include "windows/study/display_text.h"

namespace versara {

namespace {

// Catalogue and help numbers that differ by content type. Text files have 0 for the last two,
// because ReadFileChoice sets its own message.
struct EntryKind {
  int message;   // caption, prompt and button captions
  int help;      // help context
  int bad_key;   // the key does not read
  int readonly;  // the module may not be edited
};

EntryKind KindOf(ContentType type) {
  switch (type) {
    case ContentType::kNote:
      return {170, 17, 935, 925};
    case ContentType::kTopic:
      return {180, 18, 938, 928};
    case ContentType::kTextFile:
      return {200, 20, 0, 0};
    default:
      return {190, 19, 932, 922};
  }
}

}  // namespace

// Works in stages: settle type and module, read the key as a number, check that the entry is
// valid, then ask whether it may be edited. The choice is filled along the way, so after a false
// return it can hold a refused entry.
bool ReadEntryChoice(WindowServices& services, ContentType type, int position,
                     const std::string& key, EditorEntryChoice& choice, int& message) {
  Store& store = services.store;
  const EntryKind kind = KindOf(type);
  choice = {};
  choice.type = type;
  choice.module = position;
  // Definitions share one list, Greek modules first. With 3 Greek modules, position 2 is Greek
  // module 2 and position 4 is Hebrew module 1.
  if (type == ContentType::kGreek || type == ContentType::kHebrew) {
    const int greek = services.settings.modules.of(ContentType::kGreek).count();
    choice.type = position < greek ? ContentType::kGreek : ContentType::kHebrew;
    choice.module = position < greek ? position : position - greek;
  }
  long number = 0;
  if (type == ContentType::kNote) {
    number = store.refs.ParseRef(key);
  } else if (!text::ParseInt(text::Trim(key), number)) {
    // A key that is no number becomes -1, which the range test below refuses.
    number = -1;
  } else if (choice.type == ContentType::kGreek || choice.type == ContentType::kHebrew) {
    // A minus sign is ignored for definitions, so "-25" means entry 25; for a topic it stays
    // negative and is refused.
    number = std::labs(number);
  }
  choice.item = int(number);
  // A note needs a reference above 0, while 0 in the other types is left to ResourceValid.
  // Negative numbers are refused before that call is reached.
  if ((type == ContentType::kNote && number <= 0) || number < 0 ||
      !store.resources.ResourceValid(TypeNumber(choice.type), choice.module, int(number))) {
    message = kind.bad_key;
    return false;
  }
  if (!ModuleMayBeEdited(store, choice.type, choice.module, choice.item)) {
    message = kind.readonly;
    return false;
  }
  return true;
}

bool ReadFileChoice(WindowServices& services, const std::string& entry, EditorEntryChoice& choice,
                    int& message) {
  Store& store = services.store;
  choice = {};
  choice.type = ContentType::kTextFile;
  const std::string typed = text::Trim(entry);
  if (typed.empty())
    choice.file = store.config.hd_path + kDefaultTextFile;
  else if (typed[0] == '/')
    choice.file = store.host.ToDos(typed);
  else
    choice.file = typed;
  // A file of exactly the limit still passes. choice.file keeps the refused path, which Ok puts
  // into the message.
  if (choice.file.empty() || store.io.FileSizeOf(choice.file) > kEditorFileLimit) {
    message = editor_message::kTooLarge;
    return false;
  }
  return true;
}

EditorEntryDialog::EditorEntryDialog(QWidget* parent, WindowServices& services, ContentType type)
    : QDialog(parent), services_(services), type_(type) {
  const EntryKind kind = KindOf(type);
  help_context_ = kind.help;
  MessageCatalog& messages = services.store.messages;
  // GetMessage starts the message and each NextMessageLine takes the line after it, so these calls
  // must stay in the catalogue's order: caption, prompt, OK, Cancel, Help.
  setWindowTitle(FromDisplay(messages.GetMessage(kind.message)));
  const QString prompt = FromDisplay(messages.NextMessageLine());
  const QString ok = FromDisplay(messages.NextMessageLine());
  const QString cancel = FromDisplay(messages.NextMessageLine());
  const QString help_caption = FromDisplay(messages.NextMessageLine());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(prompt, this));
  auto* row = new QHBoxLayout;
  if (type != ContentType::kTextFile) {
    setObjectName("TEditor");
    list_ = new QComboBox(this);
    list_->setObjectName("NoteList");
    const ModuleLists& modules = services.settings.modules;
    // kGreek stands for both definition types here. The names must be added Greek first, since
    // ReadEntryChoice splits the list index by the Greek count.
    const bool definitions = type == ContentType::kGreek;
    for (ContentType t :
         definitions ? std::vector{ContentType::kGreek, ContentType::kHebrew} : std::vector{type})
      for (const std::string& name : modules.of(t).names) list_->addItem(FromDisplay(name));
    // The stored selection may lie past the end of the list, so it is capped at the last item; an
    // empty list gives -1, Qt's value for no selection.
    list_->setCurrentIndex(std::min(modules.of(type).selected, list_->count() - 1));
    row->addWidget(list_);
  } else {
    setObjectName("TEditFile");
  }
  entry_ = new QLineEdit(this);
  entry_->setObjectName(type == ContentType::kTextFile ? "VerseListEntry" : "NoteEntry");
  row->addWidget(entry_, 1);
  if (type == ContentType::kTextFile) {
    auto* browse = new QPushButton("...", this);
    browse->setObjectName("FileBrowse");
    connect(browse, &QPushButton::clicked, this, [this] {
      const QString file = QFileDialog::getOpenFileName(this, windowTitle());
      // A cancelled file dialog returns an empty name, and the typed text is then kept.
      if (!file.isEmpty()) entry_->setText(file);
    });
    row->addWidget(browse);
  }
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok_button = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
  ok_button->setObjectName("CmdOK");
  ok_button->setDefault(true);
  buttons->addButton(cancel, QDialogButtonBox::RejectRole)->setObjectName("CmdCancel");
  QPushButton* help_button = buttons->addButton(help_caption, QDialogButtonBox::HelpRole);
  help_button->setObjectName("CmdHelp");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &EditorEntryDialog::Ok);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help_button, &QPushButton::clicked, this, [this] {
    // The help callback is optional, and calling an empty std::function would throw.
    if (help) help(help_context_);
  });
  entry_->setFocus();
}

void EditorEntryDialog::Ok() {
  int message = 0;
  const std::string key = entry_->text().toStdString();
  // list_ is null in the text file dialog, so it is used only in the other branch. A file name
  // goes on as UTF-8, a key in display codes.
  const bool read = type_ == ContentType::kTextFile
                        ? ReadFileChoice(services_, key, choice_, message)
                        : ReadEntryChoice(services_, type_, list_->currentIndex(),
                                          ToDisplay(entry_->text()), choice_, message);
  if (!read) {
    Store& store = services_.store;
    ShowNumberedMessage(store.messages, store.ui, message,
                        type_ == ContentType::kTextFile ? choice_.file : key);
    // Returning without accept() keeps the dialog open for another try; both readers reset choice_
    // at their start, so nothing of the refused input carries over.
    return;
  }
  accept();
}

}  // namespace versara
