#include "calendar/DiskFileSystem.h"
#include "calendar/GenerationRun.h"
#include "settings/SettingsStore.h"
#include "tests/support/TemporarySettings.h"
#include "ui/ProgressObserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

using namespace quarnel;
using quarnel::test::CTemporarySettings;

Q_DECLARE_METATYPE(Layout)

class TestProgressObserver : public QObject {
    Q_OBJECT

private slots:
    void namesTheMonthBeingWritten();
    void repaintsAtMostTwentyTimesASecond_data();
    void repaintsAtMostTwentyTimesASecond();
    void cancelEndsTheRunAfterThePage_data();
    void cancelEndsTheRunAfterThePage();
    void readingRunsOffTheWindowsThread();
    void cancelStopsTheReading();
};

// Once the first half second is over, the label names the month after the one written.
void TestProgressObserver::namesTheMonthBeingWritten() {
    QWidget owner;
    qint64 now = 600;
    CProgressObserver progress(&owner, CMonth(1999, 12), 3, [&now] { return now; });
    QCOMPARE(progress.Label(), QStringLiteral("Writing December 1999..."));
    QVERIFY(progress.MonthWritten(CMonth(1999, 12), 1, 3));
    QCOMPARE(progress.Label(), QStringLiteral("Writing January 2000..."));
}

void TestProgressObserver::repaintsAtMostTwentyTimesASecond_data() {
    QTest::addColumn<long>("months");
    QTest::addColumn<qint64>("microsecondsPerMonth");
    QTest::addColumn<int>("repaints");

    // Repaints come at 500 ms and then each time 50 ms have passed since the last one.
    QTest::newRow("a run shorter than half a second is never shown") << 4000L << qint64{100} << 0;
    QTest::newRow("the whole calendar in 2.4 s: from 0.5 s, one per 50 ms")
        << 118800L << qint64{20} << 38;
    QTest::newRow("months of 120 ms each: every month after the first half second")
        << 10L << qint64{120000} << 6;
}

// The clock is the test's own, so that what is counted is the rule, not this machine's speed.
void TestProgressObserver::repaintsAtMostTwentyTimesASecond() {
    QFETCH(long, months);
    QFETCH(qint64, microsecondsPerMonth);
    QFETCH(int, repaints);

    QWidget owner;
    qint64 microseconds = 0;
    CProgressObserver progress(&owner, CMonth(100, 1), months,
                               [&microseconds] { return microseconds / 1000; });
    auto* bar = owner.findChild<QProgressBar*>();
    QVERIFY(bar != nullptr);
    const QSignalSpy changes(bar, &QProgressBar::valueChanged);
    CMonth month(100, 1);
    for (long done = 1; done <= months; ++done) {
        microseconds += microsecondsPerMonth;
        QVERIFY(progress.MonthWritten(month, done, months));
        month = month.Next();
    }
    QCOMPARE(changes.count(), repaints);

    // Cancel is still seen between repaints.
    owner.findChild<QProgressDialog*>()->cancel();
    QVERIFY(!progress.MonthWritten(month, months, months));
}

void TestProgressObserver::cancelEndsTheRunAfterThePage_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("month pages: the first one is complete")
        << Layout::FilePerMonth
        << QStringList({QStringLiteral("year-1999-11.htm"), QStringLiteral("year.htm")});
    QTest::newRow("one file: the chosen file keeps its old bytes")
        << Layout::OneFile << QStringList({QStringLiteral("year.htm")});
}

void TestProgressObserver::cancelEndsTheRunAfterThePage() {
    QFETCH(Layout, layout);
    QFETCH(QStringList, files);
    const CTemporarySettings settings;
    const QString chosen = settings.FilePath(QStringLiteral("year.htm"));
    {
        QFile old(chosen);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older calendar");
    }
    CSettingsStore store(settings.Path());
    CGenerationOptions options;
    options.m_fromMonth = 11;
    options.m_fromYear = 1999;
    options.m_toMonth = 2;
    options.m_toYear = 2000;
    options.m_layout = layout;
    options.m_addLinks = false;
    CGenerationRun run(options, CColorSet::From(store));

    QWidget owner;
    CProgressObserver progress(&owner, run.FirstMonth(), run.MonthCount());
    owner.findChild<QProgressDialog*>()->cancel();
    CDiskFileSystem disk;
    const CGenerationOutcome outcome = run.Write(chosen.toStdString(), disk, &progress);

    QCOMPARE(int(outcome.result), int(CGenerationOutcome::Result::Cancelled));
    QCOMPARE(QDir(settings.Folder())
                 .entryList({QStringLiteral("*year*")}, QDir::Files | QDir::Hidden, QDir::Name),
             files);
    QFile old(chosen);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an older calendar"));
    if (layout == Layout::FilePerMonth) {
        QFile page(settings.FilePath(files.constFirst()));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray text = page.readAll();
        QVERIFY(text.endsWith("</body></html>\r\n"));
        QCOMPARE(text.count("<table"), text.count("</table>"));
        QVERIFY(text.contains("Novembre"));
        QVERIFY(
            !text.contains("D\xE9"
                           "cembre"));
    }
}

// The work runs on a thread of its own, and the call returns only once it has ended.
void TestProgressObserver::readingRunsOffTheWindowsThread() {
    QWidget owner;
    QThread* worker = nullptr;
    bool ended = false;
    CProgressObserver::ReadOffThread(&owner, [&](const std::atomic<bool>& cancel) {
        worker = QThread::currentThread();
        ended = !cancel.load();
    });
    QVERIFY(worker != nullptr);
    QVERIFY(worker != QThread::currentThread());
    QVERIFY(ended);
}

// A reading that goes on until it is cancelled: the dialog shows after its delay, its Cancel
// sets the flag, and the reading then ends.
void TestProgressObserver::cancelStopsTheReading() {
    QWidget owner;
    QPushButton again(QStringLiteral("Generate"), &owner);
    const QSignalSpy clicks(&again, &QPushButton::clicked);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // A click on the window before the progress dialog shows starts nothing.
    QTimer::singleShot(0, &owner, [&again] { QTest::mouseClick(&again, Qt::LeftButton); });
    QString label;
    // Looks for the shown dialog from the window's own thread, as a user's click would come.
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, &owner, [&] {
        auto* dialog = owner.findChild<QProgressDialog*>();
        if (dialog != nullptr && dialog->isVisible()) {
            label = dialog->labelText();
            dialog->findChild<QPushButton*>()->click();
        }
    });
    clicker.start(20);
    bool cancelled = false;
    CProgressObserver::ReadOffThread(&owner, [&](const std::atomic<bool>& cancel) {
        QDeadlineTimer limit(30000);
        while (!cancel.load() && !limit.hasExpired()) {
            QThread::msleep(5);
        }
        cancelled = cancel.load();
    });
    QVERIFY(cancelled);
    QCOMPARE(label, QStringLiteral("Reading the calendar files..."));
    QCOMPARE(clicks.count(), 0);
    // Once the reading is over the window takes clicks again.
    QTest::mouseClick(&again, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

QTEST_MAIN(TestProgressObserver)
#include "tst_progressobserver.moc"
