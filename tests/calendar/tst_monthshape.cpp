#include "calendar/MonthShape.h"

#include <QTest>

#include <chrono>

using quarnel::CMonth;
using quarnel::CMonthShape;
using quarnel::MonthShape;
using quarnel::Weekday;

Q_DECLARE_METATYPE(Weekday)

namespace {

namespace chr = std::chrono;

// ISO 8601 by its own definition, through <chrono>: week 1 of a year is the week of 4 January,
// weeks begin on Monday, and a day before that year's first Monday belongs to the year before.
chr::sys_days MondayOfWeekOne(chr::year year) {
    const chr::sys_days fourth = year / chr::January / 4;
    return fourth - (chr::weekday(fourth) - chr::Monday);
}

int IsoWeek(chr::sys_days day) {
    chr::year year = chr::year_month_day(day).year();
    if (day >= MondayOfWeekOne(year + chr::years(1))) {
        year += chr::years(1);
    } else if (day < MondayOfWeekOne(year)) {
        year -= chr::years(1);
    }
    return static_cast<int>((day - MondayOfWeekOne(year)).count() / 7) + 1;
}

}  // namespace

class TestMonthShape : public QObject {
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void weekNumbers_data();
    void weekNumbers();
    void weekNumberFacts_data();
    void weekNumberFacts();
    void rowWeeks_data();
    void rowWeeks();
    void rowWeeksOfEveryRow_data();
    void rowWeeksOfEveryRow();
};

// Months chosen by shape (four, five and six week rows), by every weekday of day 1 under the
// first columns that the pages offer, and by the two ends of the calendar. The blanks are
// worked out by hand from the weekday of day 1 and the month's length.
void TestMonthShape::shapes_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<Weekday>("firstColumn");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("trailing");
    QTest::addColumn<int>("rows");

    const Weekday sunday = Weekday::Sunday;
    const Weekday monday = Weekday::Monday;
    QTest::newRow("4 rows: February 2015 from Sunday, on a Sunday")
        << 2015 << 2 << sunday << 28 << 0 << 0 << 4;
    QTest::newRow("4 rows: February 1999 from Monday, on a Monday")
        << 1999 << 2 << monday << 28 << 0 << 0 << 4;
    QTest::newRow("5 rows: February 1999 from Sunday") << 1999 << 2 << sunday << 28 << 1 << 6 << 5;
    QTest::newRow("5 rows ending full: February 2004 from Monday")
        << 2004 << 2 << monday << 29 << 6 << 0 << 5;
    QTest::newRow("6 rows: December 2028 from Sunday") << 2028 << 12 << sunday << 31 << 5 << 6 << 6;
    QTest::newRow("6 rows: September 2029 from Sunday") << 2029 << 9 << sunday << 30 << 6 << 6 << 6;
    QTest::newRow("6 rows: August 1999 from Monday") << 1999 << 8 << monday << 31 << 6 << 5 << 6;

    QTest::newRow("Sunday day 1 from Sunday: August 1999")
        << 1999 << 8 << sunday << 31 << 0 << 4 << 5;
    QTest::newRow("Monday day 1 from Sunday: February 1999")
        << 1999 << 2 << sunday << 28 << 1 << 6 << 5;
    QTest::newRow("Tuesday day 1 from Sunday: June 1999")
        << 1999 << 6 << sunday << 30 << 2 << 3 << 5;
    QTest::newRow("Tuesday day 1 from Monday: June 1999")
        << 1999 << 6 << monday << 30 << 1 << 4 << 5;
    QTest::newRow("Wednesday day 1 from Sunday: September 1999")
        << 1999 << 9 << sunday << 30 << 3 << 2 << 5;
    QTest::newRow("Wednesday day 1 from Monday: September 1999")
        << 1999 << 9 << monday << 30 << 2 << 3 << 5;
    QTest::newRow("Thursday day 1 from Sunday: April 1999")
        << 1999 << 4 << sunday << 30 << 4 << 1 << 5;
    QTest::newRow("Thursday day 1 from Monday: April 1999")
        << 1999 << 4 << monday << 30 << 3 << 2 << 5;
    QTest::newRow("Friday day 1 from Sunday: January 1999")
        << 1999 << 1 << sunday << 31 << 5 << 6 << 6;
    QTest::newRow("Friday day 1 from Monday: January 1999")
        << 1999 << 1 << monday << 31 << 4 << 0 << 5;
    QTest::newRow("Saturday day 1 from Sunday: May 1999")
        << 1999 << 5 << sunday << 31 << 6 << 5 << 6;
    QTest::newRow("Saturday day 1 from Monday: May 1999")
        << 1999 << 5 << monday << 31 << 5 << 6 << 6;
    QTest::newRow("Saturday day 1 from Saturday: May 1999")
        << 1999 << 5 << Weekday::Saturday << 31 << 0 << 4 << 5;
    QTest::newRow("Sunday day 1 from Saturday: August 1999")
        << 1999 << 8 << Weekday::Saturday << 31 << 1 << 3 << 5;

    QTest::newRow("first month of the calendar: January 100 from Sunday")
        << 100 << 1 << sunday << 31 << 5 << 6 << 6;
    QTest::newRow("first month of the calendar: January 100 from Monday")
        << 100 << 1 << monday << 31 << 4 << 0 << 5;
    QTest::newRow("last month of the calendar: December 9999 from Sunday")
        << 9999 << 12 << sunday << 31 << 3 << 1 << 5;
    QTest::newRow("last month of the calendar: December 9999 from Monday")
        << 9999 << 12 << monday << 31 << 2 << 2 << 5;

    QTest::newRow("day 1 in the first column when the week begins on its weekday")
        << 1999 << 9 << Weekday::Wednesday << 30 << 0 << 5 << 5;
}

void TestMonthShape::shapes() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(Weekday, firstColumn);
    QFETCH(int, days);
    QFETCH(int, leading);
    QFETCH(int, trailing);
    QFETCH(int, rows);

    const CMonthShape shape = MonthShape(CMonth(year, month), firstColumn);
    QCOMPARE(shape.firstColumn, firstColumn);
    QCOMPARE(shape.days, days);
    QCOMPARE(shape.leadingBlanks, leading);
    QCOMPARE(shape.TrailingBlanks(), trailing);
    QCOMPARE(shape.Rows(), rows);
    QCOMPARE(leading + days + trailing, rows * 7);
}

// Whole years, every month and every first column, against the definition above: the first
// and last years of the calendar, years of 53 weeks beginning on a Thursday (2004, 2015) and
// on a Wednesday of a leap year (2020), and years whose first days lie in the year before's
// last week (2021, 2010).
void TestMonthShape::weekNumbers_data() {
    QTest::addColumn<int>("year");

    for (const int year : {100, 1999, 2004, 2010, 2015, 2020, 2021, 2024, 9999}) {
        QTest::newRow(qPrintable(QString::number(year))) << year;
    }
}

void TestMonthShape::weekNumbers() {
    QFETCH(int, year);

    for (int month = 1; month <= 12; ++month) {
        for (int first = 0; first < 7; ++first) {
            const auto firstColumn = static_cast<Weekday>(first);
            const CMonth calendarMonth(year, month);
            const CMonthShape shape = MonthShape(calendarMonth, firstColumn);
            const chr::sys_days dayOne =
                chr::year(year) / chr::month(static_cast<unsigned>(month)) / 1;
            for (int row = 0; row < shape.Rows(); ++row) {
                const chr::sys_days rowStart =
                    dayOne - chr::days(shape.leadingBlanks) + chr::days(7 * row);
                chr::sys_days thursday = rowStart;
                while (chr::weekday(thursday) != chr::Thursday) {
                    thursday += chr::days(1);
                }
                const int expected = IsoWeek(thursday);
                const int actual = quarnel::RowWeekNumber(calendarMonth, shape, row);
                if (actual != expected) {
                    QFAIL(qPrintable(QStringLiteral("%1-%2 from weekday %3, row %4: %5, not %6")
                                         .arg(year)
                                         .arg(month)
                                         .arg(first)
                                         .arg(row)
                                         .arg(actual)
                                         .arg(expected)));
                }
            }
        }
    }
}

// A few weeks looked up in a printed calendar, for the oracle above as much as for the code.
void TestMonthShape::weekNumberFacts_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<Weekday>("firstColumn");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("week");

    QTest::newRow("1 January 2021 lies in week 53 of 2020")
        << 2021 << 1 << Weekday::Monday << 0 << 53;
    QTest::newRow("the last row of December 2004 is week 53")
        << 2004 << 12 << Weekday::Monday << 4 << 53;
    QTest::newRow("31 December 2024 lies in week 1 of 2025")
        << 2024 << 12 << Weekday::Monday << 5 << 1;
    QTest::newRow("the row of 1 January 1999 is week 53 of 1998")
        << 1999 << 1 << Weekday::Monday << 0 << 53;
    QTest::newRow("from Sunday, 3 January 2021 begins the row of week 1")
        << 2021 << 1 << Weekday::Sunday << 1 << 1;
}

void TestMonthShape::weekNumberFacts() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(Weekday, firstColumn);
    QFETCH(int, row);
    QFETCH(int, week);

    const CMonth calendarMonth(year, month);
    QCOMPARE(quarnel::RowWeekNumber(calendarMonth, MonthShape(calendarMonth, firstColumn), row),
             week);
}

// Rows whose first column is not Monday, worked out by hand from a printed calendar: 1 March
// 2026 is a Sunday of week 9, 2 March the Monday of week 10; 1 February 2026 is a Sunday of
// week 5, 28 February a Saturday of week 9; 1 January 2021 a Friday of week 53 of 2020, 31
// January a Sunday of week 4; 1 December 2024 a Sunday of week 48, 31 December a Tuesday of
// week 1 of 2025; 31 May 2026 a Sunday of week 22. A row whose Thursday lies past the month's
// end may hold only days of the week before it.
void TestMonthShape::rowWeeks_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<Weekday>("firstColumn");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    QTest::newRow("Sunday first: Sunday 1 to Saturday 7 March 2026 are weeks 9 and 10")
        << 2026 << 3 << Weekday::Sunday << 0 << 9 << 10;
    QTest::newRow("Sunday first: 29 to 31 March 2026 are weeks 13 and 14")
        << 2026 << 3 << Weekday::Sunday << 4 << 13 << 14;
    QTest::newRow("Sunday first: a last row of Sunday 31 May 2026 alone is week 22, not 23")
        << 2026 << 5 << Weekday::Sunday << 5 << 22 << 22;
    QTest::newRow("Sunday first: a first row of Saturday 1 August 2026 alone is week 31")
        << 2026 << 8 << Weekday::Sunday << 0 << 31 << 31;
    QTest::newRow("Saturday first: Sunday 1 to Friday 6 February 2026 are weeks 5 and 6")
        << 2026 << 2 << Weekday::Saturday << 0 << 5 << 6;
    QTest::newRow("Saturday first: Saturday 7 to Friday 13 February 2026 are weeks 6 and 7")
        << 2026 << 2 << Weekday::Saturday << 1 << 6 << 7;
    QTest::newRow("Saturday first: a last row of Saturday 28 February 2026 is week 9, not 10")
        << 2026 << 2 << Weekday::Saturday << 4 << 9 << 9;
    QTest::newRow("from the 1st: Friday 1 to Thursday 7 January 2021 are weeks 53 and 1")
        << 2021 << 1 << Weekday::Friday << 0 << 53 << 1;
    QTest::newRow("from the 1st: 29 to 31 January 2021 are week 4, not 5")
        << 2021 << 1 << Weekday::Friday << 4 << 4 << 4;
    QTest::newRow("from the 1st: Sunday 1 to Saturday 7 December 2024 are weeks 48 and 49")
        << 2024 << 12 << Weekday::Sunday << 0 << 48 << 49;
    QTest::newRow("from the 1st: 29 to 31 December 2024 are week 52 and week 1 of 2025")
        << 2024 << 12 << Weekday::Sunday << 4 << 52 << 1;
    QTest::newRow("from the 1st: a month that begins on Monday has rows of one week")
        << 2026 << 6 << Weekday::Monday << 0 << 23 << 23;
    QTest::newRow("Monday first: the row of Sunday 1 March 2026 alone is week 9")
        << 2026 << 3 << Weekday::Monday << 0 << 9 << 9;
}

void TestMonthShape::rowWeeks() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(Weekday, firstColumn);
    QFETCH(int, row);
    QFETCH(int, first);
    QFETCH(int, last);

    const CMonth calendarMonth(year, month);
    const quarnel::CIsoWeeks weeks =
        quarnel::RowIsoWeeks(calendarMonth, MonthShape(calendarMonth, firstColumn), row);
    QCOMPARE(weeks.first, first);
    QCOMPARE(weeks.last, last);
    QCOMPARE(weeks.Two(), first != last);
}

void TestMonthShape::rowWeeksOfEveryRow_data() {
    weekNumbers_data();
}

// Every row of whole years from every first column: each of the month's days in the row lies
// in the row's first or last week, the first day in the first and the last day in the last.
void TestMonthShape::rowWeeksOfEveryRow() {
    QFETCH(int, year);

    for (int month = 1; month <= 12; ++month) {
        for (int first = 0; first < 7; ++first) {
            const CMonth calendarMonth(year, month);
            const CMonthShape shape = MonthShape(calendarMonth, static_cast<Weekday>(first));
            const chr::sys_days dayOne =
                chr::year(year) / chr::month(static_cast<unsigned>(month)) / 1;
            for (int row = 0; row < shape.Rows(); ++row) {
                const int from = std::max(row * 7 - shape.leadingBlanks, 0);
                const int to = std::min((row + 1) * 7 - shape.leadingBlanks, shape.days) - 1;
                const quarnel::CIsoWeeks weeks = quarnel::RowIsoWeeks(calendarMonth, shape, row);
                const QString where = QStringLiteral("%1-%2 from weekday %3, row %4")
                                          .arg(year)
                                          .arg(month)
                                          .arg(first)
                                          .arg(row);
                QVERIFY2(weeks.first == IsoWeek(dayOne + chr::days(from)), qPrintable(where));
                QVERIFY2(weeks.last == IsoWeek(dayOne + chr::days(to)), qPrintable(where));
                for (int day = from; day <= to; ++day) {
                    const int week = IsoWeek(dayOne + chr::days(day));
                    QVERIFY2(week == weeks.first || week == weeks.last, qPrintable(where));
                }
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestMonthShape)
#include "tst_monthshape.moc"
