/*
 * Presses the main dialog's Generate button and checks everything a run leaves behind: the
 * messages, the number of save prompts, the pages opened and the files with their bytes. A test
 * makes its own fixture, sets the dialog's controls or the stored event files, queues the answer
 * to the save prompt and clicks. The run is over when the click returns, so the fixture's records
 * and its folder can be read at once. Answers and settings therefore have to be in place before
 * the click.
 */
#include "DialogFixture.h"

#include "settings/EventFiles.h"
#include "tests/support/DayCells.h"
#include "ui/PageOptionsDlg.h"
#include "ui/YearEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace quarnel;
using quarnel::test::CDialogFixture;

namespace {

// The classic page's first and last bytes, with CR LF line ends. The modern style begins with a
// doctype instead.
const QByteArray kPageHead = "<html><body bgcolor=#FFFFFF>\r\n";
const QByteArray kPageEnd = "</body></html>\r\n";

// Reads without text conversion, so CR LF stays as written. A file that cannot be opened gives
// empty bytes, which pass a check that something is absent; pair such a check with one that the
// file or some text is there.
QByteArray Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// The files in the fixture's folder beside its settings file.
QStringList FilesIn(const CDialogFixture& f) {
    // Sorted by name, which for month pages is also the order of their dates, as the month has two
    // digits. Subfolders are neither listed nor entered.
    QStringList names = QDir(f.settings.Folder()).entryList(QDir::Files, QDir::Name);
    names.removeAll(QFileInfo(f.settings.Path()).fileName());
    return names;
}

// The path is queued first because the prompt is answered during the click. A run refused earlier
// does not ask for it, so tests of a refusal count the prompts as well.
void Generate(CDialogFixture& f, const QString& path) {
    f.prompts.savePaths.push_back(path);
    f.Find<QPushButton>("generate").click();
}

}  // namespace

// Qt Test pairs a slot ending in "_data" with the slot of the same name without it: the first
// fills a table, the second runs once for each row. The two names have to change together.
class TestGenerate : public QObject {
    Q_OBJECT

private slots:
    void refusedBeforeThePrompt_data();
    void refusedBeforeThePrompt();
    void equalEndsReachThePrompt();
    void cancelledPrompt();
    void monthPagesWithLinks();
    void oneFileHoldsTheWholeRange();
    void englishNamesInOneFile();
    void modernPagesInTheChosenLanguage_data();
    void modernPagesInTheChosenLanguage();
    void fileThatCannotBeCreated_data();
    void fileThatCannotBeCreated();
    void fullDiskIsNamedWithoutClosingMessage();
    void readOnlyFolderKeepsItsPages();
    void lettersInYearBoxDoNotStopTheRun();
    void enterInYearBoxRunsGenerate();
    void openShowsWhereAReaderStarts_data();
    void openShowsWhereAReaderStarts();
    void aRunThatFailsOffersNothingToOpen();
    void aPdfNameWritesOneDocumentThatOpenShows();
    void aPdfNameLeavesTheFragmentsToThePages();
    void aPageTheBrowserCannotShowIsNamed();
    void classicChoicesThatAPdfCanHold_data();
    void classicChoicesThatAPdfCanHold();
    void storedCalendarsReachTheirDays();
    void unusableCalendarStopsBeforeThePrompt_data();
    void unusableCalendarStopsBeforeThePrompt();
    void leftOutLinesAreNamedAndTheRunGoesOn();
    void laterYearsWarningsFollowTheOutcome();
    void aPdfSaysTheFilesWarningsOnce();
    void storedPrivateChoiceIsTheRuns_data();
    void storedPrivateChoiceIsTheRuns();
};

// The months are list indexes, so 0 is January and 11 is December.
void TestGenerate::refusedBeforeThePrompt_data() {
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<QString>("fromYear");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<QString>("toYear");
    QTest::addColumn<QString>("message");
    const QString backward = "Hey, it's not 'back to future',\nselect a valid date range";
    // January 2000 back to December 1999: the month index rises from 0 to 11, so only a comparison
    // that puts the year first sees the step back.
    QTest::newRow("backward by one month") << 0 << "2000" << 11 << "1999" << backward;
    // June back to May of one year, where the years are equal and the months decide.
    QTest::newRow("backward within a year") << 5 << "1999" << 4 << "1999" << backward;
    // One above the last year allowed. Both ends are the same, so the order of the range cannot be
    // what is refused.
    QTest::newRow("from year past the calendar")
        << 0 << "10000" << 0 << "10000"
        << "The year 10000 is outside the calendar.\nEnter a year from 100 to 9999.";
    // 1999 to -1 runs backward too, yet the message expected is the one about the year: an
    // impossible year is reported ahead of the order.
    QTest::newRow("to year below zero")
        << 0 << "1999" << 0 << "-1"
        << "The year -1 is outside the calendar.\nEnter a year from 100 to 9999.";
}

void TestGenerate::refusedBeforeThePrompt() {
    QFETCH(int, fromMonth);
    QFETCH(QString, fromYear);
    QFETCH(int, toMonth);
    QFETCH(QString, toYear);
    QFETCH(QString, message);
    CDialogFixture f;
    f.Find<QComboBox>("fromMonth").setCurrentIndex(fromMonth);
    f.Find<CYearEdit>("fromYear").setText(fromYear);
    f.Find<QComboBox>("toMonth").setCurrentIndex(toMonth);
    f.Find<CYearEdit>("toYear").setText(toYear);
    Generate(f, f.Path("year.htm"));
    QCOMPARE(f.prompts.messages, QStringList({message}));
    // With the path still queued, a count of 0 shows that the refusal came before the prompt and
    // not from it.
    QCOMPARE(f.prompts.savePromptsShown, 0);
    QVERIFY(FilesIn(f).isEmpty());
}

// The nearest case to a backward range that must be accepted: May 2001 to May 2001 is one month,
// index 4 giving "05" in the name. A single page has no neighbour, hence no link.
void TestGenerate::equalEndsReachThePrompt() {
    CDialogFixture f;
    f.Find<QComboBox>("fromMonth").setCurrentIndex(4);
    f.Find<CYearEdit>("fromYear").setText("2001");
    f.Find<QComboBox>("toMonth").setCurrentIndex(4);
    f.Find<CYearEdit>("toYear").setText("2001");
    Generate(f, f.Path("year.htm"));
    QCOMPARE(f.prompts.savePromptsShown, 1);
    QCOMPARE(FilesIn(f), QStringList({"year-2001-05.htm"}));
    const QByteArray page = Contents(f.Path("year-2001-05.htm"));
    QVERIFY(!page.contains("<a href"));
}

void TestGenerate::cancelledPrompt() {
    CDialogFixture f;
    // An empty optional is the cancelled prompt. It is queued by hand because the helper takes a
    // path.
    f.prompts.savePaths.push_back(std::nullopt);
    f.Find<QPushButton>("generate").click();
    QCOMPARE(f.prompts.savePromptsShown, 1);
    QVERIFY(f.prompts.messages.isEmpty());
    QVERIFY(FilesIn(f).isEmpty());
}

// The controls are left as the fixture sets them: December 1998 to January 2000, a file for each
// month. That makes 1 + 12 + 1 = 14 pages.
void TestGenerate::monthPagesWithLinks() {
    CDialogFixture f;
    Generate(f, f.Path("year.htm"));

    QStringList expected;
    expected << "year-1998-12.htm";
    for (int month = 1; month <= 12; ++month) {
        // Pads to two digits, so March is "03" and the expected list is already in the folder
        // listing's order.
        expected << QStringLiteral("year-1999-%1.htm").arg(month, 2, 10, QLatin1Char('0'));
    }
    expected << "year-2000-01.htm";
    QCOMPARE(FilesIn(f), expected);
    QCOMPARE(f.prompts.messages,
             QStringList({"The calendars has been written to the file beginning with year\nin "
                          "directory " +
                          f.settings.Folder() + "/"}));

    const QByteArray first = Contents(f.Path("year-1998-12.htm"));
    QVERIFY(first.startsWith(kPageHead));
    QVERIFY(first.endsWith(kPageEnd));
    // Links stay inside the range: the first page points on to January 1999 but not back to
    // November 1998, and the last page points only back.
    QVERIFY(first.contains("<a href='year-1999-01.htm'>Janvier 1999</a>"));
    QVERIFY(!first.contains("Novembre 1998"));
    const QByteArray last = Contents(f.Path("year-2000-01.htm"));
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "c" and "e" of "cembre" would join \xE9. The "v" of "F\xE9vrier" is no hex digit, so that
    // one needs no split. E9 is the Latin-1 byte for é.
    QVERIFY(
        last.contains("<a href='year-1999-12.htm'>D\xE9"
                      "cembre 1999</a>"));
    QVERIFY(!last.contains("F\xE9vrier 2000"));
}

void TestGenerate::oneFileHoldsTheWholeRange() {
    CDialogFixture f;
    // The box starts ticked, so one click asks for a single file.
    f.Find<QCheckBox>("oneFilePerMonth").click();
    const QString path = f.Path("calendar.html");
    Generate(f, path);
    QCOMPARE(FilesIn(f), QStringList({"calendar.html"}));
    QCOMPARE(f.prompts.messages,
             QStringList({"The calendar has been written to the file :\n" + path}));
    const QByteArray page = Contents(path);
    QVERIFY(page.startsWith(kPageHead));
    QVERIFY(page.endsWith(kPageEnd));
    // One head and one end for all fourteen months, not a page for each strung together.
    QCOMPARE(page.count("<html>"), 1);
    QCOMPARE(page.count("</html>"), 1);
    QVERIFY(!page.contains("<a href"));
    const qsizetype december = page.indexOf(
        "D\xE9"
        "cembre");
    const qsizetype june = page.indexOf("Juin");
    QVERIFY(december >= 0);
    // The first December is that of 1998, ahead of June 1999. Had the months started with January
    // 1999, June would come first.
    QVERIFY(june > december);
}

void TestGenerate::englishNamesInOneFile() {
    CDialogFixture f;
    f.Find<QCheckBox>("oneFilePerMonth").click();
    // Index 0 is English here; the tests that leave this list alone get French month names.
    f.Find<QComboBox>("language").setCurrentIndex(0);
    Generate(f, f.Path("calendar.html"));
    const QByteArray page = Contents(f.Path("calendar.html"));
    QVERIFY(page.contains("December"));
    QVERIFY(!page.contains("Janvier"));
}

// A week start of 0 leaves the first day to the language: Monday for German, Saturday for Persian.
// Index 6 is Friday and overrides it.
void TestGenerate::modernPagesInTheChosenLanguage_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("weekStart");
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("firstDay");

    QTest::newRow("German from the language's Monday")
        << "de" << 0 << QByteArray("<html lang=\"de\" dir=\"ltr\">")
        << QByteArray("<th scope=\"col\" class=\"mon\"><abbr title=\"Montag\"");
    QTest::newRow("German from a chosen Friday")
        << "de" << 6 << QByteArray("<html lang=\"de\" dir=\"ltr\">")
        << QByteArray("<th scope=\"col\" class=\"fri\"><abbr title=\"Freitag\"");
    // The Persian name of Saturday is spelled out as its UTF-8 bytes, the form in which it stands
    // in the modern page.
    QTest::newRow("Persian right to left from the language's Saturday")
        << "fa" << 0 << QByteArray("<html lang=\"fa\" dir=\"rtl\">")
        << QByteArray(
               "<th scope=\"col\" class=\"sat\"><abbr title=\"\xD8\xB4\xD9\x86\xD8\xA8\xD9\x87\"");
}

void TestGenerate::modernPagesInTheChosenLanguage() {
    QFETCH(QString, tag);
    QFETCH(int, weekStart);
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, firstDay);
    CDialogFixture f;
    auto& language = f.Find<QComboBox>("language");
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    language.setFocus();
    language.setCurrentIndex(language.findData(tag));
    // A tag the list does not hold gives index -1 and would leave nothing chosen; this stops the
    // test there and not at a puzzling page later.
    QVERIFY(language.currentIndex() > 1);
    // Index 1 is the modern page style, 0 the classic one.
    f.Find<QComboBox>("pageStyle").setCurrentIndex(1);
    f.Find<QComboBox>("weekStart").setCurrentIndex(weekStart);
    f.Find<QCheckBox>("oneFilePerMonth").click();
    Generate(f, f.Path("calendar.html"));
    const QByteArray page = Contents(f.Path("calendar.html"));
    QVERIFY(page.startsWith("<!DOCTYPE html>\n" + html));
    // Only the first 200 bytes of the table head are searched, so the same day's heading further
    // down the page does not count as the first day.
    const qsizetype head = page.indexOf("<thead>");
    QVERIFY(head > 0);
    QVERIFY2(page.mid(head, 200).contains(firstDay), page.mid(head, 200).constData());
}

void TestGenerate::fileThatCannotBeCreated_data() {
    QTest::addColumn<bool>("oneFilePerMonth");
    QTest::addColumn<QString>("failing");
    // A folder that is a regular file stops root as well as everyone else.
    QTest::newRow("the one file") << false << "afile/x.html";
    // In month mode the name gets its year and month before the extension, so x.html becomes
    // x-1998-12.html, and that is the path the message has to name.
    QTest::newRow("the first month page") << true << "afile/x-1998-12.html";
}

void TestGenerate::fileThatCannotBeCreated() {
    QFETCH(bool, oneFilePerMonth);
    QFETCH(QString, failing);
    CDialogFixture f;
    // An empty regular file where the path needs a folder; the system answers "Not a directory"
    // when something is created below it.
    QFile blocker(f.Path("afile"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    if (!oneFilePerMonth) {
        f.Find<QCheckBox>("oneFilePerMonth").click();
    }
    Generate(f, f.Path("afile/x.html"));
    // Exactly one message, also in month mode: the run stops at the first page that fails and does
    // not report all fourteen.
    QCOMPARE(f.prompts.messages,
             QStringList({"The file " + f.Path(failing) +
                          " could NOT be created.\nTry again with another file name of check "
                          "your write persmissions.\n(Not a directory)"}));
    QCOMPARE(FilesIn(f), QStringList({"afile"}));
}

// A write that the disk refuses after the file was created: the failure is named, and no
// closing message claims the calendar was written.
void TestGenerate::fullDiskIsNamedWithoutClosingMessage() {
    // This device opens like a file but refuses each write for lack of space, which brings about a
    // full disk without filling one.
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QSKIP("this system has no /dev/full");
    }
    CDialogFixture f;
    // One file, so that the path is used as given; month mode would add a month to it and write
    // elsewhere.
    f.Find<QCheckBox>("oneFilePerMonth").click();
    Generate(f, QStringLiteral("/dev/full"));
    QCOMPARE(f.prompts.messages,
             QStringList({"The file /dev/full could NOT be written completely.\nCheck the free "
                          "space on the disk and your write permissions.\n(No space left on "
                          "device)"}));
}

// A folder that may not be written over pages of an earlier run: the first changed page is
// named as not replaced, with the system's reason, and keeps its bytes.
void TestGenerate::readOnlyFolderKeepsItsPages() {
    CDialogFixture f;
    const QString folder = f.Path("site");
    QVERIFY(QDir().mkpath(folder));
    const QString page = folder + "/x-1998-12.html";
    {
        // The inner block closes the file, so the old page is complete before the folder is
        // locked.
        QFile old(page);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier run's page");
    }
    // Read and execute only: the page can still be found and read, but nothing in the folder can
    // be created, renamed or removed.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Root is not held back by the permission bits. The answer is kept, because the skip may only
    // come once the permissions are restored.
    const bool mayWrite = QFileInfo(folder).isWritable();
    if (!mayWrite) {
        Generate(f, folder + "/x.html");
    }
    // Restored ahead of every check on the run's result, since a failing check or a skip leaves
    // the function at once and would leave a locked folder behind.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (mayWrite) {
        QSKIP("root may write into a folder without write permission");
    }
    QCOMPARE(f.prompts.messages,
             QStringList({"The file " + page +
                          " could NOT be replaced; it keeps what it held before.\nCheck your "
                          "write permissions on the file and on its folder.\n(Permission "
                          "denied)"}));
    QCOMPARE(Contents(page), QByteArray("an earlier run's page"));
}

void TestGenerate::lettersInYearBoxDoNotStopTheRun() {
    CDialogFixture f;
    // The letters cost the other new choices as well: neither 2005 nor the unticked box is taken.
    // With 2005 accepted, December 1998 to January 2005 would have been 74 months.
    f.Find<CYearEdit>("fromYear").setText("abc");
    f.Find<CYearEdit>("toYear").setText("2005");
    f.Find<QCheckBox>("oneFilePerMonth").setChecked(false);
    Generate(f, f.Path("year.htm"));
    // The earlier years and file mode stand: fourteen month pages, December 1998 first.
    QCOMPARE(f.prompts.messages.size(), 2);
    QCOMPARE(f.prompts.messages.at(0), QStringLiteral("Please enter an integer."));
    QVERIFY(f.prompts.messages.at(1).startsWith("The calendars has been written"));
    const QStringList files = FilesIn(f);
    QCOMPARE(files.size(), 14);
    QCOMPARE(files.constFirst(), QStringLiteral("year-1998-12.htm"));
    QCOMPARE(files.constLast(), QStringLiteral("year-2000-01.htm"));
}

// The key goes to the box that has the focus, which needs a shown and active window. The queued
// cancel ends the run at the prompt, whose count proves that Enter got that far.
void TestGenerate::enterInYearBoxRunsGenerate() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    auto& toYear = f.Find<CYearEdit>("toYear");
    toYear.setFocus();
    f.prompts.savePaths.push_back(std::nullopt);
    QTest::keyClick(&toYear, Qt::Key_Return);
    QCOMPARE(f.prompts.savePromptsShown, 1);
}

void TestGenerate::openShowsWhereAReaderStarts_data() {
    QTest::addColumn<bool>("oneFilePerMonth");
    QTest::addColumn<bool>("chooseOpen");
    QTest::addColumn<QString>("opened");  // in the temporary folder; empty: nothing opened
    QTest::newRow("OK after month pages opens nothing") << true << false << "";
    // Months are separate pages here, so Open goes to the earliest one and not to the typed name,
    // which does not exist as a file.
    QTest::newRow("Open after month pages opens the first month's page")
        << true << true << "year-1998-12.htm";
    QTest::newRow("OK after one file opens nothing") << false << false << "";
    QTest::newRow("Open after one file opens that file") << false << true << "year.htm";
}

void TestGenerate::openShowsWhereAReaderStarts() {
    QFETCH(bool, oneFilePerMonth);
    QFETCH(bool, chooseOpen);
    QFETCH(QString, opened);
    CDialogFixture f;
    f.Find<QCheckBox>("oneFilePerMonth").setChecked(oneFilePerMonth);
    f.prompts.chooseOpen = chooseOpen;
    Generate(f, f.Path("year.htm"));
    QCOMPARE(f.prompts.openOffers.size(), 1);
    // The closing message is itself the offer to open, so both records hold the same single text
    // and no further message appears.
    QCOMPARE(f.prompts.messages, f.prompts.openOffers);
    const QList<QUrl> expected =
        opened.isEmpty() ? QList<QUrl>() : QList<QUrl>({QUrl::fromLocalFile(f.Path(opened))});
    QCOMPARE(f.prompts.openedPages, expected);
}

// The save prompt's PDF filter gives a name ending in ".pdf": the range becomes that one
// document, whatever the page layout, and Open shows it.
void TestGenerate::aPdfNameWritesOneDocumentThatOpenShows() {
    CDialogFixture f;
    // Ticked on purpose: a ".pdf" name must win over the choice of a file for each month, leaving
    // no month pages in the folder.
    f.Find<QCheckBox>("oneFilePerMonth").setChecked(true);
    f.prompts.chooseOpen = true;
    Generate(f, f.Path("year.pdf"));
    QCOMPARE(FilesIn(f), QStringList{"year.pdf"});
    QVERIFY(Contents(f.Path("year.pdf")).startsWith("%PDF-"));
    QCOMPARE(f.prompts.openOffers.size(), 1);
    QCOMPARE(f.prompts.openedPages, QList<QUrl>({QUrl::fromLocalFile(f.Path("year.pdf"))}));
    // The next run writes pages again.
    Generate(f, f.Path("year.htm"));
    // The PDF run did not untick the month mode; the same dialog goes back to month names without
    // being set again.
    QVERIFY(FilesIn(f).contains("year-1998-12.htm"));
}

// Months for another page are a choice of the HTML pages: ticked in the page options, they
// stop no PDF, and the one document is all that a ".pdf" name writes.
void TestGenerate::aPdfNameLeavesTheFragmentsToThePages() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    f.Find<QComboBox>("pageStyle").setCurrentIndex(1);
    // The page options are modal: they are answered once they are open.
    QTimer::singleShot(0, qApp, [] {
        // Runs inside the options dialog's own event loop, after the click below has opened it.
        // The click returns only when that dialog is closed, so this has to be queued before it.
        auto* options = qobject_cast<CPageOptionsDlg*>(QApplication::activeModalWidget());
        // Without an open options dialog nothing is ticked, and the check of the request after the
        // click fails.
        if (options == nullptr) {
            return;
        }
        options->findChild<QCheckBox*>(QStringLiteral("fragment"))->setChecked(true);
        options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    f.Find<QPushButton>("pageOptions").click();
    // Makes sure the tick has reached the request before the run; otherwise a PDF written without
    // any fragment choice would pass too.
    QVERIFY(f.dialog.Request().fragment);
    f.prompts.chooseOpen = true;
    Generate(f, f.Path("year.pdf"));
    QCOMPARE(FilesIn(f), QStringList{"year.pdf"});
    QVERIFY(Contents(f.Path("year.pdf")).startsWith("%PDF-"));
    QCOMPARE(f.prompts.openedPages, QList<QUrl>({QUrl::fromLocalFile(f.Path("year.pdf"))}));
    // The pages keep the choice.
    QVERIFY(f.dialog.Request().fragment);
}

namespace {

// The calendars chosen in the page options' own lists, taken by their OK; an empty second
// calendar is the list's "None".
void ChooseCalendars(CDialogFixture& f, const QString& calendar, const QString& second) {
    // Queued before the click for the same reason as any modal answer: the click blocks until OK
    // is pressed here. The names are copied into the closure.
    QTimer::singleShot(0, qApp, [calendar, second] {
        auto* options = qobject_cast<CPageOptionsDlg*>(QApplication::activeModalWidget());
        if (options == nullptr) {
            return;
        }
        for (const auto& [name, choice] :
             {std::pair("calendar", calendar), std::pair("secondCalendar", second)}) {
            auto* list = options->findChild<QComboBox*>(QLatin1String(name));
            // Looks the entry up by its stored data, not by the words shown. An unknown name gives
            // -1 and clears the choice, so callers compare the dialog's request afterwards.
            list->setCurrentIndex(list->findData(choice));
        }
        options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    f.Find<QPushButton>("pageOptions").click();
}

}  // namespace

// The classic pages are Gregorian; a PDF is drawn in the modern look and holds any calendar. Which
// of the two is written, the save prompt tells, so the pages' refusal waits for it; what stops a
// PDF as well is said before it.
void TestGenerate::classicChoicesThatAPdfCanHold_data() {
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("fromYear");  // empty: the range as the calendar shows it
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");  // empty: the file is written
    QTest::addColumn<int>("prompts");

    // The same empty text serves three columns: no second calendar, the from year left as it is,
    // and no refusal.
    const QString none;
    QTest::newRow("another calendar saved as a PDF")
        << "persian" << none << none << "cal.pdf" << none << 1;
    // The prompt count of 1 is the point: only the chosen name tells pages from a PDF, so the user
    // is asked first and refused after.
    QTest::newRow("another calendar saved as pages")
        << "persian" << none << none << "cal.html"
        << "The months of the persian calendar cannot be written in this page style.\n"
           "Choose the modern page style, or save the calendar as a PDF document."
        << 1;
    QTest::newRow("a second date saved as a PDF") << "gregorian"
                                                  << "hebrew" << none << "cal.pdf" << none << 1;
    QTest::newRow("a second date saved as pages")
        << "gregorian"
        << "hebrew" << none << "cal.htm"
        << "This page style cannot show the dates of the hebrew calendar under the day "
           "numbers.\nChoose the modern page style, or save the calendar as a PDF document."
        << 1;
    // The year is read in the chosen calendar. The range ends in January 2000, which is in the
    // Persian year 1378, so a start in 1400 lies after it. Neither kind of file could hold that,
    // hence no prompt.
    QTest::newRow("a backward range stops a PDF too, before the prompt")
        << "persian" << none << "1400"
        << "cal.pdf"
        << "Hey, it's not 'back to future',\nselect a valid date range" << 0;
}

void TestGenerate::classicChoicesThatAPdfCanHold() {
    QFETCH(QString, calendar);
    QFETCH(QString, second);
    QFETCH(QString, fromYear);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QFETCH(int, prompts);
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    f.Find<QComboBox>("pageStyle").setCurrentIndex(0);
    ChooseCalendars(f, calendar, second);
    // Confirms that both lists took the choice, since a run that stayed Gregorian could write its
    // PDF just as well.
    QCOMPARE(f.dialog.Request().calendar, calendar.toStdString());
    QCOMPARE(f.dialog.Request().secondCalendar, second.toStdString());
    // Set only after the calendar is chosen, so that the number is a year of that calendar.
    if (!fromYear.isEmpty()) {
        f.Find<CYearEdit>("fromYear").setText(fromYear);
    }
    const QString path = f.Path(name);
    Generate(f, path);
    QCOMPARE(f.prompts.savePromptsShown, prompts);
    if (refusal.isEmpty()) {
        QCOMPARE(f.prompts.messages,
                 QStringList({"The calendar has been written to the file :\n" + path}));
        QCOMPARE(FilesIn(f), QStringList{name});
        QVERIFY(Contents(path).startsWith("%PDF-"));
    } else {
        QCOMPARE(f.prompts.messages, QStringList({refusal}));
        // A refusal after the prompt must not leave a started file behind.
        QVERIFY(FilesIn(f).isEmpty());
    }
}

void TestGenerate::aRunThatFailsOffersNothingToOpen() {
    CDialogFixture f;
    QFile blocker(f.Path("afile"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Open would be chosen if it were offered, so the empty records below show that the failure
    // came without an offer.
    f.prompts.chooseOpen = true;
    Generate(f, f.Path("afile/x.html"));
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY(f.prompts.openOffers.isEmpty());
    QVERIFY(f.prompts.openedPages.isEmpty());
}

void TestGenerate::aPageTheBrowserCannotShowIsNamed() {
    CDialogFixture f;
    f.prompts.chooseOpen = true;
    // Makes the fixture report that the page did not open. The run itself succeeds, so its closing
    // message comes first and this failure second.
    f.prompts.pageOpens = false;
    Generate(f, f.Path("year.htm"));
    QCOMPARE(f.prompts.messages.size(), 2);
    QCOMPARE(f.prompts.messages.at(1),
             "The page " + f.Path("year-1998-12.htm") + " could NOT be opened in a browser.");
}

namespace {

// The click toggles a box that starts ticked, so call this once for a fixture; a second call would
// bring back a file for each month. Index 3 is April.
void ChooseApril2026InOneFile(CDialogFixture& f) {
    f.Find<QCheckBox>("oneFilePerMonth").click();
    f.Find<QComboBox>("fromMonth").setCurrentIndex(3);
    f.Find<CYearEdit>("fromYear").setText("2026");
    f.Find<QComboBox>("toMonth").setCurrentIndex(3);
    f.Find<CYearEdit>("toYear").setText("2026");
}

}  // namespace

// The Events dialog's files, kept in the store, are read at Generate: the lunch (floating,
// 12:15 on 15 April 2026) in its day with the French short time.
void TestGenerate::storedCalendarsReachTheirDays() {
    CDialogFixture f;
    // Stored before the run, which takes its event files from the store and not from any control
    // of the main dialog.
    SaveEventFiles(f.store, {{quarnel::test::EventFixture("folded-escaped.ics"), false}});
    ChooseApril2026InOneFile(f);
    const QString path = f.Path("april.html");
    Generate(f, path);
    QCOMPARE(f.prompts.messages,
             QStringList({"The calendar has been written to the file :\n" + path}));
    // Gives the day number of the first cell holding the text, and the cell itself, so the event
    // is checked for its day and not just for being on the page.
    const auto [day, cell] = quarnel::test::FirstCellWith(Contents(path), "Lunch, then a walk");
    QCOMPARE(day, 15);
    QVERIFY2(cell.contains("12:15 Lunch, then a walk; bring shoes, a hat and water"),
             cell.constData());
}

// The reason is what follows the file's path in the message.
void TestGenerate::unusableCalendarStopsBeforeThePrompt_data() {
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file that is not iCalendar")
        << false << ": line 1: not an iCalendar file: it does not begin with BEGIN:VCALENDAR";
    // Opened, a pipe without a writer would hold the reading up for ever.
    QTest::newRow("a pipe is refused unopened")
        << true << ": it is not a regular file (a device or a pipe, say)";
}

void TestGenerate::unusableCalendarStopsBeforeThePrompt() {
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    CDialogFixture f;
    QString unusable = quarnel::test::EventFixture("not-calendar.ics");
    if (fifo) {
        unusable = f.Path("feed.ics");
        // The pipe lies in the fixture's own folder, yet the check for no files still holds: a
        // listing of plain files leaves pipes out.
        QCOMPARE(::mkfifo(QFile::encodeName(unusable).constData(), 0600), 0);
    }
    // A readable calendar stands first, so one unusable file stops the run even when another could
    // be used.
    SaveEventFiles(f.store, {{quarnel::test::EventFixture("names.ics"), false}, {unusable, true}});
    ChooseApril2026InOneFile(f);
    Generate(f, f.Path("april.html"));
    QCOMPARE(f.prompts.messages, QStringList({unusable + reason}));
    QCOMPARE(f.prompts.savePromptsShown, 0);
    QVERIFY(FilesIn(f).isEmpty());
}

// A line that has to be left out is named before the prompt, and the run goes on.
void TestGenerate::leftOutLinesAreNamedAndTheRunGoesOn() {
    CDialogFixture f;
    const QString broken = quarnel::test::EventFixture("broken-line.ics");
    SaveEventFiles(f.store, {{broken, false}});
    ChooseApril2026InOneFile(f);
    const QString path = f.Path("april.html");
    Generate(f, path);
    // Two messages in this order: the line left out, then the outcome. A warning does not keep the
    // calendar from being written.
    QCOMPARE(f.prompts.messages.size(), 2);
    QVERIFY2(f.prompts.messages.at(0).startsWith(broken + ": line 6: "),
             qPrintable(f.prompts.messages.at(0)));
    QCOMPARE(f.prompts.messages.at(1), "The calendar has been written to the file :\n" + path);
}

// The files' warnings are said before the save prompt; choosing a PDF there reads them again
// for the sheets' run, which says nothing the user has already heard.
void TestGenerate::aPdfSaysTheFilesWarningsOnce() {
    CDialogFixture f;
    const QString broken = quarnel::test::EventFixture("broken-line.ics");
    SaveEventFiles(f.store, {{broken, false}});
    ChooseApril2026InOneFile(f);
    const QString path = f.Path("april.pdf");
    Generate(f, path);
    // The count catches a repeat: a warning said again by the second reading would make three
    // messages.
    QCOMPARE(f.prompts.messages.size(), 2);
    QVERIFY2(f.prompts.messages.at(0).startsWith(broken + ": line 6: "),
             qPrintable(f.prompts.messages.at(0)));
    // Compares only the beginning, so the outcome may say more after the path.
    QVERIFY2(
        f.prompts.messages.at(1).startsWith("The calendar has been written to the file :\n" + path),
        qPrintable(f.prompts.messages.at(1)));
    QVERIFY(Contents(path).startsWith("%PDF-"));
}

// Over 2000 to 2800 the notes come a block of 400 years at a time: "Tick", too frequent in
// every block, is named once before the prompt; "Late tick", of 2800, under the outcome.
void TestGenerate::laterYearsWarningsFollowTheOutcome() {
    CDialogFixture f;
    const QString file = quarnel::test::EventFixture("late-warnings.ics");
    SaveEventFiles(f.store, {{file, false}});
    // 2000 to 2800 counts both ends and is 801 years, one more than two blocks of 400, so a third
    // block has to be read for the last year.
    f.Find<QCheckBox>("oneFilePerMonth").click();
    f.Find<QComboBox>("fromMonth").setCurrentIndex(0);
    f.Find<CYearEdit>("fromYear").setText("2000");
    f.Find<QComboBox>("toMonth").setCurrentIndex(11);
    f.Find<CYearEdit>("toYear").setText("2800");
    const QString path = f.Path("all.html");
    Generate(f, path);
    const QString tail = QStringLiteral(
        "repeats too often to be followed over the whole range; only its first occurrences in it "
        "are shown");
    // The late warning is no message of its own: it joins the outcome after a blank line. The
    // early one appears once, although each block meets the same rule again.
    QCOMPARE(f.prompts.messages,
             QStringList({file + ": line 4: the rule of the event \"Tick\" " + tail,
                          "The calendar has been written to the file :\n" + path + "\n\n" + file +
                              ": line 10: the rule of the event \"Late tick\" " + tail}));
}

// The Events dialog's private-events choice, kept with the list, is the run's.
void TestGenerate::storedPrivateChoiceIsTheRuns_data() {
    // A value of -1 means that nothing is saved at all, which tests the default and not a stored
    // "hide".
    QTest::addColumn<int>("stored");  // as the store keeps it: 0 hide, 1 busy, 2 show
    QTest::addColumn<bool>("doctor");
    QTest::addColumn<bool>("twoPm");
    QTest::newRow("nothing stored hides") << -1 << false << false;
    // The time is there and the title is not: the day shows as taken without saying by what.
    QTest::newRow("busy shows the time only") << 1 << false << true;
    QTest::newRow("show shows the event") << 2 << true << true;
}

void TestGenerate::storedPrivateChoiceIsTheRuns() {
    QFETCH(int, stored);
    QFETCH(bool, doctor);
    QFETCH(bool, twoPm);
    CDialogFixture f;
    SaveEventFiles(f.store, {{quarnel::test::EventFixture("private.ics"), false}});
    if (stored >= 0) {
        SavePrivateEvents(f.store, static_cast<PrivateEvents>(stored));
    }
    ChooseApril2026InOneFile(f);
    // Moves the range from April to June and keeps the year 2026 and the single file set just
    // before.
    f.Find<QComboBox>("fromMonth").setCurrentIndex(5);
    f.Find<QComboBox>("toMonth").setCurrentIndex(5);
    const QString path = f.Path("june.html");
    Generate(f, path);
    const QByteArray page = Contents(path);
    // An event that is shown in each row proves that the calendar was read; without it, the hiding
    // row would also pass on an empty page.
    QVERIFY(page.contains("Team meeting"));
    // Day 0 stands for a text found in no cell, so this one comparison checks both the presence on
    // the 10th and the absence.
    QCOMPARE(quarnel::test::FirstCellWith(page, "Doctor").first, doctor ? 10 : 0);
    QCOMPARE(quarnel::test::FirstCellWith(page, "14:00").first, twoPm ? 10 : 0);
}

QTEST_MAIN(TestGenerate)
#include "tst_generate.moc"
