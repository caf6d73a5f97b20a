/*
 * Holds the manual page and the bash completion against the option table that
 * CCommandLine::OptionNames() returns. The page is searched as raw roff text for one exact entry
 * per option, while the completion is sourced into a real bash that gets the typed words and
 * prints its offers. The temporary folder filled in initTestCase supplies the files and zone names
 * that the completion rows expect, so it has to be ready before they run. The offers for a lone
 * dash come from the table and follow it by themselves; the other rows are written out by hand.
 */
#include "cli/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using quarnel::CCommandLine;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Text(std::string_view text) {
    // A string_view carries no promise of a closing zero byte, so the length is passed along with
    // the pointer.
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Every name of every option of the table: "--quiet", and "-q" where it has a short form.
QSet<QByteArray> TableNames() {
    QSet<QByteArray> names;
    for (const CCommandLine::COptionName& option : CCommandLine::OptionNames()) {
        names << Text(option.name);
        if (option.shortName != '\0') {
            names << QByteArray("-") + option.shortName;
        }
    }
    return names;
}

bool Touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

}  // namespace

// The manual page and the completion the build made, against the option table they are made
// from.
class tst_Documentation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void manualPageNamesEveryOption();
    void completion_data();
    void completion();

private:
    // What the completion offers for the words on the line, the last being completed.
    QStringList Complete(const QStringList& words) const;

    QTemporaryDir m_dir;
};

void tst_Documentation::initTestCase() {
    QVERIFY(m_dir.isValid());
    // The folder the completion offers files from, and a zone database of its own.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("work/sub")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("zones/Europe")));
    // The names test the filters: B.ICS has its suffix in capitals and must be offered, notes.txt
    // must not be offered for --events, and zone.tab must not appear among the zones.
    for (const char* file : {"work/a.ics", "work/B.ICS", "work/notes.txt", "zones/Europe/Paris",
                             "zones/Europe/Prague", "zones/UTC", "zones/zone.tab"}) {
        QVERIFY2(Touch(m_dir.filePath(QString::fromLatin1(file))), file);
    }
}

// help2man writes each option as "\fB\-\-from\fR YEAR[\-MM]"; its dashes read as dashes.
void tst_Documentation::manualPageNamesEveryOption() {
    QByteArray page = ReadAll(QStringLiteral(QUARNEL_GEN_MANUAL));
    QVERIFY(page.startsWith(".\\\" DO NOT MODIFY THIS FILE!"));
    page.replace("\\-", "-");
    QVERIFY(page.contains(".SH NAME\nquarnel-gen - write month calendars as static HTML pages\n"));
    for (const CCommandLine::COptionName& option : CCommandLine::OptionNames()) {
        QByteArray entry = "\\fB" + Text(option.name) + "\\fR";
        if (option.shortName != '\0') {
            // A short name goes first, so -q with --quiet gives "\fB-q\fR, \fB--quiet\fR".
            entry = "\\fB-" + QByteArray(1, option.shortName) + "\\fR, " + entry;
        }
        if (!option.value.empty()) {
            entry += " " + Text(option.value);
        }
        // The .TP line before and the line break after pin the whole entry, so a longer name or a
        // value too many or too few does not match.
        QVERIFY2(page.contains(".TP\n" + entry + "\n"), entry.constData());
    }
    QVERIFY(page.contains(".SH \"SEE ALSO\"\n.BR quarnel (1)"));
}

QStringList tst_Documentation::Complete(const QStringList& words) const {
    QStringList quoted;
    for (const QString& word : words) {
        // The quotes keep an empty word as a word: --private and '' make COMP_WORDS three long and
        // COMP_CWORD 2. A word must not hold a single quote itself.
        quoted << u'\'' + word + u'\'';
    }
    // As bash itself splits a line: "--style=mo" is the three words --style, = and mo.
    const QString script = QStringLiteral(
                               "source '%1' || exit 9\n"
                               "COMP_WORDS=(quarnel-gen %2)\n"
                               "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                               "_quarnel_gen\n"
                               "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
                               .arg(QStringLiteral(QUARNEL_GEN_COMPLETION), quoted.join(u' '));
    QProcess bash;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZDIR"), m_dir.filePath(QStringLiteral("zones")));
    bash.setProcessEnvironment(environment);
    bash.setWorkingDirectory(m_dir.filePath(QStringLiteral("work")));
    bash.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script});
    // A completion that cannot be sourced ends the script with 9. The failure is returned as if it
    // were an offer, so that the comparison in completion() prints what bash said.
    if (!bash.waitForFinished(30000) || bash.exitCode() != 0) {
        return {QStringLiteral("bash failed: ") + QString::fromUtf8(bash.readAllStandardError())};
    }
    // With no offers printf still writes one line break; dropping empty parts turns that into the
    // empty list the --from row expects.
    QStringList replies =
        QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    replies.sort();
    return replies;
}

// Each row: the words typed after quarnel-gen, the last being completed, and the offers,
// sorted.
void tst_Documentation::completion_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offers");

    QStringList every;
    for (const QByteArray& name : TableNames()) {
        every << QString::fromLatin1(name);
    }
    // A QSet has no fixed order, so the names are sorted the same way Complete() sorts the
    // replies. Capitals come first in it: B.ICS before a.ics.
    every.sort();
    QTest::newRow("a dash offers every option of the table") << QStringList{"-"} << every;
    QTest::newRow("options by their beginning")
        << QStringList{"--st"} << QStringList{"--strict", "--style"};
    QTest::newRow("the ways with private events")
        << QStringList{"--private", ""} << QStringList{"busy", "hide", "show"};
    QTest::newRow("the styles") << QStringList{"--style", ""} << QStringList{"classic", "modern"};
    QTest::newRow("a value after an equals sign")
        << QStringList{"--style", "=", "mo"} << QStringList{"modern"};
    // Here the word being completed is the equals sign itself, at index 3 of the line, and still
    // the values of --style are wanted.
    QTest::newRow("right after the equals sign")
        << QStringList{"--one-file", "--style", "="} << QStringList{"classic", "modern"};
    QTest::newRow("week starts by their beginning")
        << QStringList{"--week-start", "s"} << QStringList{"saturday", "sunday"};
    QTest::newRow("the locale's own first day")
        << QStringList{"--week-start", "=", "l"} << QStringList{"locale"};
    QTest::newRow("calendar files and folders, not other files")
        << QStringList{"--events", ""} << QStringList{"B.ICS", "a.ics", "sub"};
    QTest::newRow("any file for the settings")
        << QStringList{"--settings", "n"} << QStringList{"notes.txt"};
    QTest::newRow("time zones of the zone database")
        << QStringList{"--time-zone", "Europe/P"} << QStringList{"Europe/Paris", "Europe/Prague"};
    QTest::newRow("zone regions, not the database's own files")
        << QStringList{"--time-zone", ""} << QStringList{"Europe/", "UTC"};
    QTest::newRow("nothing to offer for a month") << QStringList{"--from", ""} << QStringList{};
    QTest::newRow("OUTPUT is any file")
        << QStringList{"--one-file", "no"} << QStringList{"notes.txt"};
}

void tst_Documentation::completion() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, offers);
    QCOMPARE(Complete(words), offers);
}

QTEST_GUILESS_MAIN(tst_Documentation)

#include "tst_documentation.moc"
