#include "calendar/DiskFileSystem.h"
#include "calendar/GenerationRun.h"
#include "settings/SettingsStore.h"
#include "ui/ProgressObserver.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>

using namespace quarnel;

Q_DECLARE_METATYPE(Layout)

class TestProgressObserver : public QObject {
    Q_OBJECT

private slots:
    void namesTheMonthBeingWritten();
    void cancelEndsTheRunAfterThePage_data();
    void cancelEndsTheRunAfterThePage();
};

void TestProgressObserver::namesTheMonthBeingWritten() {
    QWidget owner;
    CProgressObserver progress(&owner, CMonth(1999, 12), 3);
    QCOMPARE(progress.Label(), QStringLiteral("Writing December 1999..."));
    QVERIFY(progress.MonthWritten(CMonth(1999, 12), 1, 3));
    QCOMPARE(progress.Label(), QStringLiteral("Writing January 2000..."));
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
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("year.htm"));
    {
        QFile old(chosen);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older calendar");
    }
    CSettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    CGenerationOptions options;
    options.m_fromMonth = 11;
    options.m_fromYear = 1999;
    options.m_toMonth = 2;
    options.m_toYear = 2000;
    options.m_layout = layout;
    options.m_addLinks = false;
    CGenerationRun run(options, store);

    QWidget owner;
    CProgressObserver progress(&owner, run.FirstMonth(), run.MonthCount());
    owner.findChild<QProgressDialog*>()->cancel();
    CDiskFileSystem disk;
    const CGenerationOutcome outcome = run.Write(chosen.toStdString(), disk, &progress);

    QCOMPARE(int(outcome.result), int(CGenerationOutcome::Result::Cancelled));
    QCOMPARE(QDir(dir.path())
                 .entryList({QStringLiteral("*year*")}, QDir::Files | QDir::Hidden, QDir::Name),
             files);
    QFile old(chosen);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an older calendar"));
    if (layout == Layout::FilePerMonth) {
        QFile page(dir.filePath(files.constFirst()));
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

QTEST_MAIN(TestProgressObserver)
#include "tst_progressobserver.moc"
