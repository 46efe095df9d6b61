// versara calendar --date YEAR-MM-DD [--time HH:MM] | --jd N | --cycles LUNAR SOLAR INDICTION:
// the calendar calculator's result for a date, a Julian Day or the three cycles.
//
// A year below zero is a year BC: -44-03-15 is 15 March 44 BC; there is no year 0. Dates
// before 14 September 1752 are Julian, later ones Gregorian. Fields out of range are
// clamped as in the dialog and the result shows the value used. Output:
//   date: Saturday 1 January 2000 AD PM
//   julian day: 2451545
//   cycles: lunar 6, solar 21, indiction 8
//   era: Julian Period - 6713 JP        (one line per era)
// A day that does not exist (29 February 1900, 3 to 13 September 1752, after 2099) fails.
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "store/core/text.h"
#include "utilities/calendar_calculator.h"

namespace versara::tool {

namespace {

constexpr int kExitUsage = 2;
constexpr char kUsage[] =
    "usage: versara calendar --date YEAR-MM-DD [--time HH:MM] | --jd N | "
    "--cycles LUNAR SOLAR INDICTION\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

// "2000-01-01", "-44-03-15": the three fields as the dialog's fields (the year with "BC").
bool ReadDate(const std::string& text, calendar::CalendarFields& fields) {
  const bool bc = !text.empty() && text[0] == '-';
  const std::string rest = bc ? text.substr(1) : text;
  const size_t first = rest.find('-');
  const size_t second = first == std::string::npos ? first : rest.find('-', first + 1);
  if (second == std::string::npos) return false;
  long year = 0;
  if (!text::ParseInt(rest.substr(0, first), year) || year == 0) return false;
  fields.CCYear = std::to_string(year) + (bc ? " BC" : "");
  fields.CCMonth = rest.substr(first + 1, second - first - 1);
  fields.CCDay = rest.substr(second + 1);
  return true;
}

// "HH:MM": AM before noon, PM from noon on.
bool ReadTime(const std::string& text, std::string& time) {
  long hour = 0;
  if (!text::ParseInt(text.substr(0, text.find(':')), hour) || hour < 0 || hour > 23) return false;
  time = hour < 12 ? "AM" : "PM";
  return true;
}

void Print(const calendar::CalendarFields& f) {
  std::printf("date: %s %s %s %s %s\n", f.CCDayOfWeek.c_str(), f.CCDay.c_str(), f.CCMonth.c_str(),
              f.CCYear.c_str(), f.CCTime.c_str());
  std::printf("julian day: %s\n", f.ccJulianDay.c_str());
  std::printf("cycles: lunar %s, solar %s, indiction %s\n", f.CCLunar.c_str(), f.CCSolar.c_str(),
              f.CCInterdiction.c_str());
  for (const std::string& line : f.CCTimePeriods) std::printf("era: %s\n", line.c_str());
}

int RunCalendar(ToolContext&, std::vector<std::string>& args) {
  calendar::CalendarCalculator calculator;
  calendar::CalendarFields& fields = calculator.fields();
  std::string date, time, jd;
  const bool has_date = TakeOption(args, "--date", date);
  const bool has_time = TakeOption(args, "--time", time);
  const bool has_jd = TakeOption(args, "--jd", jd);
  const bool has_cycles = TakeFlag(args, "--cycles");
  if (int(has_date) + int(has_jd) + int(has_cycles) != 1 || (has_time && !has_date)) return Usage();
  if (has_cycles) {
    if (args.size() != 3) return Usage();
    fields.CCLunar = args[0];
    fields.CCSolar = args[1];
    fields.CCInterdiction = args[2];
    calculator.CalculateFromCycles();
  } else if (!args.empty()) {
    return Usage();
  } else if (has_jd) {
    fields.ccJulianDay = jd;
    calculator.CalculateFromJulianDay();
  } else {
    if (!ReadDate(date, fields)) return Failure("calendar", "'" + date + "' is no date YEAR-MM-DD");
    fields.CCTime = "PM";
    if (has_time && !ReadTime(time, fields.CCTime))
      return Failure("calendar", "'" + time + "' is no time HH:MM");
    if (!calculator.CalculateFromCalendar()) {
      return Failure("calendar",
                     "this day does not exist in the calendar (the Julian calendar up "
                     "to 2 September 1752, the Gregorian from 14 September 1752 to "
                     "2099): " +
                         date);
    }
  }
  Print(fields);
  return 0;
}

}  // namespace

const CommandRegistration kCalendar{
    "calendar", RunCalendar,
    "calendar --date YEAR-MM-DD [--time HH:MM] | --jd N | --cycles LUNAR SOLAR INDICTION"};

}  // namespace versara::tool
