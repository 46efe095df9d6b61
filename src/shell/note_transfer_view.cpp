/*
 * Lets the user pick a module, a range and a folder, then runs the transfer inside the OK click on
 * the same thread. Progress is the run's way back to the dialog: it shows the text, lets waiting
 * events in and answers whether to go on. While running_ is set, Cancel, Esc and closing only set
 * cancel_requested_, which the next answer passes on; the dialog itself closes when CmdOkClick
 * reaches accept. Folder browsing goes through OpenFolder, which keeps folder_, the list and the
 * drive box in step.
 */
#include "shell/note_transfer_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "store/core/text.h"
#include "store/messages/message_box.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace fs = std::filesystem;

namespace {

// Cannot clash with a listed subfolder, because Subfolders leaves out names that start with a dot.
constexpr char kParentFolder[] = "..";

QString HostText(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// The subfolders of a folder, sorted, without hidden ones.
std::vector<std::string> Subfolders(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // Errors go to ec instead of being thrown, so an unreadable folder gives an empty list. An entry
  // whose type cannot be read is skipped and the walk goes on, as increment sets ec anew.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with('.') && it->is_directory(ec)) names.push_back(name);
  }
  // Plain byte order: "Zeta" comes before "alpha".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TImportNotes::TImportNotes(QWidget* parent, WindowServices& services, int content_type,
                           std::string source_file, TransferDirection direction)
    : QDialog(parent),
      services_(services),
      content_type_(content_type),
      source_file_(text::Cut(source_file, 64)),
      direction_(direction),
      form_(TransferFormOf(content_type, direction)) {
  setObjectName("TImportNotes");
  BuildControls();
  modules_ = TransferModules(services.settings.modules, content_type);
  // Rows must stay in the order of modules_, because CmdOkClick uses the row as its index.
  for (const TransferModule& m : modules_) name_->addItem(FromDisplay(m.name));
  const int selected = DefaultTransferModule(services.settings.modules, content_type);
  if (selected >= 0) name_->setCurrentRow(selected);

  // The working folder is the current directory.
  const HostFiles& host = services.store.host;
  const std::optional<fs::path> current = host.ToHost(host.CurrentDirectory());
  // The drive box must be filled first: OpenFolder looks up the folder's drive among its items.
  FillDrives();
  OpenFolder(current ? *current : fs::current_path());
  const bool single = !source_file_.empty();
  for (QWidget* w : {static_cast<QWidget*>(folder_label_), static_cast<QWidget*>(drive_),
                     static_cast<QWidget*>(folder_path_), static_cast<QWidget*>(folders_)})
    w->setVisible(!single);
  range_->setFocus();
}

void TImportNotes::BuildControls() {
  const DialogCaptionLines captions(services_.store.messages, form_.message, kTransferCaptionLines);
  const bool importing = direction_ == TransferDirection::kImport;
  setWindowTitle(captions.caption(importing ? "Import*" : "Export*"));
  name_label_ = new QLabel(captions.line(kTransferModuleLabel, importing ? "To" : "From"), this);
  name_ = new QListWidget(this);
  name_->setObjectName("IN_Name");
  name_label_->setBuddy(name_);
  folder_label_ = new QLabel(captions.line(kTransferFolderLabel, importing ? "From" : "To"), this);
  drive_ = new QComboBox(this);
  drive_->setObjectName("Drive1");
  folder_path_ = new QLabel(this);
  folder_path_->setObjectName("DirLabel");
  folders_ = new QListWidget(this);
  folders_->setObjectName("Dir1");
  folder_label_->setBuddy(folders_);
  range_label_ = new QLabel(captions.line(kTransferRangeLabel, "Range to Update"), this);
  range_ = new QLineEdit(this);
  range_->setObjectName("IN_Range");
  range_label_->setBuddy(range_);
  action_ = new QGroupBox(captions.line(kTransferActionLabel, "Action"), this);
  action_->setObjectName("IN_Action");
  // Sharing the parent action_ makes the two buttons exclude each other, so CmdOkClick need only
  // ask append_.
  append_ = new QRadioButton(captions.line(kTransferAppend, "Append"), action_);
  append_->setObjectName("IN_Append");
  replace_ = new QRadioButton(captions.line(kTransferReplace, "Replace"), action_);
  replace_->setObjectName("IN_Replace");
  append_->setChecked(true);
  auto* actions = new QVBoxLayout(action_);
  actions->addWidget(append_);
  actions->addWidget(replace_);
  ok_ = new QPushButton(captions.line(kTransferOk, "OK"), this);
  ok_->setObjectName("CmdOK");
  cancel_ = new QPushButton(captions.line(kTransferCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(captions.line(kTransferHelp, "&Help"), this);
  help_button_->setObjectName("CmdHelp");
  // Otherwise Enter in the range field could press one of these by Qt's own rule; now
  // keyPressEvent decides.
  for (QPushButton* button : {ok_, cancel_, help_button_}) button->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(name_label_);
  left->addWidget(name_, 1);
  left->addWidget(range_label_);
  left->addWidget(range_);
  left->addWidget(action_);
  auto* right = new QVBoxLayout;
  right->addWidget(folder_label_);
  right->addWidget(drive_);
  right->addWidget(folder_path_);
  right->addWidget(folders_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ok_, cancel_, help_button_}) buttons->addWidget(button);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  resize(560, 360);

  connect(ok_, &QPushButton::clicked, this, &TImportNotes::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &TImportNotes::CmdCancelClick);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (help) help(form_.help);
  });
  // Return and Enter are taken earlier by eventFilter, so one key press cannot enter two folders
  // in a row.
  connect(folders_, &QListWidget::itemActivated, this, [this] { EnterListedFolder(); });
  folders_->installEventFilter(this);
  // The activated signal comes from the user's choice only, so setCurrentIndex in OpenFolder does
  // not lead back here. Choosing the drive already shown also fires it and returns to that drive's
  // directory.
  connect(drive_, &QComboBox::activated, this, [this](int index) {
    const auto root = services_.store.host.drives().Directory(
        drive_->itemData(index).toString().toStdString().front());
    if (root) OpenFolder(*root);
  });
}

void TImportNotes::FillDrives() {
  for (const auto& [letter, directory] : services_.store.host.drives().entries())
    drive_->addItem(QString("%1: %2").arg(QChar(letter), HostText(directory)),
                    QString(QChar(letter)));
}

// Resolving links and dots first lets parent_path climb the real folder tree. If that fails the
// path is taken as given.
void TImportNotes::OpenFolder(const fs::path& folder) {
  std::error_code ec;
  folder_ = fs::weakly_canonical(folder, ec);
  if (ec) folder_ = folder;
  folder_path_->setText(HostText(folder_));
  folders_->clear();
  // A root has no relative part, so "/" gets no parent entry while "/tmp" does.
  if (folder_.has_relative_path()) folders_->addItem(kParentFolder);
  for (const std::string& name : Subfolders(folder_))
    folders_->addItem(QString::fromStdString(name));
  // A folder outside the mapped drives leaves the drive box as it was.
  if (const auto letter = services_.store.host.drives().LetterOf(folder_)) {
    const int index = drive_->findData(QString(QChar(*letter)));
    if (index >= 0) drive_->setCurrentIndex(index);
  }
}

void TImportNotes::EnterListedFolder() {
  const QListWidgetItem* item = folders_->currentItem();
  if (item == nullptr) return;
  // The name is copied out because OpenFolder clears the list and deletes the item. From /tmp/lib,
  // "files" leads to /tmp/lib/files and ".." to /tmp.
  const std::string name = item->text().toStdString();
  OpenFolder(name == kParentFolder ? folder_.parent_path() : folder_ / name);
}

// Returns false to stop the run. The flag is read after the events are processed, so a Cancel
// clicked while "Impt JOH3.3" is shown already counts for that entry, and 3:3 is not read.
bool TImportNotes::Progress(std::string_view text) {
  const QString shown = FromDisplay(text);
  range_->setText(shown);
  // Draws at once, since the run keeps the event loop from doing it.
  range_->repaint();
  if (on_progress) on_progress(shown);
  services_.store.ui.ProcessEvents();
  return !cancel_requested_;
}

void TImportNotes::CmdOkClick() {
  // Progress processes events during the run, so a second call could arrive here before the first
  // has returned.
  if (running_) return;
  const int row = name_->currentRow();
  if (row < 0 || row >= int(modules_.size())) return;
  Store& store = services_.store;
  TransferRequest request;
  request.direction = direction_;
  request.module = modules_[size_t(row)];
  // Must be read before the run, because Progress overwrites the field.
  request.range = ToDisplay(range_->text());
  request.append = append_->isChecked();
  request.folder = text::WithBackslash(store.host.ToDos(folder_));
  request.source_file = source_file_;
  // Done before the run, so the choice stays the default even if the transfer fails or is stopped.
  MakeDefaultModule(services_.settings.modules, request.module);

  NoteTransfer transfer(store);
  transfer.progress = [this](std::string_view text) { return Progress(text); };
  running_ = true;
  cancel_requested_ = false;
  // cancel_ is left out so that it can still be clicked. Disabling action_ covers both its radio
  // buttons, and nothing is enabled again because the dialog closes after the run.
  for (QWidget* w :
       std::initializer_list<QWidget*>{name_, drive_, folders_, range_, action_, ok_, help_button_})
    w->setEnabled(false);
  store.ui.SetBusyCursor(true);
  outcome_ = transfer.Run(request);
  store.ui.SetBusyCursor(false);
  // From here on Cancel and closing act on the dialog itself again.
  running_ = false;
  // Comes before the message, so the study windows are already up to date when a failure is
  // reported.
  if (!outcome_.imported.empty() && imported) imported(outcome_);
  if (outcome_.message != 0)
    ShowNumberedMessage(store.messages, store.ui, outcome_.message, outcome_.extra);
  accept();
}

void TImportNotes::CmdCancelClick() {
  if (running_) {
    // Entries finished before the stop stay transferred; nothing is rolled back.
    cancel_requested_ = true;
    return;
  }
  reject();
}

void TImportNotes::keyPressEvent(QKeyEvent* event) {
  // Tested first, since QDialog would answer Esc with reject and hide the dialog while the
  // transfer is still working.
  if (running_ && event->key() == Qt::Key_Escape) {
    cancel_requested_ = true;
    return;
  }
  if (DialogKeys(ok_, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

// Enter in the folder list opens the folder it is on and goes no further (it is not OK),
// whether or not the window has the keyboard focus at that moment.
bool TImportNotes::eventFilter(QObject* watched, QEvent* event) {
  if (watched == folders_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      EnterListedFolder();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TImportNotes::closeEvent(QCloseEvent* event) {
  // Closed while it runs: the run stops after the entry it is on, then the dialog closes.
  if (running_) {
    cancel_requested_ = true;
    // Keeps the dialog open under the running CmdOkClick, whose accept closes it later; the result
    // is then Accepted, not Rejected.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace versara::shell
