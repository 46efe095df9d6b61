// The calendar dialog over the English catalogue: every field filled from a date, from a
// Julian Day and from cycles; refusals; the Utilities menu opening it.
#include "shell/calendar_view.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "shell/command_numbers.h"
#include "shell/mdi_form_test_fixture.h"

namespace versara::testing {
namespace {

using shell::Command;

// Opens the dialog over the fixture's form, catalogue and recording ui. The tests type into edits
// and click buttons by object name, as a user would, and help contexts are collected in helps.
class CalendarViewTest : public MdiFormTest {
 protected:
  void SetUp() override {
    MdiFormTest::SetUp();
    dialog = std::make_unique<shell::TCalendarCalculator>(
        form.get(), context->store.messages, ui, [this](int help) { helps.push_back(help); });
  }
  // The dialog is a child of the form. If the form were destroyed first it would delete the dialog
  // too, and the unique_ptr would then delete it a second time.
  void TearDown() override {
    dialog.reset();
    MdiFormTest::TearDown();
  }
  QString Field(const char* name) const { return dialog->field(name).text(); }
  // Puts the whole result on one line, so a single comparison covers every edit. "JD" and "cycles"
  // are fixed words that separate the groups.
  QString Shown() const {
    return QStringList{Field("CCDayOfWeek"),   Field("CCDay"),
                       Field("CCMonth"),       Field("CCYear"),
                       Field("CCTime"),        "JD",
                       Field("ccJulianDay"),   "cycles",
                       Field("CCLunar"),       Field("CCSolar"),
                       Field("CCInterdiction")}
        .join(' ');
  }
  QPushButton& Button(const char* name) const { return *dialog->findChild<QPushButton*>(name); }
  void Type(const char* name, const QString& text) { dialog->field(name).setText(text); }

  std::unique_ptr<shell::TCalendarCalculator> dialog;
  std::vector<int> helps;
};

// The cycles can be checked by hand: 2000 AD is year 6713 of the Julian Period, and dividing by
// 19, 28 and 15 leaves 6, 21 and 8. At nine in the morning the day still belongs to 1999, year
// 6712, which leaves 5, 20 and 7.
TEST_F(CalendarViewTest, ShowFillsEveryFieldWithTheCataloguesWords) {
  dialog->FormShow(2000, 1, 1, 14);
  EXPECT_EQ(dialog->windowTitle(), "Calendar Calculator");
  EXPECT_EQ(Shown(), "Saturday 1 January 2000 AD PM JD 2451545 cycles 6 21 8");
  ASSERT_EQ(dialog->periods().count(), 6);
  EXPECT_EQ(dialog->periods().item(0)->text(), "Julian Period - 6713 JP");
  EXPECT_EQ(dialog->periods().item(5)->text(), "Next sabbatical year - 2000 AD");
  EXPECT_EQ(Button("CalculateFromJulianDay").text(), "&Julian Day");
  EXPECT_EQ(Button("CmdHelp").text(), "&Help");
  EXPECT_TRUE(ui.boxes.empty());

  // Before noon the Julian Day is the one that began the day before at noon.
  dialog->FormShow(2000, 1, 1, 9);
  EXPECT_EQ(Shown(), "Saturday 1 January 2000 AD AM JD 2451544 cycles 5 20 7");
}

TEST_F(CalendarViewTest, FromJulianDayAndFromCycles) {
  dialog->FormShow(2000, 1, 1, 14);
  Type("ccJulianDay", "1721424");
  Button("CalculateFromJulianDay").click();
  EXPECT_EQ(Shown(), "Saturday 1 January 1 AD PM JD 1721424 cycles 2 10 4");
  EXPECT_EQ(dialog->periods().item(2)->text(), "Olympiad - 194.4");

  // Enter in the Julian Day field calculates from it; the clamped value is shown.
  dialog->show();
  // keyPressEvent picks the calculation by focus, so the edit needs it before the key is sent.
  dialog->field("ccJulianDay").setFocus();
  Type("ccJulianDay", "9999999");
  QTest::keyClick(&dialog->field("ccJulianDay"), Qt::Key_Return);
  // The upper limit is 31 December 2099, which is 36524 days after 1 January 2000: 2451545 + 36524
  // = 2488069.
  EXPECT_EQ(Shown(), "Thursday 31 December 2099 AD PM JD 2488069 cycles 10 8 2");

  // A set of three cycles recurs only after 19 x 28 x 15 = 7980 years, so 6, 21 and 8 are enough
  // to get back to 2000. The day becomes 1 January although 31 December was shown.
  Type("CCLunar", "6");
  Type("CCSolar", "21");
  Type("CCInterdiction", "8");
  Button("CalculateFromCycles").click();
  EXPECT_EQ(Shown(), "Saturday 1 January 2000 AD PM JD 2451545 cycles 6 21 8");
  Type("CCLunar", "40");
  Button("CalculateFromCycles").click();
  // The value is limited to 19, not wrapped round: 40 mod 19 would be 2.
  EXPECT_EQ(Field("CCLunar"), "19");
}

TEST_F(CalendarViewTest, FromCalendarWithErasAndRefusals) {
  dialog->FormShow(2000, 1, 1, 14);
  // Year 3 from the creation, first quarter. The quarter replaces the 1 January left in the other
  // edits, hence 1 October.
  Type("CCYear", "3a am");
  Button("CalculateFromCalendar").click();
  EXPECT_EQ(Shown(), "Monday 1 October 4002 BC PM JD 259966 cycles 9 12 7");

  // 1900 is divisible by 100 but not by 400, so its Gregorian February has 28 days.
  Type("CCYear", "1900");
  Type("CCMonth", "feb");
  Type("CCDay", "29");
  Button("CalculateFromCalendar").click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "Calendar");
  EXPECT_NE(ui.boxes[0].text.find("does not exist"), std::string::npos) << ui.boxes[0].text;
  // The Julian Day and eras stay those of the last date that exists.
  EXPECT_EQ(Field("ccJulianDay"), "259966");

  Button("CmdHelp").click();
  EXPECT_EQ(helps, std::vector<int>{shell::kCalendarHelp});
}

TEST_F(CalendarViewTest, UtilitiesCalendarOpensOnToday) {
  // The menu command has to create its own dialog, so the fixture's is removed first.
  dialog.reset();
  QString title, day;
  // Registered before the command runs, because a modal dialog blocks until it is closed. The
  // texts are copied out while it is still open.
  AnswerModal([&](QWidget& modal) {
    auto* calendar = qobject_cast<shell::TCalendarCalculator*>(&modal);
    ASSERT_NE(calendar, nullptr);
    title = calendar->windowTitle();
    day = calendar->field("CCDay").text();
    calendar->reject();
  });
  form->RunCommand(CommandNumber(Command::kUtilitiesCalendar));
  EXPECT_EQ(title, "Calendar Calculator");
  EXPECT_EQ(day, QString::number(QDate::currentDate().day()));
}

}  // namespace
}  // namespace versara::testing
