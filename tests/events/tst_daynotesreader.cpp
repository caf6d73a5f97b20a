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

QTEST_APPLESS_MAIN(TestDayNotesReader)
#include "tst_daynotesreader.moc"
