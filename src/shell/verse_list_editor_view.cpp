/*
 * Puts widgets around a VerseListEditor, which holds the lines, the selection and the verse texts.
 * A button's handler calls the editor first and then Refresh, which rebuilds the list, the button
 * states and the memo from it, so the widgets hold only a copy. Typed text goes through Entry,
 * which either takes it or reports it and leaves it in place. The edited list is handed over by
 * Commit, which OK and Save call and Cancel does not.
 */
#include "shell/verse_list_editor_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "shell/main_window_state.h"
#include "store/messages/message_box.h"
#include "store/messages/message_numbers.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

enum EditorLine {
  kNewEntry = 0,
  kVLab,
  kAdd,
  kDelete,
  kChange,
  kSort,
  kOk,
  kCancel,
  kHelp,
  kClear,
  kMerge,
  kSave,
  kContext,
  kInsert,
  kLines
};

QString FromStore(const std::string& text) {
  return FromDisplay(text);
}

}  // namespace

TVerseLst::TVerseLst(QWidget* parent, WindowServices& services)
    : QDialog(parent), services_(services), editor_(services) {
  setObjectName("TVerseLst");
  const DialogCaptionLines captions(services.store.messages, message_number::kVerseListEditorDialog,
                                    kLines);
  setWindowTitle(captions.caption("Verse List"));
  new_entry_ = new QLabel(captions.line(kNewEntry, "&New entry:"), this);
  new_entry_->setObjectName("NewEntry");
  txt_box_ = new QLineEdit(this);
  txt_box_->setObjectName("TxtBox");
  new_entry_->setBuddy(txt_box_);
  v_lab_ = new QLabel(captions.line(kVLab, "&Verses:"), this);
  v_lab_->setObjectName("VLab");
  vrs_lst_ = new QListWidget(this);
  vrs_lst_->setObjectName("VrsLst");
  v_lab_->setBuddy(vrs_lst_);
  vrs_txt_ = new QPlainTextEdit(this);
  vrs_txt_->setObjectName("VrsTxt");
  vrs_txt_->setReadOnly(true);

  add_ = Button(captions.line(kAdd, "&Add"), "CmdAdd");
  insert_ = Button(captions.line(kInsert, "&Insert"), "CmdInsert");
  delete_ = Button(captions.line(kDelete, "&Delete"), "CmdDelete");
  change_ = Button(captions.line(kChange, "C&hange"), "CmdChange");
  sort_ = Button(captions.line(kSort, "&Sort"), "CmdSort");
  merge_ = Button(captions.line(kMerge, "&Merge List"), "CmdMerge");
  clear_ = Button(captions.line(kClear, "C&lear"), "CmdClear");
  context_ = Button(captions.line(kContext, "Show Con&text"), "CmdContext");
  save_ = Button(captions.line(kSave, "Sa&ve"), "CmdSave");
  ok_ = Button(captions.line(kOk, "OK"), "CmdOK");
  cancel_ = Button(captions.line(kCancel, "Cancel"), "CmdCancel");
  help_button_ = Button(captions.line(kHelp, "&Help"), "CmdHelp");

  auto* side = new QVBoxLayout;
  for (QPushButton* b : {add_, insert_, delete_, change_, sort_, merge_, clear_, context_})
    side->addWidget(b);
  side->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  for (QPushButton* b : {save_, ok_, cancel_, help_button_}) bottom->addWidget(b);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new_entry_, 0, 0);
  grid->addWidget(txt_box_, 1, 0);
  grid->addWidget(v_lab_, 2, 0);
  grid->addWidget(vrs_lst_, 3, 0);
  // The button column spans rows 0 to 3, beside the entry and the list; the memo and the bottom
  // buttons take both columns.
  grid->addLayout(side, 0, 1, 4, 1);
  grid->addWidget(vrs_txt_, 4, 0, 1, 2);
  grid->addLayout(bottom, 5, 0, 1, 2);
  // Spare height is shared two to one between the list and the memo.
  grid->setRowStretch(3, 2);
  grid->setRowStretch(4, 1);
  resize(520, 460);

  connect(add_, &QPushButton::clicked, this, &TVerseLst::CmdAddClick);
  connect(insert_, &QPushButton::clicked, this, &TVerseLst::CmdInsertClick);
  connect(delete_, &QPushButton::clicked, this, [this] {
    editor_.Delete();
    Refresh();
  });
  // The text that Change returns goes into the entry box with the focus, ready to be edited and
  // entered again.
  connect(change_, &QPushButton::clicked, this, [this] {
    txt_box_->setText(FromStore(editor_.Change()));
    Refresh();
    txt_box_->setFocus();
  });
  connect(sort_, &QPushButton::clicked, this, [this] {
    editor_.Sort();
    Refresh();
  });
  connect(merge_, &QPushButton::clicked, this, [this] {
    editor_.Merge();
    Refresh();
  });
  connect(clear_, &QPushButton::clicked, this, [this] {
    editor_.Clear();
    txt_box_->clear();
    Refresh();
  });
  connect(context_, &QPushButton::clicked, this, [this] {
    editor_.ShowContext();
    ShowTexts();
  });
  // Commit has to come before on_save, because the export reads the shared lists and not this
  // editor.
  connect(save_, &QPushButton::clicked, this, [this] {
    editor_.Commit();
    if (on_save) on_save();
    Refresh();
  });
  connect(ok_, &QPushButton::clicked, this, &TVerseLst::CmdOKClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kVerseListEditorHelp);
  });
  connect(vrs_lst_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    editor_.Select(vrs_lst_->row(item));
    ShowTexts();
  });
  // Copies the line into the entry box without changing the list; only the selection moves.
  connect(vrs_lst_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    editor_.Select(vrs_lst_->row(item));
    txt_box_->setText(item->text());
    ShowTexts();
  });

  // Comes last because Refresh writes to the list, the memo and the buttons, which must all exist
  // by then.
  editor_.Open();
  Refresh();
}

// Auto-default is off so that Enter on a focused button still reaches keyPressEvent, where it may
// add the typed entry.
QPushButton* TVerseLst::Button(const QString& text, const char* name) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

void TVerseLst::Refresh() {
  const std::vector<std::string>& lines = editor_.lines();
  vrs_lst_->clear();
  for (const std::string& line : lines) vrs_lst_->addItem(FromStore(line));
  // Clearing the widget lost its current row, so it is set again from the editor; a negative value
  // means that no line is selected.
  if (editor_.selected() >= 0) vrs_lst_->setCurrentRow(editor_.selected());
  // Some buttons share a flag: Insert follows Add, while Change, Clear, Show Context and Save
  // follow Delete.
  const VerseListButtons b = editor_.buttons();
  add_->setEnabled(b.add);
  insert_->setEnabled(b.add);
  for (QPushButton* button : {delete_, change_, clear_, context_, save_})
    button->setEnabled(b.delete_);
  merge_->setEnabled(b.merge);
  sort_->setEnabled(b.sort);
  ShowTexts();
}

void TVerseLst::ShowTexts() {
  const VerseTexts& texts = editor_.verse_texts();
  Store& store = services_.store;
  // Worked out at each call, so a changed script type, size or weight takes effect with the next
  // text shown.
  FontChoice font{store.versions.VersionFont(services_.writer.script_type()),
                  services_.writer.fonts.size, services_.writer.fonts.bold ? font_style::kBold : 0};
  vrs_txt_->setFont(QtFontOf(font));
  vrs_txt_->setVerticalScrollBarPolicy(texts.scroll_bar ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
  QStringList lines;
  for (const std::string& line : texts.lines) lines << QString::fromStdString(line);
  vrs_txt_->setPlainText(lines.join('\n'));
  // Each text line becomes one block of the document, so the line index serves as block number:
  // with three lines, current_line 2 scrolls to the last. A negative value leaves the memo at its
  // start.
  if (texts.current_line >= 0) {
    QTextCursor cursor(vrs_txt_->document()->findBlockByNumber(texts.current_line));
    vrs_txt_->setTextCursor(cursor);
    vrs_txt_->ensureCursorVisible();
  }
}

// Returns true only if the editor could read the entry. Otherwise a message names the rejected
// part, and the typed text stays in the box for correction. What the box holds after a success is
// left to the caller.
bool TVerseLst::Entry(bool insert) {
  const std::string entry = ToDisplay(txt_box_->text());
  const bool read = insert ? editor_.Insert(entry) : editor_.Add(entry);
  if (!read) {
    Store& store = services_.store;
    ShowNumberedMessage(store.messages, store.ui, message_number::kVerseEntryNotRead,
                        editor_.rejected());
    txt_box_->setFocus();
    return false;
  }
  Refresh();
  txt_box_->setFocus();
  return true;
}

void TVerseLst::CmdAddClick() {
  if (Entry(false)) txt_box_->clear();
}

// The space left behind counts as no entry, because CmdOKClick and keyPressEvent trim the text
// before testing it.
void TVerseLst::CmdInsertClick() {
  if (Entry(true)) txt_box_->setText(" ");
}

// Text still in the box is added first and the dialog stays open. With "Joh 3:16" typed, the first
// OK adds the verse and empties the box, and the second commits and closes. An entry that cannot
// be read stays in the box, so the next OK reports it again. While Add is disabled, typed text is
// passed over.
void TVerseLst::CmdOKClick() {
  if (add_->isEnabled() && !txt_box_->text().trimmed().isEmpty()) {
    CmdAddClick();
    return;
  }
  editor_.Commit();
  accept();
}

void TVerseLst::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Tested before DialogKeys, which would otherwise get the Enter key first; with an empty box the
  // key does go there.
  if (enter && event->modifiers() == Qt::NoModifier && add_->isEnabled() &&
      !txt_box_->text().trimmed().isEmpty()) {
    CmdAddClick();
    return;
  }
  if (DialogKeys(ok_, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

// Puts the focus in the entry box at each show, so that typing can start at once.
void TVerseLst::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  txt_box_->setFocus();
}

}  // namespace versara::shell
