// versara calendar, run as the built tool: the three ways in, clamping and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "testing/tool_runner.h"

namespace versara::tool {
namespace {

using Lines = std::vector<std::string>;

// Runs the calendar command as a process and compares its printed lines with known results. The
// tests cover the three ways to name a day, the change of Julian Day at noon, years BC and clamped
// values. They also separate the two kinds of refusal: status 1 for a date or time that cannot be
// used, status 2 for a wrong combination of arguments.
class CalendarCommandTest : public ::testing::Test {
 protected:
  testing::ToolRun Tool(const Lines& arguments) {
    return testing::RunToolInHome(VERSARA_TOOL_PATH, home.path(), arguments);
  }
  testing::TempDir home;
};

TEST_F(CalendarCommandTest, DateJulianDayAndCyclesAgree) {
  const Lines j2000 = {"date: Saturday 1 January 2000 AD PM",
                       "julian day: 2451545",
                       "cycles: lunar 6, solar 21, indiction 8",
                       "era: Julian Period - 6713 JP",
                       "era: Anno Mundi - 6003 AM",
                       "era: Olympiad - 694.3",
                       "era: From the founding of Rome - 2747",
                       "era: Next jubilee year - 2035 AD",
                       "era: Next sabbatical year - 2000 AD"};
  // All three argument lists lead to the same day, so one expected output serves them. The cycles
  // repeat together only after 19 x 28 x 15 = 7980 years, so they fix the year: 6713 of the Julian
  // Period leaves 6, 21 and 8 when divided by 19, 28 and 15.
  for (const Lines& args :
       {Lines{"calendar", "--date", "2000-01-01", "--time", "12:00"},
        Lines{"calendar", "--jd", "2451545"}, Lines{"calendar", "--cycles", "6", "21", "8"}}) {
    const testing::ToolRun run = Tool(args);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.lines, j2000) << args[1];
  }
}

TEST_F(CalendarCommandTest, BeforeNoonBelongsToTheDayBefore) {
  // Julian Days begin at noon. 09:30 is reduced to AM, which keeps the civil date but gives
  // 2451544, one less than the afternoon's 2451545.
  const testing::ToolRun run = Tool({"calendar", "--date", "2000-01-01", "--time", "09:30"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines[0], "date: Saturday 1 January 2000 AD AM");
  EXPECT_EQ(run.lines[1], "julian day: 2451544");
}

TEST_F(CalendarCommandTest, YearsBcAndClampedValues) {
  // Without --time the command assumes PM, so this is the noon at which day 0 begins and all three
  // cycles stand at 1.
  testing::ToolRun run = Tool({"calendar", "--date", "-4713-01-01"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"date: Monday 1 January 4713 BC PM", "julian day: 0",
                              "cycles: lunar 1, solar 1, indiction 1", "era: Julian Period - 1 JP",
                              "era: Anno Mundi - -709 AM"}));
  // Too large a number is clamped to the last supported day, 36524 days after 1 January 2000:
  // 2451545 + 36524 = 2488069.
  run = Tool({"calendar", "--jd", "9999999"});
  EXPECT_EQ(run.lines[0], "date: Thursday 31 December 2099 AD PM");
  EXPECT_EQ(run.lines[1], "julian day: 2488069");
  run = Tool({"calendar", "--date", "2000-01-45"});
  EXPECT_EQ(run.lines[0], "date: Monday 31 January 2000 AD PM");
}

TEST_F(CalendarCommandTest, RefusalsAndUsage) {
  // Unlike day 45 above, these dates are refused and not clamped, and nothing goes to standard
  // output.
  for (const char* date : {"1900-02-29", "1752-09-05", "2100-01-01"}) {
    const testing::ToolRun run = Tool({"calendar", "--date", date});
    EXPECT_EQ(run.status, 1) << date;
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.errors.find("does not exist"), std::string::npos) << run.errors;
  }
  // Year 0 and hour 25 are turned down while the values are read, which counts as a failure (1).
  // The calls after them name no way in, two at once, or too few cycles, which is a usage error
  // (2).
  EXPECT_EQ(Tool({"calendar", "--date", "0-01-01"}).status, 1);
  EXPECT_EQ(Tool({"calendar", "--date", "2000-01-01", "--time", "25:00"}).status, 1);
  EXPECT_EQ(Tool({"calendar"}).status, 2);
  EXPECT_EQ(Tool({"calendar", "--jd", "1", "--cycles", "1", "1", "1"}).status, 2);
  EXPECT_EQ(Tool({"calendar", "--cycles", "1", "1"}).status, 2);
}

}  // namespace
}  // namespace versara::tool
