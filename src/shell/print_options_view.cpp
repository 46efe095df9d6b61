/*
 * Builds the printer options dialog and keeps its fields in step with a `PrintOptionsModel`. An
 * edit of a number or a preset goes to the model at once, and `Show` then writes the model's state
 * back to all those fields. The `showing_` flag keeps that write-back from being taken for new
 * edits. The port is the exception: it reaches the model only when OK is chosen.
 */
#include "shell/print_options_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"
#include "store/messages/message_catalog.h"

namespace versara::shell {

namespace {

// Positions of the captions within the dialog's message, so the order here must follow the order
// of its lines. `kOptionsLines` is the number of lines asked for.
enum OptionsLine {
  kPageLine = 0,
  kLineLine,
  kTopLine,
  kLeftLine,
  kEnglishLine,
  kMetricLine,
  kPortLine,
  kOkLine,
  kCancelLine,
  kHelpLine,
  kOptionsLines
};

QSpinBox* NewSpin(QWidget* parent, const char* name, int low, int high) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(low, high);
  return spin;
}

}  // namespace

// `GetMessage` selects the message that `NextMessageLine` then walks through. The first empty line
// ends the list, so ports after a blank line aren't read. The result is never empty, since the
// system printer stands in when there are no ports.
std::vector<std::string> PrinterPorts(MessageCatalog& messages) {
  std::vector<std::string> ports;
  messages.GetMessage(kPrinterPortsMessage);
  for (std::string line = messages.NextMessageLine(); !line.empty();
       line = messages.NextMessageLine())
    ports.push_back(line);
  if (ports.empty()) ports.push_back(kSystemPrinterName);
  return ports;
}

TPrintOptions::TPrintOptions(QWidget* parent, MessageCatalog& messages, const PrinterLayout& layout,
                             const std::vector<std::string>& queues)
    : QDialog(parent), model_(layout) {
  setObjectName("TPrintOptions");
  const DialogCaptionLines captions(messages, kPrintOptionsMessage, kOptionsLines);
  setWindowTitle(captions.caption("Printer Options*"));
  page_ = NewSpin(this, "PageSize", kMinPageSize, kMaxPageSize);
  line_ = NewSpin(this, "LineSize", kMinLineSize, kMaxLineSize);
  top_ = NewSpin(this, "TopMargin", 0, kMaxTopMargin);
  left_ = NewSpin(this, "LeftMargin", 0, kMaxLeftMargin);
  english_ = new QCheckBox(captions.line(kEnglishLine, "English*"), this);
  english_->setObjectName("English");
  metric_ = new QCheckBox(captions.line(kMetricLine, "Metric*"), this);
  metric_->setObjectName("Metric");
  port_ = new QComboBox(this);
  port_->setObjectName("PrinterPort");
  port_->setEditable(true);
  for (const std::string& p : PrinterPorts(messages)) port_->addItem(QString::fromStdString(p));
  for (const std::string& q : queues) {
    // Queues with an unusable name are dropped, and so are those already listed as a port.
    // `findText` compares the whole text with its case by default, so "Office" and "office" would
    // both be listed.
    if (ValidQueueName(q) && port_->findText(QString::fromStdString(q)) < 0)
      port_->addItem(QString::fromStdString(q));
  }
  // Limits what the user can type into the editable box.
  port_->lineEdit()->setMaxLength(int(kPrinterPortCapacity));
  ok_ = new QPushButton(captions.line(kOkLine, "OK"), this);
  ok_->setObjectName("CmdOk");
  cancel_ = new QPushButton(captions.line(kCancelLine, "Cancel"), this);
  cancel_->setObjectName("CmdCancel");
  help_ = new QPushButton(captions.line(kHelpLine, "&Help"), this);
  help_->setObjectName("CmdHelp");
  // In a `QDialog` push buttons are auto-default unless told otherwise, and Enter would then click
  // one of them by itself.
  for (QPushButton* b : {ok_, cancel_, help_}) b->setAutoDefault(false);

  auto* form = new QFormLayout;
  form->addRow(captions.line(kPageLine, "Page*"), page_);
  form->addRow(captions.line(kLineLine, "Line*"), line_);
  form->addRow(captions.line(kTopLine, "Top*"), top_);
  form->addRow(captions.line(kLeftLine, "Left*"), left_);
  form->addRow(english_);
  form->addRow(metric_);
  form->addRow(captions.line(kPortLine, "Port*"), port_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {ok_, cancel_, help_}) buttons->addWidget(b);
  auto* layout_box = new QVBoxLayout(this);
  layout_box->addLayout(form);
  layout_box->addLayout(buttons);
  resize(sizeHint());  // so that the dialog is centred at its own size

  // The box is editable, so a stored port shows even when it isn't in the list.
  port_->setCurrentText(QString::fromStdString(model_.layout().port));
  // The fields are filled before the signals are connected, so the starting values don't count as
  // edits.
  Show();
  // Makes a slot from a model setter. Showing the model again afterwards brings any other value or
  // preset that the setter altered onto the screen.
  const auto changed = [this](void (PrintOptionsModel::*set)(int)) {
    return [this, set](int value) {
      if (showing_) return;
      (model_.*set)(value);
      Show();
    };
  };
  connect(page_, &QSpinBox::valueChanged, this, changed(&PrintOptionsModel::SetPageSize));
  connect(line_, &QSpinBox::valueChanged, this, changed(&PrintOptionsModel::SetLineSize));
  connect(top_, &QSpinBox::valueChanged, this, changed(&PrintOptionsModel::SetTopMargin));
  connect(left_, &QSpinBox::valueChanged, this, changed(&PrintOptionsModel::SetLeftMargin));
  const auto preset = [this](PaperPreset which) {
    return [this, which](bool checked) {
      if (showing_) return;
      // Clearing a box leaves the model alone. If its preset is still in force, `Show` checks the
      // box again, so a click can't switch a preset off.
      if (checked) model_.ChoosePreset(which);
      Show();
    };
  };
  connect(english_, &QCheckBox::toggled, this, preset(PaperPreset::kEnglish));
  connect(metric_, &QCheckBox::toggled, this, preset(PaperPreset::kMetric));
  connect(ok_, &QPushButton::clicked, this, &TPrintOptions::CmdOkClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrintOptions::Show() {
  // `setValue` and `setChecked` emit their signals at once. Without the flag, the first field
  // written would call a setter while the others still hold old values.
  showing_ = true;
  const PrinterLayout& l = model_.layout();
  page_->setValue(l.page_size);
  line_->setValue(l.line_size);
  top_->setValue(l.top_margin);
  left_->setValue(l.left_margin);
  english_->setChecked(model_.preset() == PaperPreset::kEnglish);
  metric_->setChecked(model_.preset() == PaperPreset::kMetric);
  showing_ = false;
}

void TPrintOptions::CmdOkClick() {
  // The numbers are already in the model, also after Cancel, so a caller must look at the dialog's
  // result before using the layout.
  model_.SetPort(port_->currentText().trimmed().toStdString());
  accept();
}

void TPrintOptions::keyPressEvent(QKeyEvent* event) {
  // The shared dialog keys come first; `QDialog` gets just the keys they don't take.
  if (DialogKeys(ok_, cancel_, help_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
