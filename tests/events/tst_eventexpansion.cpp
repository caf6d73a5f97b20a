#include "EventFixtures.h"

#include <QTest>

#include <algorithm>

using namespace eventfixtures;

class TestEventExpansion : public QObject {
    Q_OBJECT

private slots:
    void expandsSampleCalendars_data();
    void expandsSampleCalendars();
    void notesOfSeveralDaysKnowTheirSpan_data();
    void notesOfSeveralDaysKnowTheirSpan();
    void floatingTimesStayAsWritten();
    void holidayFileMarksAllDayEventsOnly();
    void privateEventsShowAsAsked_data();
    void privateEventsShowAsAsked();
    void longTextIsCut();
    void namesKeepTheirCharacters();
    void defaultTimeIsTwentyFourHour();
    void farYearsFollowTheRule_data();
    void farYearsFollowTheRule();
    void unboundedRuleStopsWithAWarning();
    void ruleThatNeverMatchesEnds();
};

// Each row: a sample file, a range and a zone, and the notes worked out by hand.
void TestEventExpansion::expandsSampleCalendars_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("yearly all-day rule skips its EXDATE")
        << "yearly-exdate.ics"
        << "2024-01-01"
        << "2026-12-31"
        << "UTC" << QStringList{"2024-07-04 all-day Harvest Day", "2026-07-04 all-day Harvest Day"};
    QTest::newRow("folded line and escaped commas read as one text")
        << "folded-escaped.ics"
        << "2026-04-01"
        << "2026-04-30"
        << "UTC"
        << QStringList{"2026-04-15 12h15 Lunch, then a walk; bring shoes, a hat and water"};
    // Head Office keeps New York's rules in the file only: summer time from 8 March 2026.
    // 20:00 there is 00:00 UTC, 01:00 in Paris (winter time until 29 March).
    QTest::newRow("file's own zone into Paris crosses midnight")
        << "tzid-midnight.ics"
        << "2026-03-01"
        << "2026-07-31"
        << "Europe/Paris"
        << QStringList{"2026-03-11 1h00 Evening call", "2026-05-01 1h00 Tokyo sync",
                       "2026-07-02 0h00 Night shift", "2026-07-03 22h00 Late talk"};
    // Tokyo 08:00 (+9) is 23:00 UTC the day before. The night shift runs 22:00 to 02:00
    // UTC and continues into 2 July; the late talk ends at midnight in Paris, not after it.
    QTest::newRow("into UTC a night continues to the next day")
        << "tzid-midnight.ics"
        << "2026-03-01"
        << "2026-07-31"
        << "UTC"
        << QStringList{"2026-03-11 0h00 Evening call", "2026-04-30 23h00 Tokyo sync",
                       "2026-07-01 22h00 Night shift", "2026-07-02 all-day Night shift",
                       "2026-07-03 20h00 Late talk"};
    QTest::newRow("into New York the file's zone gives its own clock")
        << "tzid-midnight.ics"
        << "2026-03-01"
        << "2026-07-31"
        << "America/New_York"
        << QStringList{"2026-03-10 20h00 Evening call", "2026-04-30 19h00 Tokyo sync",
                       "2026-07-01 18h00 Night shift", "2026-07-03 16h00 Late talk"};
    QTest::newRow("multi-day events across a year end and a month end")
        << "multi-day.ics"
        << "2025-12-01"
        << "2026-02-28"
        << "UTC"
        << QStringList{"2025-12-30 all-day Winter break", "2025-12-31 all-day Winter break",
                       "2026-01-01 all-day Winter break", "2026-01-30 all-day Book fair",
                       "2026-01-31 all-day Book fair",    "2026-02-01 all-day Book fair"};
    QTest::newRow("multi-day events cut to the range")
        << "multi-day.ics"
        << "2026-01-01"
        << "2026-01-31"
        << "UTC"
        << QStringList{"2026-01-01 all-day Winter break", "2026-01-30 all-day Book fair",
                       "2026-01-31 all-day Book fair"};
    // Mondays 2, 9, 16 and 23 March (COUNT=4): the 9th moved to the 10th, the 16th
    // cancelled; the RDATE adds 1 April; the cancelled retreat is not shown.
    QTest::newRow("overridden, cancelled and extra occurrences")
        << "override.ics"
        << "2026-03-01"
        << "2026-04-30"
        << "UTC"
        << QStringList{"2026-03-02 10h00 Standup", "2026-03-10 15h00 Standup (moved)",
                       "2026-03-23 10h00 Standup", "2026-04-01 9h00 Standup"};
    // Berlin moves from 02:00 to 03:00 on 31 March 2024 and from 03:00 back to 02:00 on
    // 27 October. 02:30 in the gap takes the offset before it (+1): 01:30 UTC, 03:30 on
    // Berlin's clock; the hourly rule's 02:00 does not exist, is skipped and not counted, so
    // COUNT=4 reaches 04:00. 02:30 and 02:00 in the overlap are the first ones, at +2.
    QTest::newRow("Berlin's spring gap on its own clock")
        << "berlin-clock.ics"
        << "2024-03-31"
        << "2024-03-31"
        << "Europe/Berlin"
        << QStringList{"2024-03-31 0h00 Spring hours", "2024-03-31 1h00 Spring hours",
                       "2024-03-31 3h00 Spring hours", "2024-03-31 3h30 In the gap",
                       "2024-03-31 4h00 Spring hours"};
    QTest::newRow("Berlin's spring gap in UTC")
        << "berlin-clock.ics"
        << "2024-03-30"
        << "2024-03-31"
        << "UTC"
        << QStringList{"2024-03-30 23h00 Spring hours", "2024-03-31 0h00 Spring hours",
                       "2024-03-31 1h00 Spring hours", "2024-03-31 1h30 In the gap",
                       "2024-03-31 2h00 Spring hours"};
    QTest::newRow("Berlin's autumn overlap in UTC")
        << "berlin-clock.ics"
        << "2024-10-26"
        << "2024-10-27"
        << "UTC"
        << QStringList{"2024-10-26 23h00 Autumn hours", "2024-10-27 0h00 Autumn hours",
                       "2024-10-27 0h30 In the overlap", "2024-10-27 2h00 Autumn hours"};
    // Three copies of two events and two of a third: the newer yoga series (SEQUENCE 2,
    // though stamped earlier) with its EXDATE of 16 March and the override of 9 March; the
    // dinner modified last; the lunch stamped last, though the older copy comes later.
    QTest::newRow("the newest copy of an event counts")
        << "copies.ics"
        << "2026-03-01"
        << "2026-03-31"
        << "UTC"
        << QStringList{"2026-03-02 7h30 Yoga (new teacher)", "2026-03-06 19h00 Dinner (moved)",
                       "2026-03-10 7h30 Yoga (Tuesday)", "2026-03-10 12h00 Lunch",
                       "2026-03-23 7h30 Yoga (new teacher)"};
    // Six Mondays from 5 January at 18:00; from the 19th on at 19:30 in the new hall, but
    // 2 February moved on its own to the Tuesday.
    QTest::newRow("an override of this and the later occurrences")
        << "this-and-future.ics"
        << "2026-01-01"
        << "2026-02-28"
        << "UTC"
        << QStringList{"2026-01-05 18h00 Chess club",
                       "2026-01-12 18h00 Chess club",
                       "2026-01-19 19h30 Chess club (new hall)",
                       "2026-01-26 19h30 Chess club (new hall)",
                       "2026-02-03 19h30 Chess club (Tuesday)",
                       "2026-02-09 19h30 Chess club (new hall)"};
    // New York is at -4 in July 2005 by the system's data, before the file's cut-down
    // definition begins (2007); 12:00 there is 16:00 UTC. Stockholm is at +2 in July.
    QTest::newRow("zones cut down and prefixed")
        << "zone-names.ics"
        << "2005-07-01"
        << "2025-07-31"
        << "UTC"
        << QStringList{
               "2005-07-01 16h00 Before the definition", "2025-07-01 16h00 Inside the definition",
               "2025-07-02 16h00 Prefixed by a program", "2025-07-03 10h00 Prefixed by a slash"};
    // X-WR-TIMEZONE places the floating time (Berlin +1 in January) and keeps the weekly
    // start of 08:00 UTC (09:00 in Berlin in winter) at 09:00 Berlin after 29 March, when
    // that is 07:00 UTC; a single time in UTC stays where it is.
    QTest::newRow("the calendar's own zone")
        << "calendar-zone.ics"
        << "2026-01-01"
        << "2026-04-30"
        << "UTC"
        << QStringList{"2026-01-15 8h00 Floating in Berlin", "2026-03-02 8h00 Weekly from UTC",
                       "2026-03-09 8h00 Weekly from UTC",    "2026-03-16 8h00 Weekly from UTC",
                       "2026-03-23 8h00 Weekly from UTC",    "2026-03-30 7h00 Weekly from UTC",
                       "2026-04-01 8h00 Once in UTC"};
    // Six daily walks from 1 April: the newer of two overrides of 2 April counts, though it
    // comes first; a cancelled override of 4 April and the later ones ends the series.
    QTest::newRow("copies of an override, and this and the later ones cancelled")
        << "override-copies.ics"
        << "2026-04-01"
        << "2026-04-30"
        << "UTC"
        << QStringList{"2026-04-01 7h00 Walk", "2026-04-02 9h00 Walk much later",
                       "2026-04-03 7h00 Walk"};
    // 02:30 on the second Sunday of March: New York changed its clocks on the first Sunday
    // of April until 2006 and on the second Sunday of March from 2007, when 02:30 is skipped.
    // 2001 and 2007 are years of one kind (a Monday 1 January, not leap).
    QTest::newRow("a yearly start in the hour a changed rule skips")
        << "new-york-rule-change.ics"
        << "2000-01-01"
        << "2010-12-31"
        << "America/New_York"
        << QStringList{"2000-03-12 2h30 Second Sunday", "2001-03-11 2h30 Second Sunday",
                       "2002-03-10 2h30 Second Sunday", "2003-03-09 2h30 Second Sunday",
                       "2004-03-14 2h30 Second Sunday", "2005-03-13 2h30 Second Sunday",
                       "2006-03-12 2h30 Second Sunday"};
    QTest::newRow("no event inside the range") << "outside-range.ics"
                                               << "2026-01-01"
                                               << "2026-12-31"
                                               << "UTC" << QStringList{};
}

void TestEventExpansion::expandsSampleCalendars() {
    QFETCH(QString, fixture);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, zone);
    QFETCH(QStringList, expected);

    const CExpanded result = Expand(fixture.toUtf8().constData(), first.toUtf8().constData(),
                                    last.toUtf8().constData(), zone.toUtf8().constData());
    QCOMPARE(result.warnings, QStringList{});
    QCOMPARE(result.lines, expected);
}

// Each note as "day summary first..last", or "day summary one day" for a note whose
// occurrence keeps to its day; the spans worked out by hand from the fixtures.
void TestEventExpansion::notesOfSeveralDaysKnowTheirSpan_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("all-day events across a year end and a month end")
        << "multi-day.ics"
        << "2025-12-01"
        << "2026-02-28"
        << "UTC" << QStringList{"2025-12-30 Winter break 2025-12-30..2026-01-01",
                                "2025-12-31 Winter break 2025-12-30..2026-01-01",
                                "2026-01-01 Winter break 2025-12-30..2026-01-01",
                                "2026-01-30 Book fair 2026-01-30..2026-02-01",
                                "2026-01-31 Book fair 2026-01-30..2026-02-01",
                                "2026-02-01 Book fair 2026-01-30..2026-02-01"};
    QTest::newRow("a range that cuts an event keeps its whole span")
        << "multi-day.ics"
        << "2026-01-01"
        << "2026-01-31"
        << "UTC"
        << QStringList{"2026-01-01 Winter break 2025-12-30..2026-01-01",
                       "2026-01-30 Book fair 2026-01-30..2026-02-01",
                       "2026-01-31 Book fair 2026-01-30..2026-02-01"};
    // 22:00 to 02:00 UTC crosses midnight in UTC; in Paris (+2) it is 00:00 to 04:00 on
    // one day, and the late talk ends exactly at midnight there.
    QTest::newRow("a timed event crossing midnight spans both days")
        << "tzid-midnight.ics"
        << "2026-07-01"
        << "2026-07-31"
        << "UTC"
        << QStringList{"2026-07-01 Night shift 2026-07-01..2026-07-02",
                       "2026-07-02 Night shift 2026-07-01..2026-07-02",
                       "2026-07-03 Late talk one day"};
    QTest::newRow("timed events within one day in another zone")
        << "tzid-midnight.ics"
        << "2026-07-01"
        << "2026-07-31"
        << "Europe/Paris"
        << QStringList{"2026-07-02 Night shift one day", "2026-07-03 Late talk one day"};
    QTest::newRow("a yearly all-day event of one day")
        << "yearly-exdate.ics"
        << "2026-01-01"
        << "2026-12-31"
        << "UTC" << QStringList{"2026-07-04 Harvest Day one day"};
}

void TestEventExpansion::notesOfSeveralDaysKnowTheirSpan() {
    QFETCH(QString, fixture);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, zone);
    QFETCH(QStringList, expected);

    auto read = quarnel::CCalendarFile::Read(FixturePath(fixture.toUtf8().constData()));
    QVERIFY(std::holds_alternative<quarnel::CCalendarFile>(read));
    const auto timeZone = quarnel::CTimeZone::Named(zone.toStdString());
    QVERIFY(timeZone);
    const long long firstDay = Day(first.toUtf8().constData());
    const long long lastDay = Day(last.toUtf8().constData());
    quarnel::CEventExpansion expansion(firstDay, lastDay, *timeZone, TestTime);
    expansion.Add(std::get<quarnel::CCalendarFile>(read));
    const quarnel::CDayNotes notes = expansion.TakeNotes();
    QStringList lines;
    for (long long day = firstDay; day <= lastDay; ++day) {
        for (const quarnel::CDayNote& note : notes.ForDay(day)) {
            const QString span =
                note.SpansDays()
                    ? DayText(note.firstDay) + ".." + DayText(note.lastDay)
                    : (note.firstDay == 0 && note.lastDay == 0 ? QStringLiteral("one day")
                                                               : QStringLiteral("span of one day"));
            lines << DayText(day) + u' ' + QString::fromStdString(note.summary) + u' ' + span;
        }
    }
    QCOMPARE(lines, expected);
}

void TestEventExpansion::floatingTimesStayAsWritten() {
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
        const CExpanded result = Expand("folded-escaped.ics", "2026-04-15", "2026-04-15", zone);
        QCOMPARE(result.lines, QStringList{"2026-04-15 12h15 Lunch, then a walk; bring shoes, a "
                                           "hat and water"});
    }
}

void TestEventExpansion::holidayFileMarksAllDayEventsOnly() {
    const CExpanded holidays = Expand("yearly-exdate.ics", "2026-07-01", "2026-07-31", "UTC", true);
    QCOMPARE(holidays.lines, QStringList{"2026-07-04 holiday Harvest Day"});
    const CExpanded timed = Expand("tzid-midnight.ics", "2026-07-01", "2026-07-31", "UTC", true);
    QCOMPARE(timed.lines,
             (QStringList{"2026-07-01 22h00 Night shift", "2026-07-02 all-day Night shift",
                          "2026-07-03 20h00 Late talk"}));
}

// A private dentist's appointment, a confidential interview all day, a public meeting, and a
// weekly standup whose second occurrence is overridden by a private one.
void TestEventExpansion::privateEventsShowAsAsked_data() {
    QTest::addColumn<quarnel::PrivateEvents>("mode");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("hidden, as pages are published")
        << quarnel::PrivateEvents::Hide
        << QStringList{"2026-06-01 10h00 Standup", "2026-06-15 9h00 Team meeting"};
    QTest::newRow("busy: the time or the day without the text")
        << quarnel::PrivateEvents::Busy
        << QStringList{"2026-06-01 10h00 Standup", "2026-06-08 11h00 ", "2026-06-10 14h00 ",
                       "2026-06-12 all-day ", "2026-06-15 9h00 Team meeting"};
    QTest::newRow("shown as they are")
        << quarnel::PrivateEvents::Show
        << QStringList{"2026-06-01 10h00 Standup", "2026-06-08 11h00 Standup with the boss",
                       "2026-06-10 14h00 Doctor", "2026-06-12 all-day Job interview",
                       "2026-06-15 9h00 Team meeting"};
}

void TestEventExpansion::privateEventsShowAsAsked() {
    QFETCH(quarnel::PrivateEvents, mode);
    QFETCH(QStringList, expected);
    const CExpanded result = Expand("private.ics", "2026-06-01", "2026-06-30", "UTC", false, mode);
    QCOMPARE(result.warnings, QStringList{});
    QCOMPARE(result.lines, expected);
}

// 199 letters, an accented one (two bytes) and 50 more are cut after the accented one;
// exactly 200 letters stay whole.
void TestEventExpansion::longTextIsCut() {
    const CExpanded result = Expand("long-summary.ics", "2026-07-01", "2026-07-02", "UTC");
    QCOMPARE(result.lines,
             (QStringList{"2026-07-01 all-day " + QString(199, u'a') + QString::fromUtf8("é…"),
                          "2026-07-02 all-day " + QString(200, u'c')}));
}

// The notes keep the UTF-8 text as written: escaping for HTML and Windows-1252 is the
// pages' task.
void TestEventExpansion::namesKeepTheirCharacters() {
    auto read = quarnel::CCalendarFile::Read(FixturePath("names.ics"));
    const auto& file = std::get<quarnel::CCalendarFile>(read);
    quarnel::CEventExpansion expansion(Day("2026-05-01"), Day("2026-05-31"),
                                       quarnel::CTimeZone::Utc());
    expansion.Add(file);
    const quarnel::CDayNotes notes = expansion.TakeNotes();
    const auto day = notes.ForDay(Day("2026-05-05"));
    QCOMPARE(day.size(), std::size_t{1});
    QCOMPARE(QByteArray::fromStdString(day[0].summary),
             QByteArray("\xCE\xA9mega & <b>Caf\xC3\xA9</b> \xF0\x9F\x8E\x89 "
                        "\xE2\x80\x9Cquoted\xE2\x80\x9D"));
}

void TestEventExpansion::defaultTimeIsTwentyFourHour() {
    auto read = quarnel::CCalendarFile::Read(FixturePath("tzid-midnight.ics"));
    const auto& file = std::get<quarnel::CCalendarFile>(read);
    quarnel::CEventExpansion expansion(Day("2026-07-03"), Day("2026-07-03"),
                                       quarnel::CTimeZone::Utc());
    expansion.Add(file);
    const quarnel::CDayNotes notes = expansion.TakeNotes();
    const auto day = notes.ForDay(Day("2026-07-03"));
    QCOMPARE(day.size(), std::size_t{1});
    QCOMPARE(day[0].time, std::string("20:00"));
    QCOMPARE(day[0].startMinute, 20 * 60);
}

// Far from DTSTART and beyond the years libical iterates (to 2582), the days come from
// the rule's own arithmetic: every leap year's 29 February, every fourteenth day.
void TestEventExpansion::farYearsFollowTheRule_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("before and after libical's last year") << "2570-01-01"
                                                          << "2600-12-31";
    QTest::newRow("the last years of the calendar") << "9980-01-01"
                                                    << "9999-12-31";
    QTest::newRow("from DTSTART over eight centuries") << "2000-01-01"
                                                       << "2800-12-31";
    QTest::newRow("the whole calendar") << "0100-01-01"
                                        << "9999-12-31";
}

void TestEventExpansion::farYearsFollowTheRule() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    const long long firstDay = Day(first.toUtf8().constData());
    const long long lastDay = Day(last.toUtf8().constData());

    QStringList expected;
    const long long fortnightStart = quarnel::DaysFromCivil(2020, 1, 6);
    for (long long day = firstDay; day <= lastDay; ++day) {
        const quarnel::CCivilDate date = quarnel::CivilFromDays(day);
        const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
        if (date.month == 2 && date.day == 29 && leap && date.year >= 2000) {
            expected << DayText(day) + " all-day Leap day";
        }
        if (day >= fortnightStart && (day - fortnightStart) % 14 == 0) {
            expected << DayText(day) + " all-day Fortnight";
        }
    }
    const CExpanded result =
        Expand("far-years.ics", first.toUtf8().constData(), last.toUtf8().constData(), "UTC");
    QCOMPARE(result.warnings, QStringList{});
    QCOMPARE(result.lines.size(), expected.size());
    QCOMPARE(result.lines, expected);
}

void TestEventExpansion::unboundedRuleStopsWithAWarning() {
    const CExpanded result = Expand("secondly.ics", "2026-01-01", "2026-01-31", "UTC");
    QCOMPARE(result.warnings.size(), 1);
    QVERIFY2(result.warnings[0].contains("secondly.ics: line 4: the rule of the event \"Tick\""),
             qPrintable(result.warnings[0]));
    QVERIFY(result.count > 0);
    QVERIFY(result.count <= quarnel::CEventExpansion::kMaxStepsPerShortRule);
    QCOMPARE(result.lines.first(), QStringLiteral("2026-01-01 0h00 Tick"));
}

// 30 February never comes: only each DTSTART is shown. libical looks for a match step by
// step without a bound, so the rule of seconds is followed over a bounded span, with a warning.
void TestEventExpansion::ruleThatNeverMatchesEnds() {
    const CExpanded result = Expand("never-matching.ics", "2026-01-01", "2026-12-31", "UTC");
    QCOMPARE(result.lines, (QStringList{"2026-01-01 all-day Thirtieth of February",
                                        "2026-01-01 0h00 Every second of it"}));
    QCOMPARE(result.warnings.size(), 1);
    QVERIFY2(result.warnings[0].contains("\"Every second of it\" repeats too often"),
             qPrintable(result.warnings[0]));
}

QTEST_APPLESS_MAIN(TestEventExpansion)
#include "tst_eventexpansion.moc"
