#include "settings/ColorScheme.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using quarnel::ColorRole;
using quarnel::CSettingsStore;

Q_DECLARE_METATYPE(ColorRole)

namespace {

// Writes a settings file by hand, as a user or another program could have left it.
void WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

}  // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("quarnel.conf"));
        QFile::remove(m_path);
    }

    void missingValuesGiveTheCallersDefault() {
        CSettingsStore store(m_path);
        QCOMPARE(
            store.GetProfileInt(QStringLiteral("Page background"), QStringLiteral("index"), 15),
            15);
        QCOMPARE(store.GetProfileString(QStringLiteral("Page background"), QStringLiteral("color"),
                                        QStringLiteral("FFFFFF")),
                 QStringLiteral("FFFFFF"));
        QVERIFY(!QFile::exists(m_path));
    }

    void valuesOutliveTheStore() {
        {
            CSettingsStore store(m_path);
            store.WriteProfileInt(QStringLiteral("Month foreground"), QStringLiteral("index"), 9);
            store.WriteProfileInt(QStringLiteral("Month foreground"), QStringLiteral("custom"),
                                  1193046);
            store.WriteProfileString(QStringLiteral("Month foreground"), QStringLiteral("color"),
                                     QStringLiteral("FF0000"));
            QVERIFY(store.Sync());
        }
        QVERIFY(QFile::exists(m_path));
        const CSettingsStore store(m_path);
        QCOMPARE(
            store.GetProfileInt(QStringLiteral("Month foreground"), QStringLiteral("index"), 15),
            9);
        QCOMPARE(
            store.GetProfileInt(QStringLiteral("Month foreground"), QStringLiteral("custom"), 0),
            1193046);
        QCOMPARE(store.GetProfileString(QStringLiteral("Month foreground"), QStringLiteral("color"),
                                        QString()),
                 QStringLiteral("FF0000"));
        // Another section's value of the same name stays missing.
        QCOMPARE(
            store.GetProfileInt(QStringLiteral("Month background"), QStringLiteral("index"), 15),
            15);
    }

    void aTextWhereANumberBelongsGivesTheDefault() {
        WriteFile(m_path, "[Page%20background]\nindex=white\n");
        const CSettingsStore store(m_path);
        QCOMPARE(
            store.GetProfileInt(QStringLiteral("Page background"), QStringLiteral("index"), 15),
            15);
    }

    void colorTextDefaults_data() {
        QTest::addColumn<ColorRole>("role");
        QTest::addColumn<QString>("expected");
        QTest::newRow("page background defaults to white")
            << ColorRole::PageBackground << QStringLiteral("FFFFFF");
        QTest::newRow("month foreground defaults to black")
            << ColorRole::MonthForeground << QStringLiteral("000000");
        QTest::newRow("month background defaults to white")
            << ColorRole::MonthBackground << QStringLiteral("FFFFFF");
        QTest::newRow("day foreground defaults to black")
            << ColorRole::DayForeground << QStringLiteral("000000");
        QTest::newRow("day background defaults to white")
            << ColorRole::DayBackground << QStringLiteral("FFFFFF");
    }

    void colorTextDefaults() {
        QFETCH(ColorRole, role);
        QFETCH(QString, expected);
        // Another role's stored colour must not stand in for the missing one.
        WriteFile(m_path, "[Other]\ncolor=123456\n");
        const CSettingsStore store(m_path);
        QCOMPARE(QString::fromStdString(store.ColorText(role)), expected);
    }

    void storedColorTextReachesThePagesUnchanged_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ColorRole>("role");
        QTest::addColumn<QString>("expected");
        QTest::newRow("six capital digits")
            << QByteArray("[Page%20background]\ncolor=563412\n") << ColorRole::PageBackground
            << QStringLiteral("563412");
        QTest::newRow("lower case is kept") << QByteArray("[Day%20foreground]\ncolor=abcdef\n")
                                            << ColorRole::DayForeground << QStringLiteral("abcdef");
        QTest::newRow("a short text is kept")
            << QByteArray("[Month%20background]\ncolor=F00\n") << ColorRole::MonthBackground
            << QStringLiteral("F00");
        QTest::newRow("a long text is kept")
            << QByteArray("[Day%20background]\ncolor=00FF00FF\n") << ColorRole::DayBackground
            << QStringLiteral("00FF00FF");
    }

    void storedColorTextReachesThePagesUnchanged() {
        QFETCH(QByteArray, file);
        QFETCH(ColorRole, role);
        QFETCH(QString, expected);
        WriteFile(m_path, file);
        const CSettingsStore store(m_path);
        QCOMPARE(QString::fromStdString(store.ColorText(role)), expected);
    }

    void syncSaysWhetherTheStoreCouldBeWritten() {
        // A folder that is a regular file cannot be written into, even by root.
        const QString blocker = m_dir.filePath(QStringLiteral("afile"));
        WriteFile(blocker, "not a folder\n");
        const QString unwritable = blocker + QStringLiteral("/quarnel.conf");

        CSettingsStore failing(unwritable);
        failing.WriteProfileInt(QStringLiteral("Page background"), QStringLiteral("index"), 9);
        QVERIFY(!failing.Sync());
        QCOMPARE(failing.Location(), unwritable);

        CSettingsStore writable(m_path);
        writable.WriteProfileInt(QStringLiteral("Page background"), QStringLiteral("index"), 9);
        QVERIFY(writable.Sync());
        QCOMPARE(writable.Location(), m_path);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
