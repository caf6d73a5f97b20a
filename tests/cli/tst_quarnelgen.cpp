/*
 * Runs the built quarnel-gen as a separate process and checks what can be seen from outside: the
 * exit code, the two output streams and the files on the disk. init() lays a fresh temporary
 * folder with "out" for pages and "config" for the user's store, Start() points the program's
 * environment there, and Finish() turns the ended process into a CRun. Run() joins the two; tests
 * that need a signal, a pipe, a terminal or another user call Start() themselves and act before
 * the run ends. Messages are mostly compared byte for byte, so their wording here has to change
 * together with the program's.
 */
#include "settings/SettingsStore.h"
#include "tests/support/DayCells.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

using quarnel::test::DaysWith;
using quarnel::test::EventFixture;
using quarnel::test::FirstCellWith;

namespace {

struct CMonthPage {
    const char* suffix;  // the page name after the base name
    QByteArray title;    // the heading's words, in Windows-1252
};

// The default range, December 1998 to January 2000, with its French month titles.
const QList<CMonthPage>& DefaultRange() {
    // A hexadecimal escape takes in every hex digit that follows, so "\xE9" before "cembre" would
    // swallow the c and the e. Splitting the literal ends the escape; in "F\xE9vrier" the v is no
    // hex digit and no split is needed.
    static const QList<CMonthPage> pages = {
        {"-1998-12",
         "D\xE9"
         "cembre 1998"},
        {"-1999-01", "Janvier 1999"},
        {"-1999-02", "F\xE9vrier 1999"},
        {"-1999-03", "Mars 1999"},
        {"-1999-04", "Avril 1999"},
        {"-1999-05", "Mai 1999"},
        {"-1999-06", "Juin 1999"},
        {"-1999-07", "Juillet 1999"},
        {"-1999-08", "Ao\xFBt 1999"},
        {"-1999-09", "Septembre 1999"},
        {"-1999-10", "Octobre 1999"},
        {"-1999-11", "Novembre 1999"},
        {"-1999-12",
         "D\xE9"
         "cembre 1999"},
        {"-2000-01", "Janvier 2000"},
    };
    return pages;
}

// Goes right after the name of the file, hence the blank at its start. The system's reason in
// brackets follows as a line of its own where there is one.
const QByteArray kCannotCreate =
    " could NOT be created.\nTry again with another file name of check your write "
    "persmissions.\n";
const QByteArray kCannotWrite =
    " could NOT be written completely.\nCheck the free space on the disk and your write "
    "permissions.\n";
const QByteArray kUsageHint = "Try 'quarnel-gen --help' for more information.\n";

struct CRun {
    // The value -1 stays when a run crashed, was killed, did not start or outlasted the limit, and
    // it equals none of the codes the tests expect: 0 for success, 1 for a refused or failed run,
    // 2 for a usage error, 130 for an interrupted one.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// In milliseconds, so two minutes.
constexpr int kRunLimit = 120 * 1000;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QByteArray Utf8(const QString& text) {
    return text.toUtf8();
}

// Every line of a page ends in CR LF, and no CR stands alone.
bool EndsEveryLineWithCrLf(const QByteArray& page) {
    // Equal counts of LF and CR LF mean that each LF has its CR; equal counts of CR and LF mean
    // that no CR is left over. "a\r\r\n" has one LF and one CR LF but two CR, and fails on the
    // last comparison.
    return page.endsWith("\r\n") && page.count('\n') == page.count("\r\n") &&
           page.count('\r') == page.count('\n');
}

QByteArray Title(const QByteArray& words) {
    return "<big>" + words + "</big>";
}

// Every file of a folder by name, hidden ones (where a temporary file would be) included,
// each by a digest of its bytes, so that a large one file costs little to keep.
std::map<QString, QByteArray> Pages(const QString& folder) {
    // The map is ordered by name. For month pages with four-digit years that is also the order of
    // the months, which interruptedRerun() needs to tell the pages already written from the rest.
    std::map<QString, QByteArray> pages;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        pages[name] =
            QCryptographicHash::hash(ReadAll(dir.filePath(name)), QCryptographicHash::Sha256);
    }
    return pages;
}

// A pseudo-terminal: the program gets its far end as its standard error, as a run started
// from a shell would.
class CPseudoTerminal {
public:
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test, and
    // O_NONBLOCK lets Drain() return when nothing is waiting.
    CPseudoTerminal() : m_master(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        // The far end can be opened only after both calls have succeeded. On a failure the
        // descriptor is closed and set to -1, so that IsOpen() tells the caller and the destructor
        // does not close it a second time.
        if (m_master >= 0 && (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)) {
            ::close(m_master);
            m_master = -1;
        }
    }
    ~CPseudoTerminal() {
        if (m_master >= 0) {
            ::close(m_master);
        }
    }
    // A copy would hold the same descriptor, and both destructors would close it.
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    bool IsOpen() const { return m_master >= 0; }
    // Needs an open terminal. ptsname() answers in storage of its own that a later call may
    // overwrite, so the name is copied into a QString at once.
    QString FarEnd() const { return QFile::decodeName(::ptsname(m_master)); }
    // What the program wrote to it since the last call.
    void Drain(QByteArray& into) const {
        char buffer[4096];
        ssize_t got = 0;
        // The loop ends on zero or on an error alike: an empty terminal gives an error instead of
        // waiting, and so does one whose far end has been closed.
        while ((got = ::read(m_master, buffer, sizeof buffer)) > 0) {
            into.append(buffer, got);
        }
    }

private:
    int m_master;
};

QByteArray MonthLink(const QByteArray& target, const QByteArray& words) {
    return "<font size=-2><a href='" + target + "'>" + words + "</a></font>";
}

}  // namespace

class tst_QuarnelGen : public QObject {
    Q_OBJECT

private slots:
    void init();

    void defaultRunWritesFourteenLinkedPages();
    void defaultRunMatchesTheHandWrittenPages();
    void oneFileRunHoldsTheRangeInOrder();
    void optionsReachThePages_data();
    void optionsReachThePages();
    void relativeOutputIsTakenFromTheWorkingFolder();
    void nonAsciiOutputReachesTheDiskUnchanged();
    void refusedRange_data();
    void refusedRange();
    void fileCannotBeCreated_data();
    void fileCannotBeCreated();
    void readOnlyFolder();
    void readOnlyFolderOverPages();
    void pagesOfAnotherUserGiveOneWarning();
    void fullDisk();
    void settingsFileColoursThePages();
    void userStoreColoursThePages();
    void colourThatIsNoColourGivesWayToTheDefault();
    void unreadableSettingsFile_data();
    void unreadableSettingsFile();
    void usageError_data();
    void usageError();
    void unknownCalendarListsTheNames();
    void helpAndVersion();
    void unwritableStandardOutput_data();
    void unwritableStandardOutput();
    void standardOutputCarriesThePageAlone_data();
    void standardOutputCarriesThePageAlone();
    void standardOutputSentToAFile_data();
    void standardOutputSentToAFile();
    void quietSaysNothingOnSuccess_data();
    void quietSaysNothingOnSuccess();
    void pdfRunSaysOnlyItsOwnMessages_data();
    void pdfRunSaysOnlyItsOwnMessages();
    void progressOnATerminal_data();
    void progressOnATerminal();
    void userStoreThatCannotBeRead();
    void somethingElseAtAPageName_data();
    void somethingElseAtAPageName();
    void identicalRerunTouchesNothing();
    void interruptedRerun_data();
    void interruptedRerun();
    void concurrentRuns_data();
    void concurrentRuns();
    void openHandsThePageToTheOpener_data();
    void openHandsThePageToTheOpener();
    void openWithoutAnOpener();
    void eventsReachTheirDayCells_data();
    void eventsReachTheirDayCells();
    void eventWarningsGoToTheTerminal();
    void pagesAgreeWithTheRulesArithmetic();
    void unusableEventsFileWritesNothing_data();
    void unusableEventsFileWritesNothing();
    void strictOnlyOnRequest();
    void laterYearsWarningsAreSaidOnce();
    void privateEventsAsChosen_data();
    void privateEventsAsChosen();
    void signalWhileReadingIsAnInterruption_data();
    void signalWhileReadingIsAnInterruption();

private:
    void Start(QProcess& process, const QStringList& arguments,
               const QString& workingFolder = {}) const;
    CRun Run(const QStringList& arguments, const QString& workingFolder = {}) const;
    // Where the program looks for the desktop's opener; empty: the system's PATH.
    QString m_searchPath;
    // Variables of the run's environment taken away from the system's, or set to a value.
    QStringList m_unsetVariables;
    // Applied after m_unsetVariables, so a name in both ends up set.
    QProcessEnvironment m_setVariables;
    // The file need not exist. An empty name gives the folder with a slash at its end, the form in
    // which the closing message for month pages prints it.
    QString Out(const QString& name) const {
        return m_dir->filePath(QStringLiteral("out/") + name);
    }
    QStringList Written() const;
    // The temporary folder as the program sees it from inside: symbolic links resolved.
    QString Real(const QString& name) const {
        // Only the folder is resolved, so the name may be one that does not exist. Needed where
        // the test gives a relative path: the program then reports it from its working folder,
        // which the system names without symbolic links.
        return QDir(m_dir->path()).canonicalPath() + u'/' + name;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_QuarnelGen::init() {
    // Replacing the pointer destroys the folder of the previous test or row together with its
    // files, so no row sees the pages of another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Some tests change these members on the shared test object. Without the reset an opener path
    // or a removed variable would reach the tests that come after.
    m_searchPath.clear();
    m_unsetVariables.clear();
    m_setVariables.clear();
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("out")));
    // Made for every row, even where no store is written: fileCannotBeCreated() lists it among the
    // folder's contents, and unreadableSettingsFile() uses it as a folder in place of a file.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("config")));
}

// The program reads the user's store unless told otherwise, so every run gets a store of its
// own in the temporary folder.
void tst_QuarnelGen::Start(QProcess& process, const QStringList& arguments,
                           const QString& workingFolder) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_dir->filePath(QStringLiteral("config")));
    // The home folder is moved as well, so a lookup that goes by HOME instead of XDG_CONFIG_HOME
    // stays inside the temporary folder too.
    environment.insert(QStringLiteral("HOME"), m_dir->path());
    if (!m_searchPath.isEmpty()) {
        environment.insert(QStringLiteral("PATH"), m_searchPath);
    }
    for (const QString& name : m_unsetVariables) {
        environment.remove(name);
    }
    // Comes after the removals, and a value set here replaces one from the system's environment.
    environment.insert(m_setVariables);
    process.setProcessEnvironment(environment);
    // By default the run works in the temporary folder, so arguments such as "out/a.html" or
    // "afile/out.html" are taken from there.
    process.setWorkingDirectory(workingFolder.isEmpty() ? m_dir->path() : workingFolder);
    // Returns without waiting. A program that cannot be started is noticed later, in Finish().
    process.start(QStringLiteral(QUARNEL_GEN), arguments);
}

namespace {

// A run that has not ended within the limit (a pipe opened by mistake) is a failure; one the
// caller already saw end is taken as it ended.
CRun Finish(QProcess& process) {
    CRun run;
    // waitForFinished() answers false for a process that is no longer running, which would look
    // like a timeout. So the state is asked first, and for an ended process only a failed start
    // counts as not having ended properly.
    const bool ended = process.state() == QProcess::NotRunning
                           ? process.error() != QProcess::FailedToStart
                           : process.waitForFinished(kRunLimit);
    // A process ended by a signal it did not catch has exited too, but not normally, and its exit
    // code means nothing; the CRun then keeps -1 and says why in err.
    if (!ended || process.exitStatus() != QProcess::NormalExit) {
        run.err = "did not end normally: " + Utf8(process.errorString());
        process.kill();
        // Waiting after the kill makes sure the process is gone before the caller destroys the
        // QProcess or the temporary folder.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace

CRun tst_QuarnelGen::Run(const QStringList& arguments, const QString& workingFolder) const {
    QProcess process;
    Start(process, arguments, workingFolder);
    return Finish(process);
}

QStringList tst_QuarnelGen::Written() const {
    // Hidden entries are listed too, so a temporary file left behind shows up in the comparisons.
    // The order by name is the one the expected lists are written in.
    return QDir(m_dir->filePath(QStringLiteral("out")))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDir::Name);
}

void tst_QuarnelGen::defaultRunWritesFourteenLinkedPages() {
    const CRun run = Run({Out(QStringLiteral("year.html"))});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             "quarnel-gen: The calendars has been written to the file beginning with year\nin "
             "directory " +
                 Utf8(Out(QString())) + "\n");

    const QList<CMonthPage>& months = DefaultRange();
    // The suffixes run from 1998-12 to 2000-01, which sorted by name is also their order in time,
    // so the list can be compared with Written() as it is.
    QStringList expectedNames;
    for (const CMonthPage& month : months) {
        expectedNames << QStringLiteral("year%1.html").arg(QLatin1String(month.suffix));
    }
    QCOMPARE(Written(), expectedNames);

    for (qsizetype i = 0; i < months.size(); ++i) {
        const QByteArray page = ReadAll(Out(expectedNames[i]));
        QVERIFY2(page.startsWith("<html><body bgcolor=#FFFFFF>\r\n"), months[i].suffix);
        QVERIFY2(page.endsWith("</body></html>\r\n"), months[i].suffix);
        QVERIFY2(EndsEveryLineWithCrLf(page), months[i].suffix);
        QCOMPARE(page.count("<big>"), 1);
        QVERIFY2(page.contains(Title(months[i].title)), months[i].suffix);

        const QByteArray left = "<td width=10% align=left>";
        const QByteArray right = "<td width=10% align=right>";
        // The first page has no earlier neighbour and the last no later one. Their cells are still
        // expected, but empty: "<td width=10% align=left></td>".
        const QByteArray previous =
            i == 0 ? QByteArray()
                   : MonthLink("year" + QByteArray(months[i - 1].suffix) + ".html",
                               months[i - 1].title);
        const QByteArray next = i + 1 == months.size()
                                    ? QByteArray()
                                    : MonthLink("year" + QByteArray(months[i + 1].suffix) + ".html",
                                                months[i + 1].title);
        // The match covers the cell from its opening tag to its end, so a link at an end of the
        // range, or one to the wrong month, does not pass.
        QVERIFY2(page.contains(left + previous + "</td>\r\n"), months[i].suffix);
        QVERIFY2(page.contains(right + next + "</td>\r\n"), months[i].suffix);
    }
}

void tst_QuarnelGen::defaultRunMatchesTheHandWrittenPages() {
    // The ending is .htm here, as in the fixtures: it appears in the names of the pages and so in
    // the links between them, which have to agree byte for byte.
    const CRun run = Run({Out(QStringLiteral("year.htm"))});
    QCOMPARE(run.exitCode, 0);
    const QDir fixtures(QStringLiteral(QUARNEL_FIXTURES "/default-set"));
    const QStringList expected = fixtures.entryList(QDir::Files, QDir::Name);
    // Without this count a wrong fixtures path would give an empty list, and the loop below would
    // compare nothing.
    QCOMPARE(expected.size(), 14);
    QCOMPARE(Written(), expected);
    for (const QString& name : expected) {
        QVERIFY2(ReadAll(Out(name)) == ReadAll(fixtures.filePath(name)), qPrintable(name));
    }
}

void tst_QuarnelGen::oneFileRunHoldsTheRangeInOrder() {
    const QString chosen = Out(QStringLiteral("winter.html"));
    const CRun run = Run({"--one-file", "--from", "1999-11", "--to", "2000-02", chosen});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             "quarnel-gen: The calendar has been written to the file :\n" + Utf8(chosen) + "\n");
    // One file takes the name exactly as chosen, without the year and month that separate pages
    // get.
    QCOMPARE(Written(), QStringList{QStringLiteral("winter.html")});

    const QByteArray page = ReadAll(chosen);
    QVERIFY(page.startsWith("<html><body bgcolor=#FFFFFF>\r\n<table"));
    QCOMPARE(page.count("<html>"), 1);
    QCOMPARE(page.count("</body></html>\r\n"), 1);
    QVERIFY(page.endsWith("</table><p><br></p>\r\n</body></html>\r\n"));
    QVERIFY(EndsEveryLineWithCrLf(page));
    QVERIFY(!page.contains("<a href"));
    QCOMPARE(page.count("<big>"), 4);
    // Each title is searched from where the one before was found, so titles in the wrong order
    // make a search fail even though all four are in the page.
    qsizetype at = 0;
    for (const QByteArray& title : {QByteArray("Novembre 1999"),
                                    QByteArray("D\xE9"
                                               "cembre 1999"),
                                    QByteArray("Janvier 2000"), QByteArray("F\xE9vrier 2000")}) {
        at = page.indexOf(Title(title), at);
        QVERIFY2(at >= 0, title.constData());
    }
    QCOMPARE(page, ReadAll(QStringLiteral(QUARNEL_FIXTURES
                                          "/one-file/november-1999-to-february-2000.html")));
}

void tst_QuarnelGen::optionsReachThePages_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArrayList>("present");
    QTest::addColumn<QByteArrayList>("absent");

    // Ends right before the first weekday of the row. With "Lundi</b>" added it matches only if
    // Monday is the first column, not if the name stands further along.
    const QByteArray weekdayRow = "<tr bgcolor=#FFFFFF align=left>\r\n<td><font color=#000000><b>";
    QTest::newRow("--language en names the months in English")
        << QStringList{"--one-file", "--from", "1999-02", "--to", "1999-02", "--language", "en"}
        << "p.html" << QByteArrayList{Title("February 1999"), weekdayRow + "Monday</b>"}
        << QByteArrayList{"F\xE9vrier"};
    QTest::newRow("the week starts on Monday by default")
        << QStringList{"--one-file", "--from", "1999-02", "--to", "1999-02"} << "p.html"
        << QByteArrayList{Title("F\xE9vrier 1999"), weekdayRow + "Lundi</b>"}
        << QByteArrayList{weekdayRow + "Dimanche</b>"};
    // The two weekday texts change places against the row before: what had to be there must now be
    // missing, so the option cannot pass by adding a second weekday row.
    QTest::newRow("--week-start sunday puts Sunday first")
        << QStringList{"--one-file", "--from",       "1999-02", "--to",
                       "1999-02",    "--week-start", "sunday"}
        << "p.html" << QByteArrayList{weekdayRow + "Dimanche</b>"}
        << QByteArrayList{weekdayRow + "Lundi</b>"};
    QTest::newRow("--no-weekdays leaves out the weekday row")
        << QStringList{"--one-file", "--from", "1999-02", "--to", "1999-02", "--no-weekdays"}
        << "p.html" << QByteArrayList{Title("F\xE9vrier 1999")}
        << QByteArrayList{"<tr bgcolor=", "<b>Lundi</b>"};
    // The first of Farvardin 1403 is Wednesday 20 March 2024. File names, headings and links
    // follow the Persian months, while the datetime attribute keeps the Gregorian date; the word
    // March must not appear at all.
    QTest::newRow("--calendar persian names and heads the pages by its months")
        << QStringList{"--style", "modern", "--language", "en",   "--calendar",
                       "persian", "--from", "1403-01",    "--to", "1403-02"}
        << "p-1403-01.html"
        << QByteArrayList{"<h1 id=\"m1403-01\">Farvardin 1403 AP</h1>",
                          "<td class=\"wed\"><time datetime=\"2024-03-20\">",
                          "href=\"p-1403-02.html\">Ordibehesht 1403 AP</a>"}
        << QByteArrayList{"March"};
    QTest::newRow("--second-calendar puts the Hijri date under the Gregorian one")
        << QStringList{"--style",          "modern", "--language", "en",   "--second-calendar",
                       "islamic-umalqura", "--from", "2024-03",    "--to", "2024-03"}
        << "p-2024-03.html"
        << QByteArrayList{"<time datetime=\"2024-03-11\"><span aria-hidden=\"true\">11</span>",
                          "</time><small class=\"second\">1 Ramadan</small>"}
        << QByteArrayList{};
    // 99-12 becomes 1999-12. A range of a single month has no neighbour, so the page holds no link
    // either.
    QTest::newRow("a two-digit year means the 1900s")
        << QStringList{"--from", "99-12", "--to", "99-12"} << "p-1999-12.html"
        << QByteArrayList{Title("D\xE9"
                                "cembre 1999")}
        << QByteArrayList{"<a href"};
    // The year is filled up to four places with a blank: 999 gives "p- 999-05.html". The link to
    // the next month has to use the same padded name, or it would lead nowhere.
    QTest::newRow("a year below 1000 is padded with a space in the page names")
        << QStringList{"--from", "999-05", "--to", "999-06"} << "p- 999-05.html"
        << QByteArrayList{Title("Mai 999"), MonthLink("p- 999-06.html", "Juin 999")}
        << QByteArrayList{};
    QTest::newRow("links name the neighbours in the output language")
        << QStringList{"--from", "1999-01", "--to", "1999-03", "--language", "en"}
        << "p-1999-02.html"
        << QByteArrayList{MonthLink("p-1999-01.html", "January 1999"),
                          MonthLink("p-1999-03.html", "March 1999")}
        << QByteArrayList{};
    // Taking the links away leaves the two cells beside the title in place, so the layout of the
    // heading does not change.
    QTest::newRow("--no-links leaves the month pages unlinked")
        << QStringList{"--from", "1999-01", "--to", "1999-03", "--no-links"} << "p-1999-02.html"
        << QByteArrayList{"<td width=10% align=left></td>", "<td width=10% align=right></td>"}
        << QByteArrayList{"<a href"};
    QTest::newRow("a range across a year end steps into January")
        << QStringList{"--from", "1999-12", "--to", "2000-01"} << "p-1999-12.html"
        << QByteArrayList{MonthLink("p-2000-01.html", "Janvier 2000")} << QByteArrayList{};
}

void tst_QuarnelGen::optionsReachThePages() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, page);
    QFETCH(QByteArrayList, present);
    QFETCH(QByteArrayList, absent);

    // OUTPUT is added last, after the options of the row. The base name p is why the page column
    // reads "p-1999-02.html" for month pages and "p.html" for one file.
    const CRun run = Run(arguments << Out(QStringLiteral("p.html")));
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // A missing page would read as empty bytes and pass the checks for absent texts, so its
    // existence is checked first. On a failure the names that were written are printed instead.
    QVERIFY2(QFileInfo::exists(Out(page)), qPrintable(Written().join(u' ')));
    const QByteArray bytes = ReadAll(Out(page));
    for (const QByteArray& text : present) {
        QVERIFY2(bytes.contains(text), text.constData());
    }
    for (const QByteArray& text : absent) {
        QVERIFY2(!bytes.contains(text), text.constData());
    }
}

void tst_QuarnelGen::relativeOutputIsTakenFromTheWorkingFolder() {
    const CRun run = Run({"--one-file", "cal.html"}, m_dir->filePath(QStringLiteral("out")));
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The argument was the bare "cal.html"; the message gives the full path, built from the
    // working folder as the system names it, hence Real() and not Out().
    QCOMPARE(run.out, "quarnel-gen: The calendar has been written to the file :\n" +
                          Utf8(Real("out/cal.html")) + "\n");
    QCOMPARE(Written(), QStringList{QStringLiteral("cal.html")});
}

void tst_QuarnelGen::nonAsciiOutputReachesTheDiskUnchanged() {
    const QString folder = QStringLiteral(u"Ann\u00E9e");
    // The accented letters stand in a folder name and in the file name, so both parts of the path
    // are tested. In UTF-8 each becomes the bytes C3 A9, which the message has to carry unchanged.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("out"))).mkdir(folder));
    const QString chosen = Out(folder + QStringLiteral(u"/\u00E9t\u00E9.html"));

    const CRun run = Run({"--from", "1999-01", "--to", "1999-01", chosen});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(
        run.out,
        "quarnel-gen: The calendars has been written to the file beginning with \xC3\xA9t\xC3\xA9"
        "\nin directory " +
            Utf8(Out(folder)) + "/\n");
    QCOMPARE(QDir(Out(folder)).entryList(QDir::Files),
             QStringList{QStringLiteral(u"\u00E9t\u00E9-1999-01.html")});
}

void tst_QuarnelGen::refusedRange_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    const QByteArray backward =
        "quarnel-gen: Hey, it's not 'back to future',\nselect a valid date range\n";
    // Forward in months but backward in years: January 2000 to December 1999 is one step back, so
    // the refusal cannot come from comparing the months alone.
    QTest::newRow("a backward range")
        << QStringList{"--from", "2000-01", "--to", "1999-12"} << backward;
    QTest::newRow("a backward range in one file")
        << QStringList{"--one-file", "--from", "1999-02", "--to", "1999-01"} << backward;
    QTest::newRow("a to year past 9999") << QStringList{"--to", "10000-01"}
                                         << QByteArray(
                                                "quarnel-gen: The year 10000 is outside the "
                                                "calendar.\nEnter a year from 100 to 9999.\n");
    // The Persian year Y begins at Nowruz of the Gregorian Y + 621: 1 January 100 lies in
    // -522, 31 December 9999 in 9378.
    QTest::newRow("a year past another calendar's days: its own years")
        << QStringList{"--style", "modern",  "--calendar", "persian",
                       "--from",  "1403-01", "--to",       "9400-01"}
        << QByteArray(
               "quarnel-gen: The year 9400 is outside the persian calendar.\nEnter a year from "
               "-521 to 9377.\n");
    // The value begins with a dash and is still taken as the value of --from, not as another
    // option. It is read as year -1, month 01, and then refused for its year.
    QTest::newRow("a negative from year") << QStringList{"--from", "-1-01"}
                                          << QByteArray(
                                                 "quarnel-gen: The year -1 is outside the "
                                                 "calendar.\nEnter a year from 100 to 9999.\n");
}

void tst_QuarnelGen::refusedRange() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);

    const CRun run = Run(arguments << Out(QStringLiteral("year.html")));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, message);
    QCOMPARE(run.out, QByteArray());
    // The range is checked before anything is written, so a refusal leaves no page behind.
    QCOMPARE(Written(), QStringList());
}

void tst_QuarnelGen::fileCannotBeCreated_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("failing");  // relative to the temporary folder
    QTest::addColumn<QByteArray>("reason");

    // A folder under a regular file cannot be made even by root.
    QTest::newRow("one file under a regular file")
        << QStringList{"--one-file", "afile/out.html"} << "afile/out.html"
        << QByteArray("(Not a directory)\n");
    // The file named is the first page of the default range, December 1998: the run stops at the
    // first page it cannot create and does not report the others.
    QTest::newRow("month pages under a regular file")
        << QStringList{"afile/out.html"} << "afile/out-1998-12.html"
        << QByteArray("(Not a directory)\n");
    QTest::newRow("one file in a missing folder")
        << QStringList{"--one-file", "missing/out.html"} << "missing/out.html"
        << QByteArray("(No such file or directory)\n");
    QTest::newRow("one file that is a folder")
        << QStringList{"--one-file", "out"} << "out" << QByteArray("(Is a directory)\n");
    // The folder's name would be the base name of the pages. The message names the folder itself,
    // without a month, and no reason from the system follows.
    QTest::newRow("month pages named after a folder")
        << QStringList{"out"} << "out" << QByteArray();
}

void tst_QuarnelGen::fileCannotBeCreated() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, failing);
    QFETCH(QByteArray, reason);

    // "afile" has to be a regular file, since a path below it then fails as "Not a directory". The
    // file is laid for the other rows as well, which is why the listing at the end expects it each
    // time.
    QFile regular(m_dir->filePath(QStringLiteral("afile")));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();

    const CRun run = Run(arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "quarnel-gen: The file " + Utf8(Real(failing)) + kCannotCreate + reason);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(Written(), QStringList());
    // Also shows that the run made no folder on its way: "missing" must not have come into being.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"afile", "config", "out"}));
}

void tst_QuarnelGen::readOnlyFolder() {
    const QString folder = m_dir->filePath(QStringLiteral("out"));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther));
    // Whether the permissions hold for this user is found out by trying, since root may write
    // regardless. The probe is removed again before the test is skipped.
    QFile probe(folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QSKIP("folder permissions do not stop this user writing (root)");
    }

    const CRun run = Run({Out(QStringLiteral("year.html"))});
    QCOMPARE(run.exitCode, 1);
    // The default range begins in December 1998, and the first page that fails ends the run, so it
    // is the only one named.
    QCOMPARE(run.err, "quarnel-gen: The file " + Utf8(Out(QStringLiteral("year-1998-12.html"))) +
                          kCannotCreate + "(Permission denied)\n");
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(Written(), QStringList());
}

// Pages of an earlier run in a folder that may no longer be written: the first changed page
// is named as not replaced, with the system's reason, and keeps its bytes.
void tst_QuarnelGen::readOnlyFolderOverPages() {
    const QString folder = m_dir->filePath(QStringLiteral("out"));
    const QString page = Out(QStringLiteral("year-1998-12.html"));
    {
        // The block closes the file, so that its bytes are on the disk before the program looks at
        // the page.
        QFile old(page);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier run's page");
    }
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const bool mayWrite = QFileInfo(folder).isWritable();
    // The run stands between the two changes of permission, and nothing in between can leave the
    // function. The folder is therefore writable again before the first check that may fail, and
    // can be removed with the page in it.
    const CRun run = mayWrite ? CRun{} : Run({Out(QStringLiteral("year.html"))});
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (mayWrite) {
        QSKIP("folder permissions do not stop this user writing (root)");
    }
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "quarnel-gen: The file " + Utf8(page) +
                          " could NOT be replaced; it keeps what it held before.\nCheck your "
                          "write permissions on the file and on its folder.\n(Permission "
                          "denied)\n");
    QCOMPARE(run.out, QByteArray());
    QFile kept(page);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("an earlier run's page"));
}

// Pages of another user in a folder this user may write: they are replaced, and one warning
// names the first of them and counts the others, before the closing message.
void tst_QuarnelGen::pagesOfAnotherUserGiveOneWarning() {
    if (::geteuid() != 0) {
        QSKIP("needs root, to lay pages of another user");
    }
    constexpr uid_t kNobody = 65534;
    const QString folder = m_dir->filePath(QStringLiteral("out"));
    // QTemporaryDir makes its folder for the owner alone. The other user needs to pass through it
    // to reach "out", which in turn is opened to everyone so that this user can put new files
    // there.
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
    const QStringList pages = {Out(QStringLiteral("year-1998-12.html")),
                               Out(QStringLiteral("year-1999-01.html"))};
    // Only two of the fourteen pages of the default range exist beforehand. The message below
    // therefore names the first and counts one other; the twelve new pages have no earlier owner
    // to lose.
    for (const QString& page : pages) {
        QFile old(page);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("root's page of an earlier run");
        old.close();
        QVERIFY(::chmod(QFile::encodeName(page).constData(), 0666) == 0);
    }

    QProcess process;
    process.setChildProcessModifier([] {
        // This runs in the child after the fork and before quarnel-gen is loaded. The order
        // matters: once the user id is given up, the process may no longer change its groups. The
        // code 125 lets the test see that the switch failed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(125);
        }
    });
    Start(process, {Out(QStringLiteral("year.html"))});
    const CRun run = Finish(process);
    // A failed switch, or a program file this user cannot reach, says nothing about the behaviour
    // under test, so the test is skipped.
    if (process.error() == QProcess::FailedToStart || run.exitCode == 125) {
        QSKIP("quarnel-gen cannot be run as another user here");
    }
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, "quarnel-gen: warning: the owner and group of " + Utf8(pages.front()) +
                          " and of 1 other replaced pages could not be kept (Operation not "
                          "permitted); the pages now belong to you.\n");
    QVERIFY(run.out.startsWith("quarnel-gen: The calendars has been written"));
    for (const QString& page : pages) {
        // The run has no right to give files to root, so a replaced page belongs to the user who
        // ran it.
        QCOMPARE(QFileInfo(page).ownerId(), kNobody);
    }
}

void tst_QuarnelGen::fullDisk() {
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QSKIP("this system has no /dev/full");
    }
    // Opening /dev/full succeeds and writing to it fails as on a full disk. So the message is the
    // one for a page not completely written, not the one for a page that could not be created.
    const CRun run = Run({"--one-file", "/dev/full"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
             "quarnel-gen: The file /dev/full" + kCannotWrite + "(No space left on device)\n");
    QCOMPARE(run.out, QByteArray());
}

void tst_QuarnelGen::settingsFileColoursThePages() {
    const QString schemeFile = m_dir->filePath(QStringLiteral("scheme.ini"));
    {
        // The store lives in a block of its own and is synced before the block ends, so the file
        // is complete when the program reads it.
        quarnel::CSettingsStore scheme(schemeFile);
        scheme.WriteProfileString(QStringLiteral("Page background"), QStringLiteral("color"),
                                  QStringLiteral("12AB34"));
        scheme.WriteProfileString(QStringLiteral("Month background"), QStringLiteral("color"),
                                  QStringLiteral("ABCDEF"));
        QVERIFY(scheme.Sync());
    }
    // The user's own store says otherwise; the file named on the command line wins.
    {
        // This path lies under the folder that Start() gives as XDG_CONFIG_HOME, so the program
        // finds the store without being told of it.
        quarnel::CSettingsStore user(
            m_dir->filePath(QStringLiteral("config/Pelmora/Quarnel.conf")));
        user.WriteProfileString(QStringLiteral("Page background"), QStringLiteral("color"),
                                QStringLiteral("0000FF"));
        QVERIFY(user.Sync());
    }

    const QString chosen = Out(QStringLiteral("all.html"));
    const CRun run = Run({"--one-file", "--settings", schemeFile, chosen});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QByteArray page = ReadAll(chosen);
    QVERIFY(page.startsWith("<html><body bgcolor=#12AB34>\r\n<table bgcolor=#ABCDEF border=1 "));
    // One table for each of the fourteen months of the default range, so the colour reaches the
    // later months as well as the first.
    QCOMPARE(page.count("<table bgcolor=#ABCDEF "), 14);
}

void tst_QuarnelGen::userStoreColoursThePages() {
    {
        quarnel::CSettingsStore user(
            m_dir->filePath(QStringLiteral("config/Pelmora/Quarnel.conf")));
        user.WriteProfileString(QStringLiteral("Page background"), QStringLiteral("color"),
                                QStringLiteral("FF0000"));
        QVERIFY(user.Sync());
    }
    const CRun run = Run({"--from", "2000-01", "--to", "2000-02", Out(QStringLiteral("y.html"))});
    QCOMPARE(run.exitCode, 0);
    for (const QString& name :
         {QStringLiteral("y-2000-01.html"), QStringLiteral("y-2000-02.html")}) {
        // Both pages are looked at, since the colours have to be applied to each file of the range
        // and not just to the first one.
        QVERIFY2(ReadAll(Out(name)).startsWith("<html><body bgcolor=#FF0000>\r\n"),
                 qPrintable(name));
    }
}

// A script in the store must not reach the page; the user learns which role was refused.
void tst_QuarnelGen::colourThatIsNoColourGivesWayToTheDefault() {
    const QString schemeFile = m_dir->filePath(QStringLiteral("scheme.ini"));
    {
        quarnel::CSettingsStore scheme(schemeFile);
        // The first value would end the tag it is put into; the second holds a line break. Both
        // have to be refused as a whole, since neither consists of six hex digits.
        scheme.WriteProfileString(QStringLiteral("Month foreground"), QStringLiteral("color"),
                                  QStringLiteral("><script>alert(1)</script>"));
        scheme.WriteProfileString(QStringLiteral("Day background"), QStringLiteral("color"),
                                  QStringLiteral("abc\n123"));
        QVERIFY(scheme.Sync());
    }
    const QString chosen = Out(QStringLiteral("all.html"));
    const CRun run = Run(
        {"--one-file", "--from", "2000-01", "--to", "2000-01", "--settings", schemeFile, chosen});
    QCOMPARE(run.exitCode, 0);
    // Each refused value gets a line with its role and the colour used instead. The line break in
    // the second value is printed as \x0A, so a stored value cannot break a warning into two
    // lines.
    QCOMPARE(run.err,
             QByteArray("quarnel-gen: warning: the color '><script>alert(1)</script>' stored for "
                        "Month foreground is not a color; 000000 is used instead\n"
                        "quarnel-gen: warning: the color 'abc\\x0A123' stored for Day background "
                        "is not a color; FFFFFF is used instead\n"));
    const QByteArray page = ReadAll(chosen);
    QVERIFY(!page.contains("script"));
    // The two roles fall back separately to their own defaults, 000000 for the text and FFFFFF for
    // the row.
    QVERIFY(page.contains("<font color=#000000><big>"));
    QVERIFY(page.contains("<tr bgcolor=#FFFFFF align=left>"));
}

void tst_QuarnelGen::unreadableSettingsFile_data() {
    QTest::addColumn<QString>("settings");  // relative to the temporary folder
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("a missing file") << "missing.ini" << QByteArray("(No such file or directory)\n");
    QTest::newRow("a folder") << "config" << QByteArray("(Is a directory)\n");
    QTest::newRow("a FIFO, refused without waiting on it")
        << "pipe" << QByteArray("(is not a regular file)\n");
}

void tst_QuarnelGen::unreadableSettingsFile() {
    QFETCH(QString, settings);
    QFETCH(QByteArray, reason);

    // Made for each row, though only one names it. Opening a FIFO for reading normally waits for a
    // writer, and there is none here, so a program that simply opened it would run into the limit
    // of Finish().
    QVERIFY(::mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("pipe"))).constData(),
                     0666) == 0);
    const CRun run = Run({"--settings", settings, Out(QStringLiteral("year.html"))});
    QCOMPARE(run.exitCode, 1);
    // The path was given relative to the working folder and comes back in full, so it is compared
    // with the resolved folder.
    QCOMPARE(run.err, "quarnel-gen: The settings file " + Utf8(Real(settings)) +
                          " could NOT be read.\n" + reason);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(Written(), QStringList());
}

void tst_QuarnelGen::usageError_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("no OUTPUT") << QStringList{"--one-file"}
                               << QByteArray("quarnel-gen: no OUTPUT file given\n");
    QTest::newRow("unknown option") << QStringList{"--colour", "red", "out/a.html"}
                                    << QByteArray("quarnel-gen: unknown option '--colour'\n");
    QTest::newRow("two OUTPUTs")
        << QStringList{"out/a.html", "out/b.html"}
        << QByteArray(
               "quarnel-gen: only one OUTPUT file can be given, not both 'out/a.html' and "
               "'out/b.html'\n");
    // The option stands last on the line, so there is nothing left to be its value.
    QTest::newRow("--from without a value")
        << QStringList{"out/a.html", "--from"}
        << QByteArray(
               "quarnel-gen: --from needs a value: YEAR-MM or YEAR, a whole-number YEAR and MM "
               "from 1 to 12\n");
    // The default style is the classic one, so the language is refused without --style on the
    // line. The row after it adds --style modern, so that its own reason is reported and not this
    // one.
    QTest::newRow("a language the classic style cannot write")
        << QStringList{"--language", "de", "out/a.html"}
        << QByteArray(
               "quarnel-gen: --language 'de' needs --style modern or --format pdf: the classic "
               "style writes en and fr only\n");
    QTest::newRow("a language tag no locale data holds")
        << QStringList{"--style", "modern", "--language", "xx-QQ", "out/a.html"}
        << QByteArray(
               "quarnel-gen: --language wants en, fr or a language tag such as de, pt-BR or "
               "ar-EG, not 'xx-QQ'\n");
    QTest::newRow("a weekday that does not exist")
        << QStringList{"--style", "modern", "--week-start", "someday", "out/a.html"}
        << QByteArray(
               "quarnel-gen: --week-start wants a weekday from sunday to saturday, or locale, "
               "not 'someday'\n");
    QTest::newRow("a time zone the system does not know")
        << QStringList{"--time-zone", "Mars/Olympus_Mons", "out/a.html"}
        << QByteArray(
               "quarnel-gen: --time-zone names no time zone of the system: "
               "'Mars/Olympus_Mons'\n");
    QTest::newRow("month 13")
        << QStringList{"--from", "1999-13", "out/a.html"}
        << QByteArray(
               "quarnel-gen: --from wants YEAR-MM or YEAR, a whole-number YEAR and MM from 1 to "
               "12, not '1999-13'\n");
    // A Hebrew leap year has thirteen months, so 13 is a possible month in that calendar, unlike
    // in the row above. It is refused because 5785 is a common year, and the message says how many
    // months that year has.
    QTest::newRow("month 13 of a common Hebrew year")
        << QStringList{"--style", "modern",  "--calendar", "hebrew",
                       "--from",  "5785-13", "out/a.html"}
        << QByteArray(
               "quarnel-gen: --from 5785-13: the year 5785 of the hebrew calendar has 12 "
               "months\n");
    QTest::newRow("another calendar in the classic style")
        << QStringList{"--calendar", "persian", "out/a.html"}
        << QByteArray(
               "quarnel-gen: --calendar 'persian' needs --style modern or --format pdf: the "
               "classic style writes Gregorian months only\n");
    QTest::newRow("a second date in the classic style")
        << QStringList{"--second-calendar", "hebrew", "out/a.html"}
        << QByteArray(
               "quarnel-gen: --second-calendar 'hebrew' needs --style modern or --format pdf: "
               "the classic style shows no second date\n");
    // Each of the two options is valid alone; the reason lies in giving them together.
    QTest::newRow("months for another page in a PDF")
        << QStringList{"--format", "pdf", "--fragment", "out/a.pdf"}
        << QByteArray(
               "quarnel-gen: --fragment writes HTML sections for a page of your own, and --format "
               "pdf one whole document: give one of them\n");
}

void tst_QuarnelGen::usageError() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, reason);

    const CRun run = Run(arguments);
    QCOMPARE(run.exitCode, 2);
    // The hint follows each usage error in the same words, so the rows hold only the reason.
    QCOMPARE(run.err, reason + kUsageHint);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(Written(), QStringList());
}

// An unknown calendar's usage error names every calendar the run could take.
void tst_QuarnelGen::unknownCalendarListsTheNames() {
    const CRun run = Run({"--style", "modern", "--calendar", "julian", "out/a.html"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("quarnel-gen: --calendar wants one of gregorian, "),
             run.err.constData());
    // The blank before and the comma after a name keep it from matching inside a longer one. The
    // last entry also pins the end of the list and the name that was refused.
    for (const char* name : {" persian,", " hebrew,", " islamic-umalqura,", " chinese,", " coptic,",
                             " ethiopic,", " locale; not 'julian'\n"}) {
        QVERIFY2(run.err.contains(name), name);
    }
    QCOMPARE(Written(), QStringList());
}

void tst_QuarnelGen::helpAndVersion() {
    const CRun help = Run({"--help"});
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(help.err, QByteArray());
    // Only the first line of the help is fixed here, so options can be added without touching this
    // test.
    QVERIFY(help.out.startsWith("Usage: quarnel-gen [options] OUTPUT\n"));

    const CRun version = Run({"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.err, QByteArray());
    QCOMPARE(version.out, QByteArray("quarnel-gen 1.1\n"));
}

void tst_QuarnelGen::unwritableStandardOutput_data() {
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("--version") << QStringList{"--version"};
    // The page itself goes into an ordinary file and can be written; what fails is the message
    // afterwards. That alone is enough for exit code 1.
    QTest::newRow("the closing message of a run") << QStringList{"--one-file", "p.html"};
}

void tst_QuarnelGen::unwritableStandardOutput() {
    QFETCH(QStringList, arguments);
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QSKIP("this system has no /dev/full");
    }
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    // The working folder is "out", so the relative "p.html" of the last row lands there.
    Start(process, arguments, m_dir->filePath(QStringLiteral("out")));
    const CRun run = Finish(process);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(
        run.err,
        QByteArray("quarnel-gen: cannot write the standard output (No space left on device)\n"));
}

void tst_QuarnelGen::standardOutputCarriesThePageAlone_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("said");  // on the standard error, after the program's name

    const QStringList winter = {"--one-file", "--from", "1999-11", "--to", "2000-02"};
    QTest::newRow("- is the standard output")
        << winter << "-" << QByteArray("The calendar has been written to the file :\n-\n");
    QTest::newRow("/dev/stdout is the standard output")
        << winter << "/dev/stdout"
        << QByteArray("The calendar has been written to the file :\n/dev/stdout\n");
    // The range is copied before options are added to it, since the other rows use it as it
    // stands.
    QTest::newRow("modern pages through -")
        << (QStringList(winter) << "--style"
                                << "modern"
                                << "--language"
                                << "de")
        << "-" << QByteArray("The calendar has been written to the file :\n-\n");
    QTest::newRow("--quiet leaves the standard error empty too")
        << (QStringList(winter) << "--quiet") << "-" << QByteArray();
    // The page sent to the standard output counts as one page written anew, hence "0 of the 1".
    QTest::newRow("--verbose says its second line there too")
        << (QStringList(winter) << "-v") << "/dev/stdout"
        << QByteArray(
               "The calendar has been written to the file :\n/dev/stdout\n"
               "quarnel-gen: 0 of the 1 pages were already up to date.\n");
}

// The page through a pipe, as into gzip: the same bytes as the page a run writes into a file,
// and every word on the standard error.
void tst_QuarnelGen::standardOutputCarriesThePageAlone() {
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    QFETCH(QByteArray, said);

    const QString file = Out(QStringLiteral("page.html"));
    // The same options are run once into a file and once into the pipe. Comparing the two needs no
    // fixture, so the modern style can be tested as well.
    const CRun written = Run(QStringList(options) << file);
    QCOMPARE(written.exitCode, 0);
    const CRun run = Run(QStringList(options) << output);
    // With --quiet there must be nothing at all, so the program's name is not put in front of an
    // empty text.
    QCOMPARE(run.err, said.isEmpty() ? QByteArray() : "quarnel-gen: " + said);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, ReadAll(file));
    QCOMPARE(Written(), QStringList{QStringLiteral("page.html")});
    // The fixture holds the classic page for November 1999 to February 2000, the range of these
    // rows; the row that names a style writes other bytes.
    if (!options.contains(QStringLiteral("--style"))) {
        QCOMPARE(run.out, ReadAll(QStringLiteral(QUARNEL_FIXTURES
                                                 "/one-file/november-1999-to-february-2000.html")));
    }
}

// Where the shell sent the standard output, the page goes and the words do not: after what
// a file held when opened for appending, or as the whole of the file it names itself.
void tst_QuarnelGen::standardOutputSentToAFile_data() {
    QTest::addColumn<bool>("appending");
    QTest::addColumn<bool>("named");  // OUTPUT names the file instead of being "-"

    QTest::newRow("- appends to a file opened with >>") << true << false;
    QTest::newRow("- fills a file opened with >") << false << false;
    QTest::newRow("OUTPUT that is the file of >") << false << true;
}

void tst_QuarnelGen::standardOutputSentToAFile() {
    QFETCH(bool, appending);
    QFETCH(bool, named);

    const QString sent = Out(QStringLiteral("sent.html"));
    QFile before(sent);
    QVERIFY(before.open(QIODevice::WriteOnly));
    // A known first line in the file beforehand shows the difference: it must survive the opening
    // for appending and be gone after the truncating one.
    before.write("<!-- before -->\n");
    before.close();
    QProcess process;
    process.setStandardOutputFile(sent, appending ? QIODevice::Append : QIODevice::Truncate);
    Start(process, {"--one-file", "--from", "1999-11", "--to", "2000-02", named ? sent : "-"});
    const CRun run = Finish(process);
    QCOMPARE(run.exitCode, 0);
    // Naming the very file the output was sent to must count as writing to the standard output:
    // the words go to the standard error, or they would end up in the page.
    QCOMPARE(run.err, "quarnel-gen: The calendar has been written to the file :\n" +
                          (named ? Utf8(sent) : QByteArray("-")) + "\n");
    const QByteArray page =
        ReadAll(QStringLiteral(QUARNEL_FIXTURES "/one-file/november-1999-to-february-2000.html"));
    // The appended page follows the old line directly. In the other two rows the file holds the
    // page alone, once and from its first byte.
    QCOMPARE(ReadAll(sent), appending ? "<!-- before -->\n" + page : page);
    QCOMPARE(Written(), QStringList{QStringLiteral("sent.html")});
}

void tst_QuarnelGen::quietSaysNothingOnSuccess_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("pages written: not a word")
        << QStringList{"--quiet", "--from", "1999-01", "--to", "1999-02"} << 0 << QByteArray();
    // -v comes first and -q after it, so nothing is said. No range is given, and the run writes
    // the default one.
    QTest::newRow("-q with -v: the last wins")
        << QStringList{"-v", "-q", "--one-file"} << 0 << QByteArray();
    QTest::newRow("a refused range is still said")
        << QStringList{"-q", "--from", "2000-01", "--to", "1999-12"} << 1
        << QByteArray("quarnel-gen: Hey, it's not 'back to future',\nselect a valid date range\n");
    QTest::newRow("a warning is still said")
        << QStringList{"-q",   "--one-file", "--from",   "2026-03",
                       "--to", "2026-03",    "--events", EventFixture("unknown-tzid.ics")}
        << 0
        << "quarnel-gen: warning: " + Utf8(EventFixture("unknown-tzid.ics")) +
               ": line 4: unknown time zone \"Mars/Olympus_Mons\"; its times are taken as "
               "floating\n";
}

void tst_QuarnelGen::quietSaysNothingOnSuccess() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);

    const CRun run = Run(arguments << Out(QStringLiteral("q.html")));
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
    // Holds for the failing row too: refusals and warnings go to the standard error, with or
    // without --quiet.
    QCOMPARE(run.out, QByteArray());
}

// Qt's graphical part, which draws the sheets, complains on the standard error of a session
// without a runtime folder (root over ssh, cron, a container) and leaves a folder of its own
// in the temporary folder: neither reaches the user.
void tst_QuarnelGen::pdfRunSaysOnlyItsOwnMessages_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("runtimeSet");
    QTest::addColumn<QString>("runtime");

    QTest::newRow("no runtime folder") << QStringList{} << false << QString();
    QTest::newRow("no runtime folder, quiet") << QStringList{"-q"} << false << QString();
    QTest::newRow("a runtime folder set empty counts as none")
        << QStringList{} << true << QString();
    QTest::newRow("another calendar and a second date, right to left")
        << QStringList{"--language",        "ar",       "--calendar", "islamic",
                       "--second-calendar", "gregorian"}
        << false << QString();
}

void tst_QuarnelGen::pdfRunSaysOnlyItsOwnMessages() {
    QFETCH(QStringList, options);
    QFETCH(bool, runtimeSet);
    QFETCH(QString, runtime);

    // A temporary folder for this run alone, so that whatever the run leaves there can be told
    // from the files of other programs.
    const QString temporary = m_dir->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temporary));
    m_setVariables.insert(QStringLiteral("TMPDIR"), temporary);
    // Lets Qt draw without a display, so the test also runs where there is none.
    m_setVariables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Set to nothing and not set at all are two different environments for a program, and both
    // have to be taken as having no runtime folder.
    if (runtimeSet) {
        m_setVariables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    } else {
        m_unsetVariables << QStringLiteral("XDG_RUNTIME_DIR");
    }
    const QString chosen = Out(QStringLiteral("sheets.pdf"));
    const CRun run = Run(options << "--format"
                                 << "pdf"
                                 << "--from"
                                 << "2026-01"
                                 << "--to"
                                 << "2026-02" << chosen);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Every PDF begins with these five bytes; the drawing itself is not compared.
    QCOMPARE(ReadAll(chosen).left(5), QByteArray("%PDF-"));
    // Nothing of the run stays behind in the temporary folder.
    QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void tst_QuarnelGen::progressOnATerminal_data() {
    QTest::addColumn<bool>("terminal");  // the standard error is a terminal, or else a pipe
    QTest::addColumn<bool>("slow");      // the run lasts more than a second
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("shown");

    QTest::newRow("a long run on a terminal shows how far it is")
        << true << true << QStringList{} << true;
    QTest::newRow("a quick run leaves the terminal alone")
        << true << false << QStringList{} << false;
    QTest::newRow("--quiet keeps the terminal still") << true << true << QStringList{"-q"} << false;
    QTest::newRow("a pipe never gets it") << false << true << QStringList{} << false;
}

// The page goes into a FIFO that is not read for a second and a half once the run writes to
// it, so that the run, held up by the full pipe, lasts that long whatever the machine's speed.
void tst_QuarnelGen::progressOnATerminal() {
    QFETCH(bool, terminal);
    QFETCH(bool, slow);
    QFETCH(QStringList, options);
    QFETCH(bool, shown);

    // Opened for the pipe row too, where the program does not get it.
    CPseudoTerminal pty;
    if (!pty.IsOpen()) {
        QSKIP("this system gives no pseudo-terminal");
    }
    const QString fifo = Out(QStringLiteral("slow.html"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0666) == 0);
    // The reading end is opened before the program starts and without waiting for a writer. The
    // program can then open the writing end at once, and from there on the test decides when the
    // pipe is emptied.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    // A slow run writes twenty years of classic pages, some 500 kB: many times what a pipe
    // holds. A quick one writes one month, whose page is done at once however busy the machine.
    const int months = slow ? 240 : 1;
    const QStringList range = {"--one-file", "--from", "2000-01", "--to",
                               slow ? QStringLiteral("2019-12") : QStringLiteral("2000-01")};
    QProcess process;
    if (terminal) {
        process.setStandardErrorFile(pty.FarEnd());
    }
    Start(process, QStringList(range) << options << fifo);
    QVERIFY(process.waitForStarted());
    if (slow) {
        // Once the run has half filled the pipe it is writing; a second and a half later it
        // has waited on the pipe that long, however late it started.
        int queued = 0;
        // FIONREAD gives the bytes waiting unread in the pipe. The look at the state ends the loop
        // if the program stopped before it wrote that much.
        while (::ioctl(reader, FIONREAD, &queued) == 0 && queued < 32768 &&
               process.state() != QProcess::NotRunning) {
            process.waitForFinished(10);
        }
        QTest::qSleep(1500);
    }
    QByteArray page;
    QByteArray screen;
    char buffer[65536];
    for (;;) {
        // The reading end does not wait, so this loop takes what is there and leaves when the pipe
        // is empty for the moment.
        ssize_t got = 0;
        while ((got = ::read(reader, buffer, sizeof buffer)) > 0) {
            page.append(buffer, got);
        }
        pty.Drain(screen);
        // Asked after the pipe and the terminal have been emptied, and the wait that can change
        // the answer comes last in the round. When the program ends during that wait, the next
        // round still reads what it wrote before leaving.
        if (process.state() == QProcess::NotRunning) {
            break;
        }
        process.waitForFinished(5);
    }
    ::close(reader);
    pty.Drain(screen);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // The process has ended and its exit code was checked above, so the CRun is filled by hand; it
    // holds what went through the ordinary pipes.
    const CRun run{0, process.readAllStandardOutput(), process.readAllStandardError()};
    QVERIFY2(page.endsWith("</body></html>\r\n"), page.right(40).constData());
    QCOMPARE(page.count("<big>"), months);
    const QByteArray closing =
        "quarnel-gen: The calendar has been written to the file :\n" + Utf8(fifo) + "\n";
    QCOMPARE(run.out, options.contains(QStringLiteral("-q")) ? QByteArray() : closing);
    if (!terminal) {
        // Without a terminal the standard error is a pipe and must stay empty even in a long run.
        QCOMPARE(run.err, QByteArray());
        return;
    }
    if (!shown) {
        // The terminal must not have received a single byte, not even the blanks that would wipe a
        // line.
        QCOMPARE(screen, QByteArray());
        return;
    }
    // One line rewritten in place, no line break, and at the end blanks over it.
    QVERIFY2(screen.startsWith("\rquarnel-gen: writing "), screen.constData());
    QVERIFY2(screen.contains(" of 240 months done"), screen.constData());
    QVERIFY2(!screen.contains('\n'), screen.constData());
    // The last draw begins at the last carriage return followed by the program's name, and the
    // next carriage return ends it. With the two at 100 and 149 the line has 48 columns, and the
    // output must close with that many blanks between two carriage returns.
    const qsizetype lastLine = screen.lastIndexOf("\rquarnel-gen: ");
    const qsizetype columns = screen.indexOf('\r', lastLine + 1) - lastLine - 1;
    QVERIFY2(screen.endsWith("\r" + QByteArray(columns, ' ') + "\r"), screen.constData());
}

// The user's own store is read unasked; one there that cannot be read gets a word, and the
// run goes on in the default colours.
void tst_QuarnelGen::userStoreThatCannotBeRead() {
    const QString store = m_dir->filePath(QStringLiteral("config/Pelmora/Quarnel.conf"));
    // A folder is made at the path where the store's file belongs, which gives a reading error
    // that holds for root as well.
    QVERIFY(QDir().mkpath(store));
    const CRun run = Run({"--one-file", Out(QStringLiteral("p.html"))});
    // Unlike a file named with --settings, which stops the run with exit code 1, the store read
    // unasked costs just a warning.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, "quarnel-gen: warning: the settings file " + Utf8(store) +
                          " could NOT be read (Is a directory); the pages get the default "
                          "colours.\n");
    QVERIFY(ReadAll(Out(QStringLiteral("p.html"))).startsWith("<html><body bgcolor=#FFFFFF>"));
}

void tst_QuarnelGen::somethingElseAtAPageName_data() {
    QTest::addColumn<QString>("kind");

    QTest::newRow("a symbolic link to a file: not followed") << "link";
    QTest::newRow("a FIFO: never opened") << "fifo";
}

// The run stops at the name that holds something other than a page, and writes nothing
// through it.
void tst_QuarnelGen::somethingElseAtAPageName() {
    QFETCH(QString, kind);

    const QString target = m_dir->filePath(QStringLiteral("precious.txt"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a calendar");
    file.close();
    // The path in the bytes the file system uses, for mkfifo() and for the expected message alike.
    const QByteArray page = QFile::encodeName(Out(QStringLiteral("year-1999-01.html")));
    if (kind == "link") {
        QVERIFY(QFile::link(target, Out(QStringLiteral("year-1999-01.html"))));
    } else {
        // Nobody reads this FIFO, so a program that opened it for writing in the usual way would
        // wait until the limit of Finish().
        QVERIFY(::mkfifo(page.constData(), 0666) == 0);
    }

    const CRun run = Run({Out(QStringLiteral("year.html"))});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
             "quarnel-gen: The file " + page + kCannotCreate + "(is not a regular file)\n");
    // Written through the link, the page would have replaced this text.
    QCOMPARE(ReadAll(target), QByteArray("not a calendar"));
    // The odd name is the second page of the default range. The first page is already written and
    // stays, the link or FIFO is still there, and no later page follows.
    QCOMPARE(Written(), (QStringList{"year-1998-12.html", "year-1999-01.html"}));
}

// A rerun that changes nothing leaves every page as it stands: the same file, its old time.
void tst_QuarnelGen::identicalRerunTouchesNothing() {
    const QString chosen = Out(QStringLiteral("year.html"));
    QCOMPARE(Run({chosen}).exitCode, 0);
    const QStringList names = Written();
    QCOMPARE(names.size(), 14);
    std::map<QString, ino_t> inodes;
    // One value for the access time and one for the modification time, far enough back that a page
    // written by the next run cannot carry it.
    const struct timespec old[2] = {{978307200, 0}, {978307200, 0}};
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(Out(name));
        QVERIFY(::utimensat(AT_FDCWD, path.constData(), old, 0) == 0);
        struct stat info {};
        QVERIFY(::stat(path.constData(), &info) == 0);
        // The number of the file itself: a page replaced by a new file of the same bytes would
        // keep its name but not this number.
        inodes[name] = info.st_ino;
    }

    const CRun same = Run({"--verbose", chosen});
    QCOMPARE(same.exitCode, 0);
    QCOMPARE(same.out,
             "quarnel-gen: The calendars has been written to the file beginning with year\nin "
             "directory " +
                 Utf8(Out(QString())) +
                 "\nquarnel-gen: 14 of the 14 pages were already up to date.\n");
    QCOMPARE(Written(), names);
    for (const QString& name : names) {
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(Out(name)).constData(), &info) == 0);
        QCOMPARE(info.st_ino, inodes[name]);
        QCOMPARE(info.st_mtim.tv_sec, old[1].tv_sec);
    }

    // June 1999 was written before as one of fourteen and had links to May and July. Alone in its
    // range it has none, so its bytes differ and the page has to be written again.
    const CRun changed = Run({"--verbose", "--from", "1999-06", "--to", "1999-06", chosen});
    QCOMPARE(changed.exitCode, 0);
    QVERIFY(changed.out.endsWith("\nquarnel-gen: 0 of the 1 pages were already up to date.\n"));
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(Out(QStringLiteral("year-1999-06.html"))).constData(),
                   &info) == 0);
    // The counterpart to the loop above: a changed page does lose its old time, so the comparison
    // can tell the two cases apart.
    QVERIFY(info.st_mtim.tv_sec != old[1].tv_sec);
}

void tst_QuarnelGen::interruptedRerun_data() {
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<int>("signal");

    // A hundred years make 1200 pages, enough for a signal to fall between two of them.
    QTest::newRow("month pages, Ctrl+C")
        << QStringList{"--from", "1900-01", "--to", "1999-12"} << int(SIGINT);
    QTest::newRow("month pages, a kill")
        << QStringList{"--from", "1900-01", "--to", "1999-12"} << int(SIGTERM);
    QTest::newRow("month pages, a closed terminal")
        << QStringList{"--from", "1900-01", "--to", "1999-12"} << int(SIGHUP);
    QTest::newRow("one file of two thousand years, Ctrl+C")
        << QStringList{"--one-file", "--from", "1000-01", "--to", "2999-12"} << int(SIGINT);
}

// A rerun stopped by a signal at a random moment: the pages before the one in progress hold
// the new bytes, that one and the rest the old ones, and no temporary file is left.
void tst_QuarnelGen::interruptedRerun() {
    QFETCH(QStringList, range);
    QFETCH(int, signal);

    const QString newFolder = m_dir->filePath(QStringLiteral("new"));
    QVERIFY(QDir().mkpath(newFolder));
    // The pages as the rerun would leave them, made in another folder but under the same base
    // name, since that name is part of the links inside the pages.
    QCOMPARE(Run(QStringList(range) << newFolder + QStringLiteral("/cal.html")).exitCode, 0);
    const std::map<QString, QByteArray> newPages = Pages(newFolder);
    // These options change the month names and leave out the weekday row, so an old page can be
    // told from the new page of the same month.
    const QStringList oldOptions = {"--language", "en", "--no-weekdays"};

    // Printed with a failure, together with the repeat and the delay, to show which moment was
    // hit.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    int interrupted = 0;
    // A busy machine can make a run much quicker or slower than the one it was timed by, so
    // that every signal of the first repeats comes after the run: then it tries again.
    constexpr int kRepeats = 4;
    constexpr int kMostRepeats = 16;
    // Four repeats in any case; more, up to sixteen, only while no signal has yet caught a run at
    // work.
    for (int repeat = 0; repeat < kRepeats || (interrupted == 0 && repeat < kMostRepeats);
         ++repeat) {
        const QString folder = m_dir->filePath(QStringLiteral("run"));
        const QString chosen = folder + QStringLiteral("/cal.html");
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(Run(QStringList(range) << oldOptions << chosen).exitCode, 0);
        // Sets the window for the signal, from a tenth to nine tenths of the run: with 1000 ms the
        // delay lies between 100 and 900 ms.
        const auto duration = static_cast<int>(clock.elapsed());
        const std::map<QString, QByteArray> oldPages = Pages(folder);
        QCOMPARE(oldPages.size(), newPages.size());

        QProcess process;
        Start(process, QStringList(range) << chosen);
        QVERIFY(process.waitForStarted());
        // A moment inside the run, which lasts about as long as the one that made the pages.
        const int delay = duration / 10 + static_cast<int>(random.bounded(duration * 8 / 10 + 1));
        // Never a pid of 0, which would signal this test's own process group.
        if (!process.waitForFinished(delay) && process.processId() > 0) {
            QCOMPARE(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        }
        const QString context =
            QStringLiteral("seed %1, repeat %2, delay %3 ms").arg(seed).arg(repeat).arg(delay);
        // The run may have ended of itself while the signal was on its way.
        QVERIFY2(process.state() == QProcess::NotRunning || process.waitForFinished(kRunLimit),
                 qPrintable(context));
        const std::map<QString, QByteArray> pages = Pages(folder);
        // The listing includes hidden files, so a temporary file left by the interrupted run makes
        // the count too large.
        QVERIFY2(pages.size() == newPages.size(), qPrintable(context));
        // A signal before the program could catch it ends it before it wrote anything.
        if (process.exitStatus() == QProcess::CrashExit) {
            QVERIFY2(pages == oldPages, qPrintable(context));
            continue;
        }
        if (process.exitCode() == 0) {
            // The run finished before the signal could stop it, so the whole set must be new. It
            // does not count as an interruption.
            QVERIFY2(pages == newPages, qPrintable(context));
            continue;
        }
        // The same code for each of the three signals sent, not one that depends on the signal.
        QCOMPARE(process.exitCode(), 130);
        ++interrupted;
        const QByteArray message = process.readAllStandardError();
        const QRegularExpression line(QStringLiteral(
            "^quarnel-gen: The run was interrupted: (\\d+) of (\\d+) pages written.\n$"));
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(message));
        QVERIFY2(match.hasMatch(), message.constData());
        // The total in the message is the number of files of the range, which for one file is 1
        // and not the number of months.
        QCOMPARE(match.captured(2).toLong(), static_cast<long>(pages.size()));
        const long written = match.captured(1).toLong();
        long index = 0;
        for (const auto& [name, bytes] : pages) {
            // The map runs through the pages in the order they are written. With "300 of 1200" the
            // first 300 must be new and the page at index 300 and those after it old; for one file
            // interrupted at "0 of 1" the old file must stand whole.
            const std::map<QString, QByteArray>& expected = index < written ? newPages : oldPages;
            QVERIFY2(expected.count(name) == 1 && bytes == expected.at(name),
                     qPrintable(context + QStringLiteral(": ") + name));
            ++index;
        }
    }
    // Otherwise every signal came after the run and the test proved nothing.
    QVERIFY2(interrupted > 0, qPrintable(QStringLiteral("seed %1").arg(seed)));
}

void tst_QuarnelGen::concurrentRuns_data() {
    QTest::addColumn<QStringList>("range");

    QTest::newRow("month pages") << QStringList{"--from", "1800-01", "--to", "1999-12"};
    QTest::newRow("one file") << QStringList{"--one-file", "--from", "1000-01", "--to", "2999-12"};
}

// Two runs with different options over the same pages at once: each page is one run's whole.
void tst_QuarnelGen::concurrentRuns() {
    QFETCH(QStringList, range);

    // The two runs differ in language and weekday row, so bytes mixed from both would match
    // neither of the pages made alone.
    const QStringList options[2] = {{"--language", "fr"}, {"--language", "en", "--no-weekdays"}};
    std::map<QString, QByteArray> expected[2];
    for (int i = 0; i < 2; ++i) {
        const QString folder = m_dir->filePath(QStringLiteral("alone%1").arg(i));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(
            Run(QStringList(range) << options[i] << folder + QStringLiteral("/cal.html")).exitCode,
            0);
        // What each run writes when nothing disturbs it. The base name is the same as in the
        // shared folder, so the links agree.
        expected[i] = Pages(folder);
    }
    const QString chosen = Out(QStringLiteral("cal.html"));
    QProcess first;
    QProcess second;
    Start(first, QStringList(range) << options[0] << chosen);
    // Both are started before either is waited for, or they would not overlap.
    Start(second, QStringList(range) << options[1] << chosen);
    QCOMPARE(Finish(first).exitCode, 0);
    QCOMPARE(Finish(second).exitCode, 0);

    const std::map<QString, QByteArray> pages = Pages(Out(QString()));
    // Hidden files count as well, so a temporary file left by either run is noticed here.
    QCOMPARE(pages.size(), expected[0].size());
    for (const auto& [name, bytes] : pages) {
        // Neighbouring pages may come from different runs; what must not happen is a page that is
        // partly one and partly the other.
        QVERIFY2(bytes == expected[0].at(name) || bytes == expected[1].at(name), qPrintable(name));
    }
}

void tst_QuarnelGen::openHandsThePageToTheOpener_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("opened");  // under out/
    QTest::newRow("month pages open at the first month")
        << QStringList{"--from", "2024-03", "--to", "2024-05"} << "my year-2024-03.html";
    QTest::newRow("one file opens that file") << QStringList{"--one-file"} << "my year.html";
    QTest::newRow("modern month pages open at their index")
        << QStringList{"--style", "modern", "--from", "2024-03", "--to", "2024-05"}
        << "my year.html";
    QTest::newRow("a PDF opens the document") << QStringList{"--format", "pdf"} << "my year.html";
}

// A stand-in for the desktop's opener records the arguments it was started with, so no
// browser starts, and the runtime folder it was given: in a session without one, none, even
// where the program stood one in for Qt while it started drawing a PDF.
void tst_QuarnelGen::openHandsThePageToTheOpener() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, opened);
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString record = m_dir->filePath(QStringLiteral("opener-arguments"));
    QFile opener(bin + QStringLiteral("/xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // The script writes a line for the runtime folder, one for the number of arguments and one for
    // each argument. "none" appears only if the variable is not set at all, not if it is empty.
    // The file gets its final name when complete, so the waiting test cannot read half of it.
    opener.write("#!/bin/sh\nprintf '%s\\n' \"${XDG_RUNTIME_DIR-none}\" \"$#\" \"$@\" > \"" +
                 Utf8(record) + ".part\" && mv \"" + Utf8(record) + ".part\" \"" + Utf8(record) +
                 "\"\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The folder with the script comes first and is found before an opener of the system; the
    // usual folders stay in the path because the script needs mv.
    m_searchPath = bin + QStringLiteral(":/usr/bin:/bin");
    m_unsetVariables << QStringLiteral("XDG_RUNTIME_DIR");

    const CRun run = Run(arguments + QStringList{"--open", Out(QStringLiteral("my year.html"))});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The opener runs apart from the program, which does not wait for it.
    QTRY_VERIFY(QFileInfo::exists(record));
    const QByteArray url = QUrl::fromLocalFile(Out(opened)).toEncoded();
    // Exactly one argument, a file URL, in a session without a runtime folder. The blank in "my
    // year" would split an unquoted argument and make the count 2.
    QCOMPARE(ReadAll(record), "none\n1\n" + url + "\n");
    QVERIFY(url.contains("my%20year"));
}

void tst_QuarnelGen::openWithoutAnOpener() {
    // The folder does not exist, so no opener can be found on the path. The page has been written
    // by then, and the run still ends with 0.
    m_searchPath = m_dir->filePath(QStringLiteral("nothing-here"));
    const CRun run = Run({"--one-file", "--open", Out(QStringLiteral("cal.html"))});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, "quarnel-gen: The calendar has been written to the file :\n" +
                          Utf8(Out("cal.html")) + "\n");
    QCOMPARE(run.err, "quarnel-gen: The page " + Utf8(Out("cal.html")) +
                          " could NOT be opened in a browser.\n");
}

// Each row: the files and zone given, a summary, and the day of July 2026 whose cell shows
// it first with the time before it, worked out by hand from the sample's times.
void tst_QuarnelGen::eventsReachTheirDayCells_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("summary");
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("time");

    const QString times = EventFixture("tzid-midnight.ics");
    // 22:00 UTC on 1 July is midnight in Paris (summer time, +2).
    QTest::newRow("a night shift starts on the next day in Paris")
        << QStringList{"--events", times, "--time-zone", "Europe/Paris"}
        << QByteArray("Night shift") << 2 << QByteArray("00:00");
    QTest::newRow("in UTC it starts on its own day")
        << QStringList{"--events", times, "--time-zone", "UTC"} << QByteArray("Night shift") << 1
        << QByteArray("22:00");
    QTest::newRow("English pages take the English short time")
        << QStringList{"--events", times, "--time-zone", "UTC", "--language", "en"}
        << QByteArray("Late talk") << 3 << QByteArray("8:00");
    // A whole-day entry has no time. An empty text is contained in any cell, so this row checks
    // the summary and the day alone.
    QTest::newRow("a holiday file's day")
        << QStringList{"--holidays", EventFixture("yearly-exdate.ics")} << QByteArray("Harvest Day")
        << 4 << QByteArray();
}

void tst_QuarnelGen::eventsReachTheirDayCells() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, summary);
    QFETCH(int, day);
    QFETCH(QByteArray, time);

    const QString chosen = Out(QStringLiteral("july.html"));
    const CRun run =
        Run(arguments + QStringList{"--one-file", "--from", "2026-07", "--to", "2026-07", chosen});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const auto [number, cell] = FirstCellWith(ReadAll(chosen), summary);
    // An empty cell means that the summary is on no day of the page; it is checked first, so that
    // the failure names the summary and not a wrong day number.
    QVERIFY2(!cell.isEmpty(), summary.constData());
    QCOMPARE(number, day);
    QVERIFY2(cell.contains(time), cell.constData());
}

void tst_QuarnelGen::eventWarningsGoToTheTerminal() {
    const QString file = EventFixture("unknown-tzid.ics");
    const QString chosen = Out(QStringLiteral("march.html"));
    // A zone far from UTC is chosen on purpose: if the times of the unknown zone were converted at
    // all, 20:00 would not remain.
    const CRun run = Run({"--events", file, "--one-file", "--from", "2026-03", "--to", "2026-03",
                          "--time-zone", "Asia/Tokyo", chosen});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, "quarnel-gen: warning: " + Utf8(file) +
                          ": line 4: unknown time zone \"Mars/Olympus_Mons\"; its times are "
                          "taken as floating\n");
    // Floating: 20:00 as written, whatever the zone.
    const auto [number, cell] = FirstCellWith(ReadAll(chosen), "Landing");
    QCOMPARE(number, 10);
    QVERIFY2(cell.contains("20:00"), cell.constData());
}

// The month pages across libical's last year (2582) against the rules' own arithmetic,
// reckoned with QDate: every fourteenth day from Monday 6 January 2020, and 29 February in
// each leap year.
void tst_QuarnelGen::pagesAgreeWithTheRulesArithmetic() {
    const CRun run = Run({"--events", EventFixture("far-years.ics"), "--from", "2580-01", "--to",
                          "2584-12", "--no-links", Out(QStringLiteral("far.html"))});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The Monday from which the fortnights are counted. 20 January 2020 is 14 days on and 14 % 14
    // is 0, so it belongs to the series, while 13 January with 7 does not.
    const QDate fortnightStart(2020, 1, 6);
    for (int year = 2580; year <= 2584; ++year) {
        for (int month = 1; month <= 12; ++month) {
            QList<int> fortnights;
            QList<int> leapDays;
            // Runs until the next day falls into another month, so the length of the month comes
            // from QDate and not from a table.
            for (QDate day(year, month, 1); day.month() == month; day = day.addDays(1)) {
                if (fortnightStart.daysTo(day) % 14 == 0) {
                    fortnights << day.day();
                }
                // QDate reaches a 29 February only in leap years, here 2580 and 2584; in the other
                // months the list stays empty and the page must not show the event.
                if (month == 2 && day.day() == 29) {
                    leapDays << 29;
                }
            }
            const QByteArray page =
                ReadAll(Out(QString::asprintf("far-%04d-%02d.html", year, month)));
            QVERIFY2(!page.isEmpty(), qPrintable(QString::asprintf("%d-%02d", year, month)));
            // The complete lists of days are compared, so an occurrence too many is found as well
            // as a missing one.
            QCOMPARE(quarnel::test::DaysWith(page, "Fortnight"), fortnights);
            QCOMPARE(quarnel::test::DaysWith(page, "Leap day"), leapDays);
        }
    }
}

// Every file is read before a page is written: one message naming the file and the line.
void tst_QuarnelGen::unusableEventsFileWritesNothing_data() {
    QTest::addColumn<QString>("file");  // under the fixtures, or missing: in the temporary folder
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("a broken line under --strict")
        << "broken-line.ics"
        << QByteArray(
               ": line 6: Can't parse as DATE-TIME value in DTSTART property. Removing entire "
               "property: 2026013");
    QTest::newRow("not iCalendar")
        << "not-calendar.ics"
        << QByteArray(": line 1: not an iCalendar file: it does not begin with BEGIN:VCALENDAR");
    // An empty name selects a path in the temporary folder where no file has been laid.
    QTest::newRow("a file that is not there")
        << "" << QByteArray(": the file cannot be read: No such file or directory");
}

void tst_QuarnelGen::unusableEventsFileWritesNothing() {
    QFETCH(QString, file);
    QFETCH(QByteArray, reason);

    const QString path = file.isEmpty() ? Real(QStringLiteral("missing.ics"))
                                        : EventFixture(file.toUtf8().constData());
    // Another events file goes before the failing one. The single message expected shows that the
    // run names the file that stopped it, and no page is written for the sake of the first.
    const CRun run = Run({"--strict", "--events", EventFixture("names.ics"), "--events", path,
                          Out(QStringLiteral("year.html"))});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "quarnel-gen: " + Utf8(path) + reason + "\n");
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(Written(), QStringList());
}

// Without --strict a broken line costs only its property: a warning, and the pages.
void tst_QuarnelGen::strictOnlyOnRequest() {
    const QString file = EventFixture("broken-line.ics");
    const CRun run = Run({"--events", file, "--one-file", "--from", "2026-04", "--to", "2026-04",
                          Out(QStringLiteral("april.html"))});
    QCOMPARE(run.exitCode, 0);
    // Compared up to the line number only; the full wording for this line is fixed in the --strict
    // row above.
    QVERIFY2(run.err.startsWith("quarnel-gen: warning: " + Utf8(file) + ": line 6: "),
             run.err.constData());
    QCOMPARE(Written(), QStringList({"april.html"}));
}

// late-warnings.ics over 2000 to 2800, whose notes come a block of 400 years at a time:
// "Tick" repeats too often in every block and is said once, before the pages; "Late tick",
// from 2800, once its block is written.
void tst_QuarnelGen::laterYearsWarningsAreSaidOnce() {
    const QString file = EventFixture("late-warnings.ics");
    const CRun run = Run({"--events", file, "--one-file", "--from", "2000-01", "--to", "2800-12",
                          "--quiet", Out(QStringLiteral("all.html"))});
    QCOMPARE(run.exitCode, 0);
    const QByteArray tail =
        "repeats too often to be followed over the whole range; only its first occurrences in "
        "it are shown\n";
    // --quiet does not hold back warnings. The comparison takes in the whole stream, so a second
    // "Tick" from a later block would make it fail.
    QCOMPARE(run.err, "quarnel-gen: warning: " + Utf8(file) +
                          ": line 4: the rule of the event \"Tick\" " + tail +
                          "quarnel-gen: warning: " + Utf8(file) +
                          ": line 10: the rule of the event \"Late tick\" " + tail);
    QCOMPARE(Written(), QStringList({"all.html"}));
}

// private.ics: a private doctor's visit at 14:00 on 10 June 2026, a confidential interview all
// day on 12 June, a public meeting at 09:00 on 15 June, a weekly standup at 10:00 from 1 June
// whose second one, on 8 June, is moved to 11:00 and made private.
void tst_QuarnelGen::privateEventsAsChosen_data() {
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<QList<int>>("doctor");
    QTest::addColumn<QList<int>>("standup");
    QTest::addColumn<QList<int>>("twoPm");
    QTest::addColumn<QList<int>>("elevenAm");

    // The second standup was made private on its own, so 8 June is empty although the series is
    // public; the standup of 1 June stays.
    QTest::newRow("private events are left out by default")
        << QStringList() << QList<int>() << QList<int>({1}) << QList<int>() << QList<int>();
    QTest::newRow("hide leaves them out") << QStringList({"--private", "hide"}) << QList<int>()
                                          << QList<int>({1}) << QList<int>() << QList<int>();
    // The times give the difference away: 14:00 on the 10th and 11:00 on the 8th are in the page,
    // but neither summary is.
    QTest::newRow("busy shows their times without their text")
        << QStringList({"--private", "busy"}) << QList<int>() << QList<int>({1}) << QList<int>({10})
        << QList<int>({8});
    QTest::newRow("show shows them as they are")
        << QStringList({"--private", "show"}) << QList<int>({10}) << QList<int>({1, 8})
        << QList<int>({10}) << QList<int>({8});
}

void tst_QuarnelGen::privateEventsAsChosen() {
    QFETCH(QStringList, choice);
    QFETCH(QList<int>, doctor);
    QFETCH(QList<int>, standup);
    QFETCH(QList<int>, twoPm);
    QFETCH(QList<int>, elevenAm);

    const QString chosen = Out(QStringLiteral("june.html"));
    const CRun run = Run(QStringList({"--events", EventFixture("private.ics"), "--one-file",
                                      "--from", "2026-06", "--to", "2026-06", chosen})
                         << choice);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QByteArray page = ReadAll(chosen);
    QCOMPARE(DaysWith(page, "Doctor"), doctor);
    QCOMPARE(DaysWith(page, "Standup"), standup);
    // The interview is confidential, not private, and is treated the same way: its text appears in
    // the one row where the doctor's does.
    QCOMPARE(DaysWith(page, "Job interview"), doctor.isEmpty() ? QList<int>() : QList<int>({12}));
    // A public event is shown whatever the choice.
    QCOMPARE(DaysWith(page, "Team meeting"), QList<int>({15}));
    QCOMPARE(DaysWith(page, "14:00"), twoPm);
    QCOMPARE(DaysWith(page, "11:00"), elevenAm);
}

void tst_QuarnelGen::signalWhileReadingIsAnInterruption_data() {
    QTest::addColumn<bool>("writer");         // the test opens the pipe's writing end
    QTest::addColumn<QByteArray>("written");  // what it writes before the signal
    QTest::addColumn<bool>("writerStays");    // and keeps the pipe open after the signal
    QTest::newRow("waiting for a writer to open the pipe") << false << QByteArray() << false;
    QTest::newRow("reading a pipe whose writer ends with the signal")
        << true << QByteArray("BEGIN:VCALENDAR\r\n") << false;
    QTest::newRow("a writer that holds the pipe open and writes nothing")
        << true << QByteArray() << true;
    QTest::newRow("a writer that holds the pipe open after the first line")
        << true << QByteArray("BEGIN:VCALENDAR\r\n") << true;
}

// A FIFO as --events holds the reading up; Ctrl+C then ends the run as interrupted, with
// nothing written, not as a file that could not be read, even while the writer keeps the
// pipe open and silent.
void tst_QuarnelGen::signalWhileReadingIsAnInterruption() {
    QFETCH(bool, writer);
    QFETCH(QByteArray, written);
    QFETCH(bool, writerStays);

    const QString fifo = m_dir->filePath(QStringLiteral("feed.ics"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess process;
    Start(process, {"--events", fifo, "--one-file", Out(QStringLiteral("year.html"))});
    QVERIFY(process.waitForStarted());
    const auto pid = static_cast<pid_t>(process.processId());
    // A pid of 0 in kill() would send the signal to the test's own process group.
    QVERIFY(pid > 0);
    // The kernel names where the program waits: "0" while it runs or where it may not say.
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    const auto waitingIn = [&wchan] {
        // Opened anew for each question, because the answer changes while the program runs. A file
        // that cannot be opened gives an empty place, which matches nothing.
        if (!wchan.open(QIODevice::ReadOnly)) {
            return QByteArray();
        }
        const QByteArray place = wchan.readAll();
        wchan.close();
        return place;
    };
    // Stays -1 in the row without a writer, so that nothing is closed there later.
    int feed = -1;
    if (writer) {
        // Opening the writing end without waiting succeeds only once the program has opened
        // the reading end, after it began to catch the signal.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Without a reader this open fails at once instead of waiting, so it is tried
                // again until the program has opened its end or the limit is over.
                feed = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                return feed >= 0;
            },
            kRunLimit));
        // One short line fits into the empty pipe, so the write does not wait. In the row with no
        // text it writes nothing and returns 0, and the pipe is merely held open.
        QCOMPARE(::write(feed, written.constData(), std::size_t(written.size())),
                 ssize_t(written.size()));
        // The signal is meant for the reading that waits (in its poll before the read);
        // where the kernel does not say, it comes a little later.
        if (!QTest::qWaitFor([&] { return waitingIn().endsWith("poll"); }, 5000)) {
            qInfo("the kernel does not say where the reader waits; the signal comes now");
        }
    } else if (!QTest::qWaitFor([&] { return waitingIn().endsWith("poll"); }, 10000)) {
        // With no writer to open there is no other sign that the program has got as far as its
        // waiting. A signal sent too early could end it before it catches signals, so the test
        // gives up instead of guessing.
        process.kill();
        process.waitForFinished();
        QSKIP("this system does not say where a process waits");
    }
    QCOMPARE(::kill(pid, SIGINT), 0);
    if (writerStays) {
        // The writing end is still open during this second, so the program has to end because of
        // the signal and not because the pipe ran dry. The descriptor is closed before the check,
        // so a failure does not leave it open.
        const bool ended = process.waitForFinished(1000);
        ::close(feed);
        QVERIFY2(ended, "the run waited for the pipe's writer after Ctrl+C");
    } else if (feed >= 0) {
        // Ctrl+C reaches the whole pipeline, so whatever writes the pipe ends with it.
        ::close(feed);
    }
    const CRun run = Finish(process);
    // The single file counts as one page, and none was begun, since the events are read before
    // anything is written.
    QCOMPARE(run.err, QByteArray("quarnel-gen: The run was interrupted: 0 of 1 pages written.\n"));
    QCOMPARE(run.exitCode, 130);
    QVERIFY(Written().isEmpty());
}

QTEST_GUILESS_MAIN(tst_QuarnelGen)

#include "tst_quarnelgen.moc"
