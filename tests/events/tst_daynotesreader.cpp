#include "EventFixtures.h"
#include "events/DayNotesReader.h"

#include <QTest>

#include <atomic>

using namespace eventfixtures;

// The reading both front ends call: every file in order, its options passed on.
class TestDayNotesReader : public QObject {
    Q_OBJECT

private slots:
    void optionsReachEveryFile_data();
    void optionsReachEveryFile();
    void aCancelledReadingIsNoFault();
    void blocksGiveTheSameNotes_data();
    void blocksGiveTheSameNotes();
};

namespace {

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
    QVERIFY(QString::fromStdString(reading.warnings.front())
                .startsWith(QString::fromStdString(FixturePath("quirks.ics")) + ": line 3: "));
    const QStringList lines = Lines(*reading.notes, Day("2026-05-01"), Day("2026-06-30"));
    QVERIFY(lines.contains("2026-05-01 holiday Labour Day"));
    QCOMPARE(lines.contains("2026-06-10 14h00 Doctor"), doctorShown);
}

void TestDayNotesReader::aCancelledReadingIsNoFault() {
    const std::atomic<bool> cancel{true};
    const quarnel::CDayNotesReading reading = ReadMay({.cancel = &cancel});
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
    QCOMPARE(blocks.warnings, whole.warnings);
    const QStringList lines = Lines(*blocks.notes, from, to);
    QCOMPARE(lines, Lines(*whole.notes, from, to));
    QVERIFY(!lines.isEmpty());
    if (fixtures.front() != "block-boundary.ics") {
        return;
    }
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

QTEST_APPLESS_MAIN(TestDayNotesReader)
#include "tst_daynotesreader.moc"
