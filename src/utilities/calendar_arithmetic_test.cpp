// Dates against Julian Day numbers of astronomical tables, the classical cycles, and every
// day of ten thousand years against the calendar rules counted day by day.
#include "utilities/calendar_arithmetic.h"

#include <gtest/gtest.h>

namespace versara::calendar {
namespace {

struct KnownDay {
  int year, month, day, jd, weekday;  // weekday 0 Monday .. 6 Sunday
};

// Julian Days at noon from published tables; dates up to 2 September 1752 are Julian.
constexpr KnownDay kKnownDays[] = {
    {-4713, 1, 1, 0, 0},         // the epoch, a Monday
    {-4713, 12, 31, 365, 1},     // JP 1 is a leap year
    {-4712, 1, 1, 366, 2},       //
    {-1, 1, 1, 1721058, 3},      // 1 BC, a leap year
    {-1, 12, 31, 1721423, 4},    //
    {1, 1, 1, 1721424, 5},       // AD 1 follows 1 BC: no year 0
    {1582, 10, 4, 2299160, 3},   // the last Julian day of the first reform
    {1582, 10, 5, 2299161, 4},   // read here as Julian (the reform counted is 1752's)
    {1752, 9, 2, 2361221, 2},    // the last Julian day counted here
    {1752, 9, 14, 2361222, 3},   // the first Gregorian one
    {1800, 2, 28, 2378555, 4},   //
    {1800, 3, 1, 2378556, 5},    // 1800 has no 29 February
    {1800, 3, 3, 2378558, 0},    //
    {1800, 12, 31, 2378861, 2},  //
    {1801, 1, 1, 2378862, 3},    //
    {1858, 11, 17, 2400001, 2},  // modified Julian Day 0
    {1900, 1, 1, 2415021, 0},    //
    {1900, 3, 1, 2415080, 3},    //
    {1900, 3, 3, 2415082, 5},    //
    {1901, 1, 1, 2415386, 1},    //
    {1970, 1, 1, 2440588, 3},    // the Unix epoch, a Thursday
    {2000, 1, 1, 2451545, 5},    // J2000, a Saturday
    {2000, 2, 29, 2451604, 1},   //
    {2099, 12, 31, kLastJulianDay, 3},
};

TEST(CalendarArithmetic, KnownDaysBothWays) {
  for (const KnownDay& k : kKnownDays) {
    SCOPED_TRACE(std::to_string(k.year) + "-" + std::to_string(k.month) + "-" +
                 std::to_string(k.day));
    EXPECT_EQ(DateToJulianDay(k.year, k.month, k.day), k.jd);
    const CalendarDate date = JulianDayToDate(k.jd);
    EXPECT_EQ(date.year, k.year);
    EXPECT_EQ(date.month, k.month);
    EXPECT_EQ(date.day, k.day);
    EXPECT_EQ(date.jp, JulianPeriodYear(k.year));
    EXPECT_EQ(WeekdayOf(k.jd), k.weekday);
  }
}

TEST(CalendarArithmetic, DaysThatDoNotExistDoNotComeBack) {
  struct Day {
    int year, month, day;
  };
  for (const Day& d : {Day{1900, 2, 29}, Day{1800, 2, 29}, Day{2001, 2, 29}, Day{2000, 2, 30},
                       Day{1999, 4, 31}, Day{1752, 9, 3}, Day{1752, 9, 8}, Day{1752, 9, 13}}) {
    const CalendarDate back = JulianDayToDate(DateToJulianDay(d.year, d.month, d.day));
    EXPECT_FALSE(back.year == d.year && back.month == d.month && back.day == d.day)
        << d.year << "-" << d.month << "-" << d.day;
  }
  for (const Day& d : {Day{1600, 2, 29}, Day{2000, 2, 29}, Day{1700, 2, 29}, Day{-1, 2, 29}}) {
    const CalendarDate back = JulianDayToDate(DateToJulianDay(d.year, d.month, d.day));
    EXPECT_EQ(back.day, d.day) << d.year;
  }
}

// The classical rules of an AD year: golden number y mod 19 + 1, solar cycle (y + 9) mod 28,
// indiction (y + 3) mod 15, a remainder 0 counting as the cycle's length.
Cycles ClassicalCycles(int ad_year) {
  auto cycle = [](int value, int length) { return value % length == 0 ? length : value % length; };
  return {ad_year % 19 + 1, cycle(ad_year + 9, 28), cycle(ad_year + 3, 15)};
}

TEST(CalendarArithmetic, CyclesOfKnownYears) {
  EXPECT_EQ(CyclesOf(1), (Cycles{1, 1, 1}));
  EXPECT_EQ(CyclesOf(JulianPeriodYear(1)), (Cycles{2, 10, 4}));
  EXPECT_EQ(CyclesOf(JulianPeriodYear(2000)), (Cycles{6, 21, 8}));
  EXPECT_EQ(CyclesOf(JulianPeriodYear(1582)), (Cycles{6, 23, 10}));
  for (int year = 1; year <= 2099; ++year) {
    ASSERT_EQ(CyclesOf(JulianPeriodYear(year)), ClassicalCycles(year)) << year;
  }
}

TEST(CalendarArithmetic, YearOfCycles) {
  EXPECT_EQ(YearOfCycles({1, 1, 1}), 1);
  EXPECT_EQ(YearOfCycles({6, 21, 8}), JulianPeriodYear(2000));
  EXPECT_EQ(YearOfCycles(CyclesOf(kLastCycleYear)), kLastCycleYear);
  // JP 7000 has no earlier year with its cycles; the search stops after 6811.
  EXPECT_EQ(YearOfCycles(CyclesOf(7000)), kLastCycleYear + 1);
}

bool IsLeap(int year) {
  const int astronomical = year < 0 ? year + 1 : year;
  const bool julian_leap = ((astronomical % 4) + 4) % 4 == 0;
  if (year <= 1752) return julian_leap;
  return julian_leap && (year % 100 != 0 || year % 400 == 0);
}

int DaysIn(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Every day from 7900 BC to AD 2099, counted on from JD 0 at 1 January 4713 BC backwards
// and forwards by the calendar rules, both ways; the count must also meet J2000.
TEST(CalendarArithmetic, EveryDayOfTenThousandYearsRoundTrips) {
  // Days from 1 January 7900 BC to 1 January 4713 BC: 3187 Julian years.
  int expected = -(3187 * 365 + 796);  // 796 leap years, 7897 BC to 4717 BC
  int checked = 0;
  for (int year = -7900; year <= 2099; ++year) {
    if (year == 0) continue;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysIn(year, month); ++day) {
        if (year == 1752 && month == 9 && day == 3) day = 14;
        if (year == -4713 && month == 1 && day == 1) {
          ASSERT_EQ(expected, 0);
        }
        if (year == 2000 && month == 1 && day == 1) {
          ASSERT_EQ(expected, 2451545);
        }
        ASSERT_EQ(DateToJulianDay(year, month, day), expected)
            << year << "-" << month << "-" << day;
        const CalendarDate back = JulianDayToDate(expected);
        ASSERT_EQ(back, (CalendarDate{JulianPeriodYear(year), day, month, year})) << expected;
        ++expected;
        ++checked;
      }
    }
  }
  EXPECT_EQ(expected, kLastJulianDay + 1);
  EXPECT_GT(checked, 3650000);
}

TEST(CalendarArithmetic, GregorianCorrectionBounds) {
  EXPECT_EQ(GregorianShift(2361222), 2361222);
  EXPECT_EQ(GregorianShift(2361233), 2361222);
  EXPECT_EQ(GregorianUnshift(2361221), 0);
  EXPECT_EQ(GregorianUnshift(2361222), 11);
  EXPECT_EQ(GregorianUnshift(2378556), 12);
  EXPECT_EQ(GregorianUnshift(2415080), 13);
  EXPECT_EQ(GregorianUnshift(2488131), 0);
}

}  // namespace
}  // namespace versara::calendar
