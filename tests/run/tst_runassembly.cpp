/*
 * Checks how a request becomes a run: which language, week start, paper and calendar it resolves
 * to, what stops it, and what it then writes. The helpers build requests, and each test hands one
 * to a CRunAssembly, whose constructor already settles the outcome: StoppedBy tells whether it can
 * go on, and Problem, Verdict or EventError tells why not. Write comes after that and is tried on
 * stopped runs too, where it must refuse and leave the in-memory file system empty. Warnings come
 * in two places, on the assembly before the run and in the outcome of Write. Most tests are
 * tables, with a _data slot that holds the rows.
 */
#include "run/RunAssembly.h"
#include "tests/calendar/MemoryFileSystem.h"
#include "tests/support/Bytes.h"
#include "tests/support/DayCells.h"
#include "tests/support/FakeColorSource.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <atomic>

#include <optional>
#include <string>

using namespace quarnel;
using quarnel::test::Bytes;

// Types used as columns of the data tables below are declared to Qt's meta-type system, at global
// scope as the macro requires. CRangeVerdict::Kind is not among them, so its column further down
// is an int.
Q_DECLARE_METATYPE(quarnel::PageStyle)
Q_DECLARE_METATYPE(quarnel::Paper)
Q_DECLARE_METATYPE(quarnel::CRunAssembly::Stop)
Q_DECLARE_METATYPE(quarnel::CRequestProblem::Kind)

namespace {

using CDefaultScheme = test::CFakeScheme;

// "" for none, else a --week-start word.
std::optional<CWeekStart> WeekStart(const QByteArray& word) {
    // No week start at all is a choice of its own: the style then decides, the modern one by the
    // locale and the classic one with Monday.
    if (word.isEmpty()) {
        return std::nullopt;
    }
    return ParseWeekStartText(word.toStdString());
}

// Sets the style, the language and the week start only. The rest stays at the defaults of
// CRunRequest, among them a range of 14 months that resolvesLanguageAndWeekStart counts on.
CRunRequest Request(PageStyle style, const QByteArray& tag, const QByteArray& weekStart = {}) {
    CRunRequest request;
    request.style = style;
    request.languageTag = tag.toStdString();
    request.weekStart = WeekStart(weekStart);
    return request;
}

// April 2026 in one file, with the given calendar files.
CRunRequest April2026(PageStyle style, const QByteArray& tag, std::vector<CEventSource> files) {
    // Tests that need other months change the range afterwards and keep the single file, so that
    // all the notes are found on one page.
    CRunRequest request = Request(style, tag);
    request.fromMonth = request.toMonth = 4;
    request.fromYear = request.toYear = 2026;
    request.layout = Layout::OneFile;
    request.eventFiles = std::move(files);
    return request;
}

std::string Fixture(const char* name) {
    return test::EventFixture(name).toStdString();
}

}  // namespace

// Each slot ending in _data fills the rows for the slot of the same name, which QTest runs once
// per row. The assembly and the files are made anew in each run, so rows and tests do not depend
// on one another.
class TestRunAssembly : public QObject {
    Q_OBJECT

private slots:
    void resolvesLanguageAndWeekStart_data();
    void resolvesLanguageAndWeekStart();
    void paperOfTheLanguagesRegion_data();
    void paperOfTheLanguagesRegion();
    void problems_data();
    void problems();
    void refusedRangeReadsNoFile_data();
    void refusedRangeReadsNoFile();
    void eventTimesInThePagesLanguage_data();
    void eventTimesInThePagesLanguage();
    void unusableFileStopsTheRun();
    void warningsLetTheRunGoOn();
    void laterYearsWarningsReachTheOutcome();
    void guardedReading_data();
    void guardedReading();
    void choicesReachTheEngine();
    void writesToTheGivenPath();
    void otherCalendars_data();
    void otherCalendars();
    void calendarProblems_data();
    void calendarProblems();
    void yearOutsideInTheCalendarsYears_data();
    void yearOutsideInTheCalendarsYears();
};

// Facts of CLDR: German and Egyptian Arabic weeks begin on Monday and Saturday, US English
// on Sunday; the built-in tables begin where the 1998 dialog began, on Monday.
void TestRunAssembly::resolvesLanguageAndWeekStart_data() {
    // The first weekday is counted from Sunday as 0, so Monday is 1, Friday 5 and Saturday 6. The
    // page tag is the tag after it is resolved, which can differ from the one given.
    QTest::addColumn<PageStyle>("style");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("weekStart");
    QTest::addColumn<QByteArray>("pageTag");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<QByteArray>("january");

    const QByteArray arabicJanuary = "\xD9\x8A\xD9\x86\xD8\xA7\xD9\x8A\xD8\xB1";
    QTest::newRow("modern German from the locale's Monday")
        << PageStyle::Modern << QByteArray("de") << QByteArray() << QByteArray("de") << false << 1
        << QByteArray("Januar");
    QTest::newRow("modern US English from the locale's Sunday")
        << PageStyle::Modern << QByteArray("en-US") << QByteArray() << QByteArray("en-US") << false
        << 0 << QByteArray("January");
    QTest::newRow("modern Egyptian Arabic right to left from the locale's Saturday")
        << PageStyle::Modern << QByteArray("ar-EG") << QByteArray() << QByteArray("ar-EG") << true
        << 6 << arabicJanuary;
    // Asking for the locale's day by name must give the same Saturday as the row above, which
    // leaves the week start out.
    QTest::newRow("modern with the locale's day asked for by name")
        << PageStyle::Modern << QByteArray("ar-EG") << QByteArray("locale") << QByteArray("ar-EG")
        << true << 6 << arabicJanuary;
    // A chosen day goes before the locale's: German would begin on Monday, and 5 is expected.
    QTest::newRow("modern German from a chosen Friday")
        << PageStyle::Modern << QByteArray("de") << QByteArray("friday") << QByteArray("de")
        << false << 5 << QByteArray("Januar");
    QTest::newRow("classic English from Monday unless told")
        << PageStyle::Classic << QByteArray("en") << QByteArray() << QByteArray("en") << false << 1
        << QByteArray("January");
    QTest::newRow("classic French from a chosen Sunday")
        << PageStyle::Classic << QByteArray("fr") << QByteArray("sunday") << QByteArray("fr")
        << false << 0 << QByteArray("Janvier");
    // The tag reaches the pages in the form the built-in table has, "en", not as it was typed.
    QTest::newRow("classic takes its tags in any case")
        << PageStyle::Classic << QByteArray("EN") << QByteArray() << QByteArray("en") << false << 1
        << QByteArray("January");
}

void TestRunAssembly::resolvesLanguageAndWeekStart() {
    QFETCH(PageStyle, style);
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, weekStart);
    QFETCH(QByteArray, pageTag);
    QFETCH(bool, rightToLeft);
    QFETCH(int, firstWeekday);
    QFETCH(QByteArray, january);

    const CRunAssembly assembly(Request(style, tag, weekStart), CDefaultScheme());
    // Checked first, since names and options are of use only from an assembly that nothing
    // stopped.
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    QCOMPARE(Bytes(assembly.Names().languageTag), pageTag);
    QCOMPARE(assembly.Names().rightToLeft, rightToLeft);
    // The month names are counted from 0, so the first is January.
    QCOMPARE(Bytes(assembly.Names().monthNames[0]), january);
    QCOMPARE(WeekdayIndex(assembly.Options().m_firstDayOfWeek), firstWeekday);
    QCOMPARE(assembly.Options().m_style, style);
    // The request gives no range, so this is the length of the default one.
    QCOMPARE(assembly.MonthCount(), 14L);
}

// CLDR's paper by region: Letter in the United States, Canada, Mexico, Chile and the
// Philippines among others, A4 in most of the world; a chosen paper wins.
void TestRunAssembly::paperOfTheLanguagesRegion_data() {
    // An empty optional means that the request names no paper and the region decides.
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<std::optional<Paper>>("chosen");
    QTest::addColumn<Paper>("paper");

    const std::optional<Paper> none;
    QTest::newRow("US English prints on Letter") << QByteArray("en-US") << none << Paper::Letter;
    // A bare language has no region of its own; locale data fills in the likeliest one, which for
    // English is the United States.
    QTest::newRow("English alone is the United States'")
        << QByteArray("en") << none << Paper::Letter;
    QTest::newRow("British English prints on A4") << QByteArray("en-GB") << none << Paper::A4;
    QTest::newRow("Canadian French prints on Letter")
        << QByteArray("fr-CA") << none << Paper::Letter;
    QTest::newRow("Mexican Spanish prints on Letter")
        << QByteArray("es-MX") << none << Paper::Letter;
    QTest::newRow("German prints on A4") << QByteArray("de") << none << Paper::A4;
    QTest::newRow("Japanese prints on A4") << QByteArray("ja") << none << Paper::A4;
    // The language alone would give Letter, so A3 can only come from the request.
    QTest::newRow("a chosen paper wins over the region's")
        << QByteArray("en-US") << std::optional<Paper>(Paper::A3) << Paper::A3;
}

void TestRunAssembly::paperOfTheLanguagesRegion() {
    QFETCH(QByteArray, tag);
    QFETCH(std::optional<Paper>, chosen);
    QFETCH(Paper, paper);
    CRunRequest request = Request(PageStyle::Modern, tag);
    request.paper = chosen;
    const CRunAssembly assembly(request, CDefaultScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    // The paper is settled while the assembly is built, so the options can be read without writing
    // a page.
    QCOMPARE(assembly.Options().m_paper, paper);
}

// Each row that stops names the kind of problem and the text it concerns. In the rows that go on,
// kind and given only fill their columns and are not compared.
void TestRunAssembly::problems_data() {
    QTest::addColumn<PageStyle>("style");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("weekStart");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<CRequestProblem::Kind>("kind");
    QTest::addColumn<QByteArray>("given");

    using Kind = CRequestProblem::Kind;
    QTest::newRow("the classic style has tables for en and fr only")
        << PageStyle::Classic << QByteArray("pt-BR") << QByteArray() << QByteArray() << true
        << Kind::LanguageNotWritten << QByteArray("pt-BR");
    // The language is fine here, so the week start is what stops the run. The problem carries no
    // text, as the kind says it all.
    QTest::newRow("the classic style cannot begin on the locale's day")
        << PageStyle::Classic << QByteArray("fr") << QByteArray("locale") << QByteArray() << true
        << Kind::LocaleWeekStartNotWritten << QByteArray();
    // Both choices are wrong for the classic style, and a request reports one problem: the
    // language's. Changing the order of the checks changes what the user is told.
    QTest::newRow("the language is judged before the week start")
        << PageStyle::Classic << QByteArray("de") << QByteArray("locale") << QByteArray() << true
        << Kind::LanguageNotWritten << QByteArray("de");
    QTest::newRow("a tag no locale data holds")
        << PageStyle::Modern << QByteArray("xx-QQ") << QByteArray() << QByteArray() << true
        << Kind::UnknownLanguage << QByteArray("xx-QQ");
    QTest::newRow("a zone the system does not know")
        << PageStyle::Modern << QByteArray("de") << QByteArray() << QByteArray("Mars/Olympus")
        << true << Kind::UnknownTimeZone << QByteArray("Mars/Olympus");
    // The pair to the row above: the same request with a known zone goes on, so it was the zone
    // that stopped the other.
    QTest::newRow("a zone the system knows")
        << PageStyle::Modern << QByteArray("de") << QByteArray() << QByteArray("Europe/Paris")
        << false << Kind::UnknownTimeZone << QByteArray();
    QTest::newRow("the modern style takes the locale's day")
        << PageStyle::Modern << QByteArray("fr") << QByteArray("locale") << QByteArray() << false
        << Kind::UnknownTimeZone << QByteArray();
}

void TestRunAssembly::problems() {
    QFETCH(PageStyle, style);
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, weekStart);
    QFETCH(QByteArray, zone);
    QFETCH(bool, stopped);
    QFETCH(CRequestProblem::Kind, kind);
    QFETCH(QByteArray, given);

    CRunRequest request = Request(style, tag, weekStart);
    request.timeZone = zone.toStdString();
    // The request is judged twice, here without an assembly and below by the assembly's own
    // constructor. A front end can then ask before it builds anything and get the same answer.
    const std::optional<CRequestProblem> problem = JudgeRequest(request);
    QCOMPARE(problem.has_value(), stopped);
    CRunAssembly assembly(request, CDefaultScheme());
    QCOMPARE(assembly.StoppedBy(),
             stopped ? CRunAssembly::Stop::Problem : CRunAssembly::Stop::None);
    if (!stopped) {
        // With no problem there is nothing to dereference below.
        return;
    }
    QCOMPARE(problem->kind, kind);
    QCOMPARE(Bytes(problem->given), given);
    // Compares the whole optional, so the assembly must hold the same kind and text, not just some
    // problem.
    QVERIFY(assembly.Problem() == problem);
    // A request with a problem writes nothing.
    test::CMemoryFileSystem files;
    QCOMPARE(assembly.Write("/pages/year.htm", files).result, CGenerationOutcome::Result::Refused);
    QVERIFY(files.files.empty());
}

// The kind travels as an int and is cast back to nothing: both sides are compared as numbers. The
// year column is the one the verdict must name, and 0 where the fault lies in the order of the two
// ends.
void TestRunAssembly::refusedRangeReadsNoFile_data() {
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("year");
    // The test starts every range in December, so this one goes from December 2000 to November
    // 1999. Both years are within the calendar, which leaves the order as the only reason to
    // refuse.
    QTest::newRow("backward by a month")
        << 2000 << 1999 << 11 << int(CRangeVerdict::Kind::Backward) << 0;
    QTest::newRow("a year past the calendar")
        << 1999 << 10000 << 1 << int(CRangeVerdict::Kind::YearOutside) << 10000;
    // Here it is the first year that lies outside, in the row above the last; the verdict must
    // name the right one of the two.
    QTest::newRow("a year below zero")
        << -1 << 1999 << 1 << int(CRangeVerdict::Kind::YearOutside) << -1;
}

// The range is judged before any calendar file is read: a broken one is not even named.
void TestRunAssembly::refusedRangeReadsNoFile() {
    QFETCH(int, fromYear);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);
    QFETCH(int, kind);
    QFETCH(int, year);

    CRunRequest request;
    request.fromYear = fromYear;
    request.fromMonth = 12;
    request.toYear = toYear;
    request.toMonth = toMonth;
    // The file is known to fail when it is read, so an EventError would give away that the reading
    // came before the check of the range.
    request.eventFiles = {{Fixture("broken-line.ics"), false}};
    CRunAssembly assembly(request, CDefaultScheme());
    // A range that cannot be served is Refused, with the details in Verdict; Stop::Problem is kept
    // for choices that Problem describes.
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::Refused);
    QCOMPARE(int(assembly.Verdict().kind), kind);
    QCOMPARE(assembly.Verdict().year, year);
    QVERIFY(!assembly.EventError());
    // A refused range has no months, so nothing can be counted or drawn from it.
    QCOMPARE(assembly.MonthCount(), 0L);
    test::CMemoryFileSystem files;
    const CGenerationOutcome outcome = assembly.Write("/pages/year.htm", files);
    QCOMPARE(outcome.result, CGenerationOutcome::Result::Refused);
    QVERIFY(files.files.empty());
}

// The lunch of folded-escaped.ics, floating at 12:15 on 15 April 2026, in the short time of
// the pages' language: Egyptian Arabic writes its own digits.
void TestRunAssembly::eventTimesInThePagesLanguage_data() {
    // The expected text is what the page holds in UTF-8. The French row has time and summary in
    // one piece, so it also checks that they stand side by side with a single space.
    QTest::addColumn<PageStyle>("style");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("classic French on the 24-hour clock")
        << PageStyle::Classic << QByteArray("fr") << QByteArray("12:15 Lunch, then a walk");
    QTest::newRow("modern Egyptian Arabic in its own digits")
        << PageStyle::Modern << QByteArray("ar-EG")
        << QByteArray("\xD9\xA1\xD9\xA2:\xD9\xA1\xD9\xA5");
}

void TestRunAssembly::eventTimesInThePagesLanguage() {
    QFETCH(PageStyle, style);
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, shown);

    // The event's time is floating, without a zone, so the page shows the hour as the file has it
    // and the request names no zone.
    CRunAssembly assembly(April2026(style, tag, {{Fixture("folded-escaped.ics"), false}}),
                          CDefaultScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    test::CMemoryFileSystem files;
    QCOMPARE(assembly.Write("/pages/april.html", files).result,
             CGenerationOutcome::Result::Written);
    const QByteArray page = Bytes(files.files["/pages/april.html"].bytes);
    // On failure the whole page is printed, which shows how the time was written instead.
    QVERIFY2(page.contains(shown), page.constData());
}

// A broken file after a good one, read strictly: the run stops, naming the file and its line.
void TestRunAssembly::unusableFileStopsTheRun() {
    // Kept in a variable because the error must begin with this very path.
    const std::string broken = Fixture("broken-line.ics");
    CRunRequest request =
        April2026(PageStyle::Classic, "fr", {{Fixture("names.ics"), false}, {broken, true}});
    // Strict reading is what turns a fault in a file into a stop; warningsLetTheRunGoOn leaves it
    // off and goes on with a warning.
    request.strict = true;
    CRunAssembly assembly(request, CDefaultScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::EventFile);
    QVERIFY(assembly.EventError());
    // The whole text is compared, so the path, the line and the parser's own words must all be
    // there. If the parser's wording changes, this expectation changes with it.
    QCOMPARE(Bytes(assembly.EventError()->Text()),
             Bytes(broken + ": line 6: Can't parse as DATE-TIME value in DTSTART property. "
                            "Removing entire property: 2026013"));
    // Pages without the file's notes would pass for complete ones: none are written.
    test::CMemoryFileSystem files;
    QCOMPARE(assembly.Write("/pages/april.html", files).result,
             CGenerationOutcome::Result::Refused);
    QVERIFY(files.files.empty());
}

// A rule that repeats too often is no reason to stop: one warning names the file and its line, and
// the event still stands on the page.
void TestRunAssembly::warningsLetTheRunGoOn() {
    CRunAssembly assembly(April2026(PageStyle::Modern, "de", {{Fixture("secondly.ics"), false}}),
                          CDefaultScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    QCOMPARE(assembly.Warnings().size(), std::size_t(1));
    // Only the end of the path and the line are looked for, so the folder of the fixtures does not
    // matter.
    QVERIFY2(Bytes(assembly.Warnings()[0]).contains("secondly.ics: line 4"),
             assembly.Warnings()[0].c_str());
    test::CMemoryFileSystem files;
    QCOMPARE(assembly.Write("/pages/april.html", files).result,
             CGenerationOutcome::Result::Written);
    QVERIFY(Bytes(files.files["/pages/april.html"].bytes).contains("Tick"));
}

// The notes come a block of 400 years at a time: 2000-2399, 2400-2799 and 2800. "Tick" repeats
// too often in each of them, "Late tick" only from 2800; each is told once, the first before
// the run, the second in its outcome.
void TestRunAssembly::laterYearsWarningsReachTheOutcome() {
    // The warnings begin with the path as it was given, so it is kept for building both expected
    // texts.
    const std::string file = Fixture("late-warnings.ics");
    CRunRequest request = April2026(PageStyle::Classic, "en", {{file, false}});
    // Together with the end below this makes 801 years: two full blocks of 400 and a third with
    // the year 2800 alone. A shorter range would not reach the event that warns late.
    request.fromYear = 2000;
    request.fromMonth = 1;
    request.toYear = 2800;
    request.toMonth = 12;
    CRunAssembly assembly(request, CDefaultScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    const QByteArray tick = Bytes(file +
                                  ": line 4: the rule of the event \"Tick\" repeats too "
                                  "often to be followed over the whole range; only its "
                                  "first occurrences in it are shown");
    const QByteArray late = Bytes(file +
                                  ": line 10: the rule of the event \"Late tick\" repeats "
                                  "too often to be followed over the whole range; only its "
                                  "first occurrences in it are shown");
    // Before Write only the first block has been read, so "Late tick" cannot be known yet.
    QCOMPARE(assembly.Warnings().size(), std::size_t(1));
    QCOMPARE(Bytes(assembly.Warnings()[0]), tick);
    test::CMemoryFileSystem files;
    const CGenerationOutcome outcome = assembly.Write("/pages/all.html", files);
    QCOMPARE(outcome.result, CGenerationOutcome::Result::Written);
    // "Tick" comes up again in the later blocks and must not be told a second time, so the outcome
    // holds the new warning alone. A caller shows both lists to tell the user everything.
    QCOMPARE(outcome.warnings.size(), std::size_t(1));
    QCOMPARE(Bytes(outcome.warnings[0]), late);
    // The event is cut short, not left out: its first occurrences are on the page.
    QVERIFY(Bytes(files.files["/pages/all.html"].bytes).contains("Late tick"));
}

// What the front end's guard does to a reading: a path that is no regular file refused
// unopened, and a cancelled reading that stops the run with nothing written and no file blamed.
void TestRunAssembly::guardedReading_data() {
    // The stop column also decides what Write must answer: Written for None, and Refused for the
    // two others.
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<bool>("regularFilesOnly");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<CRunAssembly::Stop>("stop");
    QTest::newRow("a pipe is refused where only regular files are read")
        << true << true << false << CRunAssembly::Stop::EventFile;
    // The flag is already set when the assembly is built. The file itself is good, so nothing but
    // the flag can stop the run.
    QTest::newRow("a cancelled reading stops the run")
        << false << false << true << CRunAssembly::Stop::Cancelled;
    QTest::newRow("an uncancelled reading of regular files goes on")
        << false << true << false << CRunAssembly::Stop::None;
}

void TestRunAssembly::guardedReading() {
    QFETCH(bool, fifo);
    QFETCH(bool, regularFilesOnly);
    QFETCH(bool, cancelled);
    QFETCH(CRunAssembly::Stop, stop);
    QTemporaryDir folder;
    std::string path = Fixture("names.ics");
    // Opening a pipe for reading waits until someone writes to it, and here nobody does. The
    // refusal has to come before the file is opened, or the test would hang.
    if (fifo) {
        path = folder.filePath(QStringLiteral("feed.ics")).toStdString();
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    }
    // The assembly gets a pointer to this flag, so it is declared first and outlives the assembly.
    const std::atomic<bool> cancel{cancelled};
    CRunAssembly assembly(April2026(PageStyle::Classic, "fr", {{path, false}}), CDefaultScheme(),
                          {.regularFilesOnly = regularFilesOnly, .cancel = &cancel});
    // A cancelled reading must come out as Cancelled and not as EventFile, so that no file is
    // blamed for the user's own choice.
    QCOMPARE(assembly.StoppedBy(), stop);
    if (fifo) {
        // The message starts with the path and gives the reason in plain words, as there is no
        // line to point to in a file that was not read.
        QCOMPARE(Bytes(assembly.EventError()->Text()),
                 Bytes(path + ": it is not a regular file (a device or a pipe, say)"));
    }
    test::CMemoryFileSystem files;
    QCOMPARE(assembly.Write("/pages/april.html", files).result,
             stop == CRunAssembly::Stop::None ? CGenerationOutcome::Result::Written
                                              : CGenerationOutcome::Result::Refused);
}

// The choices the engine and the reading take as they are: the script of the reader's date,
// and what shows of a private event.
void TestRunAssembly::choicesReachTheEngine() {
    CRunRequest request = April2026(PageStyle::Modern, "de", {{Fixture("private.ics"), false}});
    // The private event of the fixture is in June, so the month of the helper's range is moved.
    request.fromMonth = request.toMonth = 6;
    request.markToday = true;
    request.privateEvents = PrivateEvents::Show;
    CRunAssembly assembly(request, CDefaultScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    // The mark for today is checked in the options, and the private event below in the page
    // itself, as it takes effect in the reading.
    QVERIFY(assembly.Options().m_markToday);
    test::CMemoryFileSystem files;
    QCOMPARE(assembly.Write("/pages/june.html", files).result, CGenerationOutcome::Result::Written);
    QVERIFY(Bytes(files.files["/pages/june.html"].bytes).contains("Doctor"));

    // A second assembly is built from the changed request, since the choices are taken when an
    // assembly is constructed.
    request.markToday = false;
    request.privateEvents = PrivateEvents::Hide;
    CRunAssembly hiding(request, CDefaultScheme());
    QVERIFY(!hiding.Options().m_markToday);
    test::CMemoryFileSystem hidden;
    QCOMPARE(hiding.Write("/pages/june.html", hidden).result, CGenerationOutcome::Result::Written);
    // The same page is written as before, only without the event's summary: hiding it does not
    // fail the run.
    QVERIFY(!Bytes(hidden.files["/pages/june.html"].bytes).contains("Doctor"));
}

// The path reaches the run as the UTF-8 text it was given.
void TestRunAssembly::writesToTheGivenPath() {
    // Nothing but the layout is set, so this also shows that a request of defaults can be written.
    CRunRequest request;
    request.layout = Layout::OneFile;
    CRunAssembly assembly(request, CDefaultScheme());
    test::CMemoryFileSystem files;
    // The literal is split because a hex escape takes in every hex digit that follows: the "e"
    // after \xA9 would be read as part of the number. The two pieces are joined into one path by
    // the compiler.
    const std::string path =
        "/pages/Ann\xC3\xA9"
        "e.htm";
    const CGenerationOutcome outcome = assembly.Write(path, files);
    QCOMPARE(outcome.result, CGenerationOutcome::Result::Written);
    // The outcome gives back the path as it was passed in, byte for byte, so a caller can open the
    // page with it.
    QCOMPARE(Bytes(outcome.firstPage), Bytes(path));
    // A single file without a feed has nothing beside it, and a second spelling of the name would
    // show up as a second entry.
    QCOMPARE(files.files.size(), std::size_t(1));
    QVERIFY(files.files.count(path) == 1);
}

// A range in another calendar's years and months gives that calendar's months, each on a page
// named by them, on the days the calendar's tables give.
void TestRunAssembly::otherCalendars_data() {
    // The year and months are counted in the row's own calendar. The page column is the first
    // page's name without folder and ending: year, then the month in two digits. The first day is
    // the Gregorian date on which that month begins.
    QTest::addColumn<QByteArray>("calendar");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<long>("months");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("firstDay");

    // Nowruz 1403 on 20 March 2024.
    QTest::newRow("a Persian year in 12 pages")
        << QByteArray("persian") << QByteArray("en") << 1403 << 1 << 12 << 12L
        << QByteArray("cal-1403-01") << QByteArray("2024-03-20");
    // "locale" picks the calendar the language's region uses, so the same page and day are
    // expected as in the row that names Persian.
    QTest::newRow("the language's own calendar: Persian for fa")
        << QByteArray("locale") << QByteArray("fa") << 1403 << 1 << 1 << 1L
        << QByteArray("cal-1403-01") << QByteArray("2024-03-20");
    // Elul 5784, the 13th month of a leap year, began on 4 September 2024, 29 days before
    // Rosh Hashanah 5785.
    QTest::newRow("a Hebrew leap year's 13th month")
        << QByteArray("hebrew") << QByteArray("he") << 5784 << 13 << 13 << 1L
        << QByteArray("cal-5784-13") << QByteArray("2024-09-04");
    // Ramadan 1445 began on 11 March 2024 in Saudi Arabia.
    QTest::newRow("Umm al-Qura's Ramadan")
        << QByteArray("islamic-umalqura") << QByteArray("ar") << 1445 << 9 << 9 << 1L
        << QByteArray("cal-1445-09") << QByteArray("2024-03-11");
}

void TestRunAssembly::otherCalendars() {
    QFETCH(QByteArray, calendar);
    QFETCH(QByteArray, tag);
    QFETCH(int, year);
    QFETCH(int, fromMonth);
    QFETCH(int, toMonth);
    QFETCH(long, months);
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, firstDay);

    CRunRequest request = Request(PageStyle::Modern, tag);
    request.calendar = calendar.toStdString();
    // Set after Request, since the years are of use only together with the calendar above: 1403 is
    // a Persian year here, not a Gregorian one.
    request.fromYear = request.toYear = year;
    request.fromMonth = fromMonth;
    request.toMonth = toMonth;
    CRunAssembly assembly(request, CDefaultScheme());
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::None);
    QCOMPARE(assembly.MonthCount(), months);
    test::CMemoryFileSystem files;
    const CGenerationOutcome outcome = assembly.Write("/pages/cal.html", files);
    QCOMPARE(outcome.result, CGenerationOutcome::Result::Written);
    // One page for each month and the index at the chosen path: the Persian year gives 12 + 1 = 13
    // files.
    QCOMPARE(outcome.filesWritten, months + 1);
    const QByteArray first = Bytes(files.files["/pages/" + page.toStdString() + ".html"].bytes);
    // The first time element of a month's page is its first day. The text searched for is 16
    // characters long, so the date starts 16 further on and takes ten characters, as in
    // "2024-03-20".
    const qsizetype day = first.indexOf("<time datetime=\"");
    QCOMPARE(first.mid(day + 16, 10), firstDay);
}

// What stops a run in another calendar, and a Gregorian grid with the Hijri date under each
// number, whose range stays Gregorian: Ramadan 1445 began on 11 March 2024.
void TestRunAssembly::calendarProblems_data() {
    // The kind and the number of months are compared only where the run stops with a Problem. For
    // the rows that are refused or go on they are fillers.
    QTest::addColumn<PageStyle>("style");
    QTest::addColumn<QByteArray>("calendar");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<CRunAssembly::Stop>("stop");
    QTest::addColumn<CRequestProblem::Kind>("kind");
    QTest::addColumn<int>("monthsInYear");

    using Kind = CRequestProblem::Kind;
    using Stop = CRunAssembly::Stop;
    // An unknown name is a problem of the request, so the range is not judged: there is no
    // calendar to count it in.
    QTest::newRow("a calendar ICU does not know")
        << PageStyle::Modern << QByteArray("julian") << QByteArray() << 1403 << 1 << 1403 << 1
        << Stop::Problem << Kind::UnknownCalendar << 0;
    QTest::newRow("a second calendar ICU does not know")
        << PageStyle::Modern << QByteArray("gregorian") << QByteArray("mayan") << 2024 << 1 << 2024
        << 1 << Stop::Problem << Kind::UnknownSecondCalendar << 0;
    // The classic style knows the calendar's name but has no pages for it, which is a different
    // kind from an unknown name.
    QTest::newRow("the classic style writes Gregorian months only")
        << PageStyle::Classic << QByteArray("persian") << QByteArray() << 1403 << 1 << 1403 << 1
        << Stop::Problem << Kind::CalendarNotWritten << 0;
    QTest::newRow("nor a second date")
        << PageStyle::Classic << QByteArray("gregorian") << QByteArray("hebrew") << 2024 << 1
        << 2024 << 1 << Stop::Problem << Kind::SecondCalendarNotWritten << 0;
    // The problem also carries how many months the year has, 12, so that the message can say it.
    // The year before, 5784, is a leap year, and its 13th month is written in otherCalendars.
    QTest::newRow("a common Hebrew year has no 13th month")
        << PageStyle::Modern << QByteArray("hebrew") << QByteArray() << 5785 << 13 << 5785 << 13
        << Stop::Problem << Kind::MonthPastYear << 12;
    // Both months exist in the year, so this is no Problem: the order of the range is judged later
    // and ends in Refused.
    QTest::newRow("backward in the calendar's own months")
        << PageStyle::Modern << QByteArray("persian") << QByteArray() << 1403 << 2 << 1403 << 1
        << Stop::Refused << Kind::UnknownLanguage << 0;
    // The Persian year 9500 begins in the Gregorian year 9500 + 621 = 10121, past the last year of
    // the engine's days.
    QTest::newRow("a year whose days the engine does not hold")
        << PageStyle::Modern << QByteArray("persian") << QByteArray() << 1403 << 1 << 9500 << 1
        << Stop::Refused << Kind::UnknownLanguage << 0;
    QTest::newRow("a Gregorian grid with a second calendar")
        << PageStyle::Modern << QByteArray("gregorian") << QByteArray("islamic-umalqura") << 2024
        << 3 << 2024 << 3 << Stop::None << Kind::UnknownLanguage << 0;
}

void TestRunAssembly::calendarProblems() {
    QFETCH(PageStyle, style);
    QFETCH(QByteArray, calendar);
    QFETCH(QByteArray, second);
    QFETCH(int, fromYear);
    QFETCH(int, fromMonth);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);
    QFETCH(CRunAssembly::Stop, stop);
    QFETCH(CRequestProblem::Kind, kind);
    QFETCH(int, monthsInYear);

    CRunRequest request = Request(style, "en");
    request.calendar = calendar.toStdString();
    request.secondCalendar = second.toStdString();
    request.fromYear = fromYear;
    request.fromMonth = fromMonth;
    request.toYear = toYear;
    request.toMonth = toMonth;
    request.layout = Layout::OneFile;
    // The constructor judges the calendars, then the range in their months; the stop tells which
    // of the two failed.
    CRunAssembly assembly(request, CDefaultScheme());
    QCOMPARE(assembly.StoppedBy(), stop);
    test::CMemoryFileSystem files;
    const CGenerationOutcome outcome = assembly.Write("/pages/cal.html", files);
    // Problem() is dereferenced only for this stop, as a refused range has its reason in the
    // verdict.
    if (stop == CRunAssembly::Stop::Problem) {
        QCOMPARE(assembly.Problem()->kind, kind);
        QCOMPARE(assembly.Problem()->monthsInYear, monthsInYear);
    }
    if (stop != CRunAssembly::Stop::None) {
        QCOMPARE(outcome.result, CGenerationOutcome::Result::Refused);
        QVERIFY(files.files.empty());
        // What follows looks at a written page, which only the row with the second calendar has.
        return;
    }
    const QByteArray page = Bytes(files.files["/pages/cal.html"].bytes);
    // March 2024 has 31 days and each has one second date, so the grid gives none to cells outside
    // the month.
    QCOMPARE(page.count("<small class=\"second\">"), 31);
    // The large number and the machine-readable date stay Gregorian; the second calendar adds only
    // the small text looked for below.
    QVERIFY(page.contains("<time datetime=\"2024-03-11\"><span aria-hidden=\"true\">11</span>"));
    QVERIFY(page.contains("</time><small class=\"second\">1 Ramadan</small>"));
}

// A year the engine's days do not hold is refused with the years of that calendar the days
// hold whole, worked out by hand: the Persian year Y begins at Nowruz of the Gregorian year
// Y + 621, so 1 January 100 lies in -522 and 31 December 9999 in 9378; the Hebrew year Y
// begins in the autumn of Y - 3761, so the days hold 3861 to 13759 whole; the Japanese years
// of a range are the Gregorian ones.
void TestRunAssembly::yearOutsideInTheCalendarsYears_data() {
    // The year column is the year refused, while firstYear and lastYear are the bounds the user
    // can be told. The calendar's name is empty, and both bounds are 0, where the plain Gregorian
    // message applies.
    QTest::addColumn<QByteArray>("calendar");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<int>("year");
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("lastYear");
    // 9378 begins in March 9999, so its early months still fit. Dey, the tenth month, begins in
    // late December and runs into January 10000, which is enough to refuse it. The last whole year
    // is therefore 9377.
    QTest::newRow("persian, the last year's Dey runs past the days")
        << QByteArray("persian") << QByteArray() << 1403 << 1 << 9378 << 10 << 9378
        << QByteArray("persian") << -521 << 9377;
    QTest::newRow("persian, far past them")
        << QByteArray("persian") << QByteArray() << 1403 << 1 << 20000 << 1 << 20000
        << QByteArray("persian") << -521 << 9377;
    // Tishri of 3860 falls in the autumn of 3860 - 3761 = 99, before 1 January 100. Here the first
    // year of the range is the one refused, and 3861, which begins in the autumn of 100, is the
    // first whole one.
    QTest::newRow("hebrew, the first year's Tishri before them")
        << QByteArray("hebrew") << QByteArray() << 3860 << 1 << 5784 << 1 << 3860
        << QByteArray("hebrew") << 3861 << 13759;
    // No shift between the years here, so the bounds are the engine's own, 100 and 9999.
    QTest::newRow("japanese, in Gregorian years")
        << QByteArray("japanese") << QByteArray() << 2024 << 1 << 10000 << 1 << 10000
        << QByteArray("japanese") << 100 << 9999;
    // The second calendar only adds text to the cells. It has no part in judging the range, so the
    // verdict does not name it.
    QTest::newRow("a Gregorian grid with a second calendar keeps the Gregorian words")
        << QByteArray("gregorian") << QByteArray("hebrew") << 2024 << 1 << 10000 << 1 << 10000
        << QByteArray() << 0 << 0;
}

void TestRunAssembly::yearOutsideInTheCalendarsYears() {
    QFETCH(QByteArray, calendar);
    QFETCH(QByteArray, second);
    QFETCH(int, fromYear);
    QFETCH(int, fromMonth);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);
    QFETCH(int, year);
    QFETCH(QByteArray, named);
    QFETCH(int, firstYear);
    QFETCH(int, lastYear);

    CRunRequest request = Request(PageStyle::Modern, "en");
    request.calendar = calendar.toStdString();
    request.secondCalendar = second.toStdString();
    request.fromYear = fromYear;
    request.fromMonth = fromMonth;
    request.toYear = toYear;
    request.toMonth = toMonth;
    CRunAssembly assembly(request, CDefaultScheme());
    // The calendars are known and the months exist, so the stop is Refused and the details are in
    // the verdict, not in Problem.
    QCOMPARE(assembly.StoppedBy(), CRunAssembly::Stop::Refused);
    // A reference into the assembly, valid as long as the assembly is.
    const CRangeVerdict& verdict = assembly.Verdict();
    QCOMPARE(verdict.kind, CRangeVerdict::Kind::YearOutside);
    QCOMPARE(verdict.year, year);
    QCOMPARE(Bytes(verdict.calendar), named);
    QCOMPARE(verdict.firstYear, firstYear);
    // Together with firstYear this gives whole years only: a year of which just some months fit,
    // such as the Persian 9378, lies outside the bounds.
    QCOMPARE(verdict.lastYear, lastYear);
}

// This main needs no GUI application, as the tests here write HTML and no PDF. The moc output is
// included below because the class with Q_OBJECT stands in this source file.
QTEST_GUILESS_MAIN(TestRunAssembly)
#include "tst_runassembly.moc"
