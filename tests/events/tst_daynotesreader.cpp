/*
 * Runs CDayNotesReader over the fixture calendars and checks the notes, warnings and errors it
 * hands back. Read is called through ReadMay to see that strictness, the treatment of private
 * events and a cancel flag take effect; ReadInBlocks is then held against Read over the same
 * range. Last, ReadInBlocks alone is asked for single days centuries ahead, where a yearly rule's
 * phase or a leap year could go wrong. The tests share no state: each makes its own reading.
 */
#include "EventFixtures.h"
#include "events/DayNotesReader.h"

#include <QTest>

#include <atomic>

using namespace eventfixtures;

// The reading both front ends call: every file in order, its options passed on.
class TestDayNotesReader : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then the slot of the same name once for
    // each row, so QFETCH must use the column names and types given there.
    void optionsReachEveryFile_data();
    void optionsReachEveryFile();
    void aCancelledReadingIsNoFault();
    void blocksGiveTheSameNotes_data();
    void blocksGiveTheSameNotes();
    void yearlyRulesInLaterBlocks_data();
    void yearlyRulesInLaterBlocks();
};

namespace {

// Reads an ordinary file and then a holiday file, the second marked by true. The order matters to
// the strict row: private.ics must pass before the fault in quirks.ics is reached. The range runs
// to the end of June, so it holds both 1 May and 10 June.
quarnel::CDayNotesReading ReadMay(const quarnel::CEventReadingOptions& options) {
    const std::vector<quarnel::CEventSource> files = {{FixturePath("private.ics"), false},
                                                      {FixturePath("quirks.ics"), true}};
    return quarnel::CDayNotesReader::Read(files, Day("2026-05-01"), Day("2026-06-30"),
                                          quarnel::CTimeZone::Utc(), TestTime, options);
}

}  // namespace

// The private doctor's appointment of 10 June and the holidays file's Labour Day on 1 May.
void TestDayNotesReader::optionsReachEveryFile_data() {
    QTest::addColumn<bool>("strict");
    QTest::addColumn<quarnel::PrivateEvents>("privateEvents");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<bool>("doctorShown");

    QTest::newRow("the program's defaults: lenient, private hidden")
        << false << quarnel::PrivateEvents::Hide << true << 9 << false;
    QTest::newRow("private events shown")
        << false << quarnel::PrivateEvents::Show << true << 9 << true;
    // The 0 and the last false are not compared: the test returns once it has checked the error.
    QTest::newRow("strict: the second file's first fault stops it")
        << true << quarnel::PrivateEvents::Hide << false << 0 << false;
}

void TestDayNotesReader::optionsReachEveryFile() {
    QFETCH(bool, strict);
    QFETCH(quarnel::PrivateEvents, privateEvents);
    QFETCH(bool, read);
    QFETCH(int, warnings);
    QFETCH(bool, doctorShown);

    const quarnel::CDayNotesReading reading =
        ReadMay({.strict = strict, .privateEvents = privateEvents});
    QVERIFY(!reading.cancelled);
    QCOMPARE(reading.notes.has_value(), read);
    QCOMPARE(reading.error.has_value(), !read);
    if (!read) {
        QCOMPARE(QString::fromStdString(reading.error->Text()),
                 QString::fromStdString(FixturePath("quirks.ics")) +
                     ": line 3: X-WR-CALDESC has no value");
        return;
    }
    QCOMPARE(static_cast<int>(reading.warnings.size()), warnings);
    // front() needs a warning to exist; the count above has made sure of that, as a failed
    // QCOMPARE leaves the function.
    QVERIFY(QString::fromStdString(reading.warnings.front())
                .startsWith(QString::fromStdString(FixturePath("quirks.ics")) + ": line 3: "));
    const QStringList lines = Lines(*reading.notes, Day("2026-05-01"), Day("2026-06-30"));
    QVERIFY(lines.contains("2026-05-01 holiday Labour Day"));
    QCOMPARE(lines.contains("2026-06-10 14h00 Doctor"), doctorShown);
}

void TestDayNotesReader::aCancelledReadingIsNoFault() {
    // Set before the reading starts, so the result does not hang on timing. The options hold only
    // its address, so it must outlive the call.
    const std::atomic<bool> cancel{true};
    const quarnel::CDayNotesReading reading = ReadMay({.cancel = &cancel});
    // A cancelled reading carries an error too, so a caller has to look at cancelled to tell it
    // from a faulty file.
    QVERIFY(reading.cancelled);
    QVERIFY(!reading.notes);
    QVERIFY(reading.error);
    QCOMPARE(QString::fromStdString(reading.error->reason),
             QStringLiteral("the reading was cancelled"));
}

// Read whole or a block of 400 years at a time, the files give the same notes; the first
// block ends with 2299, so the century's turn falls on a block's edge, inside an all-day
// event, a night and a weekly series.
void TestDayNotesReader::blocksGiveTheSameNotes_data() {
    QTest::addColumn<QStringList>("fixtures");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("events across a block's edge")
        << QStringList{"block-boundary.ics"} << "1900-01-01"
        << "2400-12-31";
    // The blocks begin in 1900, 2300, 2700 and 3100; the last holds a single year.
    QTest::newRow("yearly rules over four blocks")
        << QStringList{"yearly-rules.ics", "yearly-exdate.ics"} << "1900-01-01"
        << "3100-12-31";
    QTest::newRow("one block with the lenient reading's warnings")
        << QStringList{"private.ics", "quirks.ics"} << "2026-05-01"
        << "2026-06-30";
}

void TestDayNotesReader::blocksGiveTheSameNotes() {
    QFETCH(QStringList, fixtures);
    QFETCH(QString, first);
    QFETCH(QString, last);
    std::vector<quarnel::CEventSource> files;
    for (const QString& name : fixtures) {
        files.push_back({FixturePath(name.toUtf8().constData()), false});
    }
    const long long from = Day(first.toUtf8().constData());
    const long long to = Day(last.toUtf8().constData());
    const quarnel::CEventReadingOptions options{.privateEvents = quarnel::PrivateEvents::Show};
    const quarnel::CDayNotesReading whole = quarnel::CDayNotesReader::Read(
        files, from, to, quarnel::CTimeZone::Utc(), TestTime, options);
    const quarnel::CDayNotesReading blocks = quarnel::CDayNotesReader::ReadInBlocks(
        files, from, to, quarnel::CTimeZone::Utc(), TestTime, options);
    QVERIFY(whole.notes && blocks.notes);
    // Compared before a day is asked of the blocks, so the warnings must be complete when
    // ReadInBlocks returns.
    QCOMPARE(blocks.warnings, whole.warnings);
    const QStringList lines = Lines(*blocks.notes, from, to);
    QCOMPARE(lines, Lines(*whole.notes, from, to));
    QVERIFY(!lines.isEmpty());
    if (fixtures.front() != "block-boundary.ics") {
        return;
    }
    // 400 Gregorian years have 400 * 365 + 97 = 146097 days, which is 20871 whole weeks, so dates
    // and weekdays repeat from block to block.
    QCOMPARE(Day("2300-01-01") - from, quarnel::CDayNotes::kBlockDays);
    const auto edge = [&](const char* day) {
        QStringList shown;
        for (const quarnel::CDayNote& note : blocks.notes->ForDay(Day(day))) {
            shown << QString::fromStdString(note.summary) + u' ' +
                         (note.SpansDays() ? DayText(note.firstDay) + ".." + DayText(note.lastDay)
                                           : QStringLiteral("one day"));
        }
        return shown;
    };
    // The notes on each side of the edge know the same days, so the pages draw one bar.
    QCOMPARE(edge("2299-12-31"), (QStringList{"Turn of the century 2299-12-30..2300-01-02",
                                              "Last night 2299-12-31..2300-01-01"}));
    QCOMPARE(edge("2300-01-01"),
             (QStringList{"Turn of the century 2299-12-30..2300-01-02",
                          "Last night 2299-12-31..2300-01-01", "New Year one day"}));
}

// The yearly rules' days in the blocks after the first (1900-2299), which take what each kind
// of year gives from the first; the days were worked out with another calendar library.
void TestDayNotesReader::yearlyRulesInLaterBlocks_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("expected");

    // The fourth Thursday falls between the 22nd and the 28th: 1 November 2301 is a Friday, so the
    // Thursdays are the 7th, 14th, 21st and 28th.
    QTest::newRow("4th Thursday of November 2301, on the 28th")
        << "2301-11-28" << QStringList{"Fourth Thursday"};
    QTest::newRow("not on 2300's day in 2301") << "2301-11-22" << QStringList{};
    QTest::newRow("4th Thursday of November 3000")
        << "3000-11-27" << QStringList{"Fourth Thursday"};
    QTest::newRow("4th Thursday of November 3100")
        << "3100-11-22" << QStringList{"Fourth Thursday"};
    // 2400 and 2800 divide by 400 and keep the leap day; 2900 divides by 100 but not by 400 and
    // has none.
    QTest::newRow("29 February 2400, a leap year") << "2400-02-29" << QStringList{"Leap day"};
    QTest::newRow("29 February 2800") << "2800-02-29" << QStringList{"Leap day"};
    QTest::newRow("no leap day in 2900, nor on 1 March") << "2900-03-01" << QStringList{};
    // 400 is not a multiple of 3, so the first block's years cannot simply be repeated: 2702 -
    // 1901 = 801 = 3 * 267 is a hit, while 2701 gives 800 and 3099 gives 1198, which leave 2 and
    // 1.
    QTest::newRow("every third year from 1901: 2702")
        << "2702-03-15" << QStringList{"Every third year"};
    QTest::newRow("every third year from 1901: not 2701") << "2701-03-15" << QStringList{};
    QTest::newRow("every third year from 1901: not 3099") << "3099-03-15" << QStringList{};
    QTest::newRow("the same rule from 1900: 2701")
        << "2701-06-24" << QStringList{"Midsummer every third year"};
    QTest::newRow("the same rule from 1900: not 2702") << "2702-06-24" << QStringList{};
    QTest::newRow("the last year before UNTIL") << "2750-06-10" << QStringList{"Until 2750"};
    QTest::newRow("the year after UNTIL") << "2751-06-10" << QStringList{};
    QTest::newRow("last weekday of 2704: Friday the 30th")
        << "2704-12-30" << QStringList{"Last weekday"};
    QTest::newRow("not Saturday 31 December 2704") << "2704-12-31" << QStringList{};
    QTest::newRow("last weekday of 2705: Friday the 29th")
        << "2705-12-29" << QStringList{"Last weekday"};
    QTest::newRow("last weekday of 3099: Friday the 29th")
        << "3099-12-29" << QStringList{"Last weekday"};
}

void TestDayNotesReader::yearlyRulesInLaterBlocks() {
    QFETCH(QString, day);
    QFETCH(QStringList, expected);

    const quarnel::CDayNotesReading reading = quarnel::CDayNotesReader::ReadInBlocks(
        {{FixturePath("yearly-rules.ics"), false}}, Day("1900-01-01"), Day("3100-12-31"),
        quarnel::CTimeZone::Utc(), TestTime, {});
    QVERIFY(reading.notes);
    // The blocks in order, as a run asks for them.
    for (const char* blockDay : {"1900-01-01", "2300-01-01", "2700-01-01", "3100-01-01"}) {
        // A day in 2702 asks for 1900, 2300 and 2700 but not 3100; the notes returned are dropped,
        // as only the order of asking counts here.
        if (Day(day.toUtf8().constData()) >= Day(blockDay)) {
            reading.notes->ForDay(Day(blockDay));
        }
    }
    QStringList shown;
    for (const quarnel::CDayNote& note : reading.notes->ForDay(Day(day.toUtf8().constData()))) {
        shown << QString::fromStdString(note.summary);
    }
    QCOMPARE(shown, expected);
}

// The class with Q_OBJECT is declared in a .cpp file, so moc's output has to be included after it;
// without that the meta-object would be missing at link time.
QTEST_APPLESS_MAIN(TestDayNotesReader)
#include "tst_daynotesreader.moc"
