// TCalendarCalculator: the calendar calculator dialog (Utilities, Calendar). A thin view over
// the calculator's fields: each button reads the fields from the controls, runs its
// calculation and writes every field back, so a value that was clamped shows as it was used.
// Enter runs the calculation of the group that has the focus; Escape and F1 are Cancel and
// Help. A date that does not exist is reported with message 998 and changes nothing.
#pragma once

#include <QDialog>
#include <functional>

#include "utilities/calendar_calculator.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace versara {
class MessageCatalog;
class UiServices;
}  // namespace versara

namespace versara::shell {

inline constexpr int kCalendarHelp = 253;

class TCalendarCalculator : public QDialog {
  Q_OBJECT

 public:
  TCalendarCalculator(QWidget* parent, MessageCatalog& messages, UiServices& ui,
                      std::function<void(int)> help);

  // Show: today's date and time, calculated from the calendar.
  void FormShow(int year, int month, int day, int hour);
  void CalculateFromCalendarClick();
  void CalculateFromJulianDayClick();
  void CalculateFromCyclesClick();

  calendar::CalendarCalculator& calculator() { return calculator_; }
  QLineEdit& field(const char* name) const;
  QListWidget& periods() const { return *periods_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReadControls();
  void ShowFields();

  MessageCatalog& messages_;
  UiServices& ui_;
  std::function<void(int)> help_;
  calendar::CalendarCalculator calculator_;
  QLineEdit* month_ = nullptr;
  QLineEdit* day_ = nullptr;
  QLineEdit* year_ = nullptr;
  QLineEdit* time_ = nullptr;
  QLineEdit* weekday_ = nullptr;
  QLineEdit* julian_day_ = nullptr;
  QLineEdit* lunar_ = nullptr;
  QLineEdit* solar_ = nullptr;
  QLineEdit* indiction_ = nullptr;
  QListWidget* periods_ = nullptr;
  QPushButton* from_calendar_ = nullptr;
  QPushButton* from_julian_day_ = nullptr;
  QPushButton* from_cycles_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* help_button_ = nullptr;
};

}  // namespace versara::shell
