/*
 * Checks that the list of event files and the private events choice survive a save and a new read,
 * and that damaged values give a predictable result. The cases share one temporary settings
 * object, renewed before each of them. Round trips save and sync through one store and read
 * through another, while damage cases write raw bytes to the path instead of saving. The list and
 * the choice share the Events section, so saving the list must leave the choice alone.
 */
#include "settings/EventFiles.h"
#include "settings/SettingsStore.h"
#include "tests/support/TemporarySettings.h"

#include <QFile>
#include <QTest>

using quarnel::CEventFile;
using quarnel::CSettingsStore;
using quarnel::test::CTemporarySettings;
using Files = std::vector<CEventFile>;

// Lets addColumn and QFETCH carry a whole list as one column. The macro has to stand at global
// scope, ahead of the first use as a column.
Q_DECLARE_METATYPE(Files)
Q_DECLARE_METATYPE(quarnel::PrivateEvents)

class TestEventFiles : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, not once per function, so that no row starts from the file an
    // earlier one left. If it fails, the body of that row does not run.
    void init() { QVERIFY(m_settings.Renew()); }

    void anEmptyStoreHasNoFiles() {
        const CSettingsStore store(m_settings.Path());
        QVERIFY(quarnel::LoadEventFiles(store).empty());
    }

    void aSavedListComesBackInOrderFromTheDisk_data() {
        QTest::addColumn<Files>("files");
        QTest::newRow("one file") << Files{{QStringLiteral("/home/a/work.ics"), false}};
        // The accented letter and the backslashes need encoding or escaping in an INI file, and
        // only the middle entry is marked, so a flag shifted by one place shows.
        QTest::newRow("holidays among others")
            << Files{{QStringLiteral("/home/a/work.ics"), false},
                     {QStringLiteral("/home/a/fêtes de France.ics"), true},
                     {QStringLiteral("C:\\Users\\a\\birthdays.ics"), false}};
        QTest::newRow("no file at all") << Files{};
    }

    void aSavedListComesBackInOrderFromTheDisk() {
        QFETCH(Files, files);
        {
            CSettingsStore store(m_settings.Path());
            quarnel::SaveEventFiles(store, files);
            QVERIFY(store.Sync());
        }
        // The block above has synced and destroyed the writing store, so the list cannot come from
        // that object's own memory.
        const CSettingsStore store(m_settings.Path());
        QCOMPARE(quarnel::LoadEventFiles(store), files);
    }

    void thePrivateEventsChoiceComesBackFromTheDisk_data() {
        QTest::addColumn<quarnel::PrivateEvents>("mode");
        QTest::newRow("hide") << quarnel::PrivateEvents::Hide;
        QTest::newRow("busy") << quarnel::PrivateEvents::Busy;
        QTest::newRow("show") << quarnel::PrivateEvents::Show;
    }

    // Saved before and after the list: saving the list keeps it.
    void thePrivateEventsChoiceComesBackFromTheDisk() {
        QFETCH(quarnel::PrivateEvents, mode);
        {
            CSettingsStore store(m_settings.Path());
            quarnel::SavePrivateEvents(store, mode);
            // Both saves write to the Events section. If this one cleared the section whole, the
            // choice would be lost and the busy and show rows would read back as Hide.
            quarnel::SaveEventFiles(store, {{QStringLiteral("/a.ics"), false}});
            QVERIFY(store.Sync());
        }
        QCOMPARE(quarnel::LoadPrivateEvents(CSettingsStore(m_settings.Path())), mode);
    }

    void aMissingOrDamagedChoiceHidesPrivateEvents_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("an empty store") << QByteArray();
        QTest::newRow("a value no release wrote") << QByteArray("[Events]\nprivate=7\n");
        // The text resembles the name of a mode, but the choice is stored as a number, so this
        // gives Hide just as 7 does.
        QTest::newRow("a value that is no number") << QByteArray("[Events]\nprivate=show\n");
    }

    void aMissingOrDamagedChoiceHidesPrivateEvents() {
        QFETCH(QByteArray, file);
        QFile out(m_settings.Path());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        // Closing flushes what QFile still buffers, so the store opened next finds the whole text.
        out.close();
        QCOMPARE(quarnel::LoadPrivateEvents(CSettingsStore(m_settings.Path())),
                 quarnel::PrivateEvents::Hide);
    }

    // A shorter list saved over a longer one must not let the old entries come back.
    void aShorterListReplacesALongerOne() {
        CSettingsStore store(m_settings.Path());
        quarnel::SaveEventFiles(store, {{QStringLiteral("/a.ics"), false},
                                        {QStringLiteral("/b.ics"), true},
                                        {QStringLiteral("/c.ics"), false}});
        quarnel::SaveEventFiles(store, {{QStringLiteral("/b.ics"), true}});
        QVERIFY(store.Sync());
        const Files expected = {{QStringLiteral("/b.ics"), true}};
        QCOMPARE(quarnel::LoadEventFiles(CSettingsStore(m_settings.Path())), expected);
        // The list could look right through a smaller count while old entries stayed behind, so
        // this asks for the second entry by its own name.
        QCOMPARE(
            CSettingsStore(m_settings.Path())
                .GetProfileString(QStringLiteral("Events"), QStringLiteral("file 2"), QString()),
            QString());
    }

    void aDamagedListReadsWhatItHolds_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Files>("expected");
        QTest::newRow("a count beyond the entries")
            << QByteArray("[Events]\ncount=5\nfile%201=/a.ics\nholidays%201=1\n")
            << Files{{QStringLiteral("/a.ics"), true}};
        // Entry 2 is absent but entry 3 still counts, so loading cannot stop at the first gap. An
        // entry without a holidays value reads as false.
        QTest::newRow("an entry missing in between")
            << QByteArray("[Events]\ncount=3\nfile%201=/a.ics\nfile%203=/c.ics\n")
            << Files{{QStringLiteral("/a.ics"), false}, {QStringLiteral("/c.ics"), false}};
        QTest::newRow("a count that is no number")
            << QByteArray("[Events]\ncount=many\nfile%201=/a.ics\n") << Files{};
        QTest::newRow("a negative count")
            << QByteArray("[Events]\ncount=-4\nfile%201=/a.ics\n") << Files{};
        // The count is the largest 32-bit integer, so it cannot serve as a size to reserve.
        // Stopping at the first gap would pass here but fail the row with entry 2 missing.
        QTest::newRow("a huge count") << QByteArray("[Events]\ncount=2147483647\nfile%201=/a.ics\n")
                                      << Files{{QStringLiteral("/a.ics"), false}};
    }

    void aDamagedListReadsWhatItHolds() {
        QFETCH(QByteArray, file);
        QFETCH(Files, expected);
        {
            QFile out(m_settings.Path());
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QCOMPARE(quarnel::LoadEventFiles(CSettingsStore(m_settings.Path())), expected);
    }

private:
    CTemporarySettings m_settings;
};

QTEST_MAIN(TestEventFiles)
#include "tst_eventfiles.moc"
