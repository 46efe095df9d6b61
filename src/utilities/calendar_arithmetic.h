// Calendar arithmetic on Julian Day numbers and Julian Period years, integer only.
//
// Years: AD n is n, BC n is -n; there is no year 0 (1 BC is followed by AD 1). The Julian
// Period year (JP) of AD n is n + 4713, of BC n it is 4714 - n; JP 1 (4713 BC) is a leap
// year and Julian Day 0 is its 1 January, a Monday. Dates before 14 September 1752 are
// Julian dates, dates from then on Gregorian (2 September 1752 is followed by 14 September).
// A Julian Day begins at noon; the number of a date is the one current at its noon.
//
// Valid range of the calculator: Julian Days 0 to kLastJulianDay (31 December 2099).
// Below it the arithmetic stays consistent (floor division), above it the Gregorian
// correction stops, so callers refuse dates outside the range.
#pragma once

namespace versara::calendar {

inline constexpr int kLastJulianDay = 2488069;
inline constexpr int kJulianDayOfAd1 = 1721424;  // 1 January AD 1
inline constexpr int kMonths = 12;
inline constexpr int kWeekdays = 7;
inline constexpr int kLunarCycle = 19;
inline constexpr int kSolarCycle = 28;
inline constexpr int kIndictionCycle = 15;
// The cycle search of CalculateFromCycles stops after this JP year.
inline constexpr int kLastCycleYear = 6811;

// A Julian Day computed in the Julian calendar (1800 and 1900 counted as common years) made
// Gregorian from 14 September 1752 on: 11, 12 or 13 days fewer.
int GregorianShift(int jd);
// The days (0, 11, 12 or 13) that, added to a Julian Day, give the Julian-calendar day whose
// Julian date reads as the date shown for it.
int GregorianUnshift(int jd);

// Month 1..12, day 1..31, year as above (no range check: a day that does not exist comes
// back as another date from JulianDayToDate).
int DateToJulianDay(int year, int month, int day);

struct CalendarDate {
  int jp = 0;  // Julian Period year
  int day = 0;
  int month = 0;
  int year = 0;  // AD positive, BC negative
  bool operator==(const CalendarDate&) const = default;
};
CalendarDate JulianDayToDate(int jd);

// The JP year of a calendar year and back.
int JulianPeriodYear(int year);
int YearOfJulianPeriod(int jp);

struct Cycles {
  int lunar = 0;      // golden number, 1..19
  int solar = 0;      // 1..28
  int indiction = 0;  // 1..15
  bool operator==(const Cycles&) const = default;
};
Cycles CyclesOf(int jp);
// The smallest JP year from 1 whose cycles are `cycles`; kLastCycleYear + 1 when none up
// to kLastCycleYear has them.
int YearOfCycles(const Cycles& cycles);

// 0 Monday .. 6 Sunday.
int WeekdayOf(int jd);

}  // namespace versara::calendar
