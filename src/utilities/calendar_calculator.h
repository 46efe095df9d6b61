// The calendar calculator's fields and its three calculations, without any widget: the
// dialog shows these fields and calls these operations.
//
// Fields hold what the user typed or what a calculation wrote. A number field is read by
// its first word; a value outside the field's range is clamped and the field rewritten, so
// the user sees the value that was used. Years are AD unless the year field's second word
// names an era: "BC", "AM" (Anno Mundi), "AUC" (from the founding of Rome) or "OP"
// (olympiads, "194.2 OP" for the second year of olympiad 194). There is no year 0.
#pragma once

#include <string>
#include <vector>

#include "utilities/calendar_arithmetic.h"
#include "utilities/calendar_texts.h"

namespace versara::calendar {

// The message shown when the date typed does not exist in the calendar.
inline constexpr int kNoSuchDayMessage = 998;

struct CalendarFields {
  std::string CCMonth;
  std::string CCDay;
  std::string CCYear;
  std::string CCTime;
  std::string CCDayOfWeek;
  std::string ccJulianDay;
  std::string CCLunar;
  std::string CCSolar;
  std::string CCInterdiction;
  std::vector<std::string> CCTimePeriods;
};

// ReadClampedField: the first blank-separated word as an integer (the default when it is no
// number), raised to min and lowered to max; the field becomes the value followed by a
// space and the field's second word (the value alone without one). Returns the value.
int ReadClampedField(std::string& field, int min, int max, int fallback);

class CalendarCalculator {
 public:
  explicit CalendarCalculator(CalendarTexts texts = {}) : texts_(std::move(texts)) {}

  // Today's day, month number and year, "AM" before noon and "PM" from noon on.
  void SetDate(int year, int month, int day, int hour);

  // False when the date typed does not exist (30 February, 29 February 1900, 3 to 13
  // September 1752) or lies outside Julian Days 0 to 2488069: nothing but the fields read
  // has changed and kNoSuchDayMessage is to be shown.
  bool CalculateFromCalendar();
  void CalculateFromJulianDay();
  void CalculateFromCycles();

  // The era lines of a JP year, month and day into CCTimePeriods, and the year field.
  void ListEras(int jp, int month, int day);

  CalendarFields& fields() { return fields_; }
  const CalendarFields& fields() const { return fields_; }
  const CalendarTexts& texts() const { return texts_; }

 private:
  void ShowYear(int jp);
  void ShowCycles(int jp);
  void ShowWeekday(int jd);
  // Takes the era's quarter letter off the year field ("3a AM"); returns false when the
  // letter clears the new-year adjustment.
  bool ApplyQuarterLetter();
  int ReadMonth();

  CalendarTexts texts_;
  CalendarFields fields_;
};

}  // namespace versara::calendar
