/*
 * Builds the print dialog from a kind's message block and turns its controls into a PrintRequest.
 * The constructor reads the captions in order, creates the controls and popup, and preselects a
 * module through Choose, which stores it in request_. Request lays the state of the controls over
 * that stored request, and CmdOkClick passes the result to on_ok, whose answer decides whether the
 * dialog closes. While a job runs, the caller reports its position through ShowProgress, which
 * writes into the range field.
 */
#include "shell/print_dialog_view.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_conventions.h"
#include "store/messages/message_catalog.h"

namespace versara::shell {

namespace {

// Names, fallbacks, boxes_ and the first five message lines share one index, so their order must
// stay the same.
constexpr const char* kBoxNames[] = {"P_Format", "P_Double", "P_Exegesis", "P_VerseNotes",
                                     "P_VerseText"};
constexpr const char* kBoxFallbacks[] = {"Format", "Double Space", "Exegesis",
                                         "Include Verse Notes", "Include Verse Text"};
// Positions in the lines after the caption: 0 to 4 are the boxes, 5 to 10 the lines named here, 11
// in all.
constexpr int kRangeLine = 5, kTitleLine = 6, kFileLine = 7, kOkLine = 8, kCancelLine = 9,
              kHelpLine = 10, kKindLines = 11;

QString Qs(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

TPrinter::TPrinter(QWidget* parent, MessageCatalog& messages, const PrintKindInfo& kind,
                   PrintRequest request, std::vector<PrintChoice> choices, int current_choice)
    : QDialog(parent), kind_(kind), request_(std::move(request)), choices_(std::move(choices)) {
  setObjectName("TPrinter");
  // The caption and its lines; "~" disables a box or the range.
  std::string caption = messages.GetMessage(kind.message_block);
  std::vector<std::string> lines;
  for (int i = 0; i < kKindLines; ++i) lines.push_back(messages.NextMessageLine());
  setWindowTitle(caption.empty() ? "Print*" : Qs(caption));
  // Takes the "~" off a caption and falls back when nothing is left. "~Include verse text" yields
  // "Include verse text" and sets disabled; a lone "~" sets disabled and yields the fallback.
  const auto text = [&lines](int n, const char* fallback, bool* disabled = nullptr) {
    std::string line = lines[size_t(n)];
    if (!line.empty() && line[0] == '~') {
      line.erase(0, 1);
      if (disabled) *disabled = true;
    }
    return line.empty() ? QString(fallback) : Qs(line);
  };
  // Format and Double Space pass no flag, so a "~" on their captions is removed but does not
  // disable them.
  for (int i = 0; i < 5; ++i) {
    bool disabled = false;
    boxes_[size_t(i)] =
        new QCheckBox(text(i, kBoxFallbacks[i], i >= 2 ? &disabled : nullptr), this);
    boxes_[size_t(i)]->setObjectName(kBoxNames[i]);
    boxes_[size_t(i)]->setEnabled(!disabled);
  }
  boxes_[0]->setChecked(true);
  bool range_disabled = false;
  range_label_ = new QLabel(text(kRangeLine, "Range", &range_disabled), this);
  range_label_->setObjectName("P_Range");
  range_ = new QLineEdit(this);
  range_->setObjectName("P_RangeTxt");
  range_->setMaxLength(int(kPrintRangeCapacity));
  range_label_->setBuddy(range_);
  range_label_->setEnabled(!range_disabled);
  range_->setEnabled(!range_disabled);
  auto* title_label = new QLabel(text(kTitleLine, "Page Title"), this);
  title_label->setObjectName("P_PageTitle");
  title_ = new QLineEdit(this);
  title_->setObjectName("P_TitleTxt");
  title_->setMaxLength(int(kPrintTitleCapacity));
  title_label->setBuddy(title_);
  auto* file_label = new QLabel(text(kFileLine, "Output"), this);
  file_label->setObjectName("P_File");
  output_ = new QLineEdit(Qs(request_.output), this);
  output_->setObjectName("P_OutputTxt");
  output_->setMaxLength(int(kPrintOutputCapacity));
  file_label->setBuddy(output_);
  auto* browse = new QPushButton("...", this);
  browse->setObjectName("CmdBrowse");
  browse->setAutoDefault(false);
  chosen_ = new QLabel(this);
  chosen_->setObjectName("P_Chosen");
  ok_ = new QPushButton(text(kOkLine, "OK"), this);
  ok_->setObjectName("CmdOk");
  cancel_ = new QPushButton(text(kCancelLine, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_ = new QPushButton(text(kHelpLine, "&Help"), this);
  help_->setObjectName("CmdHelp");
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
  // one of them; keys are left to keyPressEvent.
  for (QPushButton* b : {ok_, cancel_, help_}) b->setAutoDefault(false);

  popup_ = new QMenu(this);
  popup_->setObjectName("PopMenu");
  // The popup stops at kPrintPopupEntries even if there are more choices. An entry's position
  // equals its index in choices_, which Choose relies on.
  for (size_t i = 0; i < choices_.size() && i < size_t(kPrintPopupEntries); ++i) {
    QAction* entry = popup_->addAction(Qs(choices_[i].name));
    entry->setObjectName(QString("Entry%1").arg(i));
    entry->setCheckable(true);
    connect(entry, &QAction::triggered, this, [this, i] { Choose(int(i)); });
  }

  auto* grid = new QGridLayout;
  for (int i = 0; i < 5; ++i) grid->addWidget(boxes_[size_t(i)], i, 0, 1, 3);
  grid->addWidget(range_label_, 5, 0);
  grid->addWidget(range_, 5, 1, 1, 2);
  grid->addWidget(title_label, 6, 0);
  grid->addWidget(title_, 6, 1, 1, 2);
  grid->addWidget(file_label, 7, 0);
  grid->addWidget(output_, 7, 1);
  grid->addWidget(browse, 7, 2);
  grid->addWidget(chosen_, 8, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {ok_, cancel_, help_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  resize(460, sizeHint().height());

  // Has to follow the creation of popup_ and chosen_, since Choose updates both. An index of -1
  // selects nothing and keeps the modules of the request.
  if (current_choice >= 0 && current_choice < int(choices_.size())) Choose(current_choice);
  connect(browse, &QPushButton::clicked, this, &TPrinter::Browse);
  connect(ok_, &QPushButton::clicked, this, &TPrinter::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kind_.help_context);
  });
  (range_->isEnabled() ? range_ : title_)->setFocus();
}

// Stores the module in the field that belongs to the dialog's kind; an index out of range changes
// nothing. Definitions also need the type, because Greek and Hebrew modules are numbered
// separately.
void TPrinter::Choose(int entry) {
  if (entry < 0 || entry >= int(choices_.size())) return;
  const PrintChoice& c = choices_[size_t(entry)];
  switch (kind_.kind) {
    case PrintKind::kPassage:
    case PrintKind::kVerseList:
      request_.version = c.module;
      break;
    case PrintKind::kNotes:
      request_.note_set = c.module;
      break;
    case PrintKind::kDefinitions:
      request_.lexicon_type = c.type;
      request_.lexicon = c.module;
      break;
    case PrintKind::kTopics:
      request_.topic_set = c.module;
      break;
  }
  const QList<QAction*> actions = popup_->actions();
  // A checkable action toggles itself when triggered, so all marks are set anew: one entry stays
  // checked, also when it is chosen twice.
  for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i == entry);
  chosen_->setText(Qs(c.name));
}

// Starts from the stored request, which carries the chosen modules, and overwrites what the
// controls hold.
PrintRequest TPrinter::Request() const {
  PrintRequest r = request_;
  r.format = boxes_[0]->isChecked();
  r.double_space = boxes_[1]->isChecked();
  // A disabled box counts as not ticked, whatever its check state.
  r.exegesis = boxes_[2]->isEnabled() && boxes_[2]->isChecked();
  r.verse_notes = boxes_[3]->isEnabled() && boxes_[3]->isChecked();
  r.verse_text = boxes_[4]->isEnabled() && boxes_[4]->isChecked();
  // Blanks around the output name are dropped, while title and range are passed on as typed.
  r.output = output_->text().trimmed().toStdString();
  r.title = title_->text().toStdString();
  r.range = range_->text().toStdString();
  return r;
}

void TPrinter::CmdOkClick() {
  // Read before on_ok runs, because ShowProgress overwrites the range field during the job.
  const PrintRequest r = Request();
  // Without a handler the dialog simply closes; a handler returning false keeps it open.
  if (!on_ok || on_ok(*this, r)) accept();
}

void TPrinter::ShowProgress(int done, int total) {
  range_->setText(QString("%1 / %2").arg(done).arg(total));
  // Repaints at once, since the job occupies the GUI thread and a queued update would wait.
  range_->repaint();
}

void TPrinter::Browse() {
  const QString file = QFileDialog::getSaveFileName(this, windowTitle(), output_->text());
  // An empty result means the user cancelled, and the old output name stays.
  if (!file.isEmpty()) output_->setText(file);
}

void TPrinter::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    // popup returns immediately, and the choice arrives later through the action's signal.
    popup_->popup(mapToGlobal(rect().center()));
    return;
  }
  // The shared dialog keys come first; what they do not handle goes on to QDialog.
  if (DialogKeys(ok_, cancel_, help_, *event)) return;
  QDialog::keyPressEvent(event);
}

void TPrinter::contextMenuEvent(QContextMenuEvent* event) {
  popup_->popup(event->globalPos());
}

}  // namespace versara::shell
