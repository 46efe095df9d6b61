#include "utilities/calendar_arithmetic.h"

#include <array>
#include <cstddef>

namespace versara::calendar {

namespace {

constexpr int kDaysInCycle = 1461;  // four Julian years
// Day of the four-year cycle on which each of its years begins; year 0 is the leap year.
constexpr std::array<int, 4> kCycleStart = {0, 366, 731, 1096};
constexpr std::array<int, kMonths> kLeapDaysBefore = {0,   31,  60,  91,  121, 152,
                                                      182, 213, 244, 274, 305, 335};
constexpr std::array<int, kMonths> kCommonDaysBefore = {0,   31,  59,  90,  120, 151,
                                                        181, 212, 243, 273, 304, 334};

// The Gregorian correction's ranges: the Julian-calendar days (as DateToJulianDay counts
// them) from which 11, 12 and 13 days are taken off, and the last one corrected. The
// counting already skips 29 February 1800 and 1900 (their years use the common-year
// table), so the correction grows with the first day of 1801 and 1901, not in March.
constexpr int kShift11From = 2361223;  // 14 September 1752, read as Julian
constexpr int kShift11To = 2378872;    // 31 December 1800
constexpr int kShift12To = 2415397;    // 31 December 1900
constexpr int kShift13To = 2488143;
// The same ranges over the Gregorian days: 14 September 1752, 28 February 1800 and 1900.
constexpr int kUnshift11From = 2361222;
constexpr int kUnshift11To = 2378555;
constexpr int kUnshift12To = 2415079;
constexpr int kUnshift13To = 2488130;

constexpr int kJpOfAd1 = 4714;

int FloorDiv(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}
int FloorMod(int a, int b) {
  return a - FloorDiv(a, b) * b;
}

// A cycle value with 0 shown as the cycle's length.
int CycleValue(int jp, int length) {
  const int value = FloorMod(jp, length);
  return value == 0 ? length : value;
}

}  // namespace

int GregorianShift(int jd) {
  if (jd >= kShift11From && jd <= kShift11To) return jd - 11;
  if (jd > kShift11To && jd <= kShift12To) return jd - 12;
  if (jd > kShift12To && jd <= kShift13To) return jd - 13;
  return jd;
}

int GregorianUnshift(int jd) {
  if (jd >= kUnshift11From && jd <= kUnshift11To) return 11;
  if (jd > kUnshift11To && jd <= kUnshift12To) return 12;
  if (jd > kUnshift12To && jd <= kUnshift13To) return 13;
  return 0;
}

int JulianPeriodYear(int year) {
  return year >= 0 ? year + kJpOfAd1 - 1 : year + kJpOfAd1;
}

int YearOfJulianPeriod(int jp) {
  return jp >= kJpOfAd1 ? jp - (kJpOfAd1 - 1) : -(kJpOfAd1 - jp);
}

int DateToJulianDay(int year, int month, int day) {
  const int jp = JulianPeriodYear(year);
  const int k = FloorDiv(jp - 1, 4);
  const int r = FloorMod(jp - 1, 4);
  const bool common = r != 0 || year == 1800 || year == 1900;
  const auto& before = common ? kCommonDaysBefore : kLeapDaysBefore;
  const int jd =
      k * kDaysInCycle + kCycleStart[std::size_t(r)] + before[std::size_t(month - 1)] + day - 1;
  return GregorianShift(jd);
}

CalendarDate JulianDayToDate(int jd) {
  const int d = jd + GregorianUnshift(jd);
  int c = FloorMod(d, kDaysInCycle);
  int r = 3;
  while (kCycleStart[std::size_t(r)] > c) --r;
  c -= kCycleStart[std::size_t(r)];
  const auto& before = r != 0 ? kCommonDaysBefore : kLeapDaysBefore;
  int m = kMonths;
  while (before[std::size_t(m - 1)] > c) --m;
  CalendarDate date;
  date.month = m;
  date.day = c - before[std::size_t(m - 1)] + 1;
  date.jp = 4 * FloorDiv(d, kDaysInCycle) + r + 1;
  date.year = YearOfJulianPeriod(date.jp);
  return date;
}

Cycles CyclesOf(int jp) {
  return {CycleValue(jp, kLunarCycle), CycleValue(jp, kSolarCycle),
          CycleValue(jp, kIndictionCycle)};
}

int YearOfCycles(const Cycles& cycles) {
  for (int i = 1; i <= kLastCycleYear; ++i) {
    if (CyclesOf(i) == cycles) return i;
  }
  return kLastCycleYear + 1;
}

int WeekdayOf(int jd) {
  return FloorMod(jd, kWeekdays);
}

}  // namespace versara::calendar
