/*
 * Exercises the settings store against real files: a test either writes the bytes by hand or lets
 * one store save them, then opens a store on the same path and compares its answers with what the
 * file holds. The data functions supply rows of file contents, role and expected text to the test
 * of the same name. The tests share one temporary settings fixture, renewed before each run, so
 * none may count on a file that another left.
 */
#include "settings/ColorScheme.h"
#include "settings/SettingsStore.h"
#include "tests/support/TemporarySettings.h"

#include <QFile>
#include <QTest>

using quarnel::ColorRole;
using quarnel::CSettingsStore;
using quarnel::test::CTemporarySettings;

// Lets the role travel as a column of test data; the macro has to stand outside any namespace and
// before the first use of the type as a column.
Q_DECLARE_METATYPE(ColorRole)

namespace {

// Writes a settings file by hand, as a user or another program could have left it.
void WriteFile(const QString& path, const QByteArray& contents) {
    // The file is closed when this object goes out of scope, so the bytes are on disk before the
    // caller opens a store on the path.
    QFile file(path);
    // QVERIFY leaves the function with a bare return, which is why this helper returns void.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // write answers -1 on an error, so comparing with the full size catches both a failed and a
    // short write.
    QCOMPARE(file.write(contents), contents.size());
}

}  // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before every test function and also before every data row.
    void init() { QVERIFY(m_settings.Renew()); }

    void missingValuesGiveTheCallersDefault() {
        CSettingsStore store(m_settings.Path());
        QCOMPARE(
            store.GetProfileInt(QStringLiteral("Page background"), QStringLiteral("index"), 15),
            15);
        QCOMPARE(store.GetProfileString(QStringLiteral("Page background"), QStringLiteral("color"),
                                        QStringLiteral("FFFFFF")),
                 QStringLiteral("FFFFFF"));
        // Checked while the store still lives: making it and reading from it must not create the
        // file.
        QVERIFY(!QFile::exists(m_settings.Path()));
    }

    void valuesOutliveTheStore() {
        {
            // The inner scope destroys this store before the second is made, so the values read
            // below can only have come from the file.
            CSettingsStore store(m_settings.Path());
            store.WriteProfileInt(QStringLiteral("Month foreground"), QStringLiteral("index"), 9);
            store.WriteProfileInt(QStringLiteral("Month foreground"), QStringLiteral("custom"),
                                  1193046);
            store.WriteProfileString(QStringLiteral("Month foreground"), QStringLiteral("color"),
                                     QStringLiteral("FF0000"));
            QVERIFY(store.Sync());
        }
        QVERIFY(QFile::exists(m_settings.Path()));
        const CSettingsStore store(m_settings.Path());
        // The fallback of 15 differs from the stored 9, so a lost value cannot pass for a saved
        // one; the two checks that follow are built the same way.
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
        // The INI format writes the space in a section name as %20, so this is the section asked
        // for below as "Page background".
        WriteFile(m_settings.Path(), "[Page%20background]\nindex=white\n");
        const CSettingsStore store(m_settings.Path());
        // A failed number conversion in Qt gives 0, so expecting 15 shows that the caller's
        // default is used and not the result of the conversion.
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
        WriteFile(m_settings.Path(), "[Other]\ncolor=123456\n");
        const CSettingsStore store(m_settings.Path());
        QCOMPARE(QString::fromStdString(store.ColorText(role)), expected);
    }

    // What reaches the page goes after "#" into an unquoted attribute: only letters and
    // digits, at most sixteen, pass; anything else gives the role's default and is reported.
    void storedColorTextReachesThePagesOnlyAsAColor_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<ColorRole>("role");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("rejected");  // null when the text passes
        // A default-made QString is null, which the test reads as nothing rejected. The row with
        // an empty stored text uses QString("") instead, which is empty but not null.
        const QString none;
        QTest::newRow("six capital digits")
            << QByteArray("[Page%20background]\ncolor=563412\n") << ColorRole::PageBackground
            << QStringLiteral("563412") << none;
        QTest::newRow("lower case is kept")
            << QByteArray("[Day%20foreground]\ncolor=abcdef\n") << ColorRole::DayForeground
            << QStringLiteral("abcdef") << none;
        QTest::newRow("three digits are kept")
            << QByteArray("[Month%20background]\ncolor=F00\n") << ColorRole::MonthBackground
            << QStringLiteral("F00") << none;
        QTest::newRow("sixteen letters and digits are kept")
            << QByteArray("[Day%20background]\ncolor=00FF00FFaabbccdd\n")
            << ColorRole::DayBackground << QStringLiteral("00FF00FFaabbccdd") << none;
        // One character past the limit gives the role's default; the text is not cut down to
        // sixteen.
        QTest::newRow("seventeen are refused")
            << QByteArray("[Day%20background]\ncolor=00FF00FFaabbccdd1\n")
            << ColorRole::DayBackground << QStringLiteral("FFFFFF")
            << QStringLiteral("00FF00FFaabbccdd1");
        QTest::newRow("an empty text is refused")
            << QByteArray("[Month%20foreground]\ncolor=\n") << ColorRole::MonthForeground
            << QStringLiteral("000000") << QString("");
        // The reader removes the outer quotes and the backslash, so the store is given FF'0" to
        // judge.
        QTest::newRow("a quote is refused")
            << QByteArray("[Page%20background]\ncolor=\"FF'0\\\"\"\n") << ColorRole::PageBackground
            << QStringLiteral("FFFFFF") << QStringLiteral("FF'0\"");
        QTest::newRow("angle brackets are refused")
            << QByteArray("[Day%20foreground]\ncolor=><script>x</script>\n")
            << ColorRole::DayForeground << QStringLiteral("000000")
            << QStringLiteral("><script>x</script>");
        QTest::newRow("a space is refused")
            << QByteArray("[Month%20background]\ncolor=\"FF 000\"\n") << ColorRole::MonthBackground
            << QStringLiteral("FFFFFF") << QStringLiteral("FF 000");
        // The literal is split after \0 because \034 would be read as a single octal escape.
        static const char nul[] =
            "[Page%20background]\ncolor=12\0"
            "34\n";
        // The explicit length keeps the bytes after the NUL, which a plain C string would end at;
        // the 1 taken off is the literal's own terminator.
        QTest::newRow("a NUL is refused")
            << QByteArray(nul, sizeof nul - 1) << ColorRole::PageBackground
            << QStringLiteral("FFFFFF") << QStringLiteral("12") + QChar(0) + QStringLiteral("34");
        // Of 1,048,576 letters the report keeps 40 and adds three dots, 43 characters in all.
        QTest::newRow("a megabyte is refused, its start shown")
            << "[Day%20background]\ncolor=" + QByteArray(1 << 20, 'A') + "\n"
            << ColorRole::DayBackground << QStringLiteral("FFFFFF")
            << QString(40, QLatin1Char('A')) + QStringLiteral("...");
    }

    void storedColorTextReachesThePagesOnlyAsAColor() {
        QFETCH(QByteArray, file);
        QFETCH(ColorRole, role);
        QFETCH(QString, expected);
        QFETCH(QString, rejected);
        WriteFile(m_settings.Path(), file);
        const CSettingsStore store(m_settings.Path());
        QCOMPARE(QString::fromStdString(store.ColorText(role)), expected);
        // ReadColor must give the same text as ColorText, and it also tells whether a stored text
        // was turned down.
        const quarnel::CColorReading reading = quarnel::ReadColor(store, role);
        QCOMPARE(QString::fromStdString(reading.text), expected);
        // Null against empty decides here: an empty rejected text still counts as a rejection.
        QCOMPARE(reading.rejected.has_value(), !rejected.isNull());
        if (reading.rejected) {
            QCOMPARE(QString::fromStdString(*reading.rejected), rejected);
        }
    }

    void syncSaysWhetherTheStoreCouldBeWritten() {
        // A folder that is a regular file cannot be written into, even by root.
        const QString blocker = m_settings.FilePath(QStringLiteral("afile"));
        WriteFile(blocker, "not a folder\n");
        const QString unwritable = blocker + QStringLiteral("/quarnel.conf");

        CSettingsStore failing(unwritable);
        // A value is written first so that Sync has a change to save.
        failing.WriteProfileInt(QStringLiteral("Page background"), QStringLiteral("index"), 9);
        QVERIFY(!failing.Sync());
        // A failed save leaves the location as the path that was asked for.
        QCOMPARE(failing.Location(), unwritable);

        // The same steps on a writable path succeed, so the failure above comes from the path
        // alone.
        CSettingsStore writable(m_settings.Path());
        writable.WriteProfileInt(QStringLiteral("Page background"), QStringLiteral("index"), 9);
        QVERIFY(writable.Sync());
        QCOMPARE(writable.Location(), m_settings.Path());
    }

private:
    // QTest runs all the functions on one object, so this member outlasts each of them.
    CTemporarySettings m_settings;
};

// Runs the tests under a core application, so no display is needed.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
