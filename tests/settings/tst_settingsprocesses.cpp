#include "SavedScheme.h"

#include "settings/SettingsStore.h"
#include "tests/support/TemporarySettings.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

using quarnel::CSettingsStore;
using quarnel::test::CTemporarySettings;
using quarnel::test::kPageDefaults;
using quarnel::test::kSchemeA;
using quarnel::test::kSchemeB;

namespace {

constexpr int kSaves = 200;  // even, so that the last save is scheme B

// The five colours of a one-month page with its weekday row, in role order, or a note of
// what is missing. The seven weekday names must agree on their colour.
QStringList PageColors(const QByteArray& page, QString& problem) {
    const QString text = QString::fromLatin1(page);
    const auto one = [&](const char* pattern) {
        const QRegularExpressionMatch match =
            QRegularExpression(QLatin1String(pattern)).match(text);
        if (!match.hasMatch()) {
            problem = QStringLiteral("no %1 in the page").arg(QLatin1String(pattern));
        }
        return match.captured(1);
    };
    QStringList dayNames;
    QRegularExpressionMatchIterator names =
        QRegularExpression(QStringLiteral("<td><font color=#([^>]*)><b>")).globalMatch(text);
    while (names.hasNext()) {
        dayNames << names.next().captured(1);
    }
    dayNames.removeDuplicates();
    if (dayNames.size() != 1) {
        problem = QStringLiteral("weekday names in colours ") + dayNames.join(u' ');
    }
    return {one("<body bgcolor=#([^>]*)>"), one("<td align=center><font color=#([^>]*)><big>"),
            one("<table bgcolor=#(\\S*) "), dayNames.value(0), one("<tr bgcolor=#(\\S*) ")};
}

}  // namespace

class TestSettingsProcesses : public QObject {
    Q_OBJECT

private slots:
    void readersNeverSeeAHalfSavedScheme();

private:
    QString CheckPage();
    QString CheckStore();
    QString Judge(const QStringList& colors, bool schemeA, bool schemeB, const char* reader);

    CTemporarySettings m_settings;
    bool m_savedSeen = false;
};

// The dialog's save replaces the file through a temporary file renamed over it, and every
// reader opens the file once and reads it whole: a run of the generator reads its five
// colours at its start, a store parses the file when it is made. So one read sees one save
// or the file from before the first, and a page mixes nothing; the property checked is
// therefore the whole scheme, not each colour on its own. A page or a store that mixed the
// two, lost a colour to a default, or held a cut colour would mean a file read half written.
void TestSettingsProcesses::readersNeverSeeAHalfSavedScheme() {
    QVERIFY(m_settings.IsValid());
    // The generator refuses a missing settings file; an empty one gives the defaults.
    QFile empty(m_settings.Path());
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    QProcess writer;
    writer.start(QStringLiteral(SETTINGS_WRITER), {m_settings.Path(), QString::number(kSaves)});
    QVERIFY2(writer.waitForStarted(-1), qPrintable(writer.errorString()));
    int pagesWhileSaving = 0;
    int storesWhileSaving = 0;
    while (!writer.waitForFinished(0) && writer.state() != QProcess::NotRunning) {
        QString problem = CheckPage();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ++pagesWhileSaving;
        for (int read = 0; read < 10; ++read) {
            problem = CheckStore();
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            ++storesWhileSaving;
        }
    }
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
    qInfo("%d pages and %d stores read during %d saves", pagesWhileSaving, storesWhileSaving,
          kSaves);

    // The last save is the one that stays.
    const CSettingsStore last(m_settings.Path());
    const QString mismatch = kSchemeB.Mismatch(last);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    const QString problem = CheckPage();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(m_savedSeen);
}

QString TestSettingsProcesses::CheckPage() {
    const QString page = m_settings.FilePath(QStringLiteral("page.html"));
    QProcess generator;
    generator.start(QStringLiteral(QUARNEL_GEN),
                    {"--one-file", "--from", "2000-01", "--to", "2000-01", "--settings",
                     m_settings.Path(), page});
    if (!generator.waitForFinished(-1) || generator.exitStatus() != QProcess::NormalExit ||
        generator.exitCode() != 0) {
        return QStringLiteral("the generator failed: ") +
               QString::fromLocal8Bit(generator.readAllStandardError()) + generator.errorString();
    }
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("no page written");
    }
    QString problem;
    const QStringList colors = PageColors(file.readAll(), problem);
    if (!problem.isEmpty()) {
        return problem;
    }
    return Judge(colors, colors == kSchemeA.ColorTexts(), colors == kSchemeB.ColorTexts(),
                 "a page");
}

QString TestSettingsProcesses::CheckStore() {
    {
        // A file read half written would not parse, or would parse into less than a scheme.
        QSettings parsed(m_settings.Path(), QSettings::IniFormat);
        parsed.allKeys();
        if (parsed.status() != QSettings::NoError) {
            return QStringLiteral("the settings file does not parse");
        }
    }
    const CSettingsStore store(m_settings.Path());
    QStringList colors;
    for (const quarnel::CColorRoleLayout& role : quarnel::kColorRoles) {
        colors << QString::fromStdString(store.ColorText(role.role));
    }
    return Judge(colors, kSchemeA.Mismatch(store).isEmpty(), kSchemeB.Mismatch(store).isEmpty(),
                 "a store");
}

QString TestSettingsProcesses::Judge(const QStringList& colors, bool schemeA, bool schemeB,
                                     const char* reader) {
    if (schemeA || schemeB) {
        m_savedSeen = true;
        return {};
    }
    // The file is replaced, never emptied, so once a save was seen the defaults are gone.
    if (colors == kPageDefaults && !m_savedSeen) {
        return {};
    }
    return QStringLiteral("%1 read neither scheme: ").arg(QLatin1String(reader)) +
           colors.join(u' ').left(200);
}

QTEST_GUILESS_MAIN(TestSettingsProcesses)
#include "tst_settingsprocesses.moc"
