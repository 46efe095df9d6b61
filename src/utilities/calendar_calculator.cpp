/*
 * Converts between a typed calendar date, a Julian Day number and a set of three cycles, and lists
 * the date's years in other eras. Input and output share the strings of fields_, so reading a
 * number also rewrites its field. The calendar route checks a date by turning it into a Julian Day
 * and back before it writes results. The cycle route finds a year, writes its 1 January into the
 * fields and ends in the calendar route. ListEras writes the year field as well, so a caller that
 * wants another year there sets it afterwards.
 */
#include "utilities/calendar_calculator.h"

#include <cctype>

#include "store/core/text.h"

namespace versara::calendar {

namespace {

constexpr int kMaxYear = 6100;
constexpr int kMaxDay = 31;
// JP years below this are BC: 4713 is 1 BC, 4714 is AD 1.
constexpr int kJpOfAd1 = 4714;
// Years of the eras, counted from the JP year.
constexpr int kAnnoMundiOffset = 710;
constexpr int kOlympiadOffset = 3938;
constexpr int kRomeOffset = 3966;
// 1396 BC, 49 years after the first sabbatical year (JP 3269, 1445 BC), so each jubilee falls on a
// sabbatical year.
constexpr int kFirstJubileeJp = 3318;
constexpr int kFirstSabbaticalJp = 3269;
constexpr int kJubileeCycle = 49;
constexpr int kSabbaticalCycle = 7;
// The year conversions of the era words, from Anno Mundi 1 = 4004 BC.
constexpr int kCreationBc = 4004;
constexpr int kRomeFoundedBc = 747;
constexpr int kFirstOlympiadBc = 775;
constexpr int kAnnoMundiToJp = 709;

struct Words {
  std::string first;
  std::string second;
};

// Returns copies, so the caller may rewrite the field they came from. A missing word is empty, a
// third one is dropped.
Words SplitWords(std::string_view field) {
  Words words;
  size_t i = 0;
  auto word = [&] {
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    const size_t start = i;
    while (i < field.size() && field[i] != ' ' && field[i] != '\t') ++i;
    return std::string(field.substr(start, i - start));
  };
  words.first = word();
  words.second = word();
  return words;
}

std::string WithSecondWord(const std::string& value, const std::string& second) {
  return second.empty() ? value : value + " " + second;
}

// "1445 BC" or "31 AD": a jubilee or sabbatical year.
std::string YearOfLine(int jp) {
  return jp < kJpOfAd1 ? std::to_string(kJpOfAd1 - jp) + " BC"
                       : std::to_string(jp - (kJpOfAd1 - 1)) + " AD";
}

// Leaves value alone on failure. The lowest int is refused, so a parsed value can be negated.
bool ParseNumber(std::string_view text, int& value) {
  long parsed = 0;
  if (!text::ParseInt(text, parsed) || parsed < -2147483647L || parsed > 2147483647L) return false;
  value = int(parsed);
  return true;
}

}  // namespace

int ReadClampedField(std::string& field, int min, int max, int fallback) {
  const Words words = SplitWords(field);
  int value = fallback;
  if (!ParseNumber(words.first, value)) value = fallback;
  if (value < min) value = min;
  if (value > max) value = max;
  field = WithSecondWord(std::to_string(value), words.second);
  return value;
}

// Calculates nothing. The month goes in as a number and the year without an era, which ReadMonth
// and CalculateFromCalendar accept.
void CalendarCalculator::SetDate(int year, int month, int day, int hour) {
  fields_.CCDay = std::to_string(day);
  fields_.CCMonth = std::to_string(month);
  fields_.CCYear = std::to_string(year);
  fields_.CCTime = hour >= 12 ? "PM" : "AM";
}

void CalendarCalculator::ListEras(int jp, int month, int day) {
  std::vector<std::string>& lines = fields_.CCTimePeriods;
  lines.clear();
  auto add = [&](EraLabel era, const std::string& value) {
    lines.push_back(texts_.era(era) + " - " + value);
  };
  add(EraLabel::kJulianPeriod, std::to_string(jp) + " JP");
  // CalculateFromCycles depends on this: it reads the year back from the field.
  ShowYear(jp);
  // The year turns in October: JP 4714 is 4004 until September, then 4005. Early years come out
  // negative, JP 1 as -709.
  add(EraLabel::kAnnoMundi,
      std::to_string(month < 10 ? jp - kAnnoMundiOffset : jp - kAnnoMundiOffset + 1) + " AM");
  // The year turns in July. January of JP 4714 is year 776, and 775 / 4 = 193 remainder 3 gives
  // 194.4. Before July of JP 3938 there is no line.
  const int olympiad = month < 7 ? jp - kOlympiadOffset : jp - kOlympiadOffset + 1;
  if (olympiad > 0) {
    add(EraLabel::kOlympiad,
        std::to_string((olympiad - 1) / 4 + 1) + "." + std::to_string((olympiad - 1) % 4 + 1));
  }
  const bool after_founding_day = month > 4 || (month == 4 && day >= 10);
  const int rome = after_founding_day ? jp - kRomeOffset + 1 : jp - kRomeOffset;
  if (rome > 0) add(EraLabel::kRome, std::to_string(rome));
  // Stays 0 before the first jubilee, so the comparison below cannot match then.
  int jubilee = 0;
  if (jp > kFirstJubileeJp - 1) {
    const int g = (jp - kFirstJubileeJp) % kJubileeCycle;
    // A jubilee year counts as its own next one. JP 4714 is 24 years past a jubilee: 4714 - 24 +
    // 49 = 4739, AD 26.
    jubilee = g == 0 ? jp : jp - g + kJubileeCycle;
    add(EraLabel::kJubilee, YearOfLine(jubilee));
  }
  if (jp > kFirstSabbaticalJp - 1) {
    const int g = (jp - kFirstSabbaticalJp) % kSabbaticalCycle;
    int sabbatical = g == 0 ? jp : jp - g + kSabbaticalCycle;
    if (sabbatical == jubilee) sabbatical += kSabbaticalCycle;
    add(EraLabel::kSabbatical, YearOfLine(sabbatical));
  }
}

void CalendarCalculator::ShowYear(int jp) {
  fields_.CCYear = jp < kJpOfAd1 ? std::to_string(kJpOfAd1 - jp) + " BC"
                                 : std::to_string(jp - (kJpOfAd1 - 1)) + " AD";
}

void CalendarCalculator::ShowCycles(int jp) {
  const Cycles cycles = CyclesOf(jp);
  fields_.CCLunar = std::to_string(cycles.lunar);
  fields_.CCSolar = std::to_string(cycles.solar);
  fields_.CCInterdiction = std::to_string(cycles.indiction);
}

void CalendarCalculator::ShowWeekday(int jd) {
  fields_.CCDayOfWeek = texts_.weekdays[size_t(WeekdayOf(jd))];
}

bool CalendarCalculator::ApplyQuarterLetter() {
  const Words words = SplitWords(fields_.CCYear);
  const std::string first = text::Lower(words.first);
  if (first.size() < 2) return true;
  const char letter = first.back();
  // "3a": a number and the letter ("44bc" is a year and its era, written together).
  if (letter < 'a' || letter > 'd' ||
      !std::isdigit(static_cast<unsigned char>(first[first.size() - 2])))
    return true;
  // "2000c" gives index 2, so 1 July 2000; "3a am" gives 1 October and leaves "3 am". Any month,
  // day and time typed are replaced.
  const int quarter = letter - 'a';
  const bool anno_mundi = text::Lower(words.second) == "am";
  // Anno Mundi years begin in the autumn.
  constexpr int kAnnoMundiQuarters[] = {10, 1, 4, 7};
  constexpr int kCivilQuarters[] = {1, 4, 7, 10};
  fields_.CCMonth =
      texts_.month(anno_mundi ? kAnnoMundiQuarters[quarter] : kCivilQuarters[quarter]);
  fields_.CCDay = "1";
  fields_.CCTime = "PM";
  fields_.CCYear = WithSecondWord(words.first.substr(0, words.first.size() - 1), words.second);
  // An Anno Mundi year's first quarter lies in the civil year before its other three, so it goes
  // without the extra year.
  return !(anno_mundi && letter == 'a');
}

int CalendarCalculator::ReadMonth() {
  // Kept because the next call rewrites the field, with "0" for a name.
  const std::string typed = text::Trim(fields_.CCMonth);
  int month = ReadClampedField(fields_.CCMonth, 0, kMonths, 0);
  if (month == 0) {
    month = 1;
    const std::string wanted = text::Lower(typed);
    for (int m = 1; m <= kMonths; ++m) {
      const std::string name = text::Lower(texts_.month(m));
      // The first match wins: "ju" is June, and an empty field is January.
      if (name.compare(0, wanted.size(), wanted) == 0) {
        month = m;
        break;
      }
    }
  }
  fields_.CCMonth = texts_.month(month);
  return month;
}

bool CalendarCalculator::CalculateFromCalendar() {
  // Must run before the fields are read, since it can change all four of them.
  const bool adjust = ApplyQuarterLetter();
  // Kept because the next line turns "194.4 op" into "1 op", and the olympiad branch needs the
  // typed number.
  const Words typed_year = SplitWords(fields_.CCYear);
  int year = ReadClampedField(fields_.CCYear, 1, kMaxYear, 1);
  const int month = ReadMonth();
  const int day = ReadClampedField(fields_.CCDay, 1, kMaxDay, 1);
  std::string era = text::Lower(typed_year.second);
  int adjustment = adjust ? 1 : 0;
  if (era == "auc") {
    adjustment = month >= 4 ? 0 : 1;
    // Becomes an Anno Mundi year: 754 gives 754 + 4004 - 747 - 1 = 4010, which in January ends as
    // AD 7.
    year = year + kCreationBc - kRomeFoundedBc - 1;
    era = "am";
  } else if (era == "op") {
    adjustment = month >= 7 ? 0 : 1;
    const std::string& first = typed_year.first;
    int olympiad = 0;
    int in_olympiad = 0;
    if (const size_t dot = first.find('.'); dot != std::string::npos) {
      if (ParseNumber(first.substr(0, dot), olympiad) &&
          ParseNumber(first.substr(dot + 1), in_olympiad)) {
        year = (olympiad - 1) * 4 + in_olympiad;
      }
    } else if (!first.empty() && !std::isdigit(static_cast<unsigned char>(first[0]))) {
      // A letter before the number ("O777") is passed over; a plain number is the year.
      int value = 0;
      if (ParseNumber(first.substr(1), value)) year = value;
    }
    year = year + kCreationBc - kFirstOlympiadBc - 1;
    era = "am";
  }
  if (era == "am") {
    // 4004 in January: 4004 + 1 + 709 - 4714 = 0. As there is no year 0, results from 0 up move on
    // by one, here to AD 1.
    year = year + adjustment + kAnnoMundiToJp - kJpOfAd1;
    if (year >= 0) ++year;
  } else if (era == "bc") {
    year = -year;
  }

  const int jd = DateToJulianDay(year, month, day);
  const CalendarDate back = JulianDayToDate(jd);
  if (jd < 0 || jd > kLastJulianDay || back.year != year || back.month != month ||
      back.day != day) {
    return false;
  }
  // A Julian Day begins at noon: the morning belongs to the day before, and so do its eras
  // and cycles. The year field keeps the year of the date typed.
  const bool morning = text::Lower(text::Trim(fields_.CCTime)) == "am";
  const int jp = morning ? JulianDayToDate(jd - 1).jp : back.jp;
  fields_.CCTime = morning ? "AM" : "PM";
  fields_.ccJulianDay = std::to_string(morning ? jd - 1 : jd);
  ListEras(jp, month, day);
  // On the morning of 1 January ListEras has just written the year before.
  if (morning) ShowYear(back.jp);
  ShowCycles(jp);
  // The weekday is that of the date typed, hence jd even in the morning.
  ShowWeekday(jd);
  return true;
}

void CalendarCalculator::CalculateFromJulianDay() {
  const int jd = ReadClampedField(fields_.ccJulianDay, 0, kLastJulianDay, kJulianDayOfAd1);
  const CalendarDate date = JulianDayToDate(jd);
  ListEras(date.jp, date.month, date.day);
  ShowCycles(date.jp);
  ShowWeekday(jd);
  fields_.CCMonth = texts_.month(date.month);
  fields_.CCDay = std::to_string(date.day);
  // A Julian Day's date is the one at its noon, so the time is PM.
  fields_.CCTime = "PM";
}

void CalendarCalculator::CalculateFromCycles() {
  Cycles cycles;
  cycles.lunar = ReadClampedField(fields_.CCLunar, 1, kLunarCycle, 1);
  cycles.solar = ReadClampedField(fields_.CCSolar, 1, kSolarCycle, 1);
  cycles.indiction = ReadClampedField(fields_.CCInterdiction, 1, kIndictionCycle, 1);
  // Without a match this is 6812: the result is then AD 2099, and its cycles replace those typed.
  const int jp = YearOfCycles(cycles);
  ListEras(jp, 1, 1);
  fields_.CCMonth = texts_.month(1);
  fields_.CCDay = "1";
  fields_.CCTime = "PM";
  CalculateFromCalendar();
}

}  // namespace versara::calendar
