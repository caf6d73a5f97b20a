/*
 * Feeds requests to the page options dialog and checks what it shows and what it hands back. A
 * request goes in through ShowRequest, the widgets are found by object name and read or operated,
 * and TakeInto then writes the dialog's choices into a request that is mostly compared as a whole,
 * so that a field changed by mistake fails the test too. Functions ending in _data fill the rows
 * which their namesakes fetch with QFETCH. Each test builds its own dialog; the one thing they
 * share is the application with its translators, which the last test replaces and clears.
 */
#include "tests/support/RunRequestText.h"
#include "texts/ProgramLanguage.h"
#include "ui/PageOptionsDlg.h"

#include <QCoreApplication>
#include <QTranslator>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace quarnel;

// QTest keeps a row's values as QVariant, so addColumn and QFETCH need these two types known to
// the meta-type system.
Q_DECLARE_METATYPE(quarnel::PageStyle)
Q_DECLARE_METATYPE(std::optional<quarnel::Paper>)

namespace {

// A request unlike the defaults in every field the page options do not show.
CRunRequest Elsewhere() {
    CRunRequest request;
    // These values have to differ from those of a default-made CRunRequest. If TakeInto wrote a
    // fresh request over the one it is given, the whole-request comparisons would fail on them,
    // while default values would hide it.
    request.fromYear = 2026;
    // The tests that operate the print choices also lean on this style: with PageStyle::Classic
    // those lists and boxes are disabled.
    request.style = PageStyle::Modern;
    request.languageTag = "ar-EG";
    request.weekStart = CWeekStart{false, Weekday::Friday};
    request.weekNumbers = true;
    request.layout = Layout::OneFile;
    request.eventFiles = {{"/cal/a.ics", true}};
    request.outputPath = "/pages/a.html";
    return request;
}

// The list belongs to the dialog, so the reference is good only while the dialog lives.
QComboBox& ZoneList(CPageOptionsDlg& dialog) {
    return *dialog.findChild<QComboBox*>(QStringLiteral("timeZone"));
}

}  // namespace

// QTest runs the private slots in the order they are declared, and calls a _data slot to fill the
// table of its namesake instead of running it as a test.
class TestPageOptionsDlg : public QObject {
    Q_OBJECT

private slots:
    void tabs();
    void todayMarkShownAndTaken_data();
    void todayMarkShownAndTaken();
    void printChoicesShownAndTaken_data();
    void printChoicesShownAndTaken();
    void printChoicesOnlyWhereTheStyleHasThem();
    void timeZoneShownAndTaken_data();
    void timeZoneShownAndTaken();
    void typedZoneIsTakenTrimmed();
    void feedChoicesShownAndTaken_data();
    void feedChoicesShownAndTaken();
    void calendarsShownAndTaken_data();
    void calendarsShownAndTaken();
    void calendarNamesInTheInterfaceLanguage_data();
    void calendarNamesInTheInterfaceLanguage();
};

void TestPageOptionsDlg::tabs() {
    CPageOptionsDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Page options"));
    const auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabs"));
    // QVERIFY returns from the function when it fails, so a missing tab widget ends the test here
    // and is not dereferenced below.
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Pages"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Layout and print"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Events and feeds"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Calendar"));
}

// The reader's-date script is offered where the style can carry it; where it cannot, the
// box shows the request's choice, disabled, and OK leaves that choice as it was.
void TestPageOptionsDlg::todayMarkShownAndTaken_data() {
    // The first two columns set up the request, click says whether the user clicks the box, and
    // the last two are expectations: whether the box can be clicked and what markToday holds after
    // TakeInto.
    QTest::addColumn<PageStyle>("style");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("click");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("taken");
    QTest::newRow("modern, off, left alone")
        << PageStyle::Modern << false << false << true << false;
    QTest::newRow("modern, off, clicked on") << PageStyle::Modern << false << true << true << true;
    QTest::newRow("modern, on, clicked off") << PageStyle::Modern << true << true << true << false;
    // The row above has the same asked and click and ends at false. Here the box is disabled, the
    // click does nothing, and the true that was asked for has to come back.
    QTest::newRow("classic, on, cannot be clicked off")
        << PageStyle::Classic << true << true << false << true;
}

void TestPageOptionsDlg::todayMarkShownAndTaken() {
    QFETCH(PageStyle, style);
    QFETCH(bool, asked);
    QFETCH(bool, click);
    QFETCH(bool, enabled);
    QFETCH(bool, taken);

    CPageOptionsDlg dialog;
    CRunRequest request = Elsewhere();
    request.style = style;
    request.markToday = asked;
    dialog.ShowRequest(request);
    auto& box = *dialog.findChild<QCheckBox*>(QStringLiteral("markToday"));
    QCOMPARE(box.isChecked(), asked);
    QCOMPARE(box.isEnabled(), enabled);
    // QAbstractButton::click() does nothing on a disabled button, just as a user's click would
    // not, so the classic row can go through this path as well.
    if (click) {
        box.click();
    }
    // Starting from a copy means that a row without a click shows only that nothing is altered.
    // The rows that click an enabled box are the ones to prove that TakeInto reads it.
    CRunRequest result = request;
    dialog.TakeInto(result);
    CRunRequest expected = request;
    expected.markToday = taken;
    QCOMPARE(result, expected);
}

// The layout and print choices as the request has them, each list's item picked by the user
// as a click on its popup would, and OK's request: those fields changed and no other.
void TestPageOptionsDlg::printChoicesShownAndTaken_data() {
    // The months and paper columns go into the request, the shown ones are the lists' texts, the
    // picks are item positions and not month counts, and the taken ones are what the request must
    // hold afterwards.
    QTest::addColumn<int>("months");
    QTest::addColumn<std::optional<Paper>>("paper");
    QTest::addColumn<QString>("shownMonths");
    QTest::addColumn<QString>("shownPaper");
    QTest::addColumn<int>("pickMonths");  // the item picked; -1 for none
    QTest::addColumn<int>("pickPaper");
    QTest::addColumn<bool>("clickChecks");  // sideways and year pages clicked
    QTest::addColumn<int>("takenMonths");
    QTest::addColumn<std::optional<Paper>>("takenPaper");

    // An empty optional stands for the language's own paper, which is item 0 of the paper list, as
    // the third row's pick shows.
    const std::optional<Paper> none;
    QTest::newRow("the defaults, left alone")
        << 1 << none << "1 (a month a sheet)"
        << "The language's own" << -1 << -1 << false << 1 << none;
    // Position 5 in the month list is 12 months a sheet and position 2 in the paper list is
    // Letter. Putting in a new item ahead of either would shift these numbers.
    QTest::newRow("a year on Letter sideways, with year pages")
        << 1 << none << "1 (a month a sheet)"
        << "The language's own" << 5 << 2 << true << 12 << std::optional<Paper>(Paper::Letter);
    QTest::newRow("four on A3 shown, six on the language's own taken")
        << 4 << std::optional<Paper>(Paper::A3) << "4"
        << "A3" << 4 << 0 << false << 6 << none;
    // No item stands for 5 months, so the list shows an empty text. With nothing picked, TakeInto
    // must leave the 5 alone and not replace it with the count of some item.
    QTest::newRow("a count no item stands for is left as it was")
        << 5 << std::optional<Paper>(Paper::A4) << ""
        << "A4" << -1 << -1 << false << 5 << std::optional<Paper>(Paper::A4);
}

void TestPageOptionsDlg::printChoicesShownAndTaken() {
    QFETCH(int, months);
    QFETCH(std::optional<Paper>, paper);
    QFETCH(QString, shownMonths);
    QFETCH(QString, shownPaper);
    QFETCH(int, pickMonths);
    QFETCH(int, pickPaper);
    QFETCH(bool, clickChecks);
    QFETCH(int, takenMonths);
    QFETCH(std::optional<Paper>, takenPaper);

    CPageOptionsDlg dialog;
    CRunRequest request = Elsewhere();
    request.monthsPerSheet = months;
    request.paper = paper;
    dialog.ShowRequest(request);
    auto& monthList = *dialog.findChild<QComboBox*>(QStringLiteral("monthsPerSheet"));
    auto& paperList = *dialog.findChild<QComboBox*>(QStringLiteral("paper"));
    auto& sideways = *dialog.findChild<QCheckBox*>(QStringLiteral("landscape"));
    auto& yearPages = *dialog.findChild<QCheckBox*>(QStringLiteral("yearPages"));
    QCOMPARE(monthList.currentText(), shownMonths);
    QCOMPARE(paperList.currentText(), shownPaper);
    // Elsewhere() sets neither field, so both boxes start unchecked and one click turns each on.
    // That is why clickChecks can serve below as the expected value of both.
    QVERIFY(!sideways.isChecked());
    QVERIFY(!yearPages.isChecked());
    // The guard matters: setCurrentIndex(-1) would clear the list's choice, which is not the same
    // as leaving it alone.
    if (pickMonths >= 0) {
        monthList.setCurrentIndex(pickMonths);
    }
    if (pickPaper >= 0) {
        paperList.setCurrentIndex(pickPaper);
    }
    if (clickChecks) {
        sideways.click();
        yearPages.click();
    }
    CRunRequest result = request;
    dialog.TakeInto(result);
    // Only the four print fields are set anew. All others must still equal the request's, which
    // the comparison of the whole struct checks at once.
    CRunRequest expected = request;
    expected.monthsPerSheet = takenMonths;
    expected.paper = takenPaper;
    expected.landscape = clickChecks;
    expected.yearPages = clickChecks;
    QCOMPARE(result, expected);
}

// The classic pages have no sheets of several months nor year pages: the choices are shown
// disabled and OK leaves them as they were.
void TestPageOptionsDlg::printChoicesOnlyWhereTheStyleHasThem() {
    CPageOptionsDlg dialog;
    CRunRequest request = Elsewhere();
    request.style = PageStyle::Classic;
    // Six months and sideways are both unlike the defaults, so a TakeInto that reset disabled
    // choices instead of leaving them would be caught.
    request.monthsPerSheet = 6;
    request.landscape = true;
    dialog.ShowRequest(request);
    for (const char* name : {"monthsPerSheet", "paper"}) {
        QVERIFY(!dialog.findChild<QComboBox*>(QLatin1String(name))->isEnabled());
    }
    for (const char* name : {"landscape", "yearPages"}) {
        QVERIFY(!dialog.findChild<QCheckBox*>(QLatin1String(name))->isEnabled());
    }
    // Code can still move a disabled list. Item 0 is one month a sheet, so if TakeInto read the
    // list whatever the style, the 6 in the request would become 1.
    dialog.findChild<QComboBox*>(QStringLiteral("monthsPerSheet"))->setCurrentIndex(0);
    CRunRequest result = request;
    dialog.TakeInto(result);
    QCOMPARE(result, request);
}

// What the list shows for the request's zone, and that OK hands back the same zone and
// leaves every other choice as it was.
void TestPageOptionsDlg::timeZoneShownAndTaken_data() {
    // The zone column is the request's value, with the empty string for the system's own zone, and
    // shown is the text the list must display for it.
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("item");  // -1: not an item of the list
    QTest::addColumn<QString>("shown");
    QTest::newRow("the system's own zone is the first item")
        << "" << 0 << QStringLiteral("The system's own");
    QTest::newRow("a zone of the system's data is chosen by its name")
        << "Asia/Tokyo" << 1 << QStringLiteral("Asia/Tokyo");
    QTest::newRow("a zone no item names is shown as typed")
        << "Mars/Olympus" << -1 << QStringLiteral("Mars/Olympus");
}

void TestPageOptionsDlg::timeZoneShownAndTaken() {
    QFETCH(QString, zone);
    QFETCH(int, item);
    QFETCH(QString, shown);

    CPageOptionsDlg dialog;
    CRunRequest request = Elsewhere();
    request.timeZone = zone.toStdString();
    dialog.ShowRequest(request);
    QComboBox& list = ZoneList(dialog);
    QCOMPARE(list.currentText(), shown);
    if (item >= 0) {
        // Only "first" or "later" is compared, since the place of a zone depends on the system's
        // data: the 1 given for Asia/Tokyo stands for any position after the first.
        QCOMPARE(list.findText(shown) > 0, item > 0);
        // The text is for the user and the item's data is what goes into the request: "The
        // system's own" carries an empty string, while a named zone carries its own name.
        QCOMPARE(list.itemData(list.findText(shown)).toString(), zone);
    } else {
        // A zone the list does not know may stand in the edit field but must not be added as an
        // item.
        QCOMPARE(list.findText(shown), -1);
    }

    // The target starts with another zone, so TakeInto has to write the field in each row, the
    // empty string of the system's own zone included.
    CRunRequest taken = Elsewhere();
    taken.timeZone = "Europe/Paris";
    dialog.TakeInto(taken);
    QCOMPARE(taken, request);
}

void TestPageOptionsDlg::typedZoneIsTakenTrimmed() {
    CPageOptionsDlg dialog;
    dialog.ShowRequest(Elsewhere());
    QComboBox& list = ZoneList(dialog);
    // setEditText changes the text without choosing an item, so the result depends on TakeInto
    // going by what is typed and not by the item chosen before.
    list.setEditText(QStringLiteral(" America/New_York "));
    CRunRequest taken = Elsewhere();
    dialog.TakeInto(taken);
    QCOMPARE(taken.timeZone, std::string("America/New_York"));
    // Typing the system's own item by its text is choosing it.
    list.setEditText(QStringLiteral("The system's own"));
    // The request still holds America/New_York from the call above, so the empty string expected
    // next has to be written over it. The words themselves must not be taken as a zone's name.
    dialog.TakeInto(taken);
    QCOMPARE(taken.timeZone, std::string());
}

// The request's feed choices as the tab shows them; OK hands them back with every other
// choice as it was, and what the user clicks and types is taken, the address trimmed.
void TestPageOptionsDlg::feedChoicesShownAndTaken_data() {
    QTest::addColumn<bool>("feed");
    QTest::addColumn<QString>("siteUrl");
    QTest::addColumn<bool>("fragment");
    QTest::newRow("the defaults: no feed, no address, whole pages") << false << QString() << false;
    QTest::newRow("a feed with the site's address")
        << true << QStringLiteral("https://example.org/club/") << false;
    QTest::newRow("months as fragments") << false << QString() << true;
}

void TestPageOptionsDlg::feedChoicesShownAndTaken() {
    QFETCH(bool, feed);
    QFETCH(QString, siteUrl);
    QFETCH(bool, fragment);

    CPageOptionsDlg dialog;
    CRunRequest request = Elsewhere();
    request.feed = feed;
    request.siteUrl = siteUrl.toStdString();
    request.fragment = fragment;
    dialog.ShowRequest(request);
    auto& feedBox = *dialog.findChild<QCheckBox*>(QStringLiteral("feed"));
    auto& address = *dialog.findChild<QLineEdit*>(QStringLiteral("siteUrl"));
    auto& fragmentBox = *dialog.findChild<QCheckBox*>(QStringLiteral("fragment"));
    QCOMPARE(feedBox.isChecked(), feed);
    QCOMPARE(address.text(), siteUrl);
    QCOMPARE(fragmentBox.isChecked(), fragment);

    // Each feed field starts with something other than the row's value, so equality with the
    // request means that TakeInto has written all three.
    CRunRequest taken = Elsewhere();
    taken.feed = !feed;
    taken.siteUrl = "http://elsewhere.example/";
    taken.fragment = !fragment;
    dialog.TakeInto(taken);
    QCOMPARE(taken, request);

    dialog.show();
    // QTest clicks the middle of a widget unless told otherwise. A check box answers only on its
    // indicator and label, and the middle of a wide one may lie beyond both, hence the point 4
    // pixels from the left edge.
    QTest::mouseClick(&feedBox, Qt::LeftButton, {}, QPoint(4, feedBox.height() / 2));
    QTest::mouseClick(&fragmentBox, Qt::LeftButton, {}, QPoint(4, fragmentBox.height() / 2));
    // keyClicks adds to the text already there, so in the row with a site's address the old one
    // would otherwise remain part of the result.
    address.clear();
    QTest::keyClicks(&address, QStringLiteral("  https://example.net/a/  "));
    dialog.TakeInto(taken);
    QCOMPARE(taken.feed, !feed);
    QCOMPARE(taken.fragment, !fragment);
    QCOMPARE(taken.siteUrl, std::string("https://example.net/a/"));
}

// Each list shows the request's calendar by CLDR's name for it, "locale" in words, and gives
// back ICU's name of the item chosen.
void TestPageOptionsDlg::calendarsShownAndTaken_data() {
    // The first two columns are the request's own strings, where an empty second calendar means no
    // second date; the other two are the texts the lists must show for them.
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("calendarShown");
    QTest::addColumn<QString>("secondShown");
    QTest::newRow("the Gregorian months and no second date, the defaults") << "gregorian"
                                                                           << ""
                                                                           << "Gregorian Calendar"
                                                                           << "None";
    QTest::newRow("the Hebrew months with the Gregorian dates") << "hebrew"
                                                                << "gregorian"
                                                                << "Hebrew Calendar"
                                                                << "Gregorian Calendar";
    QTest::newRow("the language's own months with the Hijri dates")
        << "locale"
        << "islamic-umalqura"
        << "The language's own"
        << "Islamic Calendar (Umm al-Qura)";
}

void TestPageOptionsDlg::calendarsShownAndTaken() {
    QFETCH(QString, calendar);
    QFETCH(QString, second);
    QFETCH(QString, calendarShown);
    QFETCH(QString, secondShown);

    CPageOptionsDlg dialog;
    CRunRequest request = Elsewhere();
    request.calendar = calendar.toStdString();
    request.secondCalendar = second.toStdString();
    dialog.ShowRequest(request);
    auto& calendars = *dialog.findChild<QComboBox*>(QStringLiteral("calendar"));
    auto& seconds = *dialog.findChild<QComboBox*>(QStringLiteral("secondCalendar"));
    QCOMPARE(calendars.currentText(), calendarShown);
    QCOMPARE(seconds.currentText(), secondShown);
    QVERIFY(calendars.findData(QStringLiteral("persian")) >= 0);
    // Item 0 of the second list carries the empty string, which is what choosing it further down
    // must put into the request.
    QCOMPARE(seconds.itemData(0).toString(), QString());

    // No row has "persian" as its calendar or "hebrew" as its second one, so both fields must be
    // overwritten for the comparison to hold.
    CRunRequest taken = Elsewhere();
    taken.calendar = "persian";
    taken.secondCalendar = "hebrew";
    dialog.TakeInto(taken);
    QCOMPARE(taken, request);

    // A choice made in the lists reaches the request.
    calendars.setCurrentIndex(calendars.findData(QStringLiteral("chinese")));
    seconds.setCurrentIndex(0);
    dialog.TakeInto(taken);
    QCOMPARE(taken.calendar, std::string("chinese"));
    QCOMPARE(taken.secondCalendar, std::string());
}

// The names follow the interface's language, each a list item with a capital as the French
// interface writes them; CLDR's French names stand within a sentence ("calendrier persan").
void TestPageOptionsDlg::calendarNamesInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("shown");
    QTest::newRow("English, Persian") << "en"
                                      << "persian"
                                      << "Persian Calendar";
    QTest::newRow("French, Persian with its capital") << "fr"
                                                      << "persian"
                                                      << "Calendrier persan";
    QTest::newRow("French, Hebrew with its accents") << "fr"
                                                     << "hebrew"
                                                     << "Calendrier h\u00E9bra\u00EFque";
    QTest::newRow("French, the Minguo calendar") << "fr"
                                                 << "roc"
                                                 << "Calendrier r\u00E9publicain chinois";
}

void TestPageOptionsDlg::calendarNamesInTheInterfaceLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, calendar);
    QFETCH(QString, shown);
    // This also runs before the row, not just after it, because a failed check returns early and
    // leaves its translators installed for the next row. Only translators that are children of the
    // application object are found.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // English installs nothing: with no translator at all, the names have to come out in English.
    if (language != QStringLiteral("en")) {
        strings::InstallTranslations(QLocale(language));
    }
    // The dialog is made only after the translators are in place, as its item texts are read below
    // without any language change being sent to it.
    CPageOptionsDlg dialog;
    auto& calendars = *dialog.findChild<QComboBox*>(QStringLiteral("calendar"));
    auto& seconds = *dialog.findChild<QComboBox*>(QStringLiteral("secondCalendar"));
    for (QComboBox* list : {&calendars, &seconds}) {
        const int item = list->findData(calendar);
        QVERIFY(item >= 0);
        QCOMPARE(list->itemText(item), shown);
    }
    // Whatever the language of the names, the request must get the untranslated one back.
    // Elsewhere() does not set the calendar, so TakeInto has to supply it.
    CRunRequest request = Elsewhere();
    request.calendar = calendar.toStdString();
    dialog.ShowRequest(request);
    CRunRequest taken = Elsewhere();
    dialog.TakeInto(taken);
    QCOMPARE(taken.calendar, calendar.toStdString());
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// QTEST_MAIN makes the QApplication that the widgets need, and the .moc file is included because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPageOptionsDlg)
#include "tst_pageoptionsdlg.moc"
