// The calculator's fields after each calculation, with the English catalogue's words.
#include "utilities/calendar_calculator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace versara::calendar {
namespace {

using Lines = std::vector<std::string>;

TEST(CalendarTexts, ComeFromTheCatalogue) {
  // Binary mode hands the catalogue's bytes over unchanged.
  std::ifstream in(std::string(VERSARA_SOURCE_DIR) + "/data/MESSAGES.ENG", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  MessageCatalog messages;
  ASSERT_EQ(messages.LoadMessagesFromBytes(bytes.str()), message_status::kLoaded);
  const CalendarTexts texts = ReadCalendarTexts(messages);
  EXPECT_EQ(texts.caption, "Calendar Calculator");
  EXPECT_EQ(texts.month(9), "September");
  EXPECT_EQ(texts.weekdays[0], "Monday");
  EXPECT_EQ(texts.weekdays[6], "Sunday");
  EXPECT_EQ(texts.label(CalendarLabel::kIndiction), "Indiction");
  EXPECT_EQ(texts.era(EraLabel::kJubilee), "Next jubilee year");
  // The last text read, so an extra line earlier in the message would put another text here.
  EXPECT_EQ(texts.button(CalendarButton::kHelp), "&Help");

  // Without the message every text keeps its English default.
  MessageCatalog empty;
  EXPECT_EQ(ReadCalendarTexts(empty).month(12), "December");
}

TEST(ReadClampedField, ReadsTheFirstWordClampsAndRewrites) {
  struct Case {
    const char* field;
    int min, max, fallback;
    int value;
    const char* rewritten;
  };
  // "abc", "194.2" and the fourteen nines do not parse to an int and take the fallback, whereas
  // 2500000 is a number and is lowered to the maximum. "99 ad extra" loses its third word when the
  // field is rewritten.
  for (const Case& c : {Case{"44 bc", 1, 6100, 1, 44, "44 bc"}, Case{"  7  ", 1, 31, 1, 7, "7"},
                        Case{"abc bc", 1, 6100, 1, 1, "1 bc"}, Case{"", 0, 12, 0, 0, "0"},
                        Case{"-5", 1, 31, 1, 1, "1"}, Case{"99 ad extra", 1, 31, 1, 31, "31 ad"},
                        Case{"2500000", 0, 2488069, 1721424, 2488069, "2488069"},
                        Case{"99999999999999", 0, 2488069, 1721424, 1721424, "1721424"},
                        Case{"194.2 op", 1, 6100, 1, 1, "1 op"}}) {
    std::string field = c.field;
    EXPECT_EQ(ReadClampedField(field, c.min, c.max, c.fallback), c.value) << c.field;
    EXPECT_EQ(field, c.rewritten) << c.field;
  }
}

// Each test gets a fresh calculator and works as the dialog does: it sets fields, calls a
// calculation and reads the same fields again.
class CalculatorTest : public ::testing::Test {
 protected:
  // Sets only what the calendar route reads. With the default "PM" the Julian Day is the typed
  // date's own, not the one before.
  void Date(const std::string& year, const std::string& month, const std::string& day,
            const std::string& time = "PM") {
    f.CCYear = year;
    f.CCMonth = month;
    f.CCDay = day;
    f.CCTime = time;
  }
  // Joins every field but CCTimePeriods into one line, so a single comparison also catches a field
  // that a calculation left stale.
  std::string Shown() const {
    return f.CCDayOfWeek + " " + f.CCDay + " " + f.CCMonth + " " + f.CCYear + " " + f.CCTime +
           " JD " + f.ccJulianDay + " cycles " + f.CCLunar + " " + f.CCSolar + " " +
           f.CCInterdiction;
  }

  CalendarCalculator calculator;
  // Refers into calculator and so must be declared after it, as members are initialised in the
  // order of declaration.
  CalendarFields& f = calculator.fields();
};

TEST_F(CalculatorTest, FromJulianDayFillsEveryField) {
  f.ccJulianDay = "1721424";
  calculator.CalculateFromJulianDay();
  EXPECT_EQ(Shown(), "Saturday 1 January 1 AD PM JD 1721424 cycles 2 10 4");
  // JP 4714 lies past the start of every era, so all six lines appear. The jubilee line comes
  // before the sabbatical one, unlike in EraLabel.
  EXPECT_EQ(f.CCTimePeriods, (Lines{"Julian Period - 4714 JP", "Anno Mundi - 4004 AM",
                                    "Olympiad - 194.4", "From the founding of Rome - 748",
                                    "Next jubilee year - 26 AD", "Next sabbatical year - 5 AD"}));

  f.ccJulianDay = "0";
  calculator.CalculateFromJulianDay();
  EXPECT_EQ(Shown(), "Monday 1 January 4713 BC PM JD 0 cycles 1 1 1");
  // In JP 1 the other four eras have not begun and get no line. Anno Mundi has no such limit: 1 -
  // 710 = -709.
  EXPECT_EQ(f.CCTimePeriods, (Lines{"Julian Period - 1 JP", "Anno Mundi - -709 AM"}));

  f.ccJulianDay = "2451545";
  calculator.CalculateFromJulianDay();
  EXPECT_EQ(Shown(), "Saturday 1 January 2000 AD PM JD 2451545 cycles 6 21 8");
}

TEST_F(CalculatorTest, JulianDayFieldIsClamped) {
  f.ccJulianDay = "2500000";
  calculator.CalculateFromJulianDay();
  EXPECT_EQ(Shown(), "Thursday 31 December 2099 AD PM JD 2488069 cycles 10 8 2");
  // No number at all, so the fallback, 1 January AD 1, is used and written back.
  f.ccJulianDay = "noon";
  calculator.CalculateFromJulianDay();
  EXPECT_EQ(f.ccJulianDay, "1721424");
  EXPECT_EQ(f.CCYear, "1 AD");
}

TEST_F(CalculatorTest, FromCalendar) {
  struct Case {
    const char *year, *month, *day, *time;
    const char* shown;
  };
  // The cases run on one calculator, so results of the case before are still in the fields and
  // must be overwritten. The era cases meet on purpose: "194.4 op" is (194 - 1) * 4 + 4 = 776, the
  // same as "776 op", and 776 + 4004 - 775 - 1 = 4004, the same as "4004 am". An empty time is
  // shown as PM.
  for (const Case& c : {
           // AD 2000 is JP 6713, which leaves 6, 21 and 8 when divided by 19, 28 and 15.
           Case{"2000", "1", "1", "PM", "Saturday 1 January 2000 AD PM JD 2451545 cycles 6 21 8"},
           // The morning belongs to the Julian Day before.
           Case{"2000", "1", "1", "am", "Saturday 1 January 2000 AD AM JD 2451544 cycles 5 20 7"},
           Case{"1752", "sep", "14", "",
                "Thursday 14 September 1752 AD PM JD 2361222 cycles 5 25 15"},
           Case{"1752", "9", "2", "", "Wednesday 2 September 1752 AD PM JD 2361221 cycles 5 25 15"},
           // Julian up to 1752, so 1600 is a Julian leap year.
           Case{"1600", "Feb", "29", "", "Friday 29 February 1600 AD PM JD 2305517 cycles 5 13 13"},
           Case{"4713 bc", "1", "1", "", "Monday 1 January 4713 BC PM JD 0 cycles 1 1 1"},
           Case{"1 BC", "december", "31", "", "Friday 31 December 1 BC PM JD 1721423 cycles 1 9 3"},
           // Out-of-range fields are clamped; a month name matches by its beginning.
           Case{"0", "ju", "-3", "", "Wednesday 1 June 1 AD PM JD 1721575 cycles 2 10 4"},
           Case{"2000", "13", "1", "", "Friday 1 December 2000 AD PM JD 2451880 cycles 6 21 8"},
           Case{"2000", "xyz", "1", "", "Saturday 1 January 2000 AD PM JD 2451545 cycles 6 21 8"},
           // Quarters: 3a AM is October of Anno Mundi 3, without the new-year adjustment.
           Case{"3a am", "5", "20", "AM", "Monday 1 October 4002 BC PM JD 259966 cycles 9 12 7"},
           Case{"2000c", "5", "20", "", "Saturday 1 July 2000 AD PM JD 2451727 cycles 6 21 8"},
           // Eras: olympiad 194.4, 754 from the founding of Rome, Anno Mundi 4004.
           Case{"194.4 op", "1", "1", "", "Saturday 1 January 1 AD PM JD 1721424 cycles 2 10 4"},
           Case{"776 op", "1", "1", "", "Saturday 1 January 1 AD PM JD 1721424 cycles 2 10 4"},
           Case{"754 auc", "1", "1", "", "Saturday 1 January 7 AD PM JD 1723615 cycles 8 16 10"},
           Case{"4004 am", "1", "1", "", "Saturday 1 January 1 AD PM JD 1721424 cycles 2 10 4"},
       }) {
    Date(c.year, c.month, c.day, c.time);
    ASSERT_TRUE(calculator.CalculateFromCalendar()) << c.year << " " << c.month;
    EXPECT_EQ(Shown(), c.shown) << c.year << " " << c.month << " " << c.day;
  }
  Date("3a am", "5", "20");
  calculator.CalculateFromCalendar();
  // 1 October 4002 BC is JP 712, and from October the list shows 712 - 710 + 1 = 3, the year that
  // was typed.
  EXPECT_EQ(f.CCTimePeriods[1], "Anno Mundi - 3 AM");
}

TEST_F(CalculatorTest, DaysThatDoNotExistAreRefusedAndChangeNothing) {
  f.ccJulianDay = "2451545";
  calculator.CalculateFromJulianDay();
  // A copy, since f refers to the live fields and would change with them.
  const CalendarFields before = f;
  // The last two dates lie one day outside each end of the range: 31 December 4714 BC is Julian
  // Day -1, and 1 January 2100 is 2488070. Only the first entry names std::tuple; the list's type
  // is deduced from it.
  for (const auto& [year, month, day] : {std::tuple{"1900", "2", "29"},
                                         {"2001", "2", "29"},
                                         {"2000", "february", "30"},
                                         {"1752", "9", "3"},
                                         {"1752", "9", "13"},
                                         {"4714 bc", "12", "31"},
                                         {"2100", "1", "1"}}) {
    Date(year, month, day);
    EXPECT_FALSE(calculator.CalculateFromCalendar()) << year << "-" << month << "-" << day;
    // Only results are compared. The typed fields do change on a refusal, as reading the month
    // turns "2" into "February".
    EXPECT_EQ(f.ccJulianDay, before.ccJulianDay);
    EXPECT_EQ(f.CCTimePeriods, before.CCTimePeriods);
    EXPECT_EQ(f.CCLunar, before.CCLunar);
  }
}

TEST_F(CalculatorTest, FromCycles) {
  f.CCLunar = "6";
  f.CCSolar = "21";
  f.CCInterdiction = "8";
  // No date is set beforehand: the calculation writes 1 January of the year it finds and
  // calculates from that.
  calculator.CalculateFromCycles();
  EXPECT_EQ(Shown(), "Saturday 1 January 2000 AD PM JD 2451545 cycles 6 21 8");

  // Clamped to 19, 28 and 15: the last year of the great cycle is beyond the search.
  f.CCLunar = "20";
  f.CCSolar = "0";
  f.CCInterdiction = "99";
  calculator.CalculateFromCycles();
  // The lunar and indiction fields now hold 19 and 15. JP 4845 (AD 132) has the cycles 19, 1 and
  // 15, so the search succeeds and they stay for the next round.
  EXPECT_EQ(f.CCSolar, "1");
  // 19, 28 and 15 together need a year divisible by all three, first JP 7980. The search gives up
  // and returns 6812, shown as 6812 - 4713 = AD 2099.
  f.CCSolar = "28";
  calculator.CalculateFromCycles();
  EXPECT_EQ(f.CCTimePeriods[0], "Julian Period - 6812 JP");
  EXPECT_EQ(f.CCYear, "2099 AD");
  EXPECT_EQ(f.CCMonth, "January");
}

TEST_F(CalculatorTest, SabbaticalYearSkipsTheJubilee) {
  // JP 3318 is a jubilee and a sabbatical year; the sabbatical line moves on seven years.
  calculator.ListEras(3318, 1, 1);
  // 3318 + 7 = 3325, and 4714 - 3325 = 1389. The jubilee line keeps 3318 itself, 1396 BC.
  EXPECT_EQ(f.CCTimePeriods.back(), "Next sabbatical year - 1389 BC");
  EXPECT_EQ(f.CCTimePeriods[f.CCTimePeriods.size() - 2], "Next jubilee year - 1396 BC");
}

}  // namespace
}  // namespace versara::calendar
