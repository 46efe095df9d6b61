/*
 * Builds the note-set dialog and turns its state into a new selection when OK is clicked. The note
 * sets live in model_, which the multi-select box is built on; topics and the two lexicon lists
 * are plain single-select widgets whose current rows are read at OK. The constructor creates the
 * controls, lays them out, connects them, and then loads model_ from the settings before the box
 * is filled. CmdOKClick hands everything to ApplyNoteSetSelection, keeps the result in choice_ and
 * closes the dialog; Cancel rejects without touching the settings.
 */
#include "shell/select_notes_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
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

// The lines of message 400 after the caption.
enum NoteDialogLine {
  kNotesPrompt = 0,
  kTopicPrompt = 1,
  kGreekPrompt = 2,
  kHebrewPrompt = 3,
  kOk = 4,
  kCancel = 5,
  kHelp = 6,
  kLines = 7
};

QLabel* Prompt(QWidget* parent, const QString& text, const char* name, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

// Rows are added in the order of modules.names, so a row number is also the module's index in that
// ModuleList; CmdOKClick depends on this when it passes row numbers on. Sorting the widget would
// break the match.
QListWidget* TSelectNotes::SingleList(const char* name, ContentType kind) {
  auto* list = new QListWidget(this);
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  const ModuleList& modules = services_.settings.modules.of(kind);
  for (const std::string& module : modules.names) list->addItem(FromDisplay(module));
  // The stored index is checked against the rows actually added: with 3 modules, 0 to 2 are
  // applied, while -1 or 3 leave the choice to the widget.
  if (modules.selected >= 0 && modules.selected < list->count())
    list->setCurrentRow(modules.selected);
  return list;
}

TSelectNotes::TSelectNotes(QWidget* parent, WindowServices& services, ModuleTexts& texts,
                           SelectionHooks hooks)
    : QDialog(parent), services_(services), texts_(texts), hooks_(std::move(hooks)) {
  setObjectName("TSelectNotes");
  const DialogCaptionLines captions(services.store.messages, message_number::kNoteSetDialog,
                                    kLines);
  setWindowTitle(captions.caption("Select Notes*"));
  notes_ = new ModuleListBox(model_, false, this);
  notes_->setObjectName("NtsList");
  topics_ = SingleList("TpcList", ContentType::kTopic);
  greek_ = SingleList("GrkList", ContentType::kGreek);
  hebrew_ = SingleList("HebList", ContentType::kHebrew);
  ok_ = new QPushButton(captions.line(kOk, "OK"), this);
  ok_->setObjectName("CmdOK");
  cancel_ = new QPushButton(captions.line(kCancel, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_button_ = new QPushButton(captions.line(kHelp, "&Help"), this);
  help_button_->setObjectName("CmdHelp");
  // Without this, QDialog would let a focused button become the default and take Enter by itself;
  // here Enter is left to DialogKeys in keyPressEvent.
  for (QPushButton* button : {ok_, cancel_, help_button_}) button->setAutoDefault(false);

  auto* grid = new QGridLayout;
  grid->addWidget(Prompt(this, captions.line(kNotesPrompt, "NtsPrompt"), "NtsPrompt", notes_), 0, 0,
                  1, 3);
  grid->addWidget(notes_, 1, 0, 1, 3);
  grid->addWidget(Prompt(this, captions.line(kTopicPrompt, "TpcPrompt"), "TpcPrompt", topics_), 2,
                  0);
  grid->addWidget(Prompt(this, captions.line(kGreekPrompt, "GrkPrompt"), "GrkPrompt", greek_), 2,
                  1);
  grid->addWidget(Prompt(this, captions.line(kHebrewPrompt, "HebPrompt"), "HebPrompt", hebrew_), 2,
                  2);
  grid->addWidget(topics_, 3, 0);
  grid->addWidget(greek_, 3, 1);
  grid->addWidget(hebrew_, 3, 2);
  grid->setRowStretch(1, 3);
  grid->setRowStretch(3, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ok_, cancel_, help_button_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);
  resize(560, 420);

  connect(ok_, &QPushButton::clicked, this, &TSelectNotes::CmdOKClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    if (hooks_.help) hooks_.help(kSelectNotesHelp);
  });

  const ModuleList& sets = services.settings.modules.of(ContentType::kNote);
  // The count and the display texts come from the same ModuleList, so model_ and the box describe
  // the same sets.
  model_.Open(sets.count(), services.settings.NoteSetSelection);
  notes_->Fill(NoteSetDisplayTexts(services.store.messages, sets));
  notes_->setFocus();
}

void TSelectNotes::CmdOKClick() {
  Store& store = services_.store;
  // A list without a current row reports -1, which is passed on as 0; an empty list therefore
  // yields 0 as well.
  auto row = [](const QListWidget* list) {
    return list->currentRow() < 0 ? 0 : list->currentRow();
  };
  choice_ = ApplyNoteSetSelection(
      model_, services_.settings, row(topics_), row(greek_), row(hebrew_), [&](int set) {
        // A set without an introduction to show is passed over, and so is every set when the main
        // window supplied no show_text hook.
        if (auto shown = texts_.NoteSetIntroduction(store.resources, store.versions, set);
            shown && hooks_.show_text)
          hooks_.show_text(*shown);
      });
  accept();
}

void TSelectNotes::keyPressEvent(QKeyEvent* event) {
  if (DialogKeys(ok_, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
