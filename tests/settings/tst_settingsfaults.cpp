/*
 * Drives the settings store through damaged files, odd integer texts and locations that refuse
 * writing, and checks both what it reads and what it leaves on the disk. A damage case writes raw
 * bytes, reads every role's values through the store, then saves two whole schemes in turn over
 * the damage. A blocked case saves while something stands in the way, checks that nothing changed,
 * then clears the way where it can and syncs again. Saved schemes are judged through a fresh copy
 * of the file, not through the store that wrote it.
 */
#include "SavedScheme.h"

#include "settings/SettingsStore.h"
#include "tests/support/TemporarySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <limits>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using quarnel::CSettingsStore;
using quarnel::test::CSavedScheme;
using quarnel::test::CTemporarySettings;
using quarnel::test::kPageDefaults;
using quarnel::test::kSchemeA;
using quarnel::test::kSchemeB;

// "Section/value" and the text a read gives for it.
using Stored = QMap<QString, QString>;

namespace {

// Passed as the default to string reads, so that an absent value can be told from one that is
// stored but empty.
const QString kMissing = QStringLiteral("<missing>");
const QStringList kValueNames = {QStringLiteral("index"), QStringLiteral("custom"),
                                 QStringLiteral("color")};

// Replaces the whole content. The file closes on return, so the bytes have left QFile's buffer
// before a store opens the path.
void WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

// Gives an empty array when the path cannot be opened, as with a folder or a missing file. The
// before and after comparison of a blocked location then compares two empty arrays.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Expects the sizeof of a literal, which counts the closing NUL, and drops that one byte. The
// length has to be passed because QByteArray would otherwise end at the first NUL inside the text.
QByteArray Bytes(const char* text, std::size_t sizeWithNul) {
    return QByteArray(text, static_cast<qsizetype>(sizeWithNul - 1));
}

// Bytes from a fixed seed, so that every run and every machine sees the same damage.
QByteArray RandomBytes() {
    // The row that uses these bytes expects no readable value at all, so another seed or length
    // needs that checked again.
    QRandomGenerator generator(20240601);
    QByteArray bytes(4096, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator.bounded(256));
    }
    return bytes;
}

// Sixteen digits repeated 65536 times make 1048576 characters, all valid hexadecimal, so only the
// length gives the pages a reason to refuse this colour.
QByteArray MegabyteOfHex() {
    return QByteArray("0123456789ABCDEF").repeated(65536);
}

// Whether the running user is one whom permission bits do not stop.
bool PermissionBitsIgnored() {
#ifdef Q_OS_UNIX
    // Root passes permission checks, so a save into a read-only place would succeed and the cases
    // that expect a failure could not hold.
    return geteuid() == 0;
#else
    // Elsewhere the test does not rely on permission bits, and this answer makes the read-only
    // cases skip.
    return true;
#endif
}

// What stands in the way of a save. The last three depend on permission bits and are skipped for a
// user whom those do not stop. SystemFolder runs only on Linux and is the one the test cannot
// clear afterwards.
enum class Blocker {
    FolderInItsPlace,
    SystemFolder,
    ReadOnlyFolder,
    ReadOnlyFile,
    DamagedReadOnly
};

}  // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template and has to be
// used at global scope.
Q_DECLARE_METATYPE(Blocker)

class TestSettingsFaults : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_settings.Renew()); }

    void damagedFileReadsWhatCanBeReadAndIsReplacedBySave_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Stored>("readable");     // every other value of the five roles is missing
        QTest::addColumn<QList<int>>("indexes");  // what the colour scheme dialog's reads get
        // Roles whose stored colour is no colour text: the pages take the default instead.
        QTest::addColumn<QStringList>("refused");

        // One index per role in the order of kColorRoles, page background first. 15 is the default
        // that the test hands to GetProfileInt, so it marks an index that is missing or unusable.
        const QList<int> allDefault = {15, 15, 15, 15, 15};
        const QList<int> pageNine = {9, 15, 15, 15, 15};
        const QList<int> pageThree = {3, 15, 15, 15, 15};
        const QString page = QStringLiteral("Page background/");
        const Stored monthTitle = {{QStringLiteral("Month foreground/color"), "112233"}};

        QTest::newRow("an empty file") << QByteArray() << Stored() << allDefault << QStringList();
        QTest::newRow("random bytes") << RandomBytes() << Stored() << allDefault << QStringList();
        QTest::newRow("nothing but NULs")
            << QByteArray(256, '\0') << Stored() << allDefault << QStringList();
        // The last line breaks off before any equals sign. The whole line above it must still read
        // as 9.
        QTest::newRow("a value name cut short")
            << QByteArray("[Page%20background]\nindex=9\nind") << Stored{{page + "index", "9"}}
            << pageNine << QStringList();
        QTest::newRow("a section header cut short")
            << QByteArray("[Month%20foreground]\ncolor=112233\n[Page%20backgr") << monthTitle
            << allDefault << QStringList();
        // The lines under a broken header belong to no section the store could name.
        QTest::newRow("a section header cut short before good sections")
            << QByteArray("[Page%20backgr\nindex=9\n[Month%20foreground]\ncolor=112233\n")
            << monthTitle << allDefault << QStringList();
        // A short colour is still a text; the pages take it unchanged like any stored text.
        QTest::newRow("a colour cut short")
            << QByteArray("[Page%20background]\nindex=9\ncolor=FF00")
            << Stored{{page + "index", "9"}, {page + "color", "FF00"}} << pageNine << QStringList();
        QTest::newRow("a quoted colour never closed")
            << QByteArray("[Page%20background]\nindex=9\ncolor=\"FF00")
            << Stored{{page + "index", "9"}, {page + "color", "FF00"}} << pageNine << QStringList();
        // The string read gives back all twenty digits while the integer read falls back to 15,
        // and the colour beside it stays readable.
        QTest::newRow("an index too big for an integer")
            << QByteArray("[Page%20background]\nindex=99999999999999999999\ncolor=FF0000\n")
            << Stored{{page + "index", "99999999999999999999"}, {page + "color", "FF0000"}}
            << allDefault << QStringList();
        QTest::newRow("a colour of a megabyte")
            << "[Day%20background]\ncolor=" + MegabyteOfHex() + "\n"
            << Stored{{QStringLiteral("Day background/color"),
                       QString::fromLatin1(MegabyteOfHex())}}
            << allDefault << QStringList{QStringLiteral("Day background")};
        // The literal is split after the NUL because octal escapes take up to three digits:
        // written in one piece, \034 would be a single character instead of a NUL followed by 34.
        static const char nulInColour[] =
            "[Page%20background]\ncolor=12\0"
            "34\nindex=3\n[Month%20foreground]\ncolor=112233\n";
        // The NUL counts as a character: the string read gives five of them, 1, 2, NUL, 3 and 4,
        // and the pages refuse that text. The index on the next line must still read as 3.
        QTest::newRow("a NUL inside a colour")
            << Bytes(nulInColour, sizeof nulInColour)
            << Stored{{page + "index", "3"},
                      {page + "color", QStringLiteral("12") + QChar(0) + "34"},
                      {QStringLiteral("Month foreground/color"), "112233"}}
            << pageThree << QStringList{QStringLiteral("Page background")};
        static const char nulLine[] =
            "[Page%20background]\nindex=3\n\0\0\0\0\n[Month%20foreground]\ncolor=112233\n";
        QTest::newRow("a line of NULs between sections")
            << Bytes(nulLine, sizeof nulLine)
            << Stored{{page + "index", "3"}, {QStringLiteral("Month foreground/color"), "112233"}}
            << pageThree << QStringList();
        static const char nulInHeader[] =
            "[Page%20back\0ground]\nindex=3\n[Month%20foreground]\ncolor=112233\n";
        // The broken name must not be taken for Page background, so its index of 3 stays missing
        // and reads as 15, while the section after it is unharmed.
        QTest::newRow("a NUL inside a section header")
            << Bytes(nulInHeader, sizeof nulInHeader) << monthTitle << allDefault << QStringList();
        // The mark must not become part of the first header, or the section would not be found and
        // the index would read as 15 instead of 9.
        QTest::newRow("a byte order mark from a text editor")
            << QByteArray("\xEF\xBB\xBF[Page%20background]\nindex=9\n")
            << Stored{{page + "index", "9"}} << pageNine << QStringList();
        // A carriage return left in place would make the colour seven characters long instead of
        // FF0000.
        QTest::newRow("CR LF line ends from a text editor")
            << QByteArray("[Page%20background]\r\nindex=9\r\ncolor=FF0000\r\n")
            << Stored{{page + "index", "9"}, {page + "color", "FF0000"}} << pageNine
            << QStringList();
    }

    void damagedFileReadsWhatCanBeReadAndIsReplacedBySave() {
        QFETCH(QByteArray, file);
        QFETCH(Stored, readable);
        QFETCH(QList<int>, indexes);
        QFETCH(QStringList, refused);
        WriteFile(m_settings.Path(), file);

        CSettingsStore store(m_settings.Path());
        for (std::size_t role = 0; role < quarnel::kColorRoles.size(); ++role) {
            const QString section = CSavedScheme::Section(role);
            for (const QString& name : kValueNames) {
                const QString key = section + u'/' + name;
                // The start first, which a failure can print, then the whole text.
                QCOMPARE(store.GetProfileString(section, name, kMissing).left(60),
                         readable.value(key, kMissing).left(60));
                QCOMPARE(store.GetProfileString(section, name, kMissing),
                         readable.value(key, kMissing));
            }
            const qsizetype i = static_cast<qsizetype>(role);
            QCOMPARE(store.GetProfileInt(section, QStringLiteral("index"), 15), indexes[i]);
            // What the pages should show: the default for a refused text, the stored text
            // unchanged otherwise, even one as short as FF00, and the default again when nothing
            // is stored.
            const QString pageColor =
                refused.contains(section)
                    ? kPageDefaults[i]
                    : readable.value(section + QStringLiteral("/color"), kPageDefaults[i]);
            QCOMPARE(QString::fromStdString(store.ColorText(quarnel::kColorRoles[role].role)),
                     pageColor);
        }

        // The colour scheme dialog's save must replace the damage, and report success, the
        // first time and every time after it.
        kSchemeA.SaveTo(store);
        QVERIFY(store.Sync());
        QCOMPARE(store.Location(), m_settings.Path());
        QString mismatch = SchemeOnDisk(kSchemeA);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Goes through the same store as the first save. The two schemes differ in every role, so
        // a role left over from the first shows up as a mismatch.
        kSchemeB.SaveTo(store);
        QVERIFY(store.Sync());
        mismatch = SchemeOnDisk(kSchemeB);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A value that is not a whole number of the integer's range reads as missing, the way a
    // registry value that is not a number does, rather than as some part of its digits.
    void integerTexts_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("expected");  // the caller's default is 15

        QTest::newRow("a plain number") << QByteArray("9") << 9;
        QTest::newRow("blanks around the digits") << QByteArray("  9  ") << 9;
        QTest::newRow("a minus sign") << QByteArray("-3") << -3;
        QTest::newRow("a plus sign") << QByteArray("+7") << 7;
        QTest::newRow("quoted digits") << QByteArray("\"7\"") << 7;
        // 1193046 is 0x123456 in decimal, the custom colour of the page background in kSchemeA.
        QTest::newRow("a custom colour as saved") << QByteArray("1193046") << 1193046;
        QTest::newRow("the largest integer")
            << QByteArray("2147483647") << std::numeric_limits<int>::max();
        QTest::newRow("the smallest integer")
            << QByteArray("-2147483648") << std::numeric_limits<int>::min();
        QTest::newRow("one past the largest integer is missing") << QByteArray("2147483648") << 15;
        // 4294967305 is 2 to the power of 32 plus 9, so keeping only the low 32 bits would give
        // index 9 instead of the default.
        QTest::newRow("a number that would wrap round to an index is missing")
            << QByteArray("4294967305") << 15;
        QTest::newRow("twenty digits are missing") << QByteArray("99999999999999999999") << 15;
        QTest::newRow("digits then letters are missing") << QByteArray("12abc") << 15;
        // Must give neither 16, from reading it as hexadecimal, nor 0, from stopping at the x.
        QTest::newRow("a hexadecimal text is missing") << QByteArray("0x10") << 15;
        QTest::newRow("a fraction is missing") << QByteArray("3.7") << 15;
        // Leaves the name with nothing after the equals sign, which must give the caller's default
        // and not 0.
        QTest::newRow("an empty value is missing") << QByteArray() << 15;
    }

    void integerTexts() {
        QFETCH(QByteArray, text);
        QFETCH(int, expected);
        // The text goes into the file raw, so blanks and quotes reach the parser exactly as the
        // row spells them.
        WriteFile(m_settings.Path(), "[Day%20background]\nindex=" + text + "\n");
        const CSettingsStore store(m_settings.Path());
        QCOMPARE(store.GetProfileInt(QStringLiteral("Day background"), QStringLiteral("index"), 15),
                 expected);
    }

    void unwritableLocationFailsEverySaveUntilCleared_data() {
        QTest::addColumn<Blocker>("blocker");
        QTest::newRow("the settings file is a folder") << Blocker::FolderInItsPlace;
        QTest::newRow("a folder not even root can write") << Blocker::SystemFolder;
        QTest::newRow("a read-only folder") << Blocker::ReadOnlyFolder;
        QTest::newRow("a read-only file") << Blocker::ReadOnlyFile;
        QTest::newRow("a damaged file in a read-only folder") << Blocker::DamagedReadOnly;
    }

    void unwritableLocationFailsEverySaveUntilCleared() {
        QFETCH(Blocker, blocker);
        QString path = m_settings.Path();
        const QString folder = m_settings.Folder();
        // The execute bits stay because a folder needs them to be entered. Without the write bits
        // it takes no new or renamed entries, though files in it can still be read.
        const QFile::Permissions readOnly =
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser;
        const QFile::Permissions writable = readOnly | QFile::WriteOwner | QFile::WriteUser;
        // Put back even when a check fails, or the temporary folder cannot be removed.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder, writable);
            // Names the settings path afresh because the SystemFolder case points path elsewhere.
            // If there is no file, the call merely fails, and its result is not needed.
            QFile::setPermissions(m_settings.Path(), writable);
        });

        switch (blocker) {
            case Blocker::FolderInItsPlace:
                // A folder under the file's own name cannot be opened for writing as a file.
                QVERIFY(QDir().mkpath(path));
                break;
            case Blocker::SystemFolder:
#ifdef Q_OS_LINUX
                // The kernel's process folder takes no new files from anyone.
                path = QStringLiteral("/proc/quarnel-settings-test.conf");
                QVERIFY(!QFileInfo::exists(path));
                break;
#else
                QSKIP("Only Linux has a folder that refuses new files even to root");
#endif
            case Blocker::ReadOnlyFolder:
            case Blocker::ReadOnlyFile:
            case Blocker::DamagedReadOnly:
                // QSKIP returns from the function, so the guard above still runs.
                if (PermissionBitsIgnored()) {
                    QSKIP("Permission bits do not stop this user");
                }
                if (blocker != Blocker::ReadOnlyFolder) {
                    // Both contents start with a complete index of 9, and the damaged one then
                    // breaks off inside a header. A failed save must leave either of them byte for
                    // byte as it was.
                    WriteFile(path, blocker == Blocker::ReadOnlyFile
                                        ? QByteArray("[Page%20background]\nindex=9\n")
                                        : QByteArray("[Page%20background]\nindex=9\n[Month%20"));
                }
                // Comes after the file is written, since a locked folder would refuse to take it.
                QVERIFY(QFile::setPermissions(Locked(blocker, path), readOnly));
                break;
        }
        // Recorded once the obstacle is in place and before the store opens the path, so that the
        // checks after the failed saves also cover what opening does.
        const bool wasFolder = QFileInfo(path).isDir();
        const bool existed = QFileInfo::exists(path);
        const QByteArray before = ReadFile(path);

        CSettingsStore store(path);
        kSchemeA.SaveTo(store);
        // SaveTo returns nothing, so Sync is where a caller learns of the failure.
        QVERIFY(!store.Sync());
        // The store must go on naming the path it was given and not move to another one.
        QCOMPARE(store.Location(), path);
        // Nothing changed the location, so trying again fails again.
        QVERIFY(!store.Sync());

        QCOMPARE(QFileInfo(path).isDir(), wasFolder);
        QCOMPARE(QFileInfo::exists(path), existed);
        QCOMPARE(ReadFile(path), before);

        if (blocker == Blocker::SystemFolder) {
            return;  // nothing a test may do clears this way
        }
        // Once the way is clear, the next save writes what the failed ones could not.
        if (blocker == Blocker::FolderInItsPlace) {
            // The folder goes away altogether, leaving the name free for a new file.
            QVERIFY(QDir(path).removeRecursively());
        } else {
            QVERIFY(QFile::setPermissions(Locked(blocker, path), writable));
        }
        // SaveTo is not called again, so the store has to have kept the scheme through both failed
        // syncs.
        QVERIFY(store.Sync());
        const QString mismatch = SchemeOnDisk(kSchemeA);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

private:
    // Picks what to lock and later unlock, so both steps act on the same target. A read-only file
    // is locked itself while its folder stays writable; for the other cases the folder is locked.
    QString Locked(Blocker blocker, const QString& path) const {
        return blocker == Blocker::ReadOnlyFile ? path : m_settings.Folder();
    }

    // Reads the file from the disk as another run of the program would: through a copy
    // under a name that this process has not opened, so that nothing parsed before stands in.
    QString SchemeOnDisk(const CSavedScheme& scheme) {
        // The counter lives as long as the test object and is not reset between rows, so the names
        // run copy1.conf, copy2.conf and so on without repeating. QFile::copy would refuse a
        // target that exists.
        const QString copy = m_settings.FilePath(QStringLiteral("copy%1.conf").arg(++m_copies));
        if (!QFile::copy(m_settings.Path(), copy)) {
            return QStringLiteral("the settings file cannot be copied");
        }
        QSettings parsed(copy, QSettings::IniFormat);
        // QSettings may put off parsing a section until it is asked for, so listing all keys comes
        // before the status check, which could otherwise miss a format error.
        parsed.allKeys();
        if (parsed.status() != QSettings::NoError) {
            return QStringLiteral("the rewritten settings file does not parse: ") +
                   QString::fromLatin1(ReadFile(copy).left(200));
        }
        // Empty when every role matches, otherwise the first difference, which the callers print
        // as the failure message.
        return scheme.Mismatch(CSettingsStore(copy));
    }

    CTemporarySettings m_settings;
    int m_copies = 0;
};

// Runs under QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestSettingsFaults)
#include "tst_settingsfaults.moc"
