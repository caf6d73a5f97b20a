/*
 * Checks month arithmetic on CMonth values: stepping forward and back, distance, length, first
 * weekday and the month a date lies in. Table-driven slots take their rows from the matching _data
 * slot and make one or two assertions per row. A sweep walks from First() to just before Last(),
 * comparing each step with date values from Day and with weekdays from std::chrono. A separate
 * slot covers what the sweep stops short of, the months just outside the range.
 */
#include "calendar/Month.h"
#include "tests/support/Dates.h"

#include <QTest>

#include <chrono>

using quarnel::CDate;
using quarnel::CMonth;
using quarnel::Weekday;

// QTest's tables hold values by meta-type, so both types are declared at global scope, ahead of
// the addColumn and QFETCH lines that use them.
Q_DECLARE_METATYPE(CMonth)
Q_DECLARE_METATYPE(Weekday)

using quarnel::test::Day;

class TestMonth : public QObject {
    Q_OBJECT

private slots:
    void next_data();
    void next();
    void previous_data();
    void previous();
    void stepsOverEveryMonthOfTheRange();
    void stepsPastTheEndsLeaveTheCalendarBehind();
    void monthOfADate();
    void days_data();
    void days();
    void firstWeekday_data();
    void firstWeekday();
};

void TestMonth::next_data() {
    QTest::addColumn<CMonth>("from");
    QTest::addColumn<CMonth>("expected");

    // December has to carry into the year: (1999, 12) becomes (2000, 1), not a thirteenth month of
    // 1999.
    QTest::newRow("December steps into the next year") << CMonth(1999, 12) << CMonth(2000, 1);
    QTest::newRow("across the epoch") << CMonth(1899, 12) << CMonth(1900, 1);
    QTest::newRow("after a 28-day February") << CMonth(1999, 2) << CMonth(1999, 3);
    QTest::newRow("after a 29-day February") << CMonth(2000, 2) << CMonth(2000, 3);
    QTest::newRow("after a 30-day month") << CMonth(1999, 4) << CMonth(1999, 5);
    QTest::newRow("from the first month of the range") << CMonth(100, 1) << CMonth(100, 2);
    QTest::newRow("into the last month of the range") << CMonth(9999, 11) << CMonth(9999, 12);
}

void TestMonth::next() {
    QFETCH(CMonth, from);
    QFETCH(CMonth, expected);
    QVERIFY(from.Next() == expected);
    // The distance is signed: the later month's Since(earlier) is positive, here one month.
    QCOMPARE(from.Next().Since(from), 1LL);
}

void TestMonth::previous_data() {
    QTest::addColumn<CMonth>("from");
    QTest::addColumn<CMonth>("expected");

    QTest::newRow("January steps into the previous year") << CMonth(2000, 1) << CMonth(1999, 12);
    QTest::newRow("back over a 29-day February") << CMonth(2000, 3) << CMonth(2000, 2);
    QTest::newRow("back over a 28-day February") << CMonth(1999, 3) << CMonth(1999, 2);
    QTest::newRow("back across the epoch") << CMonth(1900, 1) << CMonth(1899, 12);
    QTest::newRow("back over a 31-day month") << CMonth(1999, 9) << CMonth(1999, 8);
    QTest::newRow("into the first month of the range") << CMonth(100, 2) << CMonth(100, 1);
    QTest::newRow("from the last month of the range") << CMonth(9999, 12) << CMonth(9999, 11);
}

void TestMonth::previous() {
    QFETCH(CMonth, from);
    QFETCH(CMonth, expected);
    QVERIFY(from.Previous() == expected);
}

// Every month from January 100 to November 9999 against the date value: the next month's day 1
// is the day after this month's last, and its weekday, the standard library's, follows on from
// this month's length.
void TestMonth::stepsOverEveryMonthOfTheRange() {
    int months = 0;
    // Last() stays out of the loop because the month after it, January 10000, has no valid date
    // for the checks below.
    for (CMonth month = CMonth::First(); month < CMonth::Last(); month = month.Next()) {
        const CMonth next = month.Next();
        const CDate lastDay = Day(month.Year(), month.Number(), month.Days());
        const CDate nextFirst = Day(next.Year(), next.Number(), 1);
        // c_encoding() runs from 0 for Sunday to 6 for Saturday, so WeekdayIndex has to number the
        // days the same way.
        const std::chrono::weekday oracle(
            std::chrono::sys_days(std::chrono::year{next.Year()} / next.Number() / 1));
        // Validity is tested first, so places are compared only between real dates. The last
        // condition goes by length alone: August 1999 begins on a Sunday and has 31 days, 31 mod 7
        // is 3, so September must begin on a Wednesday.
        if (!lastDay.IsValid() || !nextFirst.IsValid() ||
            nextFirst.Place() != lastDay.Place() + 1 || next.FirstPlace() != nextFirst.Place() ||
            !(CMonth::Of(nextFirst) == next) || !(CMonth::Of(lastDay) == month) ||
            !(next.Previous() == month) ||
            static_cast<unsigned>(quarnel::WeekdayIndex(next.FirstWeekday())) !=
                oracle.c_encoding() ||
            quarnel::WeekdayAfter(month.FirstWeekday(), month.Days()) != next.FirstWeekday()) {
            // QFAIL returns from the slot, so the sweep stops at the first month that breaks a
            // rule.
            QFAIL(qPrintable(QStringLiteral("after %1-%2").arg(month.Year()).arg(month.Number())));
        }
        ++months;
    }
    // A loop that ended early would pass every check above, so the steps are counted: 9900 years
    // of 12 months make 118800, and leaving out the last month gives 118799. Since must reach the
    // same number without walking.
    QCOMPARE(months, 9900 * 12 - 1);
    QCOMPARE(CMonth::Last().Since(CMonth::First()), 9900LL * 12 - 1);
}

void TestMonth::stepsPastTheEndsLeaveTheCalendarBehind() {
    QVERIFY(CMonth::First() == CMonth(100, 1));
    QVERIFY(CMonth::Last() == CMonth(9999, 12));
    // A month outside the range is asked only for its order and distance; no date is built from
    // it. A loop running while month <= Last() needs this order to end.
    const CMonth afterLast = CMonth::Last().Next();
    QVERIFY(afterLast > CMonth::Last());
    QCOMPARE(afterLast.Since(CMonth::Last()), 1LL);
    const CMonth beforeFirst = CMonth::First().Previous();
    QVERIFY(beforeFirst < CMonth::First());
    QCOMPARE(CMonth::First().Since(beforeFirst), 1LL);
}

void TestMonth::monthOfADate() {
    QVERIFY(CMonth::Of(Day(1999, 12, 31)) == CMonth(1999, 12));
    // Year 99 is expected to come back as 1999: the month follows the year the date holds, not the
    // number passed to Day.
    QVERIFY(CMonth::Of(Day(99, 2, 10)) == CMonth(1999, 2));
    QCOMPARE(CMonth(2000, 2).FirstPlace(), Day(2000, 2, 1).Place());
}

void TestMonth::days_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");

    // Dividing by 4 is not enough for a leap year: 1900 and 2100 divide by 100 but not by 400 and
    // keep 28 days, while 2000 divides by 400 and has 29.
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
    QTest::newRow("December 9999 has 31 with no month after it") << 9999 << 12 << 31;
}

void TestMonth::days() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(CMonth(year, month).Days(), days);
}

void TestMonth::firstWeekday_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<Weekday>("weekday");

    QTest::newRow("August 1999 begins on a Sunday") << 1999 << 8 << Weekday::Sunday;
    QTest::newRow("February 1999 begins on a Monday") << 1999 << 2 << Weekday::Monday;
    QTest::newRow("June 1999 begins on a Tuesday") << 1999 << 6 << Weekday::Tuesday;
    QTest::newRow("December 1999 begins on a Wednesday") << 1999 << 12 << Weekday::Wednesday;
    QTest::newRow("April 1999 begins on a Thursday") << 1999 << 4 << Weekday::Thursday;
    QTest::newRow("December 2028 begins on a Friday") << 2028 << 12 << Weekday::Friday;
    QTest::newRow("September 2029 begins on a Saturday") << 2029 << 9 << Weekday::Saturday;
    // The Gregorian calendar repeats every 400 years, which are 146097 days or exactly 20871
    // weeks, so January 100 begins on the same weekday as January 2100.
    QTest::newRow("January 100 begins on a Friday") << 100 << 1 << Weekday::Friday;
}

void TestMonth::firstWeekday() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(Weekday, weekday);
    QCOMPARE(CMonth(year, month).FirstWeekday(), weekday);
}

QTEST_APPLESS_MAIN(TestMonth)
#include "tst_month.moc"
