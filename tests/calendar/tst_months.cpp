/*
 * Checks the free functions that treat a CDate as a month: NextMonth, PrevMonth, DaysInMonth and
 * FirstWeekday. FirstOf turns a year and month into the day 1 date that the tables and the sweep
 * pass in. The sweep ties three of the functions together, since the result of NextMonth is used
 * to check DaysInMonth and is then handed to PrevMonth. The remaining slots look at both ends of
 * the range, where a step gives an invalid date that must still sort correctly and have a length
 * of 0.
 */
#include "calendar/Months.h"

#include <QTest>

using quarnel::CDate;
using quarnel::DaysInMonth;
using quarnel::FirstWeekday;
using quarnel::NextMonth;
using quarnel::PrevMonth;

Q_DECLARE_METATYPE(CDate)

namespace {

// Day 1 exists in every month, so no month length has to be known to build the input. Callers here
// keep to January 100 through December 9999.
CDate FirstOf(int year, int month) {
    CDate date;
    date.SetDate(year, month, 1);
    return date;
}

}  // namespace

// QTest calls a slot named X_data before X to fill its table, so the two names must change
// together.
class TestMonths : public QObject {
    Q_OBJECT

private slots:
    void nextMonth_data();
    void nextMonth();
    void prevMonth_data();
    void prevMonth();
    void stepsOverEveryMonthOfTheRange();
    void stepsPastTheEndsLeaveEveryValidDateBehind();
    void daysInMonth_data();
    void daysInMonth();
    void invalidDateHasNoLength();
    void firstWeekday_data();
    void firstWeekday();
};

void TestMonths::nextMonth_data() {
    QTest::addColumn<CDate>("from");
    QTest::addColumn<CDate>("expected");

    QTest::newRow("December steps into the next year") << FirstOf(1999, 12) << FirstOf(2000, 1);
    QTest::newRow("across the epoch") << FirstOf(1899, 12) << FirstOf(1900, 1);
    QTest::newRow("after a 28-day February") << FirstOf(1999, 2) << FirstOf(1999, 3);
    QTest::newRow("after a 29-day February") << FirstOf(2000, 2) << FirstOf(2000, 3);
    QTest::newRow("after a 30-day month") << FirstOf(1999, 4) << FirstOf(1999, 5);
    QTest::newRow("from the first month of the range") << FirstOf(100, 1) << FirstOf(100, 2);
    QTest::newRow("into the last month of the range") << FirstOf(9999, 11) << FirstOf(9999, 12);
}

void TestMonths::nextMonth() {
    QFETCH(CDate, from);
    QFETCH(CDate, expected);
    const CDate next = NextMonth(from);
    // Validity has its own check, so a failure shows whether the step left the range or landed on
    // the wrong month.
    QVERIFY(next.IsValid());
    QVERIFY(next == expected);
}

void TestMonths::prevMonth_data() {
    QTest::addColumn<CDate>("from");
    QTest::addColumn<CDate>("expected");

    QTest::newRow("January steps into the previous year") << FirstOf(2000, 1) << FirstOf(1999, 12);
    QTest::newRow("back over a 29-day February") << FirstOf(2000, 3) << FirstOf(2000, 2);
    QTest::newRow("back over a 28-day February") << FirstOf(1999, 3) << FirstOf(1999, 2);
    QTest::newRow("back across the epoch") << FirstOf(1900, 1) << FirstOf(1899, 12);
    QTest::newRow("back over a 31-day month") << FirstOf(1999, 9) << FirstOf(1999, 8);
    QTest::newRow("into the first month of the range") << FirstOf(100, 2) << FirstOf(100, 1);
    QTest::newRow("from the last month of the range") << FirstOf(9999, 12) << FirstOf(9999, 11);
}

void TestMonths::prevMonth() {
    QFETCH(CDate, from);
    QFETCH(CDate, expected);
    const CDate previous = PrevMonth(from);
    QVERIFY(previous.IsValid());
    QVERIFY(previous == expected);
}

// Every month from January 100 to November 9999: the next one is day 1 of the following month,
// the day before it is the month's last, and the previous month of the next is the month.
void TestMonths::stepsOverEveryMonthOfTheRange() {
    int months = 0;
    for (int year = 100; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // The month after December 9999 is invalid and would fail the first check below;
            // stepsPastTheEndsLeaveEveryValidDateBehind covers it instead.
            if (year == 9999 && month == 12) {
                continue;
            }
            const CDate first = FirstOf(year, month);
            const CDate next = NextMonth(first);
            // The expected month is worked out in plain integers, apart from the date code:
            // 1999-12 gives 2000-1, and 1999-4 gives 1999-5.
            const int nextYear = month == 12 ? year + 1 : year;
            const int nextMonth = month == 12 ? 1 : month + 1;
            if (!next.IsValid() || next.GetYear() != nextYear || next.GetMonth() != nextMonth ||
                next.GetDay() != 1) {
                QFAIL(qPrintable(QStringLiteral("NextMonth of %1-%2").arg(year).arg(month)));
            }
            // One day back from the next month's day 1 is this month's last day, and its day
            // number is the length: 1 March 2000 less one day is 29 February, so 29.
            if (DaysInMonth(first) != (next - quarnel::CDaySpan(1)).GetDay()) {
                QFAIL(qPrintable(QStringLiteral("length of %1-%2").arg(year).arg(month)));
            }
            // PrevMonth starts from next, so the message names the next month and not the one the
            // loop is on.
            if (!(PrevMonth(next) == first)) {
                QFAIL(
                    qPrintable(QStringLiteral("PrevMonth of %1-%2").arg(nextYear).arg(nextMonth)));
            }
            ++months;
        }
    }
    // 9900 years of 12 months are 118800, less the one skipped, 118799. The count shows that the
    // sweep really covered the range.
    QCOMPARE(months, 9900 * 12 - 1);
}

void TestMonths::stepsPastTheEndsLeaveEveryValidDateBehind() {
    const CDate lastMonth = FirstOf(9999, 12);
    const CDate afterLast = NextMonth(lastMonth);
    QVERIFY(!afterLast.IsValid());
    QCOMPARE(afterLast.GetYear(), -1);
    // Being invalid does not take the date out of the ordering. A loop that runs while a date is
    // <= the last month relies on this to stop.
    QVERIFY(afterLast > lastMonth);
    CDate lastDay;
    lastDay.SetDate(9999, 12, 31);
    // 31 December is compared as well as 1 December, because a result that stayed inside the last
    // month would pass the check above but not this one.
    QVERIFY(afterLast > lastDay);

    const CDate firstMonth = FirstOf(100, 1);
    const CDate beforeFirst = PrevMonth(firstMonth);
    QVERIFY(!beforeFirst.IsValid());
    // Day 1 of January 100 is the earliest date in the range used here, so one comparison is
    // enough at this end.
    QVERIFY(beforeFirst < firstMonth);
}

void TestMonths::daysInMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");

    QTest::newRow("century 1900 February is common") << 1900 << 2 << 28;
    QTest::newRow("400-year 2000 February is leap") << 2000 << 2 << 29;
    QTest::newRow("2004 February is leap") << 2004 << 2 << 29;
    QTest::newRow("century 2100 February is common") << 2100 << 2 << 28;
    QTest::newRow("1999 February is common") << 1999 << 2 << 28;
    QTest::newRow("April 1999 has 30") << 1999 << 4 << 30;
    QTest::newRow("April 100 has 30") << 100 << 4 << 30;
    QTest::newRow("April 9999 has 30") << 9999 << 4 << 30;
    QTest::newRow("June has 30") << 2024 << 6 << 30;
    QTest::newRow("September has 30") << 2029 << 9 << 30;
    QTest::newRow("November has 30") << 1999 << 11 << 30;
    QTest::newRow("January has 31") << 100 << 1 << 31;
    QTest::newRow("July has 31") << 1999 << 7 << 31;
    QTest::newRow("August has 31") << 1999 << 8 << 31;
    // The sweep's way of finding a length, one day back from the next month, cannot serve here
    // because that next month is invalid. This row checks the last month directly.
    QTest::newRow("December 9999 has 31 with no month after it") << 9999 << 12 << 31;
}

void TestMonths::daysInMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(DaysInMonth(FirstOf(year, month)), days);
}

// The month past December 9999 is invalid; asking its length must not read outside the table.
void TestMonths::invalidDateHasNoLength() {
    const CDate pastTheEnd = NextMonth(FirstOf(9999, 12));
    QVERIFY(!pastTheEnd.IsValid());
    // With a length of 0, a loop over the days of such a month runs no times.
    QCOMPARE(DaysInMonth(pastTheEnd), 0);
}

void TestMonths::firstWeekday_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("weekday");

    // Weekdays are plain ints from 0 for Sunday to 6 for Saturday. The rows agree with each other:
    // June 1999 begins on 2 and has 30 days, so July begins on 32 mod 7 = 4, and 31 days later
    // August begins on 35 mod 7 = 0.
    QTest::newRow("August 1999 begins on a Sunday") << 1999 << 8 << 0;
    QTest::newRow("February 1999 begins on a Monday") << 1999 << 2 << 1;
    QTest::newRow("June 1999 begins on a Tuesday") << 1999 << 6 << 2;
    QTest::newRow("December 1999 begins on a Wednesday") << 1999 << 12 << 3;
    QTest::newRow("April 1999 begins on a Thursday") << 1999 << 4 << 4;
    QTest::newRow("December 2028 begins on a Friday") << 2028 << 12 << 5;
    QTest::newRow("September 2029 begins on a Saturday") << 2029 << 9 << 6;
    QTest::newRow("January 100 begins on a Friday") << 100 << 1 << 5;
}

void TestMonths::firstWeekday() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, weekday);
    QCOMPARE(FirstWeekday(FirstOf(year, month)), weekday);
}

// The tests need no application object or event loop. The moc output is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestMonths)
#include "tst_months.moc"
