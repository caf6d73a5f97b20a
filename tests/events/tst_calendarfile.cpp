#include "EventFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace eventfixtures;

class TestCalendarFile : public QObject {
    Q_OBJECT

private slots:
    void badFileGivesOneErrorWithItsLine_data();
    void badFileGivesOneErrorWithItsLine();
    void faultCostsOnlyItself_data();
    void faultCostsOnlyItself();
    void strictReadingStopsAtTheFirstFault_data();
    void strictReadingStopsAtTheFirstFault();
    void endlessInputStopsAtItsFirstLine_data();
    void endlessInputStopsAtItsFirstLine();
    void aLineBeyondTheBoundIsLeftOut();
    void warningsAreBounded();
    void nestingIsBounded();
    void aCancelledReadingStops();
    void aSignalEndsAReadThatWaitsOnlyWhenCancelled_data();
    void aSignalEndsAReadThatWaitsOnlyWhenCancelled();
    void aStopSignalBeforeTheWaitEndsIt();
    void unreadablePathIsNamed_data();
    void unreadablePathIsNamed();
    void unknownTimeZoneIsAWarningAndFloats();
    void readsOnlyTheEvents();
    void zoneNames_data();
    void zoneNames();
};

// Each row: a broken sample, the line at fault and what the message says there when read
// strictly (leniently only the shopping list is refused).
void TestCalendarFile::badFileGivesOneErrorWithItsLine_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<long long>("line");
    QTest::addColumn<QString>("reason");

    QTest::newRow("not iCalendar at all")
        << "not-calendar.ics" << 1LL
        << "not an iCalendar file: it does not begin with BEGIN:VCALENDAR";
    // libical's own words for a value it cannot parse.
    QTest::newRow("a start that is no date")
        << "broken-line.ics" << 6LL
        << "Can't parse as DATE-TIME value in DTSTART property. Removing entire property: "
           "2026013";
    QTest::newRow("a component left open")
        << "missing-end.ics" << 8LL
        << "END:VCALENDAR where END:VEVENT belongs (BEGIN:VEVENT is at line 4)";
    QTest::newRow("an event without DTSTART")
        << "no-start.ics" << 4LL << "the event has no DTSTART";
}

void TestCalendarFile::badFileGivesOneErrorWithItsLine() {
    QFETCH(QString, fixture);
    QFETCH(long long, line);
    QFETCH(QString, reason);

    const std::string path = FixturePath(fixture.toUtf8().constData());
    auto read = quarnel::CCalendarFile::Read(path, false, {.strict = true});
    const auto* error = std::get_if<quarnel::CEventFileError>(&read);
    QVERIFY(error != nullptr);
    QCOMPARE(error->path, path);
    QCOMPARE(error->line, line);
    QCOMPARE(QString::fromStdString(error->reason), reason);
    QCOMPARE(QString::fromStdString(error->Text()),
             QString::fromStdString(path) + ": line " + QString::number(line) + ": " + reason);
}

// Each row: a sample with faults real exports have, the notes of May 2026 (or of its
// month) in UTC, and one warning per fault with its line and event, counted by hand.
void TestCalendarFile::faultCostsOnlyItself_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("warnings");

    // A byte-order mark, an empty calendar property, an empty RRULE (the holiday stays,
    // once), a line without a colon, lower-case names, a rule and a start libical cannot
    // read (their events go), empty SUMMARY and EXDATE, and an event the file never ends.
    QTest::newRow("real-world quirks")
        << "quirks.ics"
        << "2026-05-01"
        << "2026-05-31"
        << QStringList{"2026-05-01 all-day Labour Day", "2026-05-04 9h00 Dentist",
                       "2026-05-06 all-day Lower case", "2026-05-08 8h00 "}
        << QStringList{
               "line 3: X-WR-CALDESC has no value; it is left out",
               "line 7: RRULE has no value; the line is left out of the event \"Labour Day\"",
               "line 13: not a content line (NAME:VALUE); the line is left out of the event "
               "\"Dentist\"",
               "line 24: Can't parse as RECUR value in RRULE property. Removing entire property: "
               "FREQ=FORTNIGHTLY; the event \"Bad rule\" is left out",
               "line 29: Can't parse as DATE-TIME value in DTSTART property. Removing entire "
               "property: 2026013; the event \"Broken start\" is left out",
               "line 35: SUMMARY has no value; the line is left out of the event of line 32",
               "line 36: EXDATE has no value; the line is left out of the event of line 32",
               "line 41: the file ends before END:VEVENT (BEGIN:VEVENT is at line 38); the event "
               "\"Never closed\" is left out",
               "line 41: the file ends before END:VCALENDAR (BEGIN:VCALENDAR is at line 1); what "
               "came before is kept"};
    // CR alone ends lines 1 to 8 (line 7 folds into line 6), LF alone the rest.
    QTest::newRow("CR, LF and CR LF line ends")
        << "line-ends.ics"
        << "2026-05-01"
        << "2026-05-31" << QStringList{"2026-05-11 7h00 Early bird", "2026-05-12 18h00 Late"}
        << QStringList{
               "line 8: not a content line (NAME:VALUE); the line is left out of the "
               "event \"Early bird\""};
    QTest::newRow("an END for a component left open")
        << "missing-end.ics"
        << "2026-01-01"
        << "2026-01-31" << QStringList{}
        << QStringList{
               "line 8: END:VCALENDAR where END:VEVENT belongs (BEGIN:VEVENT is at line "
               "4); the event \"Never closed\" is left out"};
    // libical would take "END :VEVENT" for an END (and lose the component it returned).
    QTest::newRow("END with a space before its colon")
        << "end-with-space.ics"
        << "2026-05-01"
        << "2026-05-31" << QStringList{"2026-05-21 all-day Next one"}
        << QStringList{
               "line 7: BEGIN:VEVENT before END:VEVENT (BEGIN:VEVENT is at line 2); the "
               "event \"Spaced end\" is left out"};
    QTest::newRow("an event without DTSTART")
        << "no-start.ics"
        << "2026-01-01"
        << "2026-01-31" << QStringList{}
        << QStringList{"line 4: the event \"Some day\" has no DTSTART and is left out"};
}

void TestCalendarFile::faultCostsOnlyItself() {
    QFETCH(QString, fixture);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, warnings);

    const CExpanded result = Expand(fixture.toUtf8().constData(), first.toUtf8().constData(),
                                    last.toUtf8().constData(), "UTC");
    const QString prefix = QString::fromStdString(FixturePath(fixture.toUtf8().constData())) + ": ";
    QStringList expected;
    for (const QString& warning : warnings) {
        expected << prefix + warning;
    }
    QCOMPARE(result.warnings, expected);
    QCOMPARE(result.lines, lines);
}

// The first fault in the file's order is the error, in the words of libical or the reader.
void TestCalendarFile::strictReadingStopsAtTheFirstFault_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<long long>("line");
    QTest::addColumn<QString>("reason");

    QTest::newRow("an empty calendar property")
        << "quirks.ics" << 3LL << "X-WR-CALDESC has no value";
    QTest::newRow("a line without a colon")
        << "line-ends.ics" << 8LL << "not a content line (NAME:VALUE)";
}

void TestCalendarFile::strictReadingStopsAtTheFirstFault() {
    QFETCH(QString, fixture);
    QFETCH(long long, line);
    QFETCH(QString, reason);

    auto read = quarnel::CCalendarFile::Read(FixturePath(fixture.toUtf8().constData()), false,
                                             {.strict = true});
    const auto* error = std::get_if<quarnel::CEventFileError>(&read);
    QVERIFY(error != nullptr);
    QCOMPARE(error->line, line);
    QCOMPARE(QString::fromStdString(error->reason), reason);
}

namespace {

std::string Written(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    return file.fileName().toStdString();
}

}  // namespace

// An endless device, a file without line ends and a pipe nobody writes to: each is refused
// with a message after at most one bounded line, or without being opened where only regular
// files are read (a pipe would otherwise wait for ever, which the test would show).
void TestCalendarFile::endlessInputStopsAtItsFirstLine_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("regularFilesOnly");
    QTest::addColumn<long long>("line");
    QTest::addColumn<QString>("reason");

    const QString notCalendar = "not an iCalendar file: it does not begin with BEGIN:VCALENDAR";
    const QString notRegular = "it is not a regular file (a device or a pipe, say)";
    QTest::newRow("an endless device") << "device" << false << 1LL << notCalendar;
    QTest::newRow("an endless device, regular files only") << "device" << true << 0LL << notRegular;
    QTest::newRow("3 MiB without a line end") << "no line ends" << false << 1LL << notCalendar;
    QTest::newRow("a pipe, regular files only") << "pipe" << true << 0LL << notRegular;
}

void TestCalendarFile::endlessInputStopsAtItsFirstLine() {
    QFETCH(QString, kind);
    QFETCH(bool, regularFilesOnly);
    QFETCH(long long, line);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    std::string path = "/dev/zero";
    if (kind == "no line ends") {
        path = Written(folder, "one-line.ics", QByteArray(3 << 20, 'x'));
    } else if (kind == "pipe") {
        path = folder.filePath("pipe.ics").toStdString();
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    }
    QVERIFY(!path.empty());
    auto read = quarnel::CCalendarFile::Read(path, false, {.regularFilesOnly = regularFilesOnly});
    const auto* error = std::get_if<quarnel::CEventFileError>(&read);
    QVERIFY(error != nullptr);
    QCOMPARE(error->line, line);
    QCOMPARE(QString::fromStdString(error->reason), reason);
}

// A description of 1.5 MiB folded over 1,536 lines of 1 KiB, a line without a colon after
// it: the long line goes with one warning, the event stays, and lines are still counted.
void TestCalendarFile::aLineBeyondTheBoundIsLeftOut() {
    QByteArray text =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260801\r\n"
        "DESCRIPTION:";
    for (int i = 0; i < 1536; ++i) {
        text += QByteArray(1024, 'x') + "\r\n ";
    }
    text += "end\r\nSUMMARY:Long\r\nNO COLON\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    QTemporaryDir folder;
    const std::string path = Written(folder, "long.ics", text);
    QVERIFY(!path.empty());
    auto read = quarnel::CCalendarFile::Read(path);
    const auto* file = std::get_if<quarnel::CCalendarFile>(&read);
    QVERIFY(file != nullptr);
    // Line 4 holds DESCRIPTION and its first KiB; lines 5 to 1540 continue it.
    QCOMPARE(file->Warnings().size(), std::size_t{2});
    QCOMPARE(file->Warnings()[0].line, 4LL);
    QCOMPARE(QString::fromStdString(file->Warnings()[0].reason),
             "the line is longer than 1 MiB; the line is left out of the event \"Long\"");
    QCOMPARE(file->Warnings()[1].line, 1542LL);
    QCOMPARE(file->Events().size(), std::size_t{1});
    QCOMPARE(file->Events()[0].summary, std::string("Long"));
}

// A file of 150 broken lines gives the first 100 warnings and one that counts the rest.
void TestCalendarFile::warningsAreBounded() {
    QByteArray text = "BEGIN:VCALENDAR\r\n";
    for (int i = 0; i < 150; ++i) {
        text += "NO COLON\r\n";
    }
    text += "END:VCALENDAR\r\n";
    QTemporaryDir folder;
    const std::string path = Written(folder, "broken.ics", text);
    QVERIFY(!path.empty());
    auto read = quarnel::CCalendarFile::Read(path);
    const auto* file = std::get_if<quarnel::CCalendarFile>(&read);
    QVERIFY(file != nullptr);
    QCOMPARE(file->Warnings().size(), std::size_t{101});
    QCOMPARE(file->Warnings()[99].line, 101LL);
    QCOMPARE(QString::fromStdString(file->Warnings()[100].Text()),
             QString::fromStdString(path) + ": 50 more faults after the first 100 are not listed");
}

// Components nested 70 deep in the calendar: the 64th level and deeper are left out, with
// their ENDs, and the event after them is read.
void TestCalendarFile::nestingIsBounded() {
    QByteArray text = "BEGIN:VCALENDAR\r\n";
    for (int i = 0; i < 70; ++i) {
        text += "BEGIN:X-DEEP\r\n";
    }
    for (int i = 0; i < 70; ++i) {
        text += "END:X-DEEP\r\n";
    }
    text += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    QTemporaryDir folder;
    const std::string path = Written(folder, "deep.ics", text);
    QVERIFY(!path.empty());
    auto read = quarnel::CCalendarFile::Read(path);
    const auto* file = std::get_if<quarnel::CCalendarFile>(&read);
    QVERIFY(file != nullptr);
    QCOMPARE(file->Warnings().size(), std::size_t{14});
    QCOMPARE(file->Warnings()[0].line, 65LL);
    QCOMPARE(QString::fromStdString(file->Warnings()[0].reason),
             "components nested deeper than 64 levels; it is left out");
    QCOMPARE(file->Warnings()[7].line, 135LL);
    QCOMPARE(QString::fromStdString(file->Warnings()[7].reason),
             "END:X-DEEP without its BEGIN:X-DEEP; it is left out");
    QCOMPARE(file->Events().size(), std::size_t{1});
}

void TestCalendarFile::aCancelledReadingStops() {
    const std::atomic<bool> cancel{true};
    auto read =
        quarnel::CCalendarFile::Read(FixturePath("override.ics"), false, {.cancel = &cancel});
    const auto* error = std::get_if<quarnel::CEventFileError>(&read);
    QVERIFY(error != nullptr);
    QCOMPARE(QString::fromStdString(error->reason), QStringLiteral("the reading was cancelled"));
}

namespace {

std::atomic<int> g_signalsTaken{0};

void TakeSignal(int /*signal*/) {
    g_signalsTaken.fetch_add(1);
}

std::atomic<bool> g_stopped{false};

void Stop(int /*signal*/) {
    g_stopped = true;
}

// Where the kernel says a thread of this process waits: "0" while it runs, or where the
// kernel does not say.
QByteArray WaitingIn(pid_t thread) {
    QFile wchan(QStringLiteral("/proc/self/task/%1/wchan").arg(thread));
    return wchan.open(QIODevice::ReadOnly) ? wchan.readAll() : QByteArray();
}

}  // namespace

void TestCalendarFile::aSignalEndsAReadThatWaitsOnlyWhenCancelled_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("the cancel flag set: the reading ends as cancelled") << true;
    QTest::newRow("another signal: the read is taken up again") << false;
}

// A FIFO the test holds open and does not write, read in a thread of its own that a signal
// interrupts, as Ctrl+C interrupts the generator's reading.
void TestCalendarFile::aSignalEndsAReadThatWaitsOnlyWhenCancelled() {
    QFETCH(bool, cancelled);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string path = folder.filePath("pipe.ics").toStdString();
    QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    // Both ends at once: the open does not wait, and the pipe has no end while it is held.
    const int feed = ::open(path.c_str(), O_RDWR);
    QVERIFY(feed >= 0);
    // Without SA_RESTART, as the generator catches Ctrl+C: the waiting read is interrupted.
    struct sigaction action {};
    action.sa_handler = TakeSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    QCOMPARE(::sigaction(SIGUSR1, &action, &previous), 0);
    g_signalsTaken = 0;

    std::atomic<bool> cancel{false};
    std::atomic<pid_t> readerId{0};
    std::packaged_task<std::variant<quarnel::CCalendarFile, quarnel::CEventFileError>()> task([&] {
        readerId = ::gettid();
        return quarnel::CCalendarFile::Read(path, false, {.cancel = &cancel});
    });
    auto result = task.get_future();
    std::thread reader(std::move(task));
    // A test that fails still ends the reader: closing the pipe ends its read.
    const auto finish = [&] {
        ::close(feed);
        reader.join();
        ::sigaction(SIGUSR1, &previous, nullptr);
    };
    // Where the kernel says where a thread waits (in the poll before the read), the signal is
    // sent once the reader waits; elsewhere a little later.
    if (!QTest::qWaitFor([&] { return readerId != 0 && WaitingIn(readerId).endsWith("poll"); },
                         5000)) {
        qInfo("the kernel does not say where the reader waits; the signal comes now");
    }

    cancel = cancelled;
    QCOMPARE(::pthread_kill(reader.native_handle(), SIGUSR1), 0);
    QVERIFY(QTest::qWaitFor([] { return g_signalsTaken == 1; }, 5000));
    if (cancelled) {
        const bool ended = result.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
        finish();
        QVERIFY2(ended, "the reading waited on past the cancel");
        auto read = result.get();
        const auto* error = std::get_if<quarnel::CEventFileError>(&read);
        QVERIFY(error != nullptr);
        QCOMPARE(QString::fromStdString(error->reason),
                 QStringLiteral("the reading was cancelled"));
        return;
    }
    const QByteArray text =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:picnic\r\nDTSTART;VALUE=DATE:20260801\r\n"
        "SUMMARY:Picnic\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const bool wrote = ::write(feed, text.constData(), std::size_t(text.size())) == text.size();
    finish();
    QVERIFY(wrote);
    auto read = result.get();
    const auto* file = std::get_if<quarnel::CCalendarFile>(&read);
    QVERIFY2(file != nullptr,
             file == nullptr ? std::get<quarnel::CEventFileError>(read).Text().c_str() : "");
    QCOMPARE(file->Events().size(), std::size_t{1});
    QVERIFY(file->Warnings().empty());
}

void TestCalendarFile::unreadablePathIsNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "missing.ics"
                                  << "the file cannot be read: No such file or directory";
    QTest::newRow("a folder") << "folder.ics"
                              << "it is a folder, not a calendar file";
    // Opened like any file, its first read fails: nothing is mapped at the address 0.
    QTest::newRow("a read that fails") << "/proc/self/mem"
                                       << "the file cannot be read";
}

void TestCalendarFile::unreadablePathIsNamed() {
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir("folder.ics"));
    const std::string path =
        (QDir::isAbsolutePath(name) ? name : folder.filePath(name)).toStdString();
    auto read = quarnel::CCalendarFile::Read(path);
    const auto* error = std::get_if<quarnel::CEventFileError>(&read);
    QVERIFY(error != nullptr);
    QCOMPARE(error->line, 0LL);
    QCOMPARE(QString::fromStdString(error->Text()), QString::fromStdString(path) + ": " + reason);
}

void TestCalendarFile::unknownTimeZoneIsAWarningAndFloats() {
    const CExpanded result = Expand("unknown-tzid.ics", "2026-03-01", "2026-03-31", "Asia/Tokyo");
    QCOMPARE(result.warnings,
             QStringList{QString::fromStdString(FixturePath("unknown-tzid.ics")) +
                         ": line 4: unknown time zone \"Mars/Olympus_Mons\"; its times are taken "
                         "as floating"});
    QCOMPARE(result.lines, QStringList{"2026-03-10 20h00 Landing"});
}

// Other components and the properties the pages do not use are left out of the records.
void TestCalendarFile::readsOnlyTheEvents() {
    auto read = quarnel::CCalendarFile::Read(FixturePath("override.ics"));
    const auto& file = std::get<quarnel::CCalendarFile>(read);
    QCOMPARE(file.Events().size(), std::size_t{4});
    QVERIFY(file.Warnings().empty());
    const quarnel::CEventRecord& master = file.Events()[1];
    QCOMPARE(master.Rules(), std::vector<std::string>{"FREQ=WEEKLY;COUNT=4"});
    QCOMPARE(master.Overrides(), (std::vector<std::size_t>{0, 2}));
    QVERIFY(file.Events()[0].isOverride);
    QVERIFY(!file.Events()[3].isOverride);
    QCOMPARE(file.Events()[3].line, 26LL);
}

void TestCalendarFile::zoneNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");

    QTest::newRow("a zone of the system's data") << "Europe/Paris" << true;
    QTest::newRow("UTC by its name") << "UTC" << true;
    QTest::newRow("a made-up zone") << "Mars/Olympus_Mons" << false;
    QTest::newRow("no name") << "" << false;
}

void TestCalendarFile::zoneNames() {
    QFETCH(QString, name);
    QFETCH(bool, known);
    const auto zone = quarnel::CTimeZone::Named(name.toStdString());
    QCOMPARE(zone.has_value(), known);
    if (known) {
        QCOMPARE(QString::fromStdString(zone->Name()), name);
    }
}

QTEST_APPLESS_MAIN(TestCalendarFile)
// A stop signal that comes after the reading has looked at its cancel flag and before it waits
// on a silent pipe. Here it is sent first, to the reading's thread, which holds it back as
// the generator does: the wait lets it in, its handler sets the flag, and the reading ends as
// cancelled instead of waiting for a second signal. The thread's mask is then as it was.
void TestCalendarFile::aStopSignalBeforeTheWaitEndsIt() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string path = folder.filePath("pipe.ics").toStdString();
    QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    const int feed = ::open(path.c_str(), O_RDWR);
    QVERIFY(feed >= 0);
    struct sigaction action {};
    action.sa_handler = Stop;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    QCOMPARE(::sigaction(SIGUSR1, &action, &previous), 0);
    g_stopped = false;

    struct CReaderSaw {
        bool pendingBefore = false;
        bool heldAfter = false;
        std::variant<quarnel::CCalendarFile, quarnel::CEventFileError> read;
    };
    std::packaged_task<CReaderSaw()> task([&] {
        CReaderSaw saw{.read = quarnel::CEventFileError{}};
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGUSR1);
        ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
        ::pthread_kill(::pthread_self(), SIGUSR1);
        sigset_t pending;
        sigpending(&pending);
        saw.pendingBefore = sigismember(&pending, SIGUSR1) == 1 && !g_stopped;
        saw.read = quarnel::CCalendarFile::Read(path, false,
                                                {.cancel = &g_stopped, .stopSignals = {SIGUSR1}});
        sigset_t after;
        ::pthread_sigmask(SIG_BLOCK, nullptr, &after);
        saw.heldAfter = sigismember(&after, SIGUSR1) == 1;
        return saw;
    });
    auto result = task.get_future();
    std::thread reader(std::move(task));
    const bool ended = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Closing the pipe ends a reading that waits on regardless.
    ::close(feed);
    reader.join();
    ::sigaction(SIGUSR1, &previous, nullptr);
    QVERIFY2(ended, "the reading waited on past the stop signal");
    const CReaderSaw saw = result.get();
    QVERIFY(saw.pendingBefore);
    QVERIFY(g_stopped);
    const auto* error = std::get_if<quarnel::CEventFileError>(&saw.read);
    QVERIFY(error != nullptr);
    QCOMPARE(QString::fromStdString(error->reason), QStringLiteral("the reading was cancelled"));
    QVERIFY(saw.heldAfter);
}

#include "tst_calendarfile.moc"
