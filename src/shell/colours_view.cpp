/*
 * Lets the user choose the text, highlight and background colours with three scroll bars and see
 * them on two sample labels. choice_ holds the chosen indices: BarsChanged carries the bars into
 * it, and SetBars carries it back to the bars after a reset. The samples do not follow choice_ by
 * themselves, so each change to it is followed by PaintSamples, which gets the real colours
 * through colour_of_.
 */
#include "shell/colours_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "shell/dialog_captions.h"
#include "shell/dialog_conventions.h"

namespace versara::shell {

namespace {

// The lines of message 420 after the caption.
enum ColoursLine { kTextPrompt, kHighlightPrompt, kBackgroundPrompt, kOk, kCancel, kHelp, kLines };

QScrollBar* Bar(QWidget* parent, const char* name, int last, int value) {
  auto* bar = new QScrollBar(Qt::Horizontal, parent);
  bar->setObjectName(QString::fromLatin1(name));
  // The range must be set before the value, because setValue pulls a number outside the current
  // range into it.
  bar->setRange(0, last);
  // A click beside the slider moves by one colour, so none is skipped.
  bar->setPageStep(1);
  bar->setValue(value);
  // Reached with Tab and its prompt's mnemonic, moved with the arrow keys.
  bar->setFocusPolicy(Qt::StrongFocus);
  // A scroll bar's keys run backwards by default: Right would lower the index.
  bar->setInvertedControls(false);
  return bar;
}

QLabel* Prompt(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  // The buddy makes the prompt's mnemonic move the focus to its bar.
  label->setBuddy(buddy);
  return label;
}

QLabel* Sample(QWidget* parent, const char* name, const QString& caption) {
  // The samples reuse the prompts' captions, which may contain a mnemonic mark. A QLabel without a
  // buddy would show the ampersand as text.
  auto* sample = new QLabel(QString(caption).remove(QLatin1Char('&')), parent);
  sample->setObjectName(QString::fromLatin1(name));
  // Without this the label would not paint the Window colour that PaintSamples puts in its
  // palette.
  sample->setAutoFillBackground(true);
  sample->setFrameShape(QFrame::Panel);
  sample->setFrameShadow(QFrame::Sunken);
  sample->setMargin(6);
  // The hand hints that the sample can be clicked; eventFilter handles the press.
  sample->setCursor(Qt::PointingHandCursor);
  sample->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return sample;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

QColor QtColour(ColourRef c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

}  // namespace

TSetColours::TSetColours(QWidget* parent, MessageCatalog& messages, const DocumentColours& current,
                         std::function<ColourRef(int)> colour_of)
    : QDialog(parent), choice_(current), colour_of_(std::move(colour_of)) {
  setObjectName(QStringLiteral("TSetColours"));
  // kLines stands after the six captions in the enum and so equals their number, 6. A new caption
  // has to go before it, in the order of the message.
  const DialogCaptionLines captions(messages, kColoursMessage, kLines);
  setWindowTitle(captions.caption("Set Colours*"));
  const DocumentColours& c = choice_.colours();
  text_bar_ = Bar(this, "TextColour", kLastTextColour, c.text);
  highlight_bar_ = Bar(this, "HighLightColour", kLastTextColour, c.highlight);
  background_bar_ = Bar(this, "BackGroundColour", kLastBackgroundColour, c.background);
  const QString text_prompt = captions.line(kTextPrompt, "Text colour");
  const QString highlight_prompt = captions.line(kHighlightPrompt, "Highlight colour");
  auto* text_label = Prompt(this, "TextColourPrompt", text_prompt, text_bar_);
  auto* highlight_label = Prompt(this, "HighLightColourPrompt", highlight_prompt, highlight_bar_);
  auto* background_label =
      Prompt(this, "BackgroundColourPrompt", captions.line(kBackgroundPrompt, "Background colour"),
             background_bar_);
  sample1_ = Sample(this, "TxtBox1", text_prompt);
  sample2_ = Sample(this, "TxtBox2", highlight_prompt);
  ok_ = Button(this, "CmdOk", captions.line(kOk, "OK"));
  cancel_ = Button(this, "CmdCancel", captions.line(kCancel, "Cancel"));
  help_ = Button(this, "CmdHelp", captions.line(kHelp, "&Help"));

  auto* grid = new QGridLayout;
  grid->addWidget(text_label, 0, 0);
  grid->addWidget(text_bar_, 0, 1);
  grid->addWidget(highlight_label, 1, 0);
  grid->addWidget(highlight_bar_, 1, 1);
  grid->addWidget(background_label, 2, 0);
  grid->addWidget(background_bar_, 2, 1);
  grid->setColumnStretch(1, 1);
  auto* samples = new QHBoxLayout;
  samples->addWidget(sample1_, 1);
  samples->addWidget(sample2_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {ok_, cancel_, help_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(samples);
  layout->addLayout(buttons);
  resize(440, 220);

  // Connected only after everything is built. BarsChanged reads all three bars and paints both
  // samples, and would meet null pointers if a bar signalled earlier. The first painting is
  // therefore done by hand at the end.
  for (QScrollBar* bar : {text_bar_, highlight_bar_, background_bar_})
    connect(bar, &QScrollBar::valueChanged, this, &TSetColours::BarsChanged);
  // QLabel has no clicked signal, so the dialog watches the samples' mouse events itself.
  for (QLabel* sample : {sample1_, sample2_}) sample->installEventFilter(this);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (on_help) on_help(kColoursHelp);
  });
  PaintSamples();
}

// Shared by the three bars: it does not ask which one moved but copies all three values, so the
// bars must agree with choice_ whenever a signal gets through.
void TSetColours::BarsChanged() {
  choice_.SetText(text_bar_->value());
  choice_.SetHighlight(highlight_bar_->value());
  choice_.SetBackground(background_bar_->value());
  PaintSamples();
}

void TSetColours::PaintSamples() {
  const ColourSamples samples = choice_.Samples(colour_of_);
  // Both samples get the same background and differ only in the text colour, so a move of the
  // background bar shows on both.
  const std::pair<QLabel*, ColourRef> shown[] = {{sample1_, samples.text},
                                                 {sample2_, samples.highlight}};
  for (const auto& [sample, text] : shown) {
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, QtColour(samples.background));
    palette.setColor(QPalette::WindowText, QtColour(text));
    sample->setPalette(palette);
  }
}

void TSetColours::SetBars() {
  const DocumentColours& c = choice_.colours();
  // The signals are blocked while the bars are moved one after another. Otherwise the first
  // setValue would run BarsChanged, which would copy the old positions of the other two bars into
  // choice_ and undo part of the reset.
  const QSignalBlocker text(text_bar_), highlight(highlight_bar_), background(background_bar_);
  text_bar_->setValue(c.text);
  highlight_bar_->setValue(c.highlight);
  background_bar_->setValue(c.background);
}

// A press on either sample restores all three colours, not just the one it shows. The order
// matters: choice_ is reset first, then the bars and samples are brought into line with it.
// Returning true ends the handling of the press.
bool TSetColours::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == sample1_ || watched == sample2_) && event->type() == QEvent::MouseButtonPress) {
    choice_.ResetToDefaults();
    SetBars();
    PaintSamples();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TSetColours::keyPressEvent(QKeyEvent* event) {
  // A key that DialogKeys has handled must not reach QDialog as well, which has its own handling
  // of Enter and Escape.
  if (DialogKeys(ok_, cancel_, help_, *event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
