/*
 * Checks the calendar and JSON files a run writes beside its pages, the link its index offers to
 * them, and the HTML fragments meant for a site's own template. Each test takes the request of
 * FeedRequest, changes the fields it is about, builds a CRunAssembly from it, looks at what
 * stopped the assembly or calls Write, and then reads the bytes left in a file system. That is one
 * in memory, except where inodes and file times matter and a temporary folder is used. The JSON is
 * compared with a separate reading of the same event files: NoteLines and JsonLines bring both to
 * the same lines of text.
 */
#include "calendar/CivilDays.h"
#include "calendar/DiskFileSystem.h"
#include "events/DayNotesReader.h"
#include "run/RunAssembly.h"
#include "tests/calendar/MemoryFileSystem.h"
#include "tests/support/Bytes.h"
#include "tests/support/DayCells.h"
#include "tests/support/FakeColorSource.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace quarnel;
using quarnel::test::Bytes;

// A column of a QTest data table stores its cells by Qt's meta-type, so the enums used as column
// types are declared to it. The macro must stand outside any namespace, hence the full names and
// the place above the unnamed one.
Q_DECLARE_METATYPE(quarnel::Layout)
Q_DECLARE_METATYPE(quarnel::PageStyle)
Q_DECLARE_METATYPE(quarnel::CRequestProblem::Kind)

namespace {

std::string Fixture(const char* name) {
    return test::EventFixture(name).toStdString();
}

// December 2025 to July 2026 in UTC, a page per month: a night across midnight, days
// across a year end and a month end, a yearly holiday.
CRunRequest FeedRequest() {
    // The layout is left at the request's default, which gives a page per month; tests that want
    // another set it themselves. A change to the range or the files here moves the expected dates
    // and the count of notes in jsonListsThePagesNotes.
    CRunRequest request;
    request.style = PageStyle::Modern;
    request.languageTag = "en";
    request.fromMonth = 12;
    request.fromYear = 2025;
    request.toMonth = 7;
    request.toYear = 2026;
    // A named zone keeps the expected days and times the same on every machine, whatever its own
    // zone is.
    request.timeZone = "UTC";
    request.feed = true;
    // The flag beside a path marks a holiday file. Only the yearly one has it, so its notes are
    // the ones the lines call "holiday".
    request.eventFiles = {{Fixture("tzid-midnight.ics"), false},
                          {Fixture("multi-day.ics"), false},
                          {Fixture("yearly-exdate.ics"), true}};
    return request;
}

// The day number of an ISO date or date-time. Cutting at ten characters lets both forms through:
// "2026-07-01T22:00:00" is read as 2026, 7 and 1. The text must begin with a full date, since the
// three parts are taken without a check.
long long DayOf(const QString& isoDate) {
    const QStringList parts = isoDate.left(10).split(u'-');
    return DaysFromCivil(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

// The way back from DayOf, padded with zeros so that the lines made from either source agree
// character for character.
QString DayText(long long day) {
    const CCivilDate date = CivilFromDays(day);
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day);
}

// "2026-07-01 22:00 Night shift", "2026-07-02 all-day Night shift", "2026-07-04 holiday
// Harvest Day": the day notes as the reader gives them, one per day and note.
QStringList NoteLines(const CDayNotes& notes, long long first, long long last) {
    // Both ends of the range are included, and a day's notes keep the order ForDay gives them, so
    // the comparison covers the order as well as the content.
    QStringList lines;
    for (long long day = first; day <= last; ++day) {
        for (const CDayNote& note : notes.ForDay(day)) {
            // The holiday flag is asked first, so a holiday is named as one whatever its start
            // minute. A negative start minute means a note shown without a time: an all-day event,
            // or a later day of a timed one, as on the second day of the night shift.
            const QString when = note.holiday           ? QStringLiteral("holiday")
                                 : note.startMinute < 0 ? QStringLiteral("all-day")
                                                        : QString::fromStdString(note.time);
            lines << DayText(day) + u' ' + when + u' ' + QString::fromStdString(note.summary);
        }
    }
    return lines;
}

// The same lines from the JSON: an occurrence on each day from its start to its end (an
// all-day one's end is its last day; a timed one's end is not included), its time on its
// first day only, in the order the pages show a day's notes.
QStringList JsonLines(const QJsonArray& occurrences, long long first, long long last) {
    // Each day goes through all the occurrences again, so one that covers three days gives three
    // lines. The three lists keep the kinds apart until the day is done.
    QStringList lines;
    for (long long day = first; day <= last; ++day) {
        QStringList holidays;
        QStringList allDay;
        QStringList timed;
        for (const QJsonValue& value : occurrences) {
            const QJsonObject item = value.toObject();
            const QString start = item["start"].toString();
            const QString end = item["end"].toString();
            const bool isAllDay = item["allDay"].toBool();
            const long long firstDay = DayOf(start);
            long long lastDay = DayOf(end);
            // A timed end is exclusive, so one at midnight does not touch the day it names: from
            // 22:00 on 1 July to 00:00 on 2 July, the last day steps back to 1 July. Both texts
            // have the same ISO form, so comparing them as text compares the times. An occurrence
            // that starts and ends at the same midnight is left alone and keeps its day.
            if (!isAllDay && end.mid(11) == "00:00:00" && end > start) {
                --lastDay;
            }
            // The larger of the two days keeps an occurrence on its first day even if its end lies
            // earlier.
            if (day < firstDay || day > std::max(firstDay, lastDay)) {
                continue;
            }
            const QString summary = item["summary"].toString();
            // Asked before the all-day case, as in NoteLines: an all-day holiday must come out as
            // a holiday on both sides.
            if (item["holiday"].toBool()) {
                holidays << DayText(day) + " holiday " + summary;
            } else if (isAllDay || day != firstDay) {
                // The second condition takes the later days of a timed occurrence: a night shift
                // from 22:00 on 1 July is listed without a time on 2 July.
                allDay << DayText(day) + " all-day " + summary;
            } else {
                // Characters 11 to 15 of the date-time are its hour and minute:
                // "2026-07-01T22:00:00" gives "22:00".
                timed << DayText(day) + u' ' + start.mid(11, 5) + u' ' + summary;
            }
        }
        // Holidays, then all-day notes, then timed ones. Within each group the order is that of
        // the JSON, so the array has to be sorted as the pages are for the lists to match.
        lines << holidays << allDay << timed;
    }
    return lines;
}

}  // namespace

// QTest runs the private slots in turn, and a slot ending in _data fills the table of rows for the
// slot of the same name without it. No test leaves anything for the next: each builds its own
// request, assembly and files. Q_OBJECT in a source file is why the moc output is included at the
// end.
class TestFeedFiles : public QObject {
    Q_OBJECT

private slots:
    void jsonListsThePagesNotes();
    void indexOffersTheFeed_data();
    void indexOffersTheFeed();
    void identicalRerunLeavesTheFeedAlone();
    void feedThatCannotBeWrittenFailsTheRun();
    void feedBesideAPdfFile();
    void fragmentIsTheMonthsAlone_data();
    void fragmentIsTheMonthsAlone();
    void choicesTheRunCannotServe_data();
    void choicesTheRunCannotServe();
};

void TestFeedFiles::jsonListsThePagesNotes() {
    const CRunRequest request = FeedRequest();
    CRunAssembly assembly(request, test::CFakeScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    test::CMemoryFileSystem files;
    const CGenerationOutcome outcome = assembly.Write("/pages/cal.html", files);
    QCOMPARE(outcome.result, CGenerationOutcome::Result::Written);
    // The two companions are the .ics and the .json, both named after the chosen page.
    QCOMPARE(outcome.companionFilesWritten, 2L);

    QJsonParseError error;
    const QJsonDocument json =
        QJsonDocument::fromJson(Bytes(files.files["/pages/cal.json"].bytes), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject root = json.object();
    QCOMPARE(root["timeZone"].toString(), QStringLiteral("UTC"));
    QCOMPARE(root["from"].toString(), QStringLiteral("2025-12-01"));
    QCOMPARE(root["to"].toString(), QStringLiteral("2026-07-31"));

    // The notes read on their own, as the pages show them, in the 24-hour times the JSON has.
    const long long first = DaysFromCivil(2025, 12, 1);
    const long long last = DaysFromCivil(2026, 7, 31);
    // This reading goes past the assembly, straight to the reader, with the files, days and zone
    // of the request. A note lost or moved on the way into the JSON therefore shows as a
    // difference.
    const CDayNotesReading reading =
        CDayNotesReader::Read(request.eventFiles, first, last, *CTimeZone::Named("UTC"), {},
                              {.strict = true, .privateEvents = PrivateEvents::Show});
    // QVERIFY leaves the test on failure, so the notes below are dereferenced only when there are
    // some.
    QVERIFY(reading.notes);
    const QStringList notes = NoteLines(*reading.notes, first, last);
    // The count that follows keeps two empty lists from passing as equal: 3 + 3 + 1 + 1 + 2 + 1 +
    // 1 = 12 lines.
    QCOMPARE(JsonLines(root["occurrences"].toArray(), first, last), notes);
    // Winter break 3 days, book fair 3, evening call, Tokyo sync, night shift 2 days, late
    // talk, Harvest Day.
    QCOMPARE(notes.size(), 12);

    // Each occurrence stands on its month's page, and names its file without the folder.
    for (const QJsonValue& value : root["occurrences"].toArray()) {
        const QJsonObject item = value.toObject();
        // The first seven characters of the date are the year and month, which also name the page:
        // "2026-07-04" leads to /pages/cal-2026-07.html.
        const std::string page =
            "/pages/cal-" + item["date"].toString().left(7).toStdString() + ".html";
        // The summary is looked for as plain UTF-8, which works for fixtures whose summaries need
        // no escaping in HTML.
        QVERIFY2(Bytes(files.files[page].bytes).contains(item["summary"].toString().toUtf8()),
                 page.c_str());
        QVERIFY(!item["file"].toString().contains(u'/'));
    }
}

void TestFeedFiles::indexOffersTheFeed_data() {
    QTest::addColumn<bool>("feed");
    QTest::addColumn<QString>("siteUrl");
    QTest::addColumn<QByteArray>("offer");

    // The chosen name has a space, so the link must carry it as %20 while the file on disk keeps
    // it. Without a site address the link is relative.
    QTest::newRow("beside the index, escaped as a link")
        << true << QString()
        << QByteArray("<a type=\"text/calendar\" href=\"my%20cal.ics\">iCalendar</a></p>");
    // With an address there are two links: one with the given scheme, one with webcal, which
    // calendar programs take as a subscription.
    QTest::newRow("absolute with a webcal link beside it")
        << true << "https://example.org/club/"
        << QByteArray(
               "href=\"https://example.org/club/my%20cal.ics\">iCalendar</a> <a "
               "type=\"text/calendar\" href=\"webcal://example.org/club/my%20cal.ics\">");
    // The slash is put in between "club" and the file's name, and an http address becomes webcal
    // just as an https one does.
    QTest::newRow("a site address without its last slash")
        << true << "http://example.org/club"
        << QByteArray("href=\"webcal://example.org/club/my%20cal.ics\"");
    // An empty offer tells the test to expect no link and no file.
    QTest::newRow("no feed, no offer") << false << QString() << QByteArray();
}

void TestFeedFiles::indexOffersTheFeed() {
    QFETCH(bool, feed);
    QFETCH(QString, siteUrl);
    QFETCH(QByteArray, offer);

    CRunRequest request = FeedRequest();
    request.feed = feed;
    request.siteUrl = siteUrl.toStdString();
    CRunAssembly assembly(request, test::CFakeScheme());
    test::CMemoryFileSystem files;
    QCOMPARE(assembly.Write("/pages/my cal.html", files).result,
             CGenerationOutcome::Result::Written);
    const QByteArray index = Bytes(files.files["/pages/my cal.html"].bytes);
    if (offer.isEmpty()) {
        QVERIFY(!index.contains("text/calendar"));
        // count looks the name up without adding it, which operator[] would do.
        QCOMPARE(files.files.count("/pages/my cal.ics"), std::size_t(0));
    } else {
        QVERIFY2(index.contains(offer), index.constData());
        QVERIFY(files.files["/pages/my cal.ics"].closed);
    }
}

// A rebuild that gives the same bytes leaves both files as they stood: a subscriber's
// program sees no change, and a site's deployment copies nothing.
void TestFeedFiles::identicalRerunLeavesTheFeedAlone() {
    QTemporaryDir folder;
    const std::string chosen = folder.filePath("cal.html").toStdString();
    CDiskFileSystem disk;
    // Each call builds a fresh assembly, so the second run can know of the first only through the
    // files in the folder.
    const auto write = [&] {
        CRunAssembly assembly(FeedRequest(), test::CFakeScheme());
        return assembly.Write(chosen, disk);
    };
    const CGenerationOutcome first = write();
    QCOMPARE(first.result, CGenerationOutcome::Result::Written);
    QCOMPARE(first.companionFilesWritten, 2L);
    QCOMPARE(first.companionFilesUnchanged, 0L);
    struct stat before[2];
    const char* names[] = {"cal.ics", "cal.json"};
    for (int i = 0; i < 2; ++i) {
        // Taken between the two runs; the second run is judged against these.
        QCOMPARE(::stat(folder.filePath(names[i]).toLocal8Bit().constData(), &before[i]), 0);
    }
    const CGenerationOutcome second = write();
    QCOMPARE(second.result, CGenerationOutcome::Result::Written);
    QCOMPARE(second.companionFilesUnchanged, 2L);
    for (int i = 0; i < 2; ++i) {
        struct stat after;
        QCOMPARE(::stat(folder.filePath(names[i]).toLocal8Bit().constData(), &after), 0);
        // The inode tells a file that was replaced by a new one of the same bytes; the times below
        // tell one that was written again in place.
        QCOMPARE(after.st_ino, before[i].st_ino);
        // Both runs can fall within one second, so the seconds alone would not show a rewrite.
        QCOMPARE(after.st_mtim.tv_nsec, before[i].st_mtim.tv_nsec);
        QCOMPARE(after.st_mtim.tv_sec, before[i].st_mtim.tv_sec);
    }
}

// The pages stand whole; the feed's name is the failure the user is told.
void TestFeedFiles::feedThatCannotBeWrittenFailsTheRun() {
    CRunAssembly assembly(FeedRequest(), test::CFakeScheme());
    test::CMemoryFileSystem files;
    // Only the JSON is made to fail, so the pages and the .ics can still be checked as finished
    // files.
    files.cannotCreate.insert("/pages/cal.json");
    const CGenerationOutcome outcome = assembly.Write("/pages/cal.html", files);
    QCOMPARE(outcome.result, CGenerationOutcome::Result::CannotCreate);
    QCOMPARE(Bytes(outcome.file), QByteArray("/pages/cal.json"));
    QVERIFY(files.files["/pages/cal.html"].closed);
    QVERIFY(files.files["/pages/cal.ics"].closed);
    // The failed file must not stay behind half made: the file system's count of pending files is
    // back at zero.
    QCOMPARE(files.pending, 0L);
}

// The sheets of a PDF file have the feed beside them as the pages have.
void TestFeedFiles::feedBesideAPdfFile() {
    CRunRequest request = FeedRequest();
    request.format = OutputFormat::Pdf;
    request.layout = Layout::OneFile;
    CRunAssembly assembly(request, test::CFakeScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    test::CMemoryFileSystem files;
    const CGenerationOutcome outcome = assembly.Write("/pages/cal.pdf", files);
    QCOMPARE(outcome.result, CGenerationOutcome::Result::Written);
    QCOMPARE(outcome.companionFilesWritten, 2L);
    // The bytes every PDF file opens with, enough to tell that the sheets were not written as
    // HTML.
    QVERIFY(Bytes(files.files["/pages/cal.pdf"].bytes).startsWith("%PDF"));
    QVERIFY(Bytes(files.files["/pages/cal.ics"].bytes).contains("SUMMARY:Night shift"));
    QVERIFY(Bytes(files.files["/pages/cal.json"].bytes).contains("\"Night shift\""));
}

// The pages column names the HTML files expected, each of which must be a fragment, the index
// included.
void TestFeedFiles::fragmentIsTheMonthsAlone_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("the whole range in one fragment") << Layout::OneFile << QStringList{"cal.html"};
    QTest::newRow("a fragment per month and an index of them")
        << Layout::FilePerMonth << QStringList{"cal.html", "cal-2026-06.html", "cal-2026-07.html"};
}

// No document around the months (a site's template has its own), headings one level under
// the site's, and every rule of the style sheet beside them within the fragment's element.
void TestFeedFiles::fragmentIsTheMonthsAlone() {
    QFETCH(Layout, layout);
    QFETCH(QStringList, pages);

    CRunRequest request = FeedRequest();
    // Only the start is moved, so with the end of FeedRequest the range is June and July 2026, the
    // two months the rows name.
    request.fromMonth = 6;
    request.fromYear = 2026;
    request.layout = layout;
    request.fragment = true;
    // A right-to-left language with a region shows both attributes of the outer element: lang
    // keeps the full tag and dir turns to rtl.
    request.languageTag = "ar-EG";
    CRunAssembly assembly(request, test::CFakeScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    test::CMemoryFileSystem files;
    QCOMPARE(assembly.Write("/site/cal.html", files).result, CGenerationOutcome::Result::Written);
    for (const QString& name : pages) {
        const QByteArray page = Bytes(files.files["/site/" + name.toStdString()].bytes);
        QVERIFY2(page.startsWith("<div class=\"quarnel-cal\" lang=\"ar-EG\" dir=\"rtl\">\n"),
                 page.left(80).constData());
        QVERIFY(page.endsWith("</div>\n"));
        for (const char* outer :
             {"<!DOCTYPE", "<html", "<head", "<body", "<main", "<style", "<h1"}) {
            // The names are left open at the end so that a tag with attributes is found too.
            // "<head" thereby rules out "<header" as well.
            QVERIFY2(!page.contains(outer), outer);
        }
        QVERIFY(page.contains("<h2"));
    }
    // The notes are there as on whole pages.
    const std::string july =
        layout == Layout::OneFile ? "/site/cal.html" : "/site/cal-2026-07.html";
    QVERIFY(Bytes(files.files[july].bytes).contains("Night shift"));
    const QByteArray sheet = Bytes(files.files["/site/cal.css"].bytes);
    QVERIFY(sheet.contains(".quarnel-cal .notes .bar{"));
    QVERIFY(sheet.contains(".quarnel-cal[dir=ltr] .bar-start,.quarnel-cal[dir=rtl] .bar-end{"));
    int rules = 0;
    for (const QByteArray& line : sheet.split('\n')) {
        // The loop counts on a rule standing on one line. Blank lines, the opening of a media
        // block and the brace that closes it hold no selector.
        if (line.isEmpty() || line == "}" || line.startsWith("@media")) {
            continue;
        }
        ++rules;
        // Each selector of a list must be held within the fragment, not just the first: one that
        // is not would style the site around it. A comma within a selector's parentheses would be
        // split here too.
        for (const QByteArray& selector : line.left(line.indexOf('{')).split(',')) {
            QVERIFY2(selector.startsWith(".quarnel-cal"), line.constData());
        }
    }
    // Without a least number of rules, a sheet with none would pass the loop.
    QVERIFY(rules > 30);
    // A page rule cannot be confined to an element, and the fragment's headings begin at h2.
    QVERIFY(!sheet.contains("@page") && !sheet.contains(" h1"));
}

void TestFeedFiles::choicesTheRunCannotServe_data() {
    QTest::addColumn<PageStyle>("style");
    QTest::addColumn<bool>("fragment");
    QTest::addColumn<QByteArray>("siteUrl");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<CRequestProblem::Kind>("kind");

    using Kind = CRequestProblem::Kind;
    // The kind is compared only in rows that stop the run; in the others it merely fills the
    // column.
    QTest::newRow("the classic style writes whole pages only")
        << PageStyle::Classic << true << QByteArray() << true << Kind::FragmentNotWritten;
    QTest::newRow("the modern style writes fragments")
        << PageStyle::Modern << true << QByteArray() << false << Kind::FragmentNotWritten;
    QTest::newRow("an https address")
        << PageStyle::Modern << false << QByteArray("https://example.org/club/") << false
        << Kind::SiteUrlNotWeb;
    QTest::newRow("an http address without its last slash")
        << PageStyle::Modern << false << QByteArray("http://example.org") << false
        << Kind::SiteUrlNotWeb;
    QTest::newRow("a host without a scheme")
        << PageStyle::Modern << false << QByteArray("example.org") << true << Kind::SiteUrlNotWeb;
    QTest::newRow("a scheme that runs a script")
        << PageStyle::Modern << false << QByteArray("javascript:alert(1)") << true
        << Kind::SiteUrlNotWeb;
    // Three slashes leave the host empty, so the right scheme alone does not make an address
    // usable.
    QTest::newRow("a scheme without a host")
        << PageStyle::Modern << false << QByteArray("https:///club/") << true
        << Kind::SiteUrlNotWeb;
    QTest::newRow("a quote that would end the link's attribute")
        << PageStyle::Modern << false << QByteArray("https://example.org/\"onmouseover=x") << true
        << Kind::SiteUrlNotWeb;
    QTest::newRow("a space a link cannot hold")
        << PageStyle::Modern << false << QByteArray("https://example.org/our club/") << true
        << Kind::SiteUrlNotWeb;
}

void TestFeedFiles::choicesTheRunCannotServe() {
    QFETCH(PageStyle, style);
    QFETCH(bool, fragment);
    QFETCH(QByteArray, siteUrl);
    QFETCH(bool, stopped);
    QFETCH(CRequestProblem::Kind, kind);

    CRunRequest request = FeedRequest();
    request.style = style;
    request.fragment = fragment;
    request.siteUrl = siteUrl.toStdString();
    CRunAssembly assembly(request, test::CFakeScheme());
    QCOMPARE(assembly.StoppedBy() == CRunAssembly::Stop::Problem, stopped);
    if (stopped) {
        QCOMPARE(assembly.Problem()->kind, kind);
        test::CMemoryFileSystem files;
        // Write may still be called on a stopped assembly: it answers Refused and creates no file.
        QCOMPARE(assembly.Write("/site/cal.html", files).result,
                 CGenerationOutcome::Result::Refused);
        QVERIFY(files.files.empty());
    }
}

// The PDF writer lays its text out with Qt's fonts, which want a GUI application.
int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    TestFeedFiles test;
    // qExec's result is zero when all tests pass, so it serves as the exit code.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_feedfiles.moc"
