/*
 * Runs the calendar generator from options to finished files and checks names, bytes, creation
 * order and the reported outcome. Most cases build options, send them through the Run helper into
 * an in-memory file system that can be told to fail at a given name, and compare what it stored
 * with fixture files or expected markup; a few repeat this on the real disk. The later cases read
 * the links of the written pages back and resolve them as a browser would, with ICU as an
 * independent count for other calendars. Cases that write build their own file system, so they do
 * not depend on each other's order.
 */
#include "Fixtures.h"
#include "MemoryFileSystem.h"
#include "RecordingObserver.h"
#include "calendar/DiskFileSystem.h"
#include "calendar/GenerationRun.h"
#include "locales/CalendarMonths.h"
#include "tests/support/FakeColorSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using quarnel::CDiskFileSystem;
using quarnel::CGenerationOptions;
using quarnel::CGenerationOutcome;
using quarnel::CGenerationRun;
using quarnel::CMonth;
using quarnel::ColorRole;
using quarnel::CRangeVerdict;
using quarnel::test::Bytes;
using quarnel::test::CFakeColorSource;
using quarnel::test::CMemoryFileSystem;
using quarnel::test::CRecordingObserver;
using quarnel::test::FirstDifference;
using quarnel::test::Fixture;

using quarnel::Layout;
using Result = CGenerationOutcome::Result;
using Verdict = CRangeVerdict::Kind;

// QFETCH and addColumn move values through Qt's meta-type system, so an enum used as a test data
// column is declared to it here. The macro specialises a Qt template and has to stand at global
// scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(quarnel::PageStyle)
Q_DECLARE_METATYPE(Layout)

enum class Fault { Create, Write, Close, Replace };
// The stage at which fileFaults makes the file system fail. Create and Replace have results of
// their own, while Write and Close both end in CannotWrite.
Q_DECLARE_METATYPE(Fault)

namespace {

// The path handed to the run as if the user had picked it. It is split into the folder "/web/" and
// the base name "year", and a month page puts its year and month before the extension, as in
// "/web/year-1998-12.htm". In the classic style with a page per month nothing is created at this
// path itself.
const std::string kChosen = "/web/year.htm";

// The fourteen pages of the default range, December 1998 to January 2000.
const std::vector<std::string> kDefaultPages = {
    "year-1998-12.htm", "year-1999-01.htm", "year-1999-02.htm", "year-1999-03.htm",
    "year-1999-04.htm", "year-1999-05.htm", "year-1999-06.htm", "year-1999-07.htm",
    "year-1999-08.htm", "year-1999-09.htm", "year-1999-10.htm", "year-1999-11.htm",
    "year-1999-12.htm", "year-2000-01.htm"};

// Sets the four range fields and leaves the rest at the defaults, which the tests rely on: French,
// classic style, a page per month, links on. Range(11, 1999, 2, 2000) means November 1999 to
// February 2000, both ends included.
CGenerationOptions Range(int fromMonth, int fromYear, int toMonth, int toYear) {
    CGenerationOptions options;
    options.m_fromMonth = fromMonth;
    options.m_fromYear = fromYear;
    options.m_toMonth = toMonth;
    options.m_toYear = toYear;
    return options;
}

// One complete run in one call. The default colour set is a temporary that lives until the end of
// the caller's full expression, so it outlasts both the construction of the run and its Write.
// Tests that must question the run itself, for its month count or its first month, build a
// CGenerationRun directly instead.
CGenerationOutcome Run(const CGenerationOptions& options, const std::string& chosen,
                       quarnel::IFileSystem& files, quarnel::IRunObserver* observer = nullptr,
                       const quarnel::CColorSet& colors = CFakeColorSource()) {
    CGenerationRun run(options, colors);
    return run.Write(chosen, files, observer);
}

// A month of another calendar as ICU steps through it: its page, its year page and the ISO
// dates of its days.
struct CIcuMonth {
    // File name without a folder, such as "cal-5784-13.html". The second number is the month's
    // position in its year with leap months counted, so it can reach 13.
    QString page;
    // Such as "cal-5784.html". The year page test also uses it as the key that groups months by
    // year.
    QString yearPage;
    // Gregorian dates, since these are the ids the month pages put on their day cells whatever
    // calendar the page shows.
    QStringList days;
};

// The months of `calendar` from month `fromMonth` (counted from 1, leap months included) of
// `fromYear` to `toMonth` of `toYear`, worked out by ICU's own calendar: each year from its
// first month, one month added at a time, the month's days to its actual maximum.
std::vector<CIcuMonth> IcuMonths(const char* calendar, int fromYear, int fromMonth, int toYear,
                                 int toMonth) {
    // ICU functions take the status by reference and do nothing once it holds a failure, so one
    // variable can run through the whole chain. If the calendar cannot be made, the loop condition
    // fails before the pointer is used and the result is empty, which the caller checks for.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale("en");
    locale.setKeywordValue("calendar", calendar, status);
    // createInstance adopts the zone it is given, while getGMT returns a shared constant, hence
    // the clone. The calendar itself belongs to the caller. With GMT a day starts at a whole
    // multiple of the milliseconds in a day, which the date conversion below counts on.
    const std::unique_ptr<icu::Calendar> icu(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    std::vector<CIcuMonth> months;
    for (int year = fromYear; year <= toYear && U_SUCCESS(status); ++year) {
        // Clearing first also drops the time of day left from the calendar's creation, so the
        // three fields set here mean midnight on the first day of the year's first month. ICU
        // counts months from 0.
        icu->clear();
        icu->set(UCAL_EXTENDED_YEAR, year);
        icu->set(UCAL_MONTH, 0);
        icu->set(UCAL_DATE, 1);
        for (int number = 1; icu->get(UCAL_EXTENDED_YEAR, status) == year; ++number) {
            // Each end of the range limits only its own year; years in between pass whole. For
            // 1402/11 to 1403/2, month 10 of 1402 fails the first half and month 3 of 1403 the
            // second. When both ends lie in one year, both halves apply.
            const bool inRange =
                (year > fromYear || number >= fromMonth) && (year < toYear || number <= toMonth);
            if (inRange) {
                CIcuMonth month;
                month.page = QStringLiteral("cal-%1-%2.html")
                                 .arg(year, 4, 10, QLatin1Char('0'))
                                 .arg(number, 2, 10, QLatin1Char('0'));
                month.yearPage = QStringLiteral("cal-%1.html").arg(year, 4, 10, QLatin1Char('0'));
                // getTime returns milliseconds since 1970 as a double. Rounding down, not toward
                // zero, keeps dates before 1970 right: half a day before the epoch is -0.5 days,
                // which must become -1, 31 December 1969, and not 0.
                const QDate first = QDate(1970, 1, 1)
                                        .addDays(static_cast<qint64>(
                                            std::floor(icu->getTime(status) / U_MILLIS_PER_DAY)));
                // The length of this very month in this year, since the last month of a Persian
                // year, for example, has 29 or 30 days.
                const int days = icu->getActualMaximum(UCAL_DATE, status);
                for (int day = 0; day < days; ++day) {
                    month.days << first.addDays(day).toString(Qt::ISODate);
                }
                months.push_back(std::move(month));
            }
            // The calendar stands on day 1, which exists in each month, so the step lands on day 1
            // of the next month and is not pinned to a shorter one.
            icu->add(UCAL_MONTH, 1, status);
        }
    }
    return months;
}

// A name that was not stored reads as an empty page. Comparisons with a fixture then fail as they
// should, but a check that some text is absent would pass on a missing file, so such a check needs
// another beside it that proves the page is there.
QByteArray Stored(const CMemoryFileSystem& files, const std::string& name) {
    const auto file = files.files.find(name);
    return file == files.files.end() ? QByteArray() : Bytes(file->second.bytes);
}

// A page of the default set as it reads without one or both of its links.
QByteArray WithoutLinks(QByteArray page) {
    // Takes out the font element with the anchor in it and leaves the table cell around it,
    // because a page generated without a link still has the empty cell. Both links of a middle
    // page go, as remove() drops each match.
    static const QRegularExpression kLink(
        QStringLiteral("<font size=-2><a href='[^']*'>[^<]*</a></font>"));
    // Latin-1 maps each byte to one character and back, so accented letters such as \xE9 in the
    // classic pages come through the round trip unchanged.
    return QString::fromLatin1(page).remove(kLink).toLatin1();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared here. A slot whose name ends in
// _data is not a test of its own: it fills the table for the slot of the same name, which then
// runs once per row. A new test must be declared in this list to run at all.
class TestGenerationRun : public QObject {
    Q_OBJECT

private slots:
    void defaultPageSet();
    void defaultPageSetOnDisk();
    void judgeRange_data();
    void judgeRange();
    void refusedRangeWritesNothing_data();
    void refusedRangeWritesNothing();
    void equalEndsGiveOneMonthWithoutLinks();
    void oneFileModeHasNoLinks();
    void monthPagesWithoutLinks();
    void fileFaults_data();
    void fileFaults();
    void rerunCountsTheUnchangedPages();
    void pageNameThatIsNotARegularFile();
    void fullDiskIsReported();
    void observerCancelsAfterAPage();
    void observerCancelsOneFile();
    void lostOwnersAreCountedOnce();
    void yearBelowOneThousand();
    void twoDigitYearMeansThe1900s();
    void englishLinkWords();
    void nameWithoutExtension();
    void linkTargetsAreEscaped();
    void linksResolveToTheNeighbours_data();
    void linksResolveToTheNeighbours();
    void chosenFolderCannotBeCreated_data();
    void chosenFolderCannotBeCreated();
    void chosenFolderOnDisk_data();
    void chosenFolderOnDisk();
    void pageBackgroundOnEveryPage();
    void rangeAtTheEndsOfTheCalendar_data();
    void rangeAtTheEndsOfTheCalendar();
    void nonAsciiNameReachesTheDisk();
    void modernPagesLinkBackToTheirIndex();
    void modernIndexThatCannotBeCreated();
    void modernRangeInOneFile();
    void modernShortYearsPadWithZeros();
    void yearPagesLinksResolve_data();
    void yearPagesLinksResolve();
    void yearPagesOnlyWhereAsked();
    void calendarYearPagesLinksResolve_data();
    void calendarYearPagesLinksResolve();
};

// With the dialog's defaults: French, Monday first, weekday row, one page per month with
// links.
void TestGenerationRun::defaultPageSet() {
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(CGenerationOptions(), kChosen, files);

    QCOMPARE(outcome.result, Result::Written);
    // One month of 1998, twelve of 1999 and one of 2000.
    QCOMPARE(outcome.filesWritten, 14L);
    QCOMPARE(outcome.baseName, std::string("year"));
    QCOMPARE(outcome.directory, std::string("/web/"));
    QCOMPARE(outcome.chosenPath, kChosen);
    QCOMPARE(outcome.firstPage, std::string("/web/year-1998-12.htm"));

    std::vector<std::string> expectedCalls;
    for (const std::string& page : kDefaultPages) {
        expectedCalls.push_back("/web/" + page);
    }
    // Compares the order as well as the names: pages are created from the earliest month to the
    // latest, and the chosen path is not among them.
    QCOMPARE(files.createCalls, expectedCalls);
    for (const std::string& page : kDefaultPages) {
        const QByteArray actual = Stored(files, "/web/" + page);
        const QByteArray expected = Fixture(QString::fromStdString("default-set/" + page));
        QVERIFY2(actual == expected, qPrintable(QString::fromStdString(page) + ": " +
                                                FirstDifference(actual, expected)));
        // The bytes alone would not show a file that was left open, so the close is checked
        // separately.
        QVERIFY(files.files.at("/web/" + page).closed);
    }
}

// The same set through the real file system: the bytes on disk carry CR LF whatever the
// platform, and the chosen file itself is left as it was.
void TestGenerationRun::defaultPageSetOnDisk() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("year.htm"));
    {
        // The inner block ends the QFile's life, which closes it and flushes its text to disk
        // before the run starts.
        QFile existing(chosen);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("kept as it was");
    }

    CDiskFileSystem disk;
    const CGenerationOutcome outcome = Run(CGenerationOptions(), chosen.toStdString(), disk);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(outcome.filesWritten, 14L);

    for (const std::string& page : kDefaultPages) {
        QFile written(folder.filePath(QString::fromStdString(page)));
        // Opened without the Text flag, so that Qt does not turn CR LF into LF on some platforms
        // and the comparison sees the bytes as stored.
        QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(written.fileName()));
        const QByteArray actual = written.readAll();
        const QByteArray expected = Fixture(QString::fromStdString("default-set/" + page));
        QVERIFY2(actual == expected, qPrintable(QString::fromStdString(page) + ": " +
                                                FirstDifference(actual, expected)));
    }
    QFile existing(chosen);
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("kept as it was"));
    // The 14 pages and the chosen file. A leftover working file listed beside them would raise the
    // count.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 15);
}

// The last column matters only for YearOutside rows, where the verdict must carry the offending
// year; other rows hold a 0 that judgeRange does not compare. Years 0 to 99 stand for 1900 to
// 1999, so 100 is the earliest year that can be entered and 9999 the latest.
void TestGenerationRun::judgeRange_data() {
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<Verdict>("kind");
    QTest::addColumn<int>("year");

    QTest::newRow("the defaults pass") << 12 << 1998 << 1 << 2000 << Verdict::Valid << 0;
    QTest::newRow("equal ends pass") << 6 << 1999 << 6 << 1999 << Verdict::Valid << 0;
    QTest::newRow("a range that runs backwards")
        << 1 << 2000 << 12 << 1999 << Verdict::Backward << 0;
    QTest::newRow("backwards by one month in one year")
        << 7 << 1999 << 6 << 1999 << Verdict::Backward << 0;
    QTest::newRow("the whole calendar passes") << 1 << 100 << 12 << 9999 << Verdict::Valid << 0;
    QTest::newRow("99 is 1999, the same month as 1999")
        << 12 << 1999 << 12 << 99 << Verdict::Valid << 0;
    // Here 99 has to be turned into 1999 before the ends are compared: the range then runs from
    // January 2000 to January 1999.
    QTest::newRow("99 is 1999, before 2000") << 1 << 2000 << 1 << 99 << Verdict::Backward << 0;
    QTest::newRow("0 is 1900, before 1901") << 1 << 0 << 1 << 1901 << Verdict::Valid << 0;
    QTest::newRow("from year below 0") << 1 << -1 << 1 << 2000 << Verdict::YearOutside << -1;
    QTest::newRow("to year above 9999") << 1 << 2000 << 1 << 10000 << Verdict::YearOutside << 10000;
    // The extreme values must come back unchanged in the verdict, so the bounds have to be tested
    // before any arithmetic on the year that could overflow.
    QTest::newRow("smallest int as from year")
        << 1 << INT_MIN << 1 << 2000 << Verdict::YearOutside << INT_MIN;
    QTest::newRow("largest int as to year")
        << 1 << 2000 << 1 << INT_MAX << Verdict::YearOutside << INT_MAX;
    // Both years are out of bounds, and the one reported is the first, 10000.
    QTest::newRow("the from year is judged first")
        << 1 << 10000 << 1 << -5 << Verdict::YearOutside << 10000;
    // This range is also backward, from 2000 to -5. The bad year wins, so the user hears of the
    // value that cannot be used before its order.
    QTest::newRow("years are judged before the order")
        << 1 << 2000 << 1 << -5 << Verdict::YearOutside << -5;
}

void TestGenerationRun::judgeRange() {
    QFETCH(int, fromMonth);
    QFETCH(int, fromYear);
    QFETCH(int, toMonth);
    QFETCH(int, toYear);
    QFETCH(Verdict, kind);
    QFETCH(int, year);

    const CFakeColorSource colors;
    // JudgeRange needs no file system: the verdict depends on the options alone and can be asked
    // for without writing.
    const CGenerationRun run(Range(fromMonth, fromYear, toMonth, toYear), colors);
    const CRangeVerdict verdict = run.JudgeRange();
    QCOMPARE(verdict.kind, kind);
    if (kind == Verdict::YearOutside) {
        QCOMPARE(verdict.year, year);
    }
}

// Each kind of refusal appears once per layout, because the check must come before either way of
// writing starts.
void TestGenerationRun::refusedRangeWritesNothing_data() {
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<Verdict>("kind");

    QTest::newRow("backwards, one file per month")
        << 2001 << 2000 << Layout::FilePerMonth << Verdict::Backward;
    QTest::newRow("backwards, one file") << 2001 << 2000 << Layout::OneFile << Verdict::Backward;
    QTest::newRow("year above 9999, one file per month")
        << 1999 << 10000 << Layout::FilePerMonth << Verdict::YearOutside;
    QTest::newRow("year below 0, one file")
        << -1 << 1999 << Layout::OneFile << Verdict::YearOutside;
}

void TestGenerationRun::refusedRangeWritesNothing() {
    QFETCH(int, fromYear);
    QFETCH(int, toYear);
    QFETCH(Layout, layout);
    QFETCH(Verdict, kind);

    // Both ends are January, so the years alone decide the verdict.
    CGenerationOptions options = Range(1, fromYear, 1, toYear);
    options.m_layout = layout;
    CMemoryFileSystem files;
    CRecordingObserver observer;
    const CGenerationOutcome outcome = Run(options, kChosen, files, &observer);
    QCOMPARE(outcome.result, Result::Refused);
    QCOMPARE(outcome.verdict.kind, kind);
    QCOMPARE(outcome.filesWritten, 0L);
    // Refusal has to come before the first file is opened; a run that created a file and then gave
    // up could already have harmed an older page. The observer, too, must hear nothing of a run
    // that did not begin.
    QVERIFY(files.createCalls.empty());
    QVERIFY(observer.reports.empty());
}

void TestGenerationRun::equalEndsGiveOneMonthWithoutLinks() {
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(Range(12, 1998, 12, 1998), kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(outcome.filesWritten, 1L);
    QCOMPARE(files.createCalls, std::vector<std::string>{"/web/year-1998-12.htm"});
    const QByteArray actual = Stored(files, "/web/year-1998-12.htm");
    // December 1998 opens the default set, so its fixture has a link to January. With a range of
    // one month there is no neighbour on either side, and the page must equal the fixture with
    // that link taken out.
    const QByteArray expected =
        WithoutLinks(Fixture(QStringLiteral("default-set/year-1998-12.htm")));
    QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
    QVERIFY(!actual.contains("<a href"));
}

// One file across a year end, with the links check box on: one page head, the months in
// order, one page end, and no links.
void TestGenerationRun::oneFileModeHasNoLinks() {
    // Four months, two on each side of the year end.
    CGenerationOptions options = Range(11, 1999, 2, 2000);
    options.m_layout = Layout::OneFile;
    options.m_addLinks = true;
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(options, kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(outcome.filesWritten, 1L);
    QCOMPARE(outcome.chosenPath, kChosen);
    // With one file the first page is the chosen path itself, with no year or month put into the
    // name, unlike the page per month layout.
    QCOMPARE(outcome.firstPage, kChosen);
    QCOMPARE(files.createCalls, std::vector<std::string>{kChosen});
    const QByteArray actual = Stored(files, kChosen);
    const QByteArray expected =
        Fixture(QStringLiteral("one-file/november-1999-to-february-2000.html"));
    QVERIFY2(actual == expected, qPrintable(FirstDifference(actual, expected)));
    QVERIFY(files.files.at(kChosen).closed);
}

// Switching the links off must change nothing but the links: each page equals its default fixture
// once the anchors are removed, with the empty cells still in place.
void TestGenerationRun::monthPagesWithoutLinks() {
    CGenerationOptions options;
    options.m_addLinks = false;
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(options, kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(outcome.filesWritten, 14L);
    for (const std::string& page : kDefaultPages) {
        const QByteArray actual = Stored(files, "/web/" + page);
        const QByteArray expected =
            WithoutLinks(Fixture(QString::fromStdString("default-set/" + page)));
        QVERIFY2(actual == expected, qPrintable(QString::fromStdString(page) + ": " +
                                                FirstDifference(actual, expected)));
    }
}

// Every way a file can fail, in both file modes: it cannot be created, the disk fills while
// it is written, or its close fails. The run ends at that file and names it with the system's
// words; the name keeps what it held before, and so do the names after it; the month pages
// before it are complete and reported. One file over two centuries fills the output buffer
// many times over, so that a failed write ends the run early instead of formatting the rest.
void TestGenerationRun::fileFaults_data() {
    // The written column counts complete files and the reports column counts the months told to
    // the observer. The two agree for month pages but not for one file, where months are reported
    // while the single file is still unfinished.
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("failing");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<long>("written");
    QTest::addColumn<int>("reports");  // -1: some, but fewer than the months of the range

    // February 1999 is the third page of the default range, after December 1998 and January 1999,
    // which is why its rows expect two files written and two reports.
    const QByteArray third = "/web/year-1999-02.htm";
    const QByteArray chosen = QByteArray::fromStdString(kChosen);
    QTest::newRow("the third month page cannot be created")
        << Layout::FilePerMonth << Fault::Create << third << QByteArray("Permission denied") << 2L
        << 2;
    QTest::newRow("the disk fills in the third month page")
        << Layout::FilePerMonth << Fault::Write << third << QByteArray("No space left on device")
        << 2L << 2;
    QTest::newRow("the third month page cannot be closed")
        << Layout::FilePerMonth << Fault::Close << third << QByteArray("Input/output error") << 2L
        << 2;
    QTest::newRow("the third month page stands there and may not be replaced")
        << Layout::FilePerMonth << Fault::Replace << third << QByteArray("Permission denied") << 2L
        << 2;
    QTest::newRow("the one file cannot be created")
        << Layout::OneFile << Fault::Create << chosen << QByteArray("Permission denied") << 0L << 0;
    // How many months fit before the write fails depends on buffering, so the row asks only for
    // some reports, but fewer than 201 * 12.
    QTest::newRow("the disk fills in the one file, which stops early")
        << Layout::OneFile << Fault::Write << chosen << QByteArray("No space left on device") << 0L
        << -1;
    // The years 1900 to 2100 are 201 years, so 201 * 12 = 2412 months. A close or a replacement
    // fails only after the last month has been formatted, hence the full number of reports next to
    // 0 files written.
    QTest::newRow("the one file cannot be closed")
        << Layout::OneFile << Fault::Close << chosen << QByteArray("Input/output error") << 0L
        << 201 * 12;
    QTest::newRow("the one file stands there and may not be replaced")
        << Layout::OneFile << Fault::Replace << chosen << QByteArray("Permission denied") << 0L
        << 201 * 12;
}

void TestGenerationRun::fileFaults() {
    QFETCH(Layout, layout);
    QFETCH(Fault, fault);
    QFETCH(QByteArray, failing);
    QFETCH(QByteArray, reason);
    QFETCH(long, written);
    QFETCH(int, reports);

    const std::string name = failing.toStdString();
    // The page that would follow the failing one in the default range. In the one-file rows it is
    // merely a file the run has no business with; in both it must keep its contents.
    const std::string after = "/web/year-1999-03.htm";
    CGenerationOptions options =
        layout == Layout::OneFile ? Range(1, 1900, 12, 2100) : CGenerationOptions();
    options.m_layout = layout;
    CMemoryFileSystem files;
    // Each fault is tied to one name, so the pages before it go through normally.
    switch (fault) {
        case Fault::Create:
            files.cannotCreate.insert(name);
            break;
        case Fault::Write:
            files.writeLimits[name] = 1000;
            break;
        case Fault::Close:
            files.cannotClose.insert(name);
            break;
        case Fault::Replace:
            files.cannotReplace.insert(name);
            break;
    }
    // Both names hold something before the run starts. The checks below can then tell a page left
    // alone from one that was emptied, deleted or half overwritten.
    files.files[name].bytes = "an older page";
    files.files[after].bytes = "from an earlier run";
    CRecordingObserver observer;
    const CGenerationOutcome outcome = Run(options, kChosen, files, &observer);

    const Result expected = fault == Fault::Create    ? Result::CannotCreate
                            : fault == Fault::Replace ? Result::CannotReplace
                                                      : Result::CannotWrite;
    QCOMPARE(outcome.result, expected);
    QCOMPARE(outcome.file, name);
    QCOMPARE(Bytes(outcome.reason), reason);
    QCOMPARE(outcome.filesWritten, written);
    // A new page must take the old one's place only once it is complete; writing straight over the
    // old file would lose it at a Write or Close fault.
    QCOMPARE(Stored(files, name), QByteArray("an older page"));
    QCOMPARE(Stored(files, after), QByteArray("from an earlier run"));
    // After a failure no new file may be left waiting to take its place, so the count of pending
    // ones has to be back at zero.
    QCOMPARE(files.pending, 0L);
    if (reports >= 0) {
        QCOMPARE(observer.reports.size(), static_cast<std::size_t>(reports));
    } else {
        QVERIFY(!observer.reports.empty());
        // Progress is counted in months, not files: the total is 2412 although the run plans a
        // single file.
        QCOMPARE(observer.reports.front().total, 201L * 12);
        QVERIFY(observer.reports.size() < std::size_t{201 * 12});
    }
    if (layout == Layout::FilePerMonth) {
        // The failing page is the third creation, counted even when that creation is what fails,
        // and nothing is attempted after it. Only the two pages before it went as far as replacing
        // a name.
        QCOMPARE(files.createCalls.size(), std::size_t{3});
        QCOMPARE(files.replaced,
                 (std::vector<std::string>{"/web/year-1998-12.htm", "/web/year-1999-01.htm"}));
        for (const std::string& page : {kDefaultPages[0], kDefaultPages[1]}) {
            QCOMPARE(Stored(files, "/web/" + page),
                     Fixture(QString::fromStdString("default-set/" + page)));
        }
    } else {
        QCOMPARE(files.createCalls, std::vector<std::string>{kChosen});
        QVERIFY(files.replaced.empty());
    }
}

// A second run with the same options finds every page in place; a change of colour
// replaces them all.
void TestGenerationRun::rerunCountsTheUnchangedPages() {
    // One file system serves all three runs on purpose, so that the later ones meet the pages of
    // the earlier ones. Its list of replaced names keeps growing across them.
    CMemoryFileSystem files;
    CFakeColorSource colors;
    QCOMPARE(Run(CGenerationOptions(), kChosen, files, nullptr, colors).filesUnchanged, 0L);
    QCOMPARE(files.replaced.size(), std::size_t{14});

    // Unchanged pages still count as written, so filesWritten stays 14 while filesUnchanged is 14
    // as well. The list of replaced names not growing is the proof that the existing files were
    // left alone.
    const CGenerationOutcome same = Run(CGenerationOptions(), kChosen, files, nullptr, colors);
    QCOMPARE(same.result, Result::Written);
    QCOMPARE(same.filesWritten, 14L);
    QCOMPARE(same.filesUnchanged, 14L);
    QCOMPARE(files.replaced.size(), std::size_t{14});

    colors.Set(ColorRole::PageBackground, "ABCDEF");
    const CGenerationOutcome changed = Run(CGenerationOptions(), kChosen, files, nullptr, colors);
    QCOMPARE(changed.filesWritten, 14L);
    QCOMPARE(changed.filesUnchanged, 0L);
    // The 14 pages of the first run and all 14 again after the colour change; the second run added
    // none.
    QCOMPARE(files.replaced.size(), std::size_t{28});
    QVERIFY(Stored(files, "/web/year-1999-06.htm").startsWith("<html><body bgcolor=#ABCDEF>"));
}

// A link or a pipe at a page name stops the run there, as a page that cannot be created.
void TestGenerationRun::pageNameThatIsNotARegularFile() {
    CMemoryFileSystem files;
    // The third page of the range, so two complete pages stand before the stop. The final check
    // makes sure that no ordinary file was put under that name instead.
    files.notRegular.insert("/web/year-1999-02.htm");
    const CGenerationOutcome outcome = Run(CGenerationOptions(), kChosen, files);
    QCOMPARE(outcome.result, Result::CannotCreate);
    QCOMPARE(outcome.file, std::string("/web/year-1999-02.htm"));
    QCOMPARE(outcome.reason, std::string("is not a regular file"));
    QCOMPARE(outcome.filesWritten, 2L);
    QCOMPARE(files.files.count("/web/year-1999-02.htm"), std::size_t{0});
}

void TestGenerationRun::fullDiskIsReported() {
    // /dev/full is a Linux device on which each write fails for lack of space, which gives a true
    // full disk error without filling one. Other systems skip the test.
    if (!QFile::exists(QStringLiteral("/dev/full"))) {
        QSKIP("this system has no device that is always full");
    }
    CGenerationOptions options;
    // Only this layout opens the chosen path itself; with a page per month the run would make up
    // new names beside the device.
    options.m_layout = Layout::OneFile;
    CDiskFileSystem disk;
    const CGenerationOutcome outcome = Run(options, "/dev/full", disk);
    QCOMPARE(outcome.result, Result::CannotWrite);
    QCOMPARE(outcome.file, std::string("/dev/full"));
    // The text comes from the operating system, so only its presence is checked, not its wording.
    QVERIFY(!outcome.reason.empty());
    QCOMPARE(outcome.filesWritten, 0L);
}

void TestGenerationRun::observerCancelsAfterAPage() {
    CMemoryFileSystem files;
    // The observer asks to stop at its third report. A page is reported after it is complete, so
    // the third page is kept and counted, and the fourth is not even created.
    CRecordingObserver observer(3);
    const CGenerationOutcome outcome = Run(CGenerationOptions(), kChosen, files, &observer);

    QCOMPARE(outcome.result, Result::Cancelled);
    QCOMPARE(outcome.filesWritten, 3L);
    // The plan is still the full 14, so a caller can tell how much of the run was left undone.
    QCOMPARE(outcome.filesPlanned, 14L);
    QCOMPARE(files.createCalls.size(), std::size_t{3});
    QCOMPARE(observer.reports.size(), std::size_t{3});
    const int months[3][2] = {{1998, 12}, {1999, 1}, {1999, 2}};
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(observer.reports[i].year, months[i][0]);
        QCOMPARE(observer.reports[i].month, months[i][1]);
        // The done count includes the page being reported: it starts at 1 and reads 3 of 14 when
        // the run stops.
        QCOMPARE(observer.reports[i].done, static_cast<long>(i + 1));
        QCOMPARE(observer.reports[i].total, 14L);
        QCOMPARE(Stored(files, "/web/" + kDefaultPages[i]),
                 Fixture(QString::fromStdString("default-set/" + kDefaultPages[i])));
    }
}

// A cancelled one file would be a part of the range: the file chosen keeps what it held.
void TestGenerationRun::observerCancelsOneFile() {
    CGenerationOptions options = Range(11, 1999, 2, 2000);
    options.m_layout = Layout::OneFile;
    CMemoryFileSystem files;
    files.files[kChosen].bytes = "last year's calendar";
    // The stop comes after two of the four months. With month pages that would leave two good
    // files; here it must leave none, so filesWritten is 0 of 1 planned.
    CRecordingObserver observer(2);
    const CGenerationOutcome outcome = Run(options, kChosen, files, &observer);

    QCOMPARE(outcome.result, Result::Cancelled);
    QCOMPARE(outcome.filesWritten, 0L);
    QCOMPARE(outcome.filesPlanned, 1L);
    QCOMPARE(observer.reports.size(), std::size_t{2});
    QCOMPARE(Stored(files, kChosen), QByteArray("last year's calendar"));
    QVERIFY(files.replaced.empty());
    QCOMPARE(files.pending, 0L);
}

// Pages replaced without their owner are told once for the run: how many, the first of them
// and why. A page created where none stood had no owner to keep.
void TestGenerationRun::lostOwnersAreCountedOnce() {
    CMemoryFileSystem files;
    // Three pages exist before the run and cannot keep their owner. The fourth name marked below
    // has no earlier file, so it must not be counted, and the total is 3 and not 4. The first one
    // reported follows the order of the run, February 1999.
    for (const std::string& page : {kDefaultPages[2], kDefaultPages[5], kDefaultPages[9]}) {
        files.files["/web/" + page].bytes = "another user's page";
        files.ownerNotKept["/web/" + page] = "Operation not permitted";
    }
    files.ownerNotKept["/web/" + kDefaultPages[11]] = "Operation not permitted";
    const CGenerationOutcome outcome = Run(CGenerationOptions(), kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(outcome.ownerNotKept, 3L);
    QCOMPARE(outcome.ownerNotKeptFile, "/web/" + kDefaultPages[2]);
    QCOMPARE(outcome.ownerNotKeptReason, std::string("Operation not permitted"));

    CMemoryFileSystem kept;
    QCOMPARE(Run(CGenerationOptions(), kChosen, kept).ownerNotKept, 0L);
}

// The year is right-aligned in four characters in page names and link targets; the link
// words and the title carry it in plain decimal.
void TestGenerationRun::yearBelowOneThousand() {
    CMemoryFileSystem files;
    // The year 999 fills four places as " 999", so the space becomes part of the file name and of
    // the link target.
    const CGenerationOutcome outcome = Run(Range(11, 999, 12, 999), kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(files.createCalls,
             (std::vector<std::string>{"/web/year- 999-11.htm", "/web/year- 999-12.htm"}));
    const QByteArray november = Stored(files, "/web/year- 999-11.htm");
    // The literal is cut after \xE9 because a hex escape takes in as many hex digits as follow,
    // and the c and e of "cembre" are hex digits. Adjacent literals are joined again after the
    // escape has been read.
    QVERIFY(
        november.contains("<td width=10% align=right><font size=-2><a href='year- 999-12.htm'>"
                          "D\xE9"
                          "cembre 999</a></font></td>\r\n"));
    QVERIFY(november.contains("<big>Novembre 999</big>"));
    const QByteArray december = Stored(files, "/web/year- 999-12.htm");
    QVERIFY(december.contains("<a href='year- 999-11.htm'>Novembre 999</a>"));
}

// From December 99 to January 2000 is the end of the default set: the January page is the
// same page byte for byte.
void TestGenerationRun::twoDigitYearMeansThe1900s() {
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(Range(12, 99, 1, 2000), kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(files.createCalls,
             (std::vector<std::string>{"/web/year-1999-12.htm", "/web/year-2000-01.htm"}));
    // December cannot be compared with its fixture, because there it has a link back to November
    // 1999, while this range begins with December. January is the last page in both ranges, so its
    // bytes must match in full.
    const QByteArray december = Stored(files, "/web/year-1999-12.htm");
    QVERIFY(
        december.contains("<big>D\xE9"
                          "cembre 1999</big>"));
    QVERIFY(december.contains("<a href='year-2000-01.htm'>Janvier 2000</a>"));
    QCOMPARE(Stored(files, "/web/year-2000-01.htm"),
             Fixture(QStringLiteral("default-set/year-2000-01.htm")));
}

// Two months are enough to see both links: the first page has only the one to the right, to the
// next month, and the second only the one to the left. The month names inside the links must
// follow the chosen language too.
void TestGenerationRun::englishLinkWords() {
    CGenerationOptions options = Range(12, 1998, 1, 1999);
    options.m_language = quarnel::Language::English;
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(options, kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    QVERIFY(Stored(files, "/web/year-1998-12.htm")
                .contains("<td width=10% align=right><font size=-2><a href='year-1999-01.htm'>"
                          "January 1999</a></font></td>\r\n"));
    QVERIFY(Stored(files, "/web/year-1999-01.htm")
                .contains("<td width=10% align=left><font size=-2><a href='year-1998-12.htm'>"
                          "December 1998</a></font></td>\r\n"));
}

// Without a dot there is no extension to keep, so year and month simply end the name, and none is
// added. The links have to name the same bare files.
void TestGenerationRun::nameWithoutExtension() {
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(Range(12, 1998, 1, 1999), "/web/year", files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(outcome.baseName, std::string("year"));
    QCOMPARE(outcome.firstPage, std::string("/web/year-1998-12"));
    QCOMPARE(files.createCalls,
             (std::vector<std::string>{"/web/year-1998-12", "/web/year-1999-01"}));
    QVERIFY(Stored(files, "/web/year-1998-12").contains("<a href='year-1999-01'>"));
    QVERIFY(Stored(files, "/web/year-1999-01").contains("<a href='year-1998-12'>"));
}

// The pages keep the chosen name's own letters; only the link inside the markup is escaped.
void TestGenerationRun::linkTargetsAreEscaped() {
    CMemoryFileSystem files;
    const CGenerationOutcome outcome =
        Run(Range(12, 1998, 1, 1999), "/web/it's #1 caf\xC3\xA9.htm", files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(files.createCalls, (std::vector<std::string>{"/web/it's #1 caf\xC3\xA9-1998-12.htm",
                                                          "/web/it's #1 caf\xC3\xA9-1999-01.htm"}));
    // The quote would end the single-quoted attribute and the hash would start a fragment, so both
    // are percent-encoded. The accented letter is encoded as its two UTF-8 bytes, %C3%A9, although
    // the page itself is Latin-1. The space stays as it is.
    QVERIFY(Stored(files, "/web/it's #1 caf\xC3\xA9-1998-12.htm")
                .contains("<a href='it%27s %231 caf%C3%A9-1999-01.htm'>Janvier 1999</a>"));
}

void TestGenerationRun::linksResolveToTheNeighbours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<quarnel::PageStyle>("style");

    // Names that a browser could take for something other than a file in the same folder, each
    // with the reason as its label. Each one is tried in both styles, because the two write their
    // links with different markup: 13 names give 26 rows.
    const QList<std::pair<const char*, QString>> names = {
        {"a plain name", QStringLiteral("year.htm")},
        {"spaces", QStringLiteral("my year 2024.htm")},
        {"a colon after a word, which would be a scheme", QStringLiteral("agenda: 2024.html")},
        {"a colon right after letters", QStringLiteral("mailto:me.htm")},
        {"a drive letter's colon", QStringLiteral("c:cal.htm")},
        {"a backslash, a folder separator to a browser", QStringLiteral("a\\b.htm")},
        {"a backslash and a colon", QStringLiteral("x:\\y.htm")},
        {"a quote and a hash", QStringLiteral("it's #1.htm")},
        {"a percent and a question mark", QStringLiteral("100% ?.htm")},
        {"letters beyond ASCII", QStringLiteral(u"caf\u00E9 \u540D\u524D.htm")},
        {"brackets and braces", QStringLiteral("[x]{y}.htm")},
        {"two dots", QStringLiteral("a..b.htm")},
        {"no extension", QStringLiteral("year")},
    };
    for (const auto& [rule, name] : names) {
        QTest::addRow("classic: %s", rule) << name << quarnel::PageStyle::Classic;
        QTest::addRow("modern: %s", rule) << name << quarnel::PageStyle::Modern;
    }
}

// Each month's link, read as a browser reads a relative URL from the page that holds it,
// reaches the neighbouring page in the same folder. The resolution is Qt's; before it, the
// browser's own rule that a backslash in a file or web URL is a slash.
void TestGenerationRun::linksResolveToTheNeighbours() {
    QFETCH(QString, name);
    QFETCH(quarnel::PageStyle, style);

    CGenerationOptions options = Range(1, 1999, 2, 1999);
    options.m_style = style;
    CMemoryFileSystem files;
    const std::string chosen = "/web/" + name.toStdString();
    QCOMPARE(Run(options, chosen, files).result, Result::Written);
    // The classic style creates two files, while the modern one adds its index after them. In
    // both, the first two are the month pages, and the check protects the indexing on the next
    // line.
    QVERIFY(files.createCalls.size() >= 2);
    const std::string pages[2] = {files.createCalls[0], files.createCalls[1]};

    // The modern pattern asks for rel prev or next so that it passes over the page's link to the
    // index. With a range of two months each page has one neighbour, so the first match is the
    // link wanted.
    const QRegularExpression link(
        style == quarnel::PageStyle::Classic
            ? QStringLiteral("<a href='([^']*)'>")
            : QStringLiteral("<a rel=\"(?:prev|next)\" href=\"([^\"]*)\">"));
    // Turns a link into the path a browser would open. An unescaped "mailto:me" or "c:cal" would
    // be read as a scheme and lead away from the file system; the text returned for that case
    // cannot equal a path, so the comparison fails and shows where the link went.
    const auto resolve = [](const std::string& from, const QString& href) {
        QString browser = href;
        browser.replace(u'\\', u'/');
        const QUrl resolved = QUrl::fromLocalFile(QString::fromStdString(from))
                                  .resolved(QUrl(browser, QUrl::TolerantMode));
        return resolved.isLocalFile() ? resolved.toLocalFile().toStdString()
                                      : "not a file: " + resolved.toString().toStdString();
    };
    for (int i = 0; i < 2; ++i) {
        const QRegularExpressionMatch match =
            link.match(QString::fromLatin1(Stored(files, pages[i])));
        QVERIFY2(match.hasMatch(), pages[i].c_str());
        // Index 1 - i is the other page: January must lead to February and February back to
        // January.
        QCOMPARE(resolve(pages[i], match.captured(1)), pages[1 - i]);
    }
}

void TestGenerationRun::chosenFolderCannotBeCreated_data() {
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<Layout>("layout");

    QTest::newRow("a folder, one file per month")
        << QByteArray("/web/pages") << Layout::FilePerMonth;
    QTest::newRow("a folder, one file") << QByteArray("/web/pages") << Layout::OneFile;
    QTest::newRow("a trailing separator, one file per month")
        << QByteArray("/web/") << Layout::FilePerMonth;
}

void TestGenerationRun::chosenFolderCannotBeCreated() {
    QFETCH(QByteArray, chosen);
    QFETCH(Layout, layout);

    CGenerationOptions options;
    options.m_layout = layout;
    CMemoryFileSystem files;
    // The same folder with and without its trailing separator, and the folder to be chosen, are
    // all made known as directories.
    files.directories = {"/web/pages", "/web/", "/web"};
    const CGenerationOutcome outcome = Run(options, chosen.toStdString(), files);
    QCOMPARE(outcome.result, Result::CannotCreate);
    // The error names what the user chose, even with a page per month, where the chosen path
    // itself would not have been written. Without this refusal, "/web/pages" would give pages such
    // as "/web/pages-1998-12" beside the folder.
    QCOMPARE(Bytes(outcome.file), chosen);
    QCOMPARE(outcome.filesWritten, 0L);
    QVERIFY(files.files.empty());
}

void TestGenerationRun::chosenFolderOnDisk_data() {
    QTest::addColumn<Layout>("layout");

    QTest::newRow("one file per month") << Layout::FilePerMonth;
    QTest::newRow("one file") << Layout::OneFile;
}

void TestGenerationRun::chosenFolderOnDisk() {
    QFETCH(Layout, layout);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("pages"));
    // A real folder stands where the chosen file would go, so the refusal here rests on what the
    // disk says and not on a prepared list.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("pages")));

    CGenerationOptions options;
    options.m_layout = layout;
    CDiskFileSystem disk;
    const CGenerationOutcome outcome = Run(options, chosen.toStdString(), disk);
    QCOMPARE(outcome.result, Result::CannotCreate);
    QCOMPARE(QString::fromStdString(outcome.file), chosen);
    // Lists the parent folder, where pages named after the chosen one would have landed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);
}

void TestGenerationRun::pageBackgroundOnEveryPage() {
    CFakeColorSource colors;
    colors.Set(ColorRole::PageBackground, "ABCDEF");
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(CGenerationOptions(), kChosen, files, nullptr, colors);
    QCOMPARE(outcome.result, Result::Written);
    for (const std::string& page : kDefaultPages) {
        const QByteArray written = Stored(files, "/web/" + page);
        QVERIFY(written.startsWith("<html><body bgcolor=#ABCDEF>\r\n"));
        // A single occurrence shows that the colour goes into the body tag and does not leak into
        // the cells, which have colour roles of their own.
        QCOMPARE(written.count("ABCDEF"), 1);
    }
}

// The three lists run in parallel, with one entry per page. An empty entry stands for a cell
// without a link, which is what the first page has on its left and the last page on its right.
void TestGenerationRun::rangeAtTheEndsOfTheCalendar_data() {
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<QByteArrayList>("pages");
    QTest::addColumn<QByteArrayList>("previousLinks");
    QTest::addColumn<QByteArrayList>("nextLinks");

    QTest::newRow("the first months: nothing before January 100")
        << 1 << 100 << 2 << 100 << QByteArrayList{"/web/year- 100-01.htm", "/web/year- 100-02.htm"}
        << QByteArrayList{"", "<font size=-2><a href='year- 100-01.htm'>January 100</a></font>"}
        << QByteArrayList{"<font size=-2><a href='year- 100-02.htm'>February 100</a></font>", ""};
    QTest::newRow("the last months: nothing after December 9999")
        << 11 << 9999 << 12 << 9999
        << QByteArrayList{"/web/year-9999-11.htm", "/web/year-9999-12.htm"}
        << QByteArrayList{"", "<font size=-2><a href='year-9999-11.htm'>November 9999</a></font>"}
        << QByteArrayList{"<font size=-2><a href='year-9999-12.htm'>December 9999</a></font>", ""};
    // January 1900 is not an end of the calendar, but it is the first month of this range, and the
    // links must stop at the range.
    QTest::newRow("a range beginning in January 1900 has no link before it")
        << 1 << 1900 << 1 << 1900 << QByteArrayList{"/web/year-1900-01.htm"} << QByteArrayList{""}
        << QByteArrayList{""};
}

void TestGenerationRun::rangeAtTheEndsOfTheCalendar() {
    QFETCH(int, fromMonth);
    QFETCH(int, fromYear);
    QFETCH(int, toMonth);
    QFETCH(int, toYear);
    QFETCH(QByteArrayList, pages);
    QFETCH(QByteArrayList, previousLinks);
    QFETCH(QByteArrayList, nextLinks);

    CGenerationOptions options = Range(fromMonth, fromYear, toMonth, toYear);
    options.m_language = quarnel::Language::English;
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(options, kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    // Comes before the loop so that indexing createCalls by the expected pages stays within
    // bounds.
    QCOMPARE(files.createCalls.size(), static_cast<std::size_t>(pages.size()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QCOMPARE(Bytes(files.createCalls[static_cast<std::size_t>(i)]), pages[i]);
        const QByteArray page = Stored(files, pages[i].toStdString());
        // The closing tag directly after the expected text makes an empty entry meaningful: the
        // cell must be there and hold nothing.
        QVERIFY(page.contains("<td width=10% align=left>" + previousLinks[i] + "</td>\r\n"));
        QVERIFY(page.contains("<td width=10% align=right>" + nextLinks[i] + "</td>\r\n"));
    }
}

// The name the user typed reaches the file system with its letters intact.
void TestGenerationRun::nonAsciiNameReachesTheDisk() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // toStdString gives UTF-8, so the accented letter reaches the run as two bytes, and the files
    // are then looked up by the same name through Qt.
    const QString chosen = folder.filePath(QStringLiteral("calendrier d'ann\u00E9e.htm"));
    CDiskFileSystem disk;
    const CGenerationOutcome outcome = Run(Range(12, 1998, 1, 1999), chosen.toStdString(), disk);
    QCOMPARE(outcome.result, Result::Written);
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("calendrier d'ann\u00E9e-1998-12.htm"))));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("calendrier d'ann\u00E9e-1999-01.htm"))));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

// In the modern style the chosen file becomes the index, written once the month pages are.
void TestGenerationRun::modernPagesLinkBackToTheirIndex() {
    CGenerationOptions options;
    options.m_style = quarnel::PageStyle::Modern;
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(options, kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    // The 14 month pages and the index. The index is created last, and it is also the page to open
    // first, since it leads to the others.
    QCOMPARE(outcome.filesWritten, 15L);
    QCOMPARE(outcome.filesPlanned, 15L);
    QCOMPARE(files.createCalls.size(), std::size_t{15});
    QCOMPARE(files.createCalls.back(), kChosen);
    QCOMPARE(outcome.firstPage, kChosen);
    for (const std::string& page : kDefaultPages) {
        const QByteArray written = Stored(files, "/web/" + page);
        QVERIFY(written.startsWith("<!DOCTYPE html>\n"));
        // Takes the year out of the page name: characters 5 to 8 of "year-1998-12.htm" are "1998",
        // so the page must link to "year.htm#y1998", its year's place in the index.
        QVERIFY2(written.contains("<a href=\"year.htm#y" + Bytes(page.substr(5, 4)) + "\">"),
                 page.c_str());
    }
    const QByteArray index = Stored(files, kChosen);
    QCOMPARE(index.count("<li><a href="), 14);
    // The modern pages are UTF-8, so the accented letter is the two bytes C3 A9 here and not the
    // single E9 of the classic pages.
    QVERIFY(
        index.contains("<li><a href=\"year-1998-12.htm\">D\xC3\xA9"
                       "cembre</a></li>"));
    QVERIFY(index.contains("<li><a href=\"year-2000-01.htm\">Janvier</a></li>"));
    QVERIFY(files.files.at(kChosen).closed);
}

// The modern pages' names take zeros where the classic ones keep their space; the index and
// the neighbours' links name the same files.
void TestGenerationRun::modernShortYearsPadWithZeros() {
    // December 999 and January 1000 lie on either side of the point where padding is needed: the
    // first becomes 0999 and the second needs none.
    CGenerationOptions options = Range(12, 999, 1, 1000);
    options.m_style = quarnel::PageStyle::Modern;
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(options, kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(files.createCalls,
             (std::vector<std::string>{"/web/year-0999-12.htm", "/web/year-1000-01.htm", kChosen}));
    QVERIFY(Stored(files, "/web/year-1000-01.htm").contains("href=\"year-0999-12.htm\""));
    QVERIFY(Stored(files, "/web/year-0999-12.htm").contains("href=\"year-1000-01.htm\""));
    const QByteArray index = Stored(files, kChosen);
    QVERIFY(index.contains("<a href=\"year-0999-12.htm\">"));
    QVERIFY(!index.contains("year- 999"));
}

// Every link of every page of a run with year pages, resolved against the page that holds
// it as a browser would, names a page the run wrote and, after a '#', an id on that page.
void TestGenerationRun::yearPagesLinksResolve_data() {
    // The years are joined to a fixed November and February in the test, so the first and last
    // year are cut short. The list names the year pages that must come out of it.
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<QStringList>("yearPages");

    QTest::newRow("three years, the first and last in part")
        << 2025 << 2027 << QStringList{"cal-2025.html", "cal-2026.html", "cal-2027.html"};
    QTest::newRow("years below 1000 named with zeros")
        << 999 << 1000 << QStringList{"cal-0999.html", "cal-1000.html"};
}

void TestGenerationRun::yearPagesLinksResolve() {
    QFETCH(int, fromYear);
    QFETCH(int, toYear);
    QFETCH(QStringList, yearPages);
    CGenerationOptions options = Range(11, fromYear, 2, toYear);
    options.m_style = quarnel::PageStyle::Modern;
    options.m_yearPages = true;
    options.m_weekNumbers = true;
    CMemoryFileSystem files;
    CGenerationRun run(options, CFakeColorSource());
    const CGenerationOutcome outcome = run.Write("/web/cal.html", files);
    QCOMPARE(outcome.result, Result::Written);
    const long months = run.MonthCount();
    // Month pages, year pages and one index. November 2025 to February 2027 is 2 + 12 + 2 = 16
    // months, so 16 + 3 + 1 = 20 files.
    QCOMPARE(outcome.filesPlanned, months + yearPages.size() + 1);
    QCOMPARE(outcome.filesWritten, outcome.filesPlanned);
    for (const QString& year : yearPages) {
        QVERIFY2(files.files.count("/web/" + year.toStdString()) == 1, qPrintable(year));
    }

    static const QRegularExpression kHref(QStringLiteral("href=\"([^\"]*)\""));
    long dayLinks = 0;
    QSet<QString> linkedYearPages;
    for (const auto& [name, contents] : files.files) {
        const QUrl base = QUrl::fromLocalFile(QString::fromStdString(name));
        const QString page = QString::fromUtf8(Bytes(contents.bytes));
        for (auto match = kHref.globalMatch(page); match.hasNext();) {
            // A relative link is resolved against the file that holds it, so one made of a
            // fragment alone leads back to the same page. toLocalFile leaves the fragment out,
            // which is why it can be looked up as a stored name and the id checked separately.
            const QUrl target = base.resolved(QUrl(match.next().captured(1)));
            const auto linked = files.files.find(target.toLocalFile().toStdString());
            QVERIFY2(linked != files.files.end(), qPrintable(target.toString()));
            if (target.hasFragment()) {
                const QByteArray id = "id=\"" + target.fragment().toUtf8() + "\"";
                QVERIFY2(Bytes(linked->second.bytes).contains(id), qPrintable(target.toString()));
            }
            // Remembers who links to which year page as "holder target" in one string; the checks
            // after the loop look these pairs up.
            if (yearPages.contains(target.fileName())) {
                linkedYearPages.insert(QString::fromStdString(name) + " " + target.fileName());
            }
            // Adds 1 when the fragment is an ISO date and 0 otherwise, so that links to other ids,
            // such as a year in the index, are not taken for day links.
            dayLinks += QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"))
                            .match(target.fragment())
                            .hasMatch();
        }
    }
    // Each day of the range is linked once, from its year page.
    long days = 0;
    // For the first row this is 61 + 365 + 59 = 485 days. Equality rules out both a day without a
    // link and a day linked a second time from somewhere else.
    for (CMonth month = run.FirstMonth(); month <= run.LastMonth(); month = month.Next()) {
        days += month.Days();
    }
    QCOMPARE(dayLinks, days);
    // The index links every year page, and each month page its own year's.
    for (const QString& year : yearPages) {
        QVERIFY(linkedYearPages.contains("/web/cal.html " + year));
    }
    for (CMonth month = run.FirstMonth(); month <= run.LastMonth(); month = month.Next()) {
        const QString page = QStringLiteral("/web/cal-%1-%2.html")
                                 .arg(month.Year(), 4, 10, QLatin1Char('0'))
                                 .arg(month.Number(), 2, 10, QLatin1Char('0'));
        const QString year =
            QStringLiteral("cal-%1.html").arg(month.Year(), 4, 10, QLatin1Char('0'));
        QVERIFY2(linkedYearPages.contains(page + " " + year), qPrintable(page));
    }
}

// Year pages come only with a page per month, and only when asked for; the classic style
// never writes them.
void TestGenerationRun::yearPagesOnlyWhereAsked() {
    struct CCase {
        quarnel::PageStyle style;
        Layout layout;
        bool asked;
        bool written;
    };
    const CCase cases[] = {
        {quarnel::PageStyle::Modern, Layout::FilePerMonth, true, true},
        {quarnel::PageStyle::Modern, Layout::FilePerMonth, false, false},
        {quarnel::PageStyle::Modern, Layout::OneFile, true, false},
        {quarnel::PageStyle::Classic, Layout::FilePerMonth, true, false},
    };
    for (const CCase& c : cases) {
        // Crosses a year end, so where year pages are written there must be two of them, both for
        // years only partly in the range.
        CGenerationOptions options = Range(12, 2025, 1, 2026);
        options.m_style = c.style;
        options.m_layout = c.layout;
        options.m_yearPages = c.asked;
        CMemoryFileSystem files;
        const CGenerationOutcome outcome = Run(options, "/web/cal.html", files);
        QCOMPARE(outcome.result, Result::Written);
        QCOMPARE(files.files.count("/web/cal-2025.html"), std::size_t(c.written ? 1 : 0));
        QCOMPARE(files.files.count("/web/cal-2026.html"), std::size_t(c.written ? 1 : 0));
        // The month pages' cells carry ids only where a year page links to them.
        const auto january = files.files.find("/web/cal-2026-01.html");
        // With one file there is no January page to look into, so the check of its cells applies
        // to the page per month cases only.
        if (c.layout == Layout::FilePerMonth) {
            QVERIFY(january != files.files.end());
            QCOMPARE(Bytes(january->second.bytes).contains("id=\"2026-01-15\""), c.written);
        }
    }
}

// A run of another calendar's months with year pages: every link of every page resolves as in
// a browser to a page written and an id on it, and each year page holds that year's months
// of the range and links each of their days, as ICU counts them, to its cell.
void TestGenerationRun::calendarYearPagesLinksResolve_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("calendar");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    // Hand-checked: Adar I makes 5784 a leap year of 13 months; 5785 has 12.
    QTest::addColumn<QList<int>>("monthsPerYear");

    QTest::newRow("Persian year 1403 whole")
        << QByteArray("fa") << QByteArray("persian") << 1403 << 1 << 1403 << 12 << QList<int>{12};
    // Months 11 and 12 of 1402 and months 1 and 2 of 1403, hence two for each year. Month numbers
    // count positions in the year, leap months included.
    QTest::newRow("Persian years 1402 and 1403 in part")
        << QByteArray("fa") << QByteArray("persian") << 1402 << 11 << 1403 << 2 << QList<int>{2, 2};
    QTest::newRow("Hebrew leap year 5784 with its 13 months, then 5785 in part")
        << QByteArray("he") << QByteArray("hebrew") << 5784 << 1 << 5785 << 2 << QList<int>{13, 2};
    QTest::newRow("Hebrew common year 5785 whole")
        << QByteArray("he") << QByteArray("hebrew") << 5785 << 1 << 5785 << 12 << QList<int>{12};
}

void TestGenerationRun::calendarYearPagesLinksResolve() {
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, calendar);
    QFETCH(int, fromYear);
    QFETCH(int, fromMonth);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);
    QFETCH(QList<int>, monthsPerYear);
    const std::vector<CIcuMonth> expected =
        IcuMonths(calendar.constData(), fromYear, fromMonth, toYear, toMonth);
    // An empty list means ICU could not build the calendar. Without this stop the checks that loop
    // over the expected months would have nothing to look at.
    QVERIFY(!expected.empty());

    const auto months = quarnel::CCalendarMonths::Make(
        *quarnel::CLocaleTag::Parse(language.toStdString()), calendar.toStdString());
    QVERIFY(months != nullptr);
    // The range is set in places of the month source, not in years and months. Both lookups can
    // come back empty, so they are checked before they are dereferenced.
    const auto first = months->FirstPlace(fromYear, fromMonth);
    const auto last = months->FirstPlace(toYear, toMonth);
    QVERIFY(first && last);
    CGenerationOptions options;
    options.m_style = quarnel::PageStyle::Modern;
    options.m_yearPages = true;
    options.m_weekNumbers = true;
    CGenerationRun run(options, CFakeColorSource());
    // The range must end at the last place of its last month, while the lookup above gave that
    // month's first. The month source is declared before the run and so outlives it.
    run.SetMonthSource(*months, *first, months->MonthAt(*last).LastPlace());
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = run.Write("/web/cal.html", files);
    QCOMPARE(outcome.result, Result::Written);
    const long years = toYear - fromYear + 1;
    // For the Hebrew row that spans two years this is 15 months, 2 year pages and 1 index, 18
    // files in all.
    QCOMPARE(outcome.filesPlanned, static_cast<long>(expected.size()) + years + 1);
    QCOMPARE(outcome.filesWritten, outcome.filesPlanned);

    static const QRegularExpression kHref(QStringLiteral("href=\"([^\"]*)\""));
    // Finds the link from a month page to the page above it, which for a run with year pages is
    // its year's page and not the index.
    static const QRegularExpression kUp(QStringLiteral("rel=\"up\" href=\"([^\"]*)\""));
    QSet<QString> indexLinks;
    for (const auto& [name, contents] : files.files) {
        const QUrl base = QUrl::fromLocalFile(QString::fromStdString(name));
        const QString page = QString::fromUtf8(Bytes(contents.bytes));
        for (auto match = kHref.globalMatch(page); match.hasNext();) {
            const QUrl target = base.resolved(QUrl(match.next().captured(1)));
            const auto linked = files.files.find(target.toLocalFile().toStdString());
            QVERIFY2(linked != files.files.end(),
                     qPrintable(QString::fromStdString(name) + " " + target.toString()));
            if (target.hasFragment()) {
                const QByteArray id = "id=\"" + target.fragment().toUtf8() + "\"";
                QVERIFY2(Bytes(linked->second.bytes).contains(id),
                         qPrintable(QString::fromStdString(name) + " " + target.toString()));
            }
            // Only the file names are kept, without their fragments, since the later checks ask
            // whether the index reaches a page at all.
            if (name == "/web/cal.html") {
                indexLinks.insert(target.fileName());
            }
        }
    }

    // Each year page: its months of the range in ICU's order, each day linked to its cell.
    static const QRegularExpression kDayLink(
        QStringLiteral("<td[^>]*><a href=\"([^\"#]*)#([^\"]*)\""));
    for (int year = fromYear; year <= toYear; ++year) {
        const QString yearPage = QStringLiteral("cal-%1.html").arg(year, 4, 10, QLatin1Char('0'));
        QVERIFY2(indexLinks.contains(yearPage), qPrintable(yearPage));
        QStringList want;
        int yearMonths = 0;
        for (const CIcuMonth& month : expected) {
            if (month.yearPage == yearPage) {
                ++yearMonths;
                for (const QString& day : month.days) {
                    want << month.page + "#" + day;
                }
            }
        }
        QStringList got;
        const QString page = QString::fromUtf8(Stored(files, "/web/" + yearPage.toStdString()));
        for (auto match = kDayLink.globalMatch(page); match.hasNext();) {
            const QRegularExpressionMatch day = match.next();
            got << day.captured(1) + "#" + day.captured(2);
        }
        // Comparing whole lists checks order, gaps and repeats at once: the days must follow one
        // another through the months just as ICU steps through them.
        QCOMPARE(got, want);
        // Holds ICU's count against the number entered by hand, so that the expected list itself
        // is tested and not only the page made to match it.
        QCOMPARE(yearMonths, monthsPerYear.at(year - fromYear));
        QCOMPARE(page.count(QStringLiteral("<section class=\"mini\"")), yearMonths);
    }
    // Each month page leads up to its own year's page, and the index to every month page.
    for (const CIcuMonth& month : expected) {
        const QString page = QString::fromUtf8(Stored(files, "/web/" + month.page.toStdString()));
        // A missing page reads as empty, and this check names it before the link comparison would
        // fail with a less helpful message.
        QVERIFY2(!page.isEmpty(), qPrintable(month.page));
        QCOMPARE(kUp.match(page).captured(1), month.yearPage);
        QVERIFY2(indexLinks.contains(month.page), qPrintable(month.page));
    }
}

void TestGenerationRun::modernIndexThatCannotBeCreated() {
    CGenerationOptions options;
    options.m_style = quarnel::PageStyle::Modern;
    CMemoryFileSystem files;
    // The index is written last, so the failure comes when all 14 month pages are already
    // complete. They stay and are counted, while the error names the chosen path.
    files.cannotCreate.insert(kChosen);
    const CGenerationOutcome outcome = Run(options, kChosen, files);
    QCOMPARE(outcome.result, Result::CannotCreate);
    QCOMPARE(outcome.file, kChosen);
    QCOMPARE(outcome.filesWritten, 14L);
}

void TestGenerationRun::modernRangeInOneFile() {
    CGenerationOptions options = Range(11, 1999, 2, 2000);
    options.m_style = quarnel::PageStyle::Modern;
    options.m_layout = Layout::OneFile;
    CMemoryFileSystem files;
    const CGenerationOutcome outcome = Run(options, kChosen, files);
    QCOMPARE(outcome.result, Result::Written);
    QCOMPARE(files.createCalls, std::vector<std::string>{kChosen});
    const QByteArray page = Stored(files, kChosen);
    QVERIFY(page.startsWith("<!DOCTYPE html>\n"));
    // The title of a single file names both ends of the range, joined by an en dash, whose UTF-8
    // bytes are E2 80 93.
    QVERIFY(page.contains("<title>Novembre 1999 \xE2\x80\x93 F\xC3\xA9vrier 2000</title>"));
    // One section per month from November to February. With all months on one page there is
    // nothing to navigate to, so the nav element has to be absent.
    QCOMPARE(page.count("<section class=\"month\""), 4);
    QVERIFY(!page.contains("<nav>"));
    QVERIFY(page.endsWith("</section>\n</main>\n</body>\n</html>\n"));
}

// Supplies a main function without an application object, as the tests need no event loop. The moc
// output is included after it because the Q_OBJECT class is defined in a source file and not in a
// header; without it the test slots would not be found.
QTEST_APPLESS_MAIN(TestGenerationRun)
#include "tst_generationrun.moc"
