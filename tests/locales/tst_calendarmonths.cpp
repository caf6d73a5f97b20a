#include "calendar/CivilDays.h"
#include "locales/CalendarMonths.h"

#include "../support/IcuOracle.h"

#include <QTest>

#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uvernum.h>

#include <cmath>
#include <memory>

using quarnel::CCalendarMonths;
using quarnel::CLocaleTag;
using quarnel::CMonthSpan;
using quarnel::DaysFromCivil;

// A month of ICU's fields: its MONTH and whether it is a leap month.
struct CIcuMonth {
    int month;
    bool leap;
};
using IcuMonths = QList<CIcuMonth>;
Q_DECLARE_METATYPE(IcuMonths)

// The months of other calendars held against ICU's own conversions, asked here directly
// from the month's fields (where the locale layer steps from month to month), and against
// the calendars' known new years.
class TestCalendarMonths : public QObject {
    Q_OBJECT

private slots:
    void yearMonths_data();
    void yearMonths();
    void texts_data();
    void texts();
    void monthsFollowOneAnother_data();
    void monthsFollowOneAnother();
    void namesOverTheYears_data();
    void namesOverTheYears();
    void namesAndLocaleDefault();
    void monthPastTheYear();
    void longRunReadTwice();
    void countedOverYears_data();
    void countedOverYears();
    void readAhead_data();
    void readAhead();
    void readAheadLeftEarly();
    void worksBeside_data();
    void worksBeside();
};

namespace {

constexpr double kMillisPerDay = 86400000.0;

std::unique_ptr<CCalendarMonths> Months(const char* tag, const char* calendar) {
    return CCalendarMonths::Make(*CLocaleTag::Parse(tag), calendar);
}

std::unique_ptr<icu::Calendar> IcuCalendar(const char* calendar) {
    return quarnel::test::IcuCalendar("en", calendar);
}

long long PlaceOf(UDate millis) {
    return static_cast<long long>(std::floor(millis / kMillisPerDay)) + DaysFromCivil(1970, 1, 1);
}

UDate MillisOf(long long place) {
    return static_cast<double>(place - DaysFromCivil(1970, 1, 1)) * kMillisPerDay;
}

// ICU's text of the day at `place` in the best pattern of `skeleton` for that calendar.
QString IcuText(const char* tag, const char* calendar, const char16_t* skeleton, long long place,
                bool heading) {
    return quarnel::test::IcuText(tag, calendar, skeleton, MillisOf(place), heading);
}

}  // namespace

// Each year's months in their order, leap months counted where they fall: ICU places each
// from its own fields, and the year begins and ends on its known new years.
void TestCalendarMonths::yearMonths_data() {
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<int>("year");
    QTest::addColumn<long long>("newYear");
    QTest::addColumn<long long>("nextNewYear");
    QTest::addColumn<IcuMonths>("months");

    IcuMonths twelve;
    for (int month = 0; month < 12; ++month) {
        twelve.append({month, false});
    }
    IcuMonths hebrewLeap;
    for (int month = 0; month < 13; ++month) {
        hebrewLeap.append({month, false});
    }
    // A common Hebrew year has no Adar I, ICU's month 5.
    IcuMonths hebrewCommon = hebrewLeap;
    hebrewCommon.removeAt(5);
    // The Chinese year 4660 (2023) has a second month twice, the leap one after the other.
    IcuMonths chineseLeap = twelve;
    chineseLeap.insert(2, {1, true});

    // Nowruz 1403 on 20 March 2024, 1404 on 21 March 2025.
    QTest::newRow("persian leap year of 12 months")
        << "persian" << 1403 << DaysFromCivil(2024, 3, 20) << DaysFromCivil(2025, 3, 21) << twelve;
    // Rosh Hashanah 5784 on 16 September 2023, 5785 on 3 October 2024, 5786 on 23 September
    // 2025.
    QTest::newRow("hebrew leap year with Adar I") << "hebrew" << 5784 << DaysFromCivil(2023, 9, 16)
                                                  << DaysFromCivil(2024, 10, 3) << hebrewLeap;
    QTest::newRow("hebrew common year without Adar I")
        << "hebrew" << 5785 << DaysFromCivil(2024, 10, 3) << DaysFromCivil(2025, 9, 23)
        << hebrewCommon;
    // 1 Muharram 1445 on 19 July 2023, 1446 on 7 July 2024 in Saudi Arabia's calendar.
    QTest::newRow("umm al-qura lunar year")
        << "islamic-umalqura" << 1445 << DaysFromCivil(2023, 7, 19) << DaysFromCivil(2024, 7, 7)
        << twelve;
    // The new years of 22 January 2023 and 10 February 2024.
    QTest::newRow("chinese year with a leap second month")
        << "chinese" << 4660 << DaysFromCivil(2023, 1, 22) << DaysFromCivil(2024, 2, 10)
        << chineseLeap;
}

void TestCalendarMonths::yearMonths() {
    QFETCH(QString, calendar);
    QFETCH(int, year);
    QFETCH(long long, newYear);
    QFETCH(long long, nextNewYear);
    QFETCH(IcuMonths, months);

    const auto source = Months("en", calendar.toLatin1().constData());
    QVERIFY(source);
    QCOMPARE(source->MonthsInYear(year), months.size());
    QCOMPARE(source->FirstPlace(year, 1), newYear);
    const std::unique_ptr<icu::Calendar> icu = IcuCalendar(calendar.toLatin1().constData());
    long long expectedFirst = newYear;
    for (int number = 1; number <= months.size(); ++number) {
        const CIcuMonth& fields = months[number - 1];
        UErrorCode status = U_ZERO_ERROR;
        icu->clear();
        icu->set(UCAL_EXTENDED_YEAR, year);
        icu->set(UCAL_MONTH, fields.month);
        icu->set(UCAL_IS_LEAP_MONTH, fields.leap ? 1 : 0);
        icu->set(UCAL_DATE, 1);
        const long long icuFirst = PlaceOf(icu->getTime(status));
        const int icuDays = icu->getActualMaximum(UCAL_DATE, status);
        QVERIFY(U_SUCCESS(status));

        const std::optional<long long> first = source->FirstPlace(year, number);
        QVERIFY2(first, qPrintable(QString::number(number)));
        QCOMPARE(*first, icuFirst);
        QCOMPARE(*first, expectedFirst);
        const CMonthSpan span = source->MonthAt(*first + icuDays / 2);
        QCOMPARE(span.firstPlace, icuFirst);
        QCOMPARE(span.days, icuDays);
        QCOMPARE(span.year, year);
        QCOMPARE(span.number, number);
        expectedFirst = span.NextPlace();
    }
    QCOMPARE(expectedFirst, nextNewYear);
}

// The month's name and headings are CLDR's for that calendar in the page's language, as
// ICU's pattern generator gives them, and known names where a leap month renames its
// neighbour.
void TestCalendarMonths::texts_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<long long>("place");
    QTest::addColumn<QString>("name");

    QTest::newRow("persian first month") << "en"
                                         << "persian" << DaysFromCivil(2024, 3, 20) << "Farvardin";
    QTest::newRow("persian in persian") << "fa"
                                        << "persian" << DaysFromCivil(2024, 3, 20) << "فروردین";
    QTest::newRow("hebrew leap year's Adar I")
        << "en"
        << "hebrew" << DaysFromCivil(2024, 2, 10) << "Adar I";
    QTest::newRow("hebrew leap year's Adar II")
        << "en"
        << "hebrew" << DaysFromCivil(2024, 3, 11) << "Adar II";
    QTest::newRow("hebrew common year's Adar") << "en"
                                               << "hebrew" << DaysFromCivil(2025, 3, 1) << "Adar";
    QTest::newRow("umm al-qura ramadan")
        << "en"
        << "islamic-umalqura" << DaysFromCivil(2024, 3, 11) << "Ramadan";
    QTest::newRow("japanese era") << "ja"
                                  << "japanese" << DaysFromCivil(2024, 5, 1) << "5月";
    QTest::newRow("chinese leap month") << "zh"
                                        << "chinese" << DaysFromCivil(2023, 3, 22) << "闰二月";
    QTest::newRow("coptic short last month") << "en"
                                             << "coptic" << DaysFromCivil(2024, 9, 6) << "Nasie";
}

void TestCalendarMonths::texts() {
    QFETCH(QString, tag);
    QFETCH(QString, calendar);
    QFETCH(long long, place);
    QFETCH(QString, name);

    const QByteArray tagText = tag.toLatin1();
    const QByteArray type = calendar.toLatin1();
    const auto source = Months(tagText.constData(), type.constData());
    QVERIFY(source);
    const CMonthSpan span = source->MonthAt(place);
    QCOMPARE(QString::fromStdString(span.name), name);
    QCOMPARE(QString::fromStdString(span.heading),
             IcuText(tagText.constData(), type.constData(), u"yMMMM", span.firstPlace, true));
    QCOMPARE(QString::fromStdString(span.yearHeading),
             IcuText(tagText.constData(), type.constData(), u"y", span.firstPlace, true));
    QVERIFY(QString::fromStdString(span.heading).contains(name));
}

// Over a century of each calendar ICU knows, every month begins the day after the one
// before ends, on ICU's first day of a month, and its number goes on by one or starts the
// next year at 1.
void TestCalendarMonths::monthsFollowOneAnother_data() {
    QTest::addColumn<QString>("calendar");
    for (const std::string& name : CCalendarMonths::Names()) {
        QTest::newRow(name.c_str()) << QString::fromStdString(name);
    }
}

void TestCalendarMonths::monthsFollowOneAnother() {
    QFETCH(QString, calendar);
    const QByteArray type = calendar.toLatin1();
    const auto source = Months("en", type.constData());
    QVERIFY(source);
    const std::unique_ptr<icu::Calendar> icu = IcuCalendar(type.constData());
    const long long end = DaysFromCivil(2050, 1, 1);
    const long long start = DaysFromCivil(1950, 1, 1);
    CMonthSpan previous = source->MonthAt(start);
    long stepped = 1;
    QString fault;
    while (previous.NextPlace() < end && fault.isEmpty()) {
        const CMonthSpan span = source->MonthAt(previous.NextPlace());
        UErrorCode status = U_ZERO_ERROR;
        icu->setTime(MillisOf(span.firstPlace), status);
        const int firstDate = icu->get(UCAL_DATE, status);
        const int firstYear = icu->get(UCAL_EXTENDED_YEAR, status);
        icu->setTime(MillisOf(span.LastPlace()), status);
        const int lastDate = icu->get(UCAL_DATE, status);
        const bool numbered = span.year == previous.year
                                  ? span.number == previous.number + 1
                                  : span.year == previous.year + 1 && span.number == 1;
        if (span.firstPlace != previous.NextPlace() || span.days < 1 || span.days > 31 ||
            !numbered || firstDate != 1 || firstYear != span.year || lastDate != span.days ||
            U_FAILURE(status)) {
            fault = QStringLiteral("month %1-%2 from day %3, %4 days; ICU: %5 to %6 of %7")
                        .arg(span.year)
                        .arg(span.number)
                        .arg(span.firstPlace)
                        .arg(span.days)
                        .arg(firstDate)
                        .arg(lastDate)
                        .arg(firstYear);
        }
        previous = span;
        ++stepped;
    }
    // Counted without stepping, from the months' first days alone, to the last day before
    // `end`, which the last month stepped to holds.
    if (fault.isEmpty() && source->MonthsBetween(start, end - 1) != stepped) {
        fault = QStringLiteral("counted %1 months, stepped %2")
                    .arg(source->MonthsBetween(start, end - 1))
                    .arg(stepped);
    }
#if U_ICU_VERSION_MAJOR_NUM < 75
    // The Chinese calendar asked before fills a cache the Dangi calendar reads too, though
    // Korea observes the moon in another zone (ICU-9972, mended in ICU 75): ICU's answers
    // then disagree with each other.
    QEXPECT_FAIL("dangi", "ICU shares the Chinese calendar's new years with the Dangi one", Abort);
#endif
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Every month's name over leap and common years alike is ICU's own for its first day.
void TestCalendarMonths::namesOverTheYears_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("calendar");
    QTest::newRow("hebrew, Adar I and II in the leap years") << "en"
                                                             << "hebrew";
    QTest::newRow("chinese, its leap months") << "zh"
                                              << "chinese";
    QTest::newRow("coptic, its short 13th month") << "ar"
                                                  << "coptic";
}

void TestCalendarMonths::namesOverTheYears() {
    QFETCH(QString, tag);
    QFETCH(QString, calendar);
    const QByteArray tagText = tag.toLatin1();
    const QByteArray type = calendar.toLatin1();
    const auto source = Months(tagText.constData(), type.constData());
    QVERIFY(source);
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(
        u"LLLL", quarnel::test::IcuLocale(tagText.constData(), type.constData()), status);
    format.setTimeZone(*icu::TimeZone::getGMT());
    QVERIFY(U_SUCCESS(status));
    for (CMonthSpan month = source->MonthAt(DaysFromCivil(2000, 1, 1));
         month.firstPlace < DaysFromCivil(2040, 1, 1); month = source->MonthAt(month.NextPlace())) {
        icu::UnicodeString text;
        format.format(MillisOf(month.firstPlace), text);
        QCOMPARE(QString::fromStdString(month.name), quarnel::test::IcuString(text));
    }
}

void TestCalendarMonths::namesAndLocaleDefault() {
    const std::vector<std::string>& names = CCalendarMonths::Names();
    for (const char* name : {"gregorian", "persian", "islamic", "islamic-civil", "islamic-umalqura",
                             "islamic-tbla", "hebrew", "chinese", "dangi", "buddhist", "japanese",
                             "roc", "indian", "coptic", "ethiopic"}) {
        QVERIFY2(std::find(names.begin(), names.end(), name) != names.end(), name);
    }
    QVERIFY(!Months("en", "julian"));
    QVERIFY(!Months("en", "locale-ish"));
    QCOMPARE(CCalendarMonths::LocaleDefault(*CLocaleTag::Parse("fa")), "persian");
    QCOMPARE(CCalendarMonths::LocaleDefault(*CLocaleTag::Parse("th")), "buddhist");
    QCOMPARE(CCalendarMonths::LocaleDefault(*CLocaleTag::Parse("de")), "gregorian");
    QCOMPARE(Months("fa", "locale")->Type(), "persian");
}

// A month past the year's last has no place; nor has a year beyond the engine's days.
void TestCalendarMonths::monthPastTheYear() {
    const auto hebrew = Months("en", "hebrew");
    QVERIFY(hebrew->FirstPlace(5784, 13));
    QVERIFY(!hebrew->FirstPlace(5785, 13));
    QVERIFY(!hebrew->FirstPlace(5785, 0));
    const auto persian = Months("en", "persian");
    QVERIFY(!persian->FirstPlace(1403, 13));
    QCOMPARE(persian->MonthsInYear(1403), 12);
    QCOMPARE(persian->MonthsInYear(9500), 0);
    QCOMPARE(persian->MonthsInYear(-600), 0);
}

// A run longer than the years the source keeps reads its months more than once (counted,
// written, listed in the index): every reading gives the same months, and the Hebrew months
// keep the Metonic cycle's count, 235 months in every 19 years.
void TestCalendarMonths::longRunReadTwice() {
    const auto hebrew = Months("en", "hebrew");
    constexpr int kCycles = 80;  // 1,520 years
    const std::optional<long long> first = hebrew->FirstPlace(4000, 1);
    const std::optional<long long> end = hebrew->FirstPlace(4000 + 19 * kCycles, 1);
    QVERIFY(first && end);
    QCOMPARE(hebrew->MonthsBetween(*first, *end - 1), 235L * kCycles);
    QList<long long> starts;
    for (int reading = 0; reading < 2; ++reading) {
        int index = 0;
        for (CMonthSpan month = hebrew->MonthAt(*first); month.firstPlace < *end;
             month = hebrew->MonthAt(month.NextPlace()), ++index) {
            if (reading == 0) {
                starts.append(month.firstPlace);
            } else if (starts.value(index) != month.firstPlace || month.name.empty()) {
                QFAIL(qPrintable(QStringLiteral("month %1-%2 read again from day %3, first from %4")
                                     .arg(month.year)
                                     .arg(month.number)
                                     .arg(month.firstPlace)
                                     .arg(starts.value(index))));
            }
        }
        QCOMPARE(index, 235 * kCycles);
    }
    QCOMPARE(hebrew->MonthsBetween(*first, *end - 1), 235L * kCycles);
}

// Months counted over whole and partial years, leap months included, against the years'
// known months: the Chinese years 4660 (2023), 4662 (2025) and 4665 (2028) have a leap month,
// 4661, 4663 and 4664 have none; the Hebrew calendar has 235 months in every 19 years; the
// other calendars have 12 months a year, the Coptic one 13.
void TestCalendarMonths::countedOverYears_data() {
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<long>("months");

    QTest::newRow("chinese, six years with three leap months")
        << "chinese" << 4660 << 1 << 4665 << 13 << 75L;
    QTest::newRow("chinese, from after a leap month into a year's third month")
        << "chinese" << 4660 << 5 << 4662 << 3 << 9L + 12 + 3;
    QTest::newRow("chinese, within one leap year") << "chinese" << 4662 << 2 << 4662 << 13 << 12L;
    QTest::newRow("chinese, two years' ends") << "chinese" << 4661 << 12 << 4662 << 1 << 2L;
    // 5777 is the first year of a cycle, 5795 its last, a leap year.
    QTest::newRow("hebrew, one cycle of 19 years") << "hebrew" << 5777 << 1 << 5795 << 13 << 235L;
    QTest::newRow("hebrew, leap year's last month to the next's first")
        << "hebrew" << 5784 << 13 << 5785 << 1 << 2L;
    QTest::newRow("persian, a century") << "persian" << 1300 << 1 << 1399 << 12 << 1200L;
    QTest::newRow("coptic, 13 months a year") << "coptic" << 1740 << 1 << 1742 << 13 << 39L;
    QTest::newRow("umm al-qura, partial years")
        << "islamic-umalqura" << 1440 << 5 << 1445 << 2 << 8L + 4 * 12 + 2;
    // Its years are the Gregorian ones, across the change from Shōwa to Heisei in 1989.
    QTest::newRow("japanese, across an era's change")
        << "japanese" << 1988 << 6 << 1990 << 3 << 7L + 12 + 3;
}

void TestCalendarMonths::countedOverYears() {
    QFETCH(QString, calendar);
    QFETCH(int, fromYear);
    QFETCH(int, fromMonth);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);
    QFETCH(long, months);

    const auto source = Months("en", calendar.toLatin1().constData());
    const std::optional<long long> first = source->FirstPlace(fromYear, fromMonth);
    const std::optional<long long> last = source->FirstPlace(toYear, toMonth);
    QVERIFY(first && last);
    QCOMPARE(source->MonthsBetween(*first, source->MonthAt(*last).LastPlace()), months);
    // From any day of the first month to any of the last, which has five days at least.
    QCOMPARE(source->MonthsBetween(*first + 10, *last + 4), months);
}

namespace {

// A month as one line: where it lies, its numbers and its texts.
QString Described(const CMonthSpan& month) {
    return QStringLiteral("%1-%2 from %3, %4 days: %5 / %6 / %7")
        .arg(month.year)
        .arg(month.number)
        .arg(month.firstPlace)
        .arg(month.days)
        .arg(QString::fromStdString(month.name), QString::fromStdString(month.heading),
             QString::fromStdString(month.yearHeading));
}

QStringList Walked(const CCalendarMonths& source, long long first, long long last) {
    QStringList months;
    for (CMonthSpan month = source.MonthAt(first); month.days > 0 && month.firstPlace <= last;
         month = source.MonthAt(month.NextPlace())) {
        months.append(Described(month));
    }
    return months;
}

}  // namespace

// Read ahead on a thread of its own, the months are those worked out as they are read, in the
// order a run asks for them: the last month first, then the count, then every month; and a
// month before the range or after it is still answered.
void TestCalendarMonths::readAhead_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<long long>("first");
    QTest::addColumn<long long>("last");

    QTest::newRow("chinese, leap months, more years than the thread works ahead")
        << "zh"
        << "chinese" << DaysFromCivil(1990, 1, 1) << DaysFromCivil(2030, 12, 31);
    QTest::newRow("hebrew, Adar I and II")
        << "he"
        << "hebrew" << DaysFromCivil(1950, 6, 1) << DaysFromCivil(2010, 6, 1);
    QTest::newRow("persian") << "fa"
                             << "persian" << DaysFromCivil(1900, 1, 1)
                             << DaysFromCivil(1999, 12, 31);
    QTest::newRow("coptic, short 13th months")
        << "ar"
        << "coptic" << DaysFromCivil(2000, 1, 1) << DaysFromCivil(2040, 1, 1);
    QTest::newRow("one month") << "en"
                               << "islamic-umalqura" << DaysFromCivil(2024, 3, 12)
                               << DaysFromCivil(2024, 3, 20);
    QTest::newRow("the engine's last days")
        << "en"
        << "persian" << DaysFromCivil(9990, 1, 1) << DaysFromCivil(9999, 12, 31);
}

void TestCalendarMonths::readAhead() {
    QFETCH(QString, tag);
    QFETCH(QString, calendar);
    QFETCH(long long, first);
    QFETCH(long long, last);

    const QByteArray tagText = tag.toLatin1();
    const QByteArray type = calendar.toLatin1();
    const auto plain = Months(tagText.constData(), type.constData());
    const QStringList expected = Walked(*plain, first, last);
    QVERIFY(!expected.isEmpty());

    const auto ahead = Months(tagText.constData(), type.constData());
    const CMonthSpan lastMonth = ahead->MonthAt(last);
    const long long firstDay = ahead->MonthAt(first).firstPlace;
    ahead->ReadAhead(firstDay, lastMonth.LastPlace());
    QCOMPARE(Described(ahead->MonthAt(last)), expected.last());
    QCOMPARE(ahead->MonthsBetween(firstDay, lastMonth.LastPlace()), expected.size());
    QCOMPARE(Walked(*ahead, first, last), expected);
    QCOMPARE(Described(ahead->MonthAt(firstDay - 1)), Described(plain->MonthAt(firstDay - 1)));
    QCOMPARE(Described(ahead->MonthAt(lastMonth.NextPlace())),
             Described(plain->MonthAt(lastMonth.NextPlace())));
    ahead->StopReadingAhead();
    QCOMPARE(Walked(*ahead, first, last), expected);
}

// A run stopped early (cancelled, or a page that cannot be written) leaves the thread
// waiting on a full queue: the source ends it, and a reading started again gives the
// same months.
void TestCalendarMonths::readAheadLeftEarly() {
    const long long first = DaysFromCivil(1900, 1, 1);
    const long long last = DaysFromCivil(1999, 12, 31);
    const QStringList expected = Walked(*Months("en", "chinese"), first, first + 400);
    {
        const auto left = Months("en", "chinese");
        left->ReadAhead(left->MonthAt(first).firstPlace, last);
        QCOMPARE(Described(left->MonthAt(first)), expected.first());
    }
    const auto again = Months("en", "chinese");
    again->ReadAhead(again->MonthAt(first).firstPlace, last);
    QCOMPARE(Described(again->MonthAt(first + 100)), expected.value(3));
    again->ReadAhead(again->MonthAt(first).firstPlace, last);
    QCOMPARE(Walked(*again, first, first + 400), expected);
}

// Two calendars whose months two threads may work out at once: all but the Chinese and the
// Dangi ones together while ICU shares their new years between them.
void TestCalendarMonths::worksBeside_data() {
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("beside");
    const bool shared = U_ICU_VERSION_MAJOR_NUM < 75;
    QTest::newRow("chinese with dangi") << "chinese"
                                        << "dangi" << !shared;
    QTest::newRow("dangi with chinese") << "dangi"
                                        << "chinese" << !shared;
    QTest::newRow("chinese with itself") << "chinese"
                                         << "chinese" << true;
    QTest::newRow("chinese with gregorian") << "chinese"
                                            << "gregorian" << true;
    QTest::newRow("hebrew with dangi") << "hebrew"
                                       << "dangi" << true;
}

void TestCalendarMonths::worksBeside() {
    QFETCH(QString, calendar);
    QFETCH(QString, other);
    QFETCH(bool, beside);
    const auto months = Months("en", calendar.toLatin1().constData());
    const auto others = Months("en", other.toLatin1().constData());
    QCOMPARE(months->WorksBeside(*others), beside);
}

QTEST_GUILESS_MAIN(TestCalendarMonths)
#include "tst_calendarmonths.moc"
