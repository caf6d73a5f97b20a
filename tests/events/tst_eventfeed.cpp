/*
 * Checks the iCalendar text and the list of occurrences that a CEventFeed gathers while
 * CDayNotesReader reads calendar files. ReadWithFeed makes one strict reading with a feed attached
 * and returns its results in a CFed. The text is then judged by libical in Faults and Uids, or
 * written out by Saved and read once more, so that it can be held against the notes of the first
 * reading. The occurrences are turned into day lines and compared with the same notes.
 */
#include "EventFixtures.h"
#include "events/DayNotesReader.h"
#include "events/EventFeed.h"
#include "events/WallClock.h"

#include <QTemporaryDir>
#include <QTest>

#include <libical/ical.h>

#include <cstdlib>
#include <fstream>
#include <set>

using namespace eventfixtures;
using quarnel::CEventFeed;
using quarnel::CEventSource;
using quarnel::PrivateEvents;

namespace {

// When errors is not empty the other members stay empty, so errors has to be looked at to tell a
// failed reading from an empty range.
struct CFed {
    QStringList lines;  // the day notes, as EventFixtures writes them
    std::string calendar;
    std::vector<quarnel::CFeedOccurrence> occurrences;
    QStringList errors;
};

// zone must be a name CTimeZone::Named knows, as its result is dereferenced at once. The mode goes
// both to the feed and to the options, which must agree or the notes and the feed could show
// different events.
CFed ReadWithFeed(const std::vector<CEventSource>& files, const char* first, const char* last,
                  const char* zone, PrivateEvents mode) {
    CFed fed;
    CEventFeed feed(mode);
    // Strict, so that a fault in a fixture or in a feed read back ends in an error; CFed has no
    // place for warnings.
    const quarnel::CDayNotesReading reading = quarnel::CDayNotesReader::Read(
        files, Day(first), Day(last), *quarnel::CTimeZone::Named(zone), TestTime,
        {.strict = true, .privateEvents = mode}, &feed);
    if (reading.error) {
        fed.errors << QString::fromStdString(reading.error->Text());
        return fed;
    }
    fed.lines = Lines(*reading.notes, Day(first), Day(last));
    fed.calendar = feed.CalendarText();
    fed.occurrences = feed.Occurrences();
    return fed;
}

std::vector<CEventSource> Fixtures(const QStringList& names) {
    std::vector<CEventSource> files;
    for (const QString& name : names) {
        files.push_back({FixturePath(name.toUtf8().constData()), false});
    }
    return files;
}

// What libical itself says of the feed: its faults, and whether each time names a zone the
// calendar defines.
QStringList Faults(const std::string& text) {
    QStringList faults;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    // libical wraps several top-level components in one of another kind, so this check refuses two
    // calendars in a row as well as text it cannot parse.
    if (calendar == nullptr || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
        return {"not one VCALENDAR"};
    }
    // The parser does not stop at a bad line but leaves an error property in the tree; these are
    // counted here.
    if (icalcomponent_count_errors(calendar) != 0) {
        faults << "libical found errors";
    }
    if (icalcomponent_get_first_property(calendar, ICAL_VERSION_PROPERTY) == nullptr ||
        icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY) == nullptr) {
        faults << "no VERSION or PRODID";
    }
    // The zones are gathered in a pass of their own, so an event may name a zone that the text
    // defines only further down.
    std::set<std::string> defined;
    for (icalcomponent* zone =
             icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
         zone != nullptr;
         zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        const char* tzid =
            icalproperty_get_tzid(icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY));
        if (!defined.insert(tzid).second) {
            faults << QStringLiteral("two VTIMEZONEs %1").arg(tzid);
        }
    }
    // The events of one series share a UID, so an instance is the UID plus the RECURRENCE-ID if
    // there is one. A series and its override of one occurrence are thus two instances, while two
    // overrides of the same occurrence are a fault.
    std::set<std::string> instances;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        if (icalcomponent_get_first_property(event, ICAL_UID_PROPERTY) == nullptr ||
            icalcomponent_get_first_property(event, ICAL_DTSTAMP_PROPERTY) == nullptr) {
            faults << "an event without UID or DTSTAMP";
            continue;
        }
        std::string instance = icalcomponent_get_uid(event);
        if (icalproperty* id =
                icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
            // The text returned belongs to libical's own ring of buffers, so it is copied at once.
            instance += std::string(" ") + icalproperty_get_value_as_string(id);
        }
        if (!instances.insert(instance).second) {
            faults << QStringLiteral("two events %1").arg(QString::fromStdString(instance));
        }
        // Looks at each kind of property, so an EXDATE or RECURRENCE-ID with an undefined zone is
        // found as well as a DTSTART. The component keeps a single property iterator: another
        // property lookup on this event inside the loop would upset the walk.
        for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY);
             property != nullptr;
             property = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
            if (icalparameter* tzid =
                    icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
                if (!defined.contains(icalparameter_get_tzid(tzid))) {
                    faults << QStringLiteral("no VTIMEZONE %1").arg(icalparameter_get_tzid(tzid));
                }
            }
        }
    }
    icalcomponent_free(calendar);
    return faults;
}

// One entry for each VEVENT in the order of the text, so a series with overrides repeats its UID.
// The text must parse and each event must have a UID, as neither is checked here.
QStringList Uids(const std::string& text) {
    QStringList uids;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        uids << QString::fromUtf8(icalcomponent_get_uid(event));
    }
    icalcomponent_free(calendar);
    return uids;
}

std::string Saved(const QTemporaryDir& folder, const char* name, const std::string& text) {
    const std::string path = folder.filePath(name).toStdString();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before its path is returned. Binary mode keeps the line ends as the feed wrote
    // them.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace

// The class holds no data: each slot makes its own readings and, where it saves a file, its own
// folder, so a slot can be run alone.
class TestEventFeed : public QObject {
    Q_OBJECT

private slots:
    void feedReadsBackAsTheSameNotes_data();
    void feedReadsBackAsTheSameNotes();
    void privateEventsLeaveNoTrace_data();
    void privateEventsLeaveNoTrace();
    void occurrencesAreTheNotes();
    void derivedUidsStayTheSame();
    void zonesOfTwoFilesUnderOneName();
    void onlyEventsOfTheRangeAreFed();
};

// The feed, read again as a calendar file of its own, must give the pages the same notes
// over the range: every rule, exception, override and zone survived the writing. Holiday
// files are read as events here, as the merged feed is one calendar.
void TestEventFeed::feedReadsBackAsTheSameNotes_data() {
    QTest::addColumn<QStringList>("fixtures");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<PrivateEvents>("mode");

    QTest::newRow("overrides, a cancelled occurrence and an extra date")
        << QStringList{"override.ics"} << "2026-03-01"
        << "2026-04-30"
        << "Europe/Paris" << PrivateEvents::Show;
    QTest::newRow("a file's own zone and the system's")
        << QStringList{"tzid-midnight.ics"} << "2026-03-01"
        << "2026-07-31"
        << "Europe/Paris" << PrivateEvents::Show;
    // If the weekly series were fed as plain UTC, its occurrence of 30 March would come back at
    // 08:00 UTC, 4h00 in New York, instead of 07:00 UTC, 3h00 there.
    QTest::newRow("floating times and a UTC series in the calendar's zone")
        << QStringList{"calendar-zone.ics"} << "2026-01-01"
        << "2026-04-30"
        << "America/New_York" << PrivateEvents::Show;
    QTest::newRow("an override of this and the later occurrences")
        << QStringList{"this-and-future.ics"} << "2026-01-01"
        << "2026-02-28"
        << "UTC" << PrivateEvents::Show;
    QTest::newRow("Berlin's gap and overlap") << QStringList{"berlin-clock.ics"} << "2024-03-01"
                                              << "2024-10-31"
                                              << "UTC" << PrivateEvents::Show;
    // The range holds both 4 July 2025, which the EXDATE takes out, and 4 July 2026, so a lost
    // exception would show as one more note.
    QTest::newRow("two files, a yearly exception and days across a year end")
        << QStringList{"yearly-exdate.ics", "multi-day.ics"} << "2025-07-01"
        << "2026-07-31"
        << "UTC" << PrivateEvents::Show;
    QTest::newRow("hidden private events and a hidden override")
        << QStringList{"private.ics"} << "2026-06-01"
        << "2026-06-30"
        << "UTC" << PrivateEvents::Hide;
    QTest::newRow("private events as busy") << QStringList{"private.ics"} << "2026-06-01"
                                            << "2026-06-30"
                                            << "UTC" << PrivateEvents::Busy;
}

void TestEventFeed::feedReadsBackAsTheSameNotes() {
    QFETCH(QStringList, fixtures);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, zone);
    QFETCH(PrivateEvents, mode);
    // Named copies, as the calls below take plain char pointers into them.
    const QByteArray from = first.toUtf8();
    const QByteArray to = last.toUtf8();
    const QByteArray zoneName = zone.toUtf8();

    const CFed original = ReadWithFeed(Fixtures(fixtures), from, to, zoneName, mode);
    QCOMPARE(original.errors, QStringList{});
    QVERIFY(!original.lines.isEmpty());
    QCOMPARE(Faults(original.calendar), QStringList{});

    QTemporaryDir folder;
    const std::string path = Saved(folder, "feed.ics", original.calendar);
    // Reading again with Hide would also hide a private event that had slipped into the feed, so
    // this comparison cannot notice one; privateEventsLeaveNoTrace searches the text for that.
    const CFed again = ReadWithFeed({{path, false}}, from, to, zoneName, mode);
    QCOMPARE(again.errors, QStringList{});
    QCOMPARE(again.lines, original.lines);
    // Written again from itself, the feed is the same text: nothing drifts from build to
    // build. (A busy event's UID is made again from the one the feed gave it.)
    if (mode != PrivateEvents::Busy) {
        QCOMPARE(again.calendar, original.calendar);
    }
}

// The private dentist's appointment, the confidential interview and the private override
// of the standup, worked out by hand: hidden, none of them is fed; busy, each keeps its time
// and loses its text, in the calendar and in the data.
void TestEventFeed::privateEventsLeaveNoTrace_data() {
    QTest::addColumn<PrivateEvents>("mode");
    QTest::addColumn<QStringList>("occurrences");

    QTest::newRow("hidden by default")
        << PrivateEvents::Hide << QStringList{"Standup", "Team meeting"};
    // The three empty texts are 8, 10 and 12 June, between the standup of the 1st and the meeting
    // of the 15th.
    QTest::newRow("busy keeps the times only")
        << PrivateEvents::Busy << QStringList{"Standup", "", "", "", "Team meeting"};
}

void TestEventFeed::privateEventsLeaveNoTrace() {
    QFETCH(PrivateEvents, mode);
    QFETCH(QStringList, occurrences);

    const CFed fed =
        ReadWithFeed(Fixtures({"private.ics"}), "2026-06-01", "2026-06-30", "UTC", mode);
    QCOMPARE(fed.errors, QStringList{});
    for (const char* secret : {"Doctor", "interview", "boss"}) {
        QVERIFY2(fed.calendar.find(secret) == std::string::npos, secret);
    }
    QStringList summaries;
    for (const quarnel::CFeedOccurrence& occurrence : fed.occurrences) {
        summaries << QString::fromStdString(occurrence.summary);
    }
    QCOMPARE(summaries, occurrences);
    // Hidden, the series' occurrence that the private override replaced is excepted, so
    // that a subscriber does not see it at its old time either.
    if (mode == PrivateEvents::Hide) {
        // The exception has to name the time the rule gives, 10:00, and not the 11:00 to which the
        // override moved the occurrence.
        QVERIFY(fed.calendar.find("EXDATE:20260608T100000") != std::string::npos);
    }
}

// Each note of a day is one occurrence that covers the day, with the same text, time and
// holiday mark; and each occurrence gives one note on each of its days in the range.
void TestEventFeed::occurrencesAreTheNotes() {
    std::vector<CEventSource> files = Fixtures({"tzid-midnight.ics", "multi-day.ics"});
    files.push_back({FixturePath("yearly-exdate.ics"), true});
    const CFed fed = ReadWithFeed(files, "2025-12-01", "2026-07-31", "UTC", PrivateEvents::Show);
    QCOMPARE(fed.errors, QStringList{});
    QStringList fromOccurrences;
    for (long long day = Day("2025-12-01"); day <= Day("2026-07-31"); ++day) {
        QStringList timed;
        QStringList allDay;
        QStringList holidays;
        for (const quarnel::CFeedOccurrence& occurrence : fed.occurrences) {
            const long long firstDay = quarnel::wallclock::DayOf(occurrence.start);
            // The end is exclusive, so one second is taken off: an event ending at 2 January 00:00
            // has 1 January as its last day. An occurrence without length is left alone, or one at
            // midnight would end on the day before it starts.
            const long long lastDay = quarnel::wallclock::DayOf(
                occurrence.end > occurrence.start ? occurrence.end - 1 : occurrence.start);
            if (day < firstDay || day > lastDay) {
                continue;
            }
            const QString summary = QString::fromStdString(occurrence.summary);
            if (occurrence.holiday) {
                holidays << DayText(day) + " holiday " + summary;
            } else if (occurrence.allDay || day != firstDay) {
                // A timed event is all-day on the days after its first: the night shift from 22:00
                // on 1 July is timed there and all-day on 2 July.
                allDay << DayText(day) + " all-day " + summary;
            } else {
                // Seconds since midnight become minutes: 22:00 is 79200 seconds, 1320 minutes, and
                // so hour 22 and minute 0.
                const int minute = static_cast<int>(occurrence.start - firstDay * 86400) / 60;
                timed << DayText(day) + u' ' +
                             QString::fromStdString(TestTime(minute / 60, minute % 60)) + u' ' +
                             summary;
            }
        }
        // The order within a day has to be that of the notes, as the lists are compared line by
        // line.
        fromOccurrences << holidays << allDay << timed;
    }
    QCOMPARE(fromOccurrences, fed.lines);
    QVERIFY(fed.lines.size() > 8);
}

void TestEventFeed::derivedUidsStayTheSame() {
    // Calendar programs know an event again by its UID, so one made up for an event without any
    // must come out the same in each reading, yet differ between the two events of the file.
    const CFed once = ReadWithFeed(Fixtures({"no-uid.ics"}), "2026-05-01", "2026-05-31", "UTC",
                                   PrivateEvents::Show);
    const CFed twice = ReadWithFeed(Fixtures({"no-uid.ics"}), "2026-05-01", "2026-05-31", "UTC",
                                    PrivateEvents::Show);
    const QStringList uids = Uids(once.calendar);
    QCOMPARE(uids.size(), 2);
    QVERIFY(uids[0] != uids[1]);
    QCOMPARE(Uids(twice.calendar), uids);

    // The same events in a file of another name are other events.
    QTemporaryDir folder;
    std::ifstream in(FixturePath("no-uid.ics"), std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CFed copied = ReadWithFeed({{Saved(folder, "fairs.ics", text), false}}, "2026-05-01",
                                     "2026-05-31", "UTC", PrivateEvents::Show);
    const QStringList copiedUids = Uids(copied.calendar);
    QCOMPARE(copiedUids.size(), 2);
    QVERIFY(!uids.contains(copiedUids[0]) && !uids.contains(copiedUids[1]));
}

// Two files define "Head Office" differently (New York's clock, a fixed -08:00): the feed
// keeps both definitions apart, and each event keeps its own clock. 20:00 New York time
// on 10 March 2026 (EDT) is 00:00 UTC; 17:00 at -08:00 is 01:00 UTC.
void TestEventFeed::zonesOfTwoFilesUnderOneName() {
    // Were both files given New York's definition, the west coast call at 17:00 would land at
    // 21:00 UTC on 10 March instead of 01:00 on the 11th.
    const CFed fed = ReadWithFeed(Fixtures({"tzid-midnight.ics", "head-office-west.ics"}),
                                  "2026-03-10", "2026-03-11", "UTC", PrivateEvents::Show);
    QCOMPARE(fed.errors, QStringList{});
    QCOMPARE(fed.lines,
             (QStringList{"2026-03-11 0h00 Evening call", "2026-03-11 1h00 West coast call"}));
    QCOMPARE(Faults(fed.calendar), QStringList{});
    QTemporaryDir folder;
    const CFed again = ReadWithFeed({{Saved(folder, "feed.ics", fed.calendar), false}},
                                    "2026-03-10", "2026-03-11", "UTC", PrivateEvents::Show);
    QCOMPARE(again.lines, fed.lines);
}

// Only events with an occurrence in the range are fed; the cancelled retreat never is.
void TestEventFeed::onlyEventsOfTheRangeAreFed() {
    const CFed fed = ReadWithFeed(Fixtures({"tzid-midnight.ics", "override.ics"}), "2026-07-01",
                                  "2026-07-31", "UTC", PrivateEvents::Show);
    // The standup's last date is 1 April, so override.ics adds nothing to a feed of July.
    QCOMPARE(Uids(fed.calendar), (QStringList{"shift@example.org", "talk@example.org"}));
    const CFed march = ReadWithFeed(Fixtures({"override.ics"}), "2026-03-01", "2026-03-31", "UTC",
                                    PrivateEvents::Show);
    // The series and its overrides are separate VEVENTs under one UID, so the same UID is expected
    // three times.
    QCOMPARE(Uids(march.calendar),
             (QStringList{"standup@example.org", "standup@example.org", "standup@example.org"}));
    QVERIFY(march.calendar.find("Retreat") == std::string::npos);
}

QTEST_APPLESS_MAIN(TestEventFeed)
#include "tst_eventfeed.moc"
