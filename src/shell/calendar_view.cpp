/*
 * Shows a calendar calculator whose state is the set of texts in calculator_.fields(). Each
 * calculation takes the same path: ReadControls copies the edits into the fields, the calculator
 * works on them, and ShowFields copies them back to the controls. FormShow starts from the
 * calculator instead, with a date set by the caller, and then joins that path. Enter is routed by
 * focus to one of the three calculations or to the focused button.
 */
#include "shell/calendar_view.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_conventions.h"
#include "store/messages/message_box.h"
#include "windows/study/display_text.h"

namespace versara::shell {

namespace {

using calendar::CalendarButton;
using calendar::CalendarLabel;

// How years are typed; the catalogue has no line for it yet.
constexpr char kYearHint[] =
    "Years AD as numbers, years BC followed by BC; 1 BC is followed by AD 1 (there is no year "
    "0). AM counts from the creation, AUC from the founding of Rome, OP by olympiads "
    "(194.2 OP). A letter a to d after the number picks a quarter of the year. Dates up to "
    "2 September 1752 are Julian, from 14 September 1752 Gregorian.";

// The object name is what field() searches for, so changing one breaks the callers that pass the
// old name.
QLineEdit* Edit(QWidget* parent, const char* name, bool read_only = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(read_only);
  return edit;
}

}  // namespace

TCalendarCalculator::TCalendarCalculator(QWidget* parent, MessageCatalog& messages, UiServices& ui,
                                         std::function<void(int)> help)
    : QDialog(parent),
      messages_(messages),
      ui_(ui),
      help_(std::move(help)),
      calculator_(calendar::ReadCalendarTexts(messages)) {
  setObjectName("TCalendarCalculator");
  const calendar::CalendarTexts& texts = calculator_.texts();
  auto label = [&](CalendarLabel l) { return FromDisplay(texts.label(l)); };
  auto button = [&](CalendarButton b, const char* name) {
    auto* push = new QPushButton(FromDisplay(texts.button(b)), this);
    push->setObjectName(name);
    // Keeps QDialog from choosing a button for Enter; keyPressEvent decides that by focus.
    push->setAutoDefault(false);
    return push;
  };
  setWindowTitle(FromDisplay(texts.caption));

  auto* date_group = new QGroupBox(label(CalendarLabel::kCalendarGroup), this);
  month_ = Edit(date_group, "CCMonth");
  day_ = Edit(date_group, "CCDay");
  year_ = Edit(date_group, "CCYear");
  time_ = Edit(date_group, "CCTime");
  // The weekday is a result only: it is read-only here and ReadControls leaves it out.
  weekday_ = Edit(date_group, "CCDayOfWeek", true);
  year_->setToolTip(kYearHint);
  auto* date_form = new QFormLayout(date_group);
  date_form->addRow(label(CalendarLabel::kMonth), month_);
  date_form->addRow(label(CalendarLabel::kDay), day_);
  date_form->addRow(label(CalendarLabel::kYear), year_);
  date_form->addRow(label(CalendarLabel::kTime), time_);
  date_form->addRow(label(CalendarLabel::kDayOfWeek), weekday_);
  // The form layout belongs to date_group and moves this edit into it, so the dialog is its parent
  // only until addRow. field() still finds it, because findChild searches all levels.
  julian_day_ = Edit(this, "ccJulianDay");
  date_form->addRow(label(CalendarLabel::kJulianDay), julian_day_);

  auto* cycles_group = new QGroupBox(label(CalendarLabel::kCyclesGroup), this);
  lunar_ = Edit(cycles_group, "CCLunar");
  solar_ = Edit(cycles_group, "CCSolar");
  indiction_ = Edit(cycles_group, "CCInterdiction");
  auto* cycles_form = new QFormLayout(cycles_group);
  cycles_form->addRow(label(CalendarLabel::kLunar), lunar_);
  cycles_form->addRow(label(CalendarLabel::kSolar), solar_);
  cycles_form->addRow(label(CalendarLabel::kIndiction), indiction_);

  auto* eras_group = new QGroupBox(label(CalendarLabel::kErasGroup), this);
  periods_ = new QListWidget(eras_group);
  periods_->setObjectName("CCTimePeriods");
  (new QVBoxLayout(eras_group))->addWidget(periods_);

  auto* action_group = new QGroupBox(FromDisplay(texts.button(CalendarButton::kGroup)), this);
  from_calendar_ = button(CalendarButton::kFromCalendar, "CalculateFromCalendar");
  from_julian_day_ = button(CalendarButton::kFromJulianDay, "CalculateFromJulianDay");
  from_cycles_ = button(CalendarButton::kFromCycles, "CalculateFromCycles");
  auto* actions = new QVBoxLayout(action_group);
  for (QPushButton* push : {from_calendar_, from_julian_day_, from_cycles_}) {
    push->setParent(action_group);
    actions->addWidget(push);
  }
  cancel_ = button(CalendarButton::kCancel, "CmdCancel");
  help_button_ = button(CalendarButton::kHelp, "CmdHelp");

  auto* left = new QVBoxLayout;
  left->addWidget(date_group);
  left->addWidget(cycles_group);
  auto* right = new QVBoxLayout;
  right->addWidget(action_group);
  right->addStretch(1);
  right->addWidget(cancel_);
  right->addWidget(help_button_);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(eras_group, 1);
  resize(460, 560);

  connect(from_calendar_, &QPushButton::clicked, this,
          &TCalendarCalculator::CalculateFromCalendarClick);
  connect(from_julian_day_, &QPushButton::clicked, this,
          &TCalendarCalculator::CalculateFromJulianDayClick);
  connect(from_cycles_, &QPushButton::clicked, this,
          &TCalendarCalculator::CalculateFromCyclesClick);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button_, &QPushButton::clicked, this, [this] {
    // Calling an empty std::function throws, so a dialog built without a help callback just
    // ignores the button.
    if (help_) help_(kCalendarHelp);
  });
}

// The name must be one of those given to the edits in the constructor; the result is dereferenced
// at once.
QLineEdit& TCalendarCalculator::field(const char* name) const {
  return *findChild<QLineEdit*>(name);
}

// ShowFields has to come before the calculation. CalculateFromCalendarClick begins with
// ReadControls, which would otherwise overwrite the date just set with whatever the edits held,
// empty texts on the first show.
void TCalendarCalculator::FormShow(int year, int month, int day, int hour) {
  calculator_.SetDate(year, month, day, hour);
  ShowFields();
  CalculateFromCalendarClick();
}

// Copies the eight editable texts as typed; interpreting them is left to the calculator. The
// weekday and the list of periods are results and are not read back.
void TCalendarCalculator::ReadControls() {
  calendar::CalendarFields& f = calculator_.fields();
  f.CCMonth = ToDisplay(month_->text());
  f.CCDay = ToDisplay(day_->text());
  f.CCYear = ToDisplay(year_->text());
  f.CCTime = ToDisplay(time_->text());
  f.ccJulianDay = ToDisplay(julian_day_->text());
  f.CCLunar = ToDisplay(lunar_->text());
  f.CCSolar = ToDisplay(solar_->text());
  f.CCInterdiction = ToDisplay(indiction_->text());
}

void TCalendarCalculator::ShowFields() {
  const calendar::CalendarFields& f = calculator_.fields();
  month_->setText(FromDisplay(f.CCMonth));
  day_->setText(FromDisplay(f.CCDay));
  year_->setText(FromDisplay(f.CCYear));
  time_->setText(FromDisplay(f.CCTime));
  weekday_->setText(FromDisplay(f.CCDayOfWeek));
  julian_day_->setText(FromDisplay(f.ccJulianDay));
  lunar_->setText(FromDisplay(f.CCLunar));
  solar_->setText(FromDisplay(f.CCSolar));
  indiction_->setText(FromDisplay(f.CCInterdiction));
  // The list is rebuilt each time; without clear() the periods of earlier calculations would pile
  // up above the new ones.
  periods_->clear();
  for (const std::string& line : f.CCTimePeriods) periods_->addItem(FromDisplay(line));
}

void TCalendarCalculator::CalculateFromCalendarClick() {
  ReadControls();
  // Taken before the calculation and ShowFields, so that the message can quote the user's own
  // text. For day 29, month feb and year 1900 it is "29 feb 1900".
  const std::string typed = calculator_.fields().CCDay + " " + calculator_.fields().CCMonth + " " +
                            calculator_.fields().CCYear;
  const bool exists = calculator_.CalculateFromCalendar();
  // The fields are written back after a refusal too, before the message box opens, so the dialog
  // behind the box already shows the calculator's state.
  ShowFields();
  if (!exists) {
    ShowNumberedMessage(messages_, ui_, calendar::kNoSuchDayMessage, typed);
  }
}

// This path has no refusal message: a number outside the range comes back changed in the edit, as
// 9999999 does when it returns as 2488069.
void TCalendarCalculator::CalculateFromJulianDayClick() {
  ReadControls();
  calculator_.CalculateFromJulianDay();
  ShowFields();
}

// Out-of-range cycles are corrected in the same way; a lunar value of 40 is shown as 19
// afterwards.
void TCalendarCalculator::CalculateFromCyclesClick() {
  ReadControls();
  calculator_.CalculateFromCycles();
  ShowFields();
}

void TCalendarCalculator::keyPressEvent(QKeyEvent* event) {
  // Return and Enter have separate key codes in Qt.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter together with Shift, Ctrl or Alt skips this block and goes to DialogKeys and then
  // QDialog.
  if (enter && event->modifiers() == Qt::NoModifier) {
    QWidget* focus = focusWidget();
    if (focus == julian_day_) {
      CalculateFromJulianDayClick();
    } else if (focus == lunar_ || focus == solar_ || focus == indiction_) {
      // The three cycles are used together, so Enter in one of them also takes the other two as
      // they stand.
      CalculateFromCyclesClick();
    } else if (auto* push = qobject_cast<QPushButton*>(focus)) {
      // A button that is not auto-default passes Enter on to the dialog, so the focused button has
      // to be clicked here.
      push->click();
    } else {
      // The date edits and the list of periods end up here, and so does a dialog without a focus
      // widget, since qobject_cast of null gives null.
      CalculateFromCalendarClick();
    }
    return;
  }
  // The first argument is null because this dialog has no OK button.
  if (DialogKeys(nullptr, cancel_, help_button_, *event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace versara::shell
