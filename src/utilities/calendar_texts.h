// The words of the calendar calculator, read from the message catalogue: the caption, the
// month and weekday names, the captions of its groups, labels and buttons, and the era
// labels. A catalogue without them leaves the English texts below.
#pragma once

#include <array>
#include <string>

#include "store/messages/message_catalog.h"
#include "utilities/calendar_arithmetic.h"

namespace versara::calendar {

inline constexpr int kCalendarMessage = 587;

enum class CalendarLabel {
  kCalendarGroup,
  kMonth,
  kDay,
  kYear,
  kTime,
  kDayOfWeek,
  kJulianDay,
  kCyclesGroup,
  kLunar,
  kSolar,
  kIndiction,
  kErasGroup,
  kCount
};
// In the order the catalogue holds them.
enum class EraLabel { kJulianPeriod, kAnnoMundi, kOlympiad, kRome, kSabbatical, kJubilee, kCount };
enum class CalendarButton {
  kGroup,
  kFromCalendar,
  kFromJulianDay,
  kFromCycles,
  kCancel,
  kHelp,
  kCount
};

struct CalendarTexts {
  std::string caption = "Calendar Calculator";
  std::array<std::string, kMonths> months = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};
  std::array<std::string, kWeekdays> weekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                 "Friday", "Saturday", "Sunday"};
  std::array<std::string, size_t(CalendarLabel::kCount)> labels = {
      "Calendar date", "Month",  "Day",   "Year",  "Time",      "Day of week",
      "Julian Day",    "Cycles", "Lunar", "Solar", "Indiction", "Year in other eras"};
  std::array<std::string, size_t(EraLabel::kCount)> eras = {
      "Julian Period",        "Anno Mundi",       "Olympiad", "From the founding of Rome",
      "Next sabbatical year", "Next jubilee year"};
  std::array<std::string, size_t(CalendarButton::kCount)> buttons = {
      "Calculate from", "&Calendar", "&Julian Day", "C&ycles", "Cancel", "&Help"};

  const std::string& month(int m) const { return months[size_t(m - 1)]; }
  const std::string& label(CalendarLabel l) const { return labels[size_t(l)]; }
  const std::string& era(EraLabel e) const { return eras[size_t(e)]; }
  const std::string& button(CalendarButton b) const { return buttons[size_t(b)]; }
};

// Message 587 and the lines after it; a line the catalogue lacks keeps its English text.
CalendarTexts ReadCalendarTexts(MessageCatalog& messages);

}  // namespace versara::calendar
