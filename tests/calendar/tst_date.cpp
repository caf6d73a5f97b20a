/*
 * Checks CDate, which holds a day as its place, the number of days from 30 December 1899, and
 * knows whether the date last given to it was valid. One test walks the whole range, years 100 to
 * 9999, against the standard library's calendar; the others fix single facts about leap years,
 * weekdays, two-digit years, distances and comparison. A refused date changes the validity but not
 * the place, so the two are checked apart.
 */
#include "calendar/Date.h"
#include "calendar/Weekday.h"
#include "tests/support/Dates.h"

#include <QTest>

#include <array>
#include <chrono>

using quarnel::CCivilDate;
using quarnel::CDate;

// The table of distanceBetweenPlaces has columns of CDate, so the type is declared to Qt's
// meta-type system before it is used there.
Q_DECLARE_METATYPE(CDate)

using quarnel::test::Day;

namespace {

// The calendar facts the walk is checked against: month lengths of a common year, and the leap
// rule of the Gregorian calendar.
int LengthOf(int year, int month) {
    // Month 1 stands at index 0, so the month must be 1 to 12. February's 28 is the one entry that
    // the leap rule overrides.
    static constexpr std::array<int, 12> kCommon = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2004 is leap by the 4, 1900 is not because of the 100, and 2000 is leap again by the 400.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kCommon[static_cast<std::size_t>(month - 1)];
}

// The place and the weekday of a day by the standard library's own civil calendar, an oracle
// apart from the engine's conversions.
std::chrono::sys_days SysDay(int year, int month, int day) {
    // The civil date converts to sys_days, a count of days from 1 January 1970, so two results can
    // simply be subtracted.
    return std::chrono::year{year} / month / day;
}

// Subtracting the epoch turns the library's count into places: 30 December 1899 gives 0, 1 January
// 1900 gives 2, and days before the epoch come out negative.
long long OraclePlace(int year, int month, int day) {
    return (SysDay(year, month, day) - SysDay(1899, 12, 30)).count();
}

int OracleWeekday(int year, int month, int day) {  // 0 Sunday to 6 Saturday
    return static_cast<int>(std::chrono::weekday(SysDay(year, month, day)).c_encoding());
}

bool Same(const CCivilDate& a, const CCivilDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

// The tests make their own dates and share none, so each can be run alone.
class TestDate : public QObject {
    Q_OBJECT

private slots:
    void newDateStandsAtTheEpoch();
    void walkOverTheWholeRange();
    void weekdayFacts_data();
    void weekdayFacts();
    void setDate_data();
    void setDate();
    void rejectedDateKeepsItsPlace_data();
    void rejectedDateKeepsItsPlace();
    void twoDigitYears_data();
    void twoDigitYears();
    void distanceBetweenPlaces_data();
    void distanceBetweenPlaces();
    void comparisonLooksAtThePlaceAlone();
};

// A date is usable without a call to SetDate: it starts valid, at place 0.
void TestDate::newDateStandsAtTheEpoch() {
    const CDate date;
    QVERIFY(date.IsValid());
    QCOMPARE(date.Place(), 0LL);
    QVERIFY(Same(date.GetCivilDate(), {1899, 12, 30}));
    QVERIFY(date == Day(1899, 12, 30));
}

// Every day from 1 January 100 to 31 December 9999, counted by the month lengths above: SetDate
// takes each, its place is the day before's plus one and the standard library's, the weekday of
// the place is the standard library's, the civil date comes back unchanged, and SetDate refuses
// the day after a month's last.
void TestDate::walkOverTheWholeRange() {
    // 9900 years of 365 days, plus the 2400 leap days: 2475 years divisible by 4, less the 99
    // divisible by 100, plus the 24 divisible by 400.
    constexpr long long kDaysInRange = 3615900;

    long long days = 0;
    long long leapDays = 0;
    // The oracle supplies the day before the range because CDate cannot: years 0 to 99 mean 1900
    // to 1999, so 31 December 99 would be taken for 1999.
    long long previousPlace = OraclePlace(99, 12, 31);
    for (int year = 100; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= LengthOf(year, month); ++day) {
                CDate date;
                // SetDate comes first because the checks behind it read the date it has set. The
                // message is put together only when a check fails, and QFAIL then leaves the test
                // at the first wrong day.
                if (date.SetDate(year, month, day) != CDate::Status::Valid || !date.IsValid() ||
                    date.Place() != previousPlace + 1 ||
                    date.Place() != OraclePlace(year, month, day) ||
                    quarnel::WeekdayIndex(quarnel::WeekdayOfPlace(date.Place())) !=
                        OracleWeekday(year, month, day) ||
                    !Same(date.GetCivilDate(), {year, month, day})) {
                    QFAIL(qPrintable(QStringLiteral("wrong at %1-%2-%3, place %4")
                                         .arg(year)
                                         .arg(month)
                                         .arg(day)
                                         .arg(date.Place())));
                }
                previousPlace = date.Place();
                ++days;
                if (month == 2 && day == 29) {
                    ++leapDays;
                }
            }
            // For January this tries the 32nd, for February 1900 the 29th.
            CDate pastTheEnd;
            if (pastTheEnd.SetDate(year, month, LengthOf(year, month) + 1) !=
                CDate::Status::Invalid) {
                QFAIL(qPrintable(QStringLiteral("%1-%2-%3 exists")
                                     .arg(year)
                                     .arg(month)
                                     .arg(LengthOf(year, month) + 1)));
            }
        }
    }
    // The totals guard the walk itself: a wrong month length in LengthOf would show here even if
    // CDate had the same mistake.
    QCOMPARE(days, kDaysInRange);
    QCOMPARE(leapDays, 2400LL);
    // The places run from -657434 to 2958465, and counting both ends takes one more: 2958465 +
    // 657434 + 1 = 3615900.
    QCOMPARE(Day(9999, 12, 31).Place() - Day(100, 1, 1).Place() + 1, kDaysInRange);
}

// The weekdays, from 0 for Sunday to 6 for Saturday, are written down as facts, so this test does
// not lean on the standard library as the walk does.
void TestDate::weekdayFacts_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");

    QTest::newRow("1 January 1900 was a Monday") << 1900 << 1 << 1 << 1;
    // This is place 0, a Saturday; two places on, 1 January 1900 must therefore be a Monday.
    QTest::newRow("30 December 1899 was a Saturday") << 1899 << 12 << 30 << 6;
    QTest::newRow("1 January 2000 was a Saturday") << 2000 << 1 << 1 << 6;
    QTest::newRow("31 December 9999 is a Friday") << 9999 << 12 << 31 << 5;
    // The place is negative here. A C++ remainder of a negative number is negative or zero, so the
    // weekday must be brought back into 0 to 6.
    QTest::newRow("1 January 100 was a Friday") << 100 << 1 << 1 << 5;
    QTest::newRow("1 December 1999 was a Wednesday") << 1999 << 12 << 1 << 3;
    QTest::newRow("1 August 1999 was a Sunday") << 1999 << 8 << 1 << 0;
    QTest::newRow("29 February 2000 was a Tuesday") << 2000 << 2 << 29 << 2;
}

void TestDate::weekdayFacts() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, weekday);
    QCOMPARE(quarnel::WeekdayIndex(quarnel::WeekdayOfPlace(Day(year, month, day).Place())),
             weekday);
}

void TestDate::setDate_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("valid");

    QTest::newRow("first day of the range") << 100 << 1 << 1 << true;
    QTest::newRow("last day of the range") << 9999 << 12 << 31 << true;
    QTest::newRow("year 10000 is past the range") << 10000 << 1 << 1 << false;
    // The years 0 to 99 are left out of this table: they are accepted and mean 1900 to 1999, as
    // twoDigitYears shows.
    QTest::newRow("negative year") << -1 << 1 << 1 << false;
    QTest::newRow("century 1900 is common, no 29 February") << 1900 << 2 << 29 << false;
    QTest::newRow("century 2100 is common, no 29 February") << 2100 << 2 << 29 << false;
    QTest::newRow("century 1800 is common, no 29 February") << 1800 << 2 << 29 << false;
    QTest::newRow("400-year 2000 is leap") << 2000 << 2 << 29 << true;
    QTest::newRow("year divisible by 4 is leap") << 2004 << 2 << 29 << true;
    QTest::newRow("common year has no 29 February") << 1999 << 2 << 29 << false;
    QTest::newRow("April has no 31st") << 1999 << 4 << 31 << false;
    QTest::newRow("day 0") << 1999 << 1 << 0 << false;
    QTest::newRow("day 32") << 1999 << 1 << 32 << false;
    QTest::newRow("month 13") << 1999 << 13 << 1 << false;
    QTest::newRow("month 0") << 1999 << 0 << 1 << false;
    QTest::newRow("month -1") << 1999 << -1 << 1 << false;
}

void TestDate::setDate() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, valid);

    CDate date;
    const CDate::Status status = date.SetDate(year, month, day);
    QCOMPARE(status == CDate::Status::Valid, valid);
    QCOMPARE(date.IsValid(), valid);
    const CCivilDate civil = date.GetCivilDate();
    // A refused date answers -1 in each field, which no real date has, so it cannot be mistaken
    // for the day that was asked for or the one held before.
    const CCivilDate expected = valid ? CCivilDate{year, month, day} : CCivilDate{-1, -1, -1};
    QCOMPARE(civil.year, expected.year);
    QCOMPARE(civil.month, expected.month);
    QCOMPARE(civil.day, expected.day);
}

// The rows are refused for different reasons, year, month or day, and the place must stay
// whichever it is.
void TestDate::rejectedDateKeepsItsPlace_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    QTest::newRow("year past the range") << 10000 << 1 << 1;
    QTest::newRow("negative year") << -1 << 1 << 1;
    QTest::newRow("month past December") << 1999 << 13 << 1;
    QTest::newRow("day past the month") << 1900 << 2 << 29;
}

// A new date made invalid is neither earlier nor later than 30 December 1899, and a date
// that stood elsewhere stays there.
void TestDate::rejectedDateKeepsItsPlace() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);

    CDate fresh;
    fresh.SetDate(year, month, day);
    QVERIFY(!fresh.IsValid());
    QVERIFY(!(fresh > CDate()));
    QVERIFY(!(fresh < CDate()));

    // A new date cannot show that the place is kept, since a place reset to 0 would look the same.
    // This one starts elsewhere.
    CDate moved = Day(2000, 3, 15);
    moved.SetDate(year, month, day);
    QVERIFY(!moved.IsValid());
    QVERIFY(moved == Day(2000, 3, 15));
}

// 99 and 100 stand on the two sides of the edge: the first is moved up by 1900, the second is
// taken as it is.
void TestDate::twoDigitYears_data() {
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("meant");

    QTest::newRow("0 means 1900") << 0 << 1900;
    QTest::newRow("1 means 1901") << 1 << 1901;
    QTest::newRow("99 means 1999") << 99 << 1999;
    QTest::newRow("100 is the year 100") << 100 << 100;
}

void TestDate::twoDigitYears() {
    QFETCH(int, given);
    QFETCH(int, meant);

    const CDate date = Day(given, 12, 1);
    QVERIFY(date.IsValid());
    QVERIFY(Same(date.GetCivilDate(), {meant, 12, 1}));
    QCOMPARE(date.Place(), OraclePlace(meant, 12, 1));
}

void TestDate::distanceBetweenPlaces_data() {
    QTest::addColumn<CDate>("from");
    QTest::addColumn<long long>("days");
    QTest::addColumn<CDate>("to");

    // The places are -29 and 6, and 6 - (-29) = 35: passing from negative to positive must not add
    // or drop a day.
    QTest::newRow("35 days across the epoch") << Day(1899, 12, 1) << 35LL << Day(1900, 1, 5);
    QTest::newRow("25 days back across a year end") << Day(2000, 1, 1) << -25LL << Day(1999, 12, 7);
    QTest::newRow("into a leap day") << Day(2000, 2, 28) << 1LL << Day(2000, 2, 29);
    QTest::newRow("over a common century February") << Day(1900, 2, 28) << 1LL << Day(1900, 3, 1);
    // 400 * 365 days and 97 leap days make 146097.
    QTest::newRow("a 400-year cycle is 146097 days")
        << Day(1600, 3, 1) << 146097LL << Day(2000, 3, 1);
    // One less than the number of days in the range, since this counts the steps between them.
    QTest::newRow("first day to last day") << Day(100, 1, 1) << 3615899LL << Day(9999, 12, 31);
    QTest::newRow("zero days") << Day(1234, 5, 6) << 0LL << Day(1234, 5, 6);
}

void TestDate::distanceBetweenPlaces() {
    QFETCH(CDate, from);
    QFETCH(long long, days);
    QFETCH(CDate, to);

    // An invalid date still has a place, so the subtraction alone would not notice a row whose
    // date was refused.
    QVERIFY(from.IsValid());
    QVERIFY(to.IsValid());
    QCOMPARE(to.Place() - from.Place(), days);
}

void TestDate::comparisonLooksAtThePlaceAlone() {
    const CDate valid = Day(2000, 1, 1);
    CDate invalid = valid;
    // January has no 32nd, so the date turns invalid and keeps the place of 1 January 2000. The
    // comparisons look no further than that; code that cares about validity must ask IsValid
    // itself.
    invalid.SetDate(2000, 1, 32);
    QVERIFY(!invalid.IsValid());
    QVERIFY(invalid == valid);
    QVERIFY(invalid <= valid);
    QVERIFY(invalid >= valid);
    QVERIFY(!(invalid > valid));

    // This pair lies on the two sides of place 0, at -29 and 2.
    QVERIFY(Day(1899, 12, 1) < Day(1900, 1, 1));
    QVERIFY(Day(1999, 12, 31) < Day(2000, 1, 1));
    QVERIFY(Day(100, 1, 1) < Day(9999, 12, 31));
}

// Dates need no application object, so this main makes none.
QTEST_APPLESS_MAIN(TestDate)
#include "tst_date.moc"
