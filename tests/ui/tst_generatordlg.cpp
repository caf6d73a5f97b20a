/*
 * Drives the generator dialog through its real widgets and checks what its controls show, what its
 * request holds and which messages it raises. Each test builds a fresh CDialogFixture, finds
 * controls by object name, sets, clicks or types into them, and then compares Request() or the
 * prompts the fixture recorded. Values reach the request either through a click the dialog handles
 * itself or through an explicit ControlsToData(). Menus and child dialogs block in a loop of their
 * own, so their answer has to be queued with WhenOpen before the action that opens them. Tests
 * that depend on the focus show the dialog and wait until its window is active.
 */
#include "DialogFixture.h"

#include "settings/EventFiles.h"
#include "tests/support/RunRequestText.h"
#include "texts/ProgramLanguage.h"
#include "ui/AboutDlg.h"
#include "ui/PageOptionsDlg.h"
#include "ui/YearEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QUrl>

#include <climits>

using namespace quarnel;

// Lets languageSearch_data have a column of this enum type, since QTest carries column values as
// metatypes. The macro specializes a Qt template, so it has to stand outside the unnamed namespace
// below and ahead of the first use of the column.
Q_DECLARE_METATYPE(QLocale::Language)
using quarnel::test::CDialogFixture;

namespace {

// The text expected when a year box cannot be read. Tests compare it as a one-element list with
// the recorded messages, so a second message for the same failure is caught as well as a changed
// wording.
const QString kEnterInteger = QStringLiteral("Please enter an integer.");

// In calendar order from January, so the entry at index i is month i + 1 of a request. Tests
// compare whole lists with it, which makes a missing, extra or misplaced month fail.
const QStringList kMonths = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
    QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

// Copies the shown texts in list order, so that one QCOMPARE covers content, order and count
// together. A list without items gives an empty result.
QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items.append(list.itemText(i));
    }
    return items;
}

// The months of a Hebrew year in the order of its list: the common year's Adar is the leap
// year's Adar II.
QStringList HebrewMonths(bool leap) {
    QStringList months = {"Tishri", "Heshvan", "Kislev", "Tevet", "Shevat"};
    // The second Adar makes 5 + 2 + 6 = 13 names instead of 5 + 1 + 6 = 12. Months up to Shevat
    // keep their index in both years, while Nisan moves from index 6 to index 7; the range and
    // refill tests rest on that.
    months << (leap ? QStringList{"Adar I", "Adar II"} : QStringList{"Adar"});
    months << QStringList{"Nisan", "Iyar", "Sivan", "Tamuz", "Av", "Elul"};
    return months;
}

// In the order of the Persian year: Azar at index 8 is month 9 and Bahman at index 10 is month 11,
// the two ends the range tests expect.
const QStringList kPersianMonths = {"Farvardin", "Ordibehesht", "Khordad", "Tir",
                                    "Mordad",    "Shahrivar",   "Mehr",    "Aban",
                                    "Azar",      "Dey",         "Bahman",  "Esfand"};

// Runs `answer` once the next modal window or popup has opened, from inside its own loop.
void WhenOpen(std::function<void()> answer) {
    // A zero timer fires when an event loop next runs. The call that opens a menu or dialog blocks
    // in its loop, so the answer must be queued first, and the opening call must follow at once:
    // another loop run in between would fire the answer too early. Most callers capture locals by
    // reference, so the answer also has to run before their function returns.
    QTimer::singleShot(0, qApp, std::move(answer));
}

}  // namespace

// QTest runs the private slots in the order they are declared here. A slot ending in _data is no
// test of its own: it fills the rows for the slot of the same name, which then runs once per row.
// A test function has to be declared among these slots to be run.
class TestGeneratorDlg : public QObject {
    Q_OBJECT

private slots:
    void languageListOffersEveryLanguage();
    void anotherLanguageChoosesTheModernStyle();
    void modernStyleOffersEveryWeekday();
    void weekNumbersAreTaken();
    void firstDisplay();
    void controlTexts_data();
    void controlTexts();
    void windowFrame();
    void tabOrder();
    void dayOfWeekEnablesRadioButtons();
    void oneFilePerMonthEnablesLinks();
    void clickWithLettersInYearBox();
    void yearParsing_data();
    void yearParsing();
    void exchangeStopsAtFailingBox_data();
    void exchangeStopsAtFailingBox();
    void exchangeNeverWritesBack();
    void contextMenuOpensAbout();
    void windowMenuFromTheKeyboard_data();
    void windowMenuFromTheKeyboard();
    void closeItemEndsDialog();
    void helpKeyWithoutPage();
    void escapeEndsDialogWithNothingSaved();
    void colorsOpensColourSchemeDialog();
    void eventsOpensEventsDialog();
    void pageOptionsChangeTheRequest_data();
    void pageOptionsChangeTheRequest();
    void unknownZoneStopsBeforeThePrompt();
    void languageSearch_data();
    void languageSearch();
    void untypedSearchGivesWay();
    void helpButtonOpensHelpAndAbout();
    void fitsASmallScreenWithLargeFonts();
    void droppedCalendarsJoinTheStoredList();
    void screenReaderNames_data();
    void screenReaderNames();
    void rangeTurnsIntoTheChosenCalendar_data();
    void rangeTurnsIntoTheChosenCalendar();
    void aYearOfAnotherLengthRefillsItsList_data();
    void aYearOfAnotherLengthRefillsItsList();
    void yearBoxesStepInTheCalendarsYears();
    void yearOutsideTheCalendarNamesItsYears();
    void monthListsShowTheirLongestNames_data();
    void monthListsShowTheirLongestNames();
    void theLanguagesOwnCalendarFollowsTheLanguage();
};

void TestGeneratorDlg::firstDisplay() {
    CDialogFixture f;
    // Read before any exchange, so these are the values the dialog starts with. Other tests build
    // on them: yearParsing expects 1998 to survive a refused text, and the calendar tests convert
    // December 1998 to January 2000. A change to the fixture's defaults therefore reaches far
    // beyond this test.
    const CRunRequest& request = f.dialog.Request();
    QCOMPARE(request.weekdayRow, true);
    // The false is the fromLocale member: a weekday chosen outright, not one taken from the output
    // language. modernStyleOffersEveryWeekday covers both cases.
    QCOMPARE(request.weekStart, std::optional<CWeekStart>(CWeekStart{false, Weekday::Monday}));
    QCOMPARE(request.languageTag, std::string("fr"));
    // Months count from 1 in the request but from 0 in the lists, so December is 12 here and index
    // 11 in the box.
    QCOMPARE(request.fromMonth, 12);
    QCOMPARE(request.toMonth, 1);
    QCOMPARE(request.fromYear, 1998);
    QCOMPARE(request.toYear, 2000);
    QCOMPARE(request.layout, Layout::FilePerMonth);
    QCOMPARE(request.links, true);

    QCOMPARE(f.Find<QComboBox>("fromMonth").currentText(), QStringLiteral("December"));
    QCOMPARE(f.Find<CYearEdit>("fromYear").text(), QStringLiteral("1998"));
    QCOMPARE(f.Find<QComboBox>("toMonth").currentText(), QStringLiteral("January"));
    QCOMPARE(f.Find<CYearEdit>("toYear").text(), QStringLiteral("2000"));
    QVERIFY(f.Find<QCheckBox>("dayOfWeek").isChecked());
    QVERIFY(!f.Find<QRadioButton>("sunday").isChecked());
    QVERIFY(f.Find<QRadioButton>("monday").isChecked());
    QVERIFY(f.Find<QRadioButton>("sunday").isEnabled());
    QVERIFY(f.Find<QRadioButton>("monday").isEnabled());
    QVERIFY(f.Find<QCheckBox>("oneFilePerMonth").isChecked());
    QVERIFY(f.Find<QCheckBox>("addLinks").isChecked());
    QVERIFY(f.Find<QCheckBox>("addLinks").isEnabled());
    // The literal is split because a hex escape takes in every hex digit that follows it. Written
    // in one piece, the "a" of "ais" would be read as part of \xA7.
    QCOMPARE(f.Find<QComboBox>("language").currentText(), QString::fromUtf8("Fran\xC3\xA7"
                                                                            "ais"));

    // The month lists stay English whatever the output language.
    QCOMPARE(Items(f.Find<QComboBox>("fromMonth")), kMonths);
    QCOMPARE(Items(f.Find<QComboBox>("toMonth")), kMonths);
    // English and Français until the user reaches for the list.
    QCOMPARE(Items(f.Find<QComboBox>("language")),
             QStringList({QStringLiteral("English"), QString::fromUtf8("Fran\xC3\xA7"
                                                                       "ais")}));
    QCOMPARE(Items(f.Find<QComboBox>("pageStyle")),
             QStringList({QStringLiteral("Classic"), QStringLiteral("Modern")}));
    QCOMPARE(f.Find<QComboBox>("pageStyle").currentIndex(), 0);
    QVERIFY(!f.Find<QCheckBox>("weekNumbers").isChecked());
    // The dialog has not been shown, so isVisible() would be false for every child. isHidden()
    // tells whether the control itself is hidden, which is what the page style decides.
    QVERIFY(f.Find<QComboBox>("weekStart").isHidden());

    // Asks the window, not QApplication: a window remembers its focus child even before it is
    // shown, while QApplication::focusWidget() needs an active window.
    QCOMPARE(f.dialog.focusWidget(), &f.Find<QComboBox>("fromMonth"));
    QVERIFY(f.prompts.messages.isEmpty());
}

void TestGeneratorDlg::controlTexts_data() {
    // The object name under which the control is looked up. The text beside it is compared raw,
    // with the ampersand that marks the mnemonic, so moving a mnemonic to another letter fails the
    // row.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("from label with mnemonic") << "fromLabel"
                                              << "&From";
    QTest::newRow("to label with mnemonic") << "toLabel"
                                            << "&To";
    QTest::newRow("weekday row check box") << "dayOfWeek"
                                           << "Display day of week";
    QTest::newRow("first day group box") << "firstDayGroup"
                                         << "&First day of week";
    QTest::newRow("sunday radio button") << "sunday"
                                         << "Sunday";
    QTest::newRow("monday radio button") << "monday"
                                         << "Monday";
    QTest::newRow("file mode check box") << "oneFilePerMonth"
                                         << "One file per month";
    QTest::newRow("links check box") << "addLinks"
                                     << "Add links to previous/next month";
    QTest::newRow("language label without mnemonic") << "languageLabel"
                                                     << "Output language";
    QTest::newRow("colours button") << "colors"
                                    << "&Colors";
    QTest::newRow("generate button") << "generate"
                                     << "&Generate";
    // The last character is the single ellipsis U+2026, given as its three UTF-8 bytes, so it
    // needs fromUtf8. The About menu items, by contrast, are compared with three full stops.
    QTest::newRow("page options button")
        << "pageOptions" << QString::fromUtf8("Page &options\xE2\x80\xA6");
}

void TestGeneratorDlg::controlTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    CDialogFixture f;
    QWidget& control = f.Find<QWidget>(name.toLatin1().constData());
    // QWidget has no common getter for a caption, so the type picks one. QAbstractButton covers
    // push buttons, check boxes and radio buttons alike. A control of a further type would leave
    // this empty and fail its row, so a new kind of control needs a branch here.
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        shown = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        shown = button->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        shown = group->title();
    }
    QCOMPARE(shown, text);
}

void TestGeneratorDlg::windowFrame() {
    CDialogFixture f;
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Quarnel"));
    const Qt::WindowFlags flags = f.dialog.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(f.dialog.parentWidget() == nullptr);
    // Equal bounds mean a fixed size: there is nothing left for the user to drag.
    QCOMPARE(f.dialog.minimumSize(), f.dialog.maximumSize());

    // Colors, Events, Page options and Generate are the only buttons; Generate is the default
    // one.
    const QList<QPushButton*> buttons = f.dialog.findChildren<QPushButton*>();
    // findChildren looks through all levels of the dialog. The "?" button is a QToolButton and not
    // a QPushButton, so it does not count here; a further push button changes this number.
    QCOMPARE(buttons.size(), 4);
    QVERIFY(f.Find<QPushButton>("generate").isDefault());
    QVERIFY(!f.Find<QPushButton>("colors").isDefault());
    QVERIFY(!f.Find<QPushButton>("events").isDefault());
    QVERIFY(!f.Find<QPushButton>("pageOptions").isDefault());
    // The options the main dialog has no room for went to the page options: it still fits
    // the smallest screens a desktop runs on.
    QVERIFY2(f.dialog.width() <= 640 && f.dialog.height() <= 480,
             qPrintable(QStringLiteral("%1x%2").arg(f.dialog.width()).arg(f.dialog.height())));

    // Each label's mnemonic moves the focus to the list after it.
    QCOMPARE(f.Find<QLabel>("fromLabel").buddy(), &f.Find<QComboBox>("fromMonth"));
    QCOMPARE(f.Find<QLabel>("toLabel").buddy(), &f.Find<QComboBox>("toMonth"));
}

void TestGeneratorDlg::tabOrder() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    // The radio group is one stop; the arrow keys move within it.
    const QStringList expected = {
        "fromMonth",   "fromYear",        "toMonth",  "toYear",   "dayOfWeek", "sunday",
        "weekNumbers", "oneFilePerMonth", "addLinks", "language", "pageStyle", "colors",
        "events",      "pageOptions",     "generate", "help",     "fromMonth"};
    // Starts with the control that has the focus when the window opens. Collecting names and
    // comparing the lists at the end shows the whole path when one stop is wrong, where a check
    // inside the loop would show only the first difference.
    QStringList reached = {QApplication::focusWidget()->objectName()};
    // The 17 expected names are 16 stops plus fromMonth once more, so the 16 presses also prove
    // that Tab wraps from the help button to the start. Each press goes to whichever control has
    // the focus by then.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(reached, expected);

    // Sets the focus inside the group directly, since the walk above ended on fromMonth. The Right
    // key must move on to monday without a Tab.
    f.Find<QRadioButton>("sunday").setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), &f.Find<QRadioButton>("monday"));
}

void TestGeneratorDlg::dayOfWeekEnablesRadioButtons() {
    CDialogFixture f;
    auto& dayOfWeek = f.Find<QCheckBox>("dayOfWeek");
    auto& sunday = f.Find<QRadioButton>("sunday");
    auto& monday = f.Find<QRadioButton>("monday");
    // Moves the choice away from the default Monday, so that finding Sunday later proves the
    // choice was kept and not set again.
    sunday.click();

    // The click alone brings the request up to date: the checks below read Request() without
    // calling ControlsToData() first.
    dayOfWeek.click();
    QVERIFY(!dayOfWeek.isChecked());
    QVERIFY(!sunday.isEnabled());
    QVERIFY(!monday.isEnabled());
    // The buttons are disabled one by one while the box around them stays enabled.
    QVERIFY(f.Find<QGroupBox>("firstDayGroup").isEnabled());
    QVERIFY(sunday.isChecked());
    QCOMPARE(f.dialog.Request().weekdayRow, false);
    // A disabled radio group is still read.
    QCOMPARE(f.dialog.Request().weekStart,
             std::optional<CWeekStart>(CWeekStart{false, Weekday::Sunday}));

    // The same change by keyboard, which has to run the same rule as the mouse click above.
    QTest::keyClick(&dayOfWeek, Qt::Key_Space);
    QVERIFY(dayOfWeek.isChecked());
    QVERIFY(sunday.isEnabled());
    QVERIFY(monday.isEnabled());
    QVERIFY(sunday.isChecked());
    QCOMPARE(f.dialog.Request().weekdayRow, true);
}

void TestGeneratorDlg::oneFilePerMonthEnablesLinks() {
    CDialogFixture f;
    auto& oneFile = f.Find<QCheckBox>("oneFilePerMonth");
    auto& links = f.Find<QCheckBox>("addLinks");

    // Turning the file mode off disables the links box but keeps its tick, and the request keeps
    // links true. That is how the choice is still there when the file mode is turned on again
    // below.
    QTest::keyClick(&oneFile, Qt::Key_Space);
    QVERIFY(!oneFile.isChecked());
    QVERIFY(!links.isEnabled());
    QVERIFY(links.isChecked());
    QCOMPARE(f.dialog.Request().layout, Layout::OneFile);
    QCOMPARE(f.dialog.Request().links, true);

    oneFile.click();
    QVERIFY(links.isEnabled());
    QVERIFY(links.isChecked());
    QCOMPARE(f.dialog.Request().layout, Layout::FilePerMonth);
}

void TestGeneratorDlg::clickWithLettersInYearBox() {
    CDialogFixture f;
    auto& toYear = f.Find<CYearEdit>("toYear");
    auto& oneFile = f.Find<QCheckBox>("oneFilePerMonth");
    // Bad text in the box that is read last of the two. The click on the check box then runs the
    // exchange, which takes the from-year, stops here with a message, and moves the focus to the
    // box with its text selected.
    toYear.setText(QStringLiteral("abc"));
    // Puts the focus on a third control, so that finding it on toYear afterwards can only come
    // from the failed exchange.
    f.Find<QComboBox>("fromMonth").setFocus();

    oneFile.click();
    QCOMPARE(f.prompts.messages, QStringList({kEnterInteger}));
    QCOMPARE(f.dialog.focusWidget(), &toYear);
    QCOMPARE(toYear.selectedText(), QStringLiteral("abc"));
    // The rule still runs, though the exchange stopped before the file mode was taken.
    QVERIFY(!f.Find<QCheckBox>("addLinks").isEnabled());
    // The check box is off by now, yet the request still says FilePerMonth: control state and
    // request differ until an exchange gets past the year boxes.
    QCOMPARE(f.dialog.Request().layout, Layout::FilePerMonth);
}

void TestGeneratorDlg::yearParsing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    // Counts only where the text is taken. For a refused text the test expects the starting 1998,
    // so the 0 in those rows is a filler.
    QTest::addColumn<int>("year");
    QTest::newRow("blanks around a number") << " 2001 " << true << 2001;
    QTest::newRow("tabs around a number") << "\t2001\t" << true << 2001;
    QTest::newRow("plus sign") << "+2001" << true << 2001;
    QTest::newRow("minus sign") << "-45" << true << -45;
    QTest::newRow("lone digit zero") << "0" << true << 0;
    QTest::newRow("zeros before digits") << "002001" << true << 2001;
    // The value does not wrap around or fail: anything beyond the int range becomes the nearer
    // limit, so 99999999999 gives INT_MAX, and the next row gives INT_MIN the same way.
    QTest::newRow("beyond 32 bits clamps up") << "99999999999" << true << INT_MAX;
    QTest::newRow("below 32 bits clamps down") << "-99999999999" << true << INT_MIN;
    // Four digits and 27 blanks make 31 characters, so the "x" is the 32nd and is never looked at.
    // The text is taken as 2001.
    QTest::newRow("only 31 characters read")
        << QString("2001" + QString(27, ' ') + "x") << true << 2001;
    // One blank fewer: 4 + 26 = 30, so the "x" is the 31st character, is read, and spoils the
    // number. The two rows together pin the limit from both sides.
    QTest::newRow("the 31st character counts")
        << QString("2001" + QString(26, ' ') + "x") << false << 0;
    QTest::newRow("empty box") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("digits then a letter") << "12a" << false << 0;
    // Stricter than usual number parsing: a lone "0" and leading zeros without a sign are taken,
    // as the rows above show, but a zero straight after a sign is refused.
    QTest::newRow("zero after a sign") << "-0" << false << 0;
    QTest::newRow("letters") << "abcd" << false << 0;
    QTest::newRow("blank inside the number") << "20 01" << false << 0;
    QTest::newRow("lone sign") << "-" << false << 0;
    QTest::newRow("thousands separator") << "2,001" << false << 0;
}

void TestGeneratorDlg::yearParsing() {
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(int, year);
    CDialogFixture f;
    f.Find<CYearEdit>("fromYear").setText(text);
    QCOMPARE(f.dialog.ControlsToData(), taken);
    // A refused text must leave the request as it was, with no 0 or partial number written: "12a"
    // keeps 1998 and does not become 12.
    QCOMPARE(f.dialog.Request().fromYear, taken ? year : 1998);
    QCOMPARE(f.prompts.messages, taken ? QStringList() : QStringList({kEnterInteger}));
}

void TestGeneratorDlg::exchangeStopsAtFailingBox_data() {
    QTest::addColumn<QString>("fromYear");
    QTest::addColumn<QString>("toYear");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("takenFromYear");
    // The failure at the first year box also keeps the 2005 of the second from being read, though
    // that text is a good number. The request keeps 1998 and 2000.
    QTest::newRow("from-year box keeps both years") << "12a"
                                                    << "2005"
                                                    << "fromYear" << 1998;
    // The from-year is read first, so 1999 is already in the request when "x" stops the exchange.
    // What was taken before a failure is not rolled back.
    QTest::newRow("to-year box takes the from-year") << "1999"
                                                     << "x"
                                                     << "toYear" << 1999;
}

void TestGeneratorDlg::exchangeStopsAtFailingBox() {
    QFETCH(QString, fromYear);
    QFETCH(QString, toYear);
    QFETCH(QString, failing);
    QFETCH(int, takenFromYear);
    CDialogFixture f;
    // Every control is moved off its starting value, so each request field shows whether it was
    // read. These setters do not run the exchange: the year texts are already bad when the file
    // mode is changed, yet only one message is expected in the end.
    f.Find<QCheckBox>("dayOfWeek").setChecked(false);
    f.Find<QRadioButton>("sunday").setChecked(true);
    f.Find<QComboBox>("language").setCurrentIndex(0);
    f.Find<QComboBox>("fromMonth").setCurrentIndex(3);
    f.Find<QComboBox>("toMonth").setCurrentIndex(5);
    f.Find<CYearEdit>("fromYear").setText(fromYear);
    f.Find<CYearEdit>("toYear").setText(toYear);
    f.Find<QCheckBox>("oneFilePerMonth").setChecked(false);
    f.Find<QCheckBox>("addLinks").setChecked(false);

    // The results below fix the order of the exchange. Weekday row, week start, language and both
    // months come ahead of the years and are taken in both rows. The to-year, layout and links
    // keep their starting values, since the exchange stops before it stores them.
    QVERIFY(!f.dialog.ControlsToData());
    const CRunRequest& request = f.dialog.Request();
    QCOMPARE(request.weekdayRow, false);
    QCOMPARE(request.weekStart, std::optional<CWeekStart>(CWeekStart{false, Weekday::Sunday}));
    QCOMPARE(request.languageTag, std::string("en"));
    // List index 3 becomes month 4, and index 5 below becomes month 6.
    QCOMPARE(request.fromMonth, 4);
    QCOMPARE(request.toMonth, 6);
    QCOMPARE(request.fromYear, takenFromYear);
    QCOMPARE(request.toYear, 2000);
    QCOMPARE(request.layout, Layout::FilePerMonth);
    QCOMPARE(request.links, true);
    QCOMPARE(f.prompts.messages, QStringList({kEnterInteger}));

    auto& box = f.Find<CYearEdit>(failing.toLatin1().constData());
    QCOMPARE(f.dialog.focusWidget(), &box);
    // The whole text is selected, so the next key typed replaces the bad entry.
    QCOMPARE(box.selectedText(), box.text());
}

void TestGeneratorDlg::exchangeNeverWritesBack() {
    CDialogFixture f;
    auto& fromYear = f.Find<CYearEdit>("fromYear");
    // Blanks and leading zeros would be lost if the box were filled again from the number: 99
    // would come back as "99". Finding the text unchanged after a successful exchange shows that
    // data flows one way only.
    fromYear.setText(QStringLiteral(" 0099 "));
    QVERIFY(f.dialog.ControlsToData());
    QCOMPARE(f.dialog.Request().fromYear, 99);
    QCOMPARE(fromYear.text(), QStringLiteral(" 0099 "));
}

void TestGeneratorDlg::contextMenuOpensAbout() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    QStringList items;
    QString aboutTitle;
    bool aboutModal = false;
    // Two loops are nested here. This answer runs inside the menu's loop, notes the items, queues
    // a second answer, and presses Return on the first item. That opens the About box, in whose
    // loop the second answer runs and closes it. Only then do both loops end and sendEvent below
    // return.
    WhenOpen([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open the answer does nothing, the item list stays empty, and the comparison
        // after the event fails.
        if (menu == nullptr) {
            return;
        }
        for (const QAction* action : menu->actions()) {
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        // Has to be queued before the Return key below, because that key press does not come back
        // until the About box has closed.
        WhenOpen([&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* about = qobject_cast<CAboutDlg*>(modal)) {
                aboutTitle = about->windowTitle();
                aboutModal = about->isModal() && about->parentWidget() == &f.dialog;
            }
            // Closes whatever modal window came up, even when it is not the About box. The title
            // comparison then fails, where leaving the window open would hang the test in its
            // loop.
            if (modal != nullptr && modal != &f.dialog) {
                modal->close();
            }
        });
        menu->setActiveAction(menu->actions().constFirst());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The event carries the same point twice, in the dialog's coordinates and on the screen, as a
    // real right click would.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            f.dialog.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&f.dialog, &click);

    QCOMPARE(items, QStringList({QStringLiteral("&About Quarnel..."), QStringLiteral("-"),
                                 QStringLiteral("&Close")}));
    QCOMPARE(aboutTitle, QStringLiteral("About Quarnel"));
    QVERIFY(aboutModal);
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(f.Find<CYearEdit>("fromYear").text(), QStringLiteral("1998"));
}

void TestGeneratorDlg::windowMenuFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Key and modifiers travel as plain ints, which QTest can store without a declared metatype.
    // The test casts them back.
    QTest::newRow("shift F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

void TestGeneratorDlg::windowMenuFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    QString first;
    WhenOpen([&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            first = menu->actions().constFirst()->text();
            // Ends the menu's loop. Without this the keyClick below would never return.
            menu->close();
        }
    });
    // Sent to the control that has the focus, not to the dialog, so the test shows that the key
    // opens the window menu even while a child control holds the keyboard. The call blocks until
    // the answer has closed the menu.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(first, QStringLiteral("&About Quarnel..."));
    QVERIFY(f.dialog.isVisible());
}

void TestGeneratorDlg::closeItemEndsDialog() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    WhenOpen([] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Close is the last item, after the separator. Going by position keeps this test apart
            // from the item texts, which contextMenuOpensAbout checks.
            menu->setActiveAction(menu->actions().constLast());
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    QTest::keyClick(&f.dialog, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
}

void TestGeneratorDlg::helpKeyWithoutPage() {
    // The test program has no help page beside it, nor an installed one above it.
    const QString folder = QCoreApplication::applicationDirPath();
    // Conditions for the rest of the test: with a help page in either place, there would be
    // something to open and no message to expect.
    QVERIFY(!QFile::exists(folder + "/quarnel.html"));
    QVERIFY(!QFile::exists(folder + "/../share/quarnel/quarnel.html"));
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(f.prompts.messages, QStringList({QStringLiteral("Failed to launch help.")}));
    // Nothing was handed on to be opened: the failure is noticed before a URL is passed to the
    // prompts.
    QVERIFY(f.prompts.helpUrls.isEmpty());
}

void TestGeneratorDlg::escapeEndsDialogWithNothingSaved() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    // Changes a setting first, so that there is something that could have been saved. The missing
    // settings file at the end shows that neither the click nor Escape wrote it.
    f.Find<QCheckBox>("oneFilePerMonth").click();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QVERIFY(f.prompts.messages.isEmpty());
    QVERIFY(!QFile::exists(f.settings.Path()));
}

void TestGeneratorDlg::colorsOpensColourSchemeDialog() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    QString opened;
    // Opens the dialog twice, to show that closing it leaves the button working. The collected
    // string therefore holds the class name two times.
    for (int round = 0; round < 2; ++round) {
        WhenOpen([&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The main dialog is excluded, so that a child dialog that fails to open cannot make
            // the answer send Escape to the main one. The string would stay short and the
            // comparison fail.
            if (modal != nullptr && modal != &f.dialog) {
                opened += QString::fromLatin1(modal->metaObject()->className()) + ";";
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        f.Find<QPushButton>("colors").click();
    }
    QCOMPARE(opened, QStringLiteral("quarnel::CColorsDlg;quarnel::CColorsDlg;"));
}

void TestGeneratorDlg::eventsOpensEventsDialog() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    QString opened;
    WhenOpen([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != &f.dialog) {
            // Reads the class by its metaobject name, namespace included, so the test needs no
            // header of that dialog. Renaming the class means changing this text.
            opened = QString::fromLatin1(modal->metaObject()->className());
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    f.Find<QPushButton>("events").click();
    QCOMPARE(opened, QStringLiteral("quarnel::CEventsDlg"));
}

// English and Français first, then every other language by its own name, once the list has
// the focus.
void TestGeneratorDlg::languageListOffersEveryLanguage() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    // Until now the list holds two entries, as firstDisplay checks; gaining the focus fills in the
    // rest. The window has to be active before this line, because a widget in an inactive window
    // does not get the focus event.
    f.Find<QComboBox>("language").setFocus();
    const QStringList languages = Items(f.Find<QComboBox>("language"));
    QCOMPARE(languages.first(2),
             QStringList({QStringLiteral("English"), QString::fromUtf8("Fran\xC3\xA7"
                                                                       "ais")}));
    QVERIFY(languages.size() > 100);
    QVERIFY(languages.contains(QStringLiteral("Polski")));
    // Matches on the beginning of the name, so an entry with something after "Deutsch" counts as
    // well.
    QVERIFY(!languages.filter(QRegularExpression(QStringLiteral("^Deutsch"))).isEmpty());
    // English stands in the fixed first pair and must not come again among the languages that
    // follow.
    QCOMPARE(languages.count(QStringLiteral("English")), 1);
}

// The classic pages have English and French only; any other language needs the modern style.
void TestGeneratorDlg::anotherLanguageChoosesTheModernStyle() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    auto& language = f.Find<QComboBox>("language");
    auto& style = f.Find<QComboBox>("pageStyle");
    // The focus fills the list, so that the End key below has more than English and Français to
    // move to.
    language.setFocus();
    // One step up from Français, at index 1, reaches English at index 0. Both languages exist in
    // the classic style, so the style must not move.
    QTest::keyClick(&language, Qt::Key_Up);
    QCOMPARE(language.currentIndex(), 0);
    QCOMPARE(style.currentIndex(), 0);
    QTest::keyClick(&language, Qt::Key_End);
    QVERIFY(language.currentIndex() > 1);
    QCOMPARE(style.currentIndex(), 1);
    QVERIFY(f.dialog.ControlsToData());
    QCOMPARE(f.dialog.Request().style, PageStyle::Modern);
    // Each entry carries its language tag as item data, and the request takes that tag. The shown
    // name plays no part in it.
    QCOMPARE(QString::fromStdString(f.dialog.Request().languageTag),
             language.currentData().toString());

    // Back in the classic style, whose tables are English and French, any other language is
    // written in French, as it always was.
    style.setCurrentIndex(0);
    QVERIFY(f.dialog.ControlsToData());
    QCOMPARE(f.dialog.Request().languageTag, std::string("fr"));
    style.setCurrentIndex(1);

    // Going back to English keeps the style chosen.
    QTest::keyClick(&language, Qt::Key_Home);
    QCOMPARE(style.currentIndex(), 1);
    QVERIFY(f.dialog.ControlsToData());
    QCOMPARE(f.dialog.Request().languageTag, std::string("en"));
}

// Sunday and Monday in the classic style; in the modern one any weekday, or the language's.
void TestGeneratorDlg::modernStyleOffersEveryWeekday() {
    CDialogFixture f;
    auto& style = f.Find<QComboBox>("pageStyle");
    auto& weekStart = f.Find<QComboBox>("weekStart");
    style.setCurrentIndex(1);
    QVERIFY(f.Find<QRadioButton>("sunday").isHidden());
    QVERIFY(f.Find<QRadioButton>("monday").isHidden());
    QVERIFY(!weekStart.isHidden());
    // One entry for the language's own first day plus the seven weekdays.
    QCOMPARE(weekStart.count(), 8);
    QCOMPARE(weekStart.itemText(0), QStringLiteral("As the language does"));
    QVERIFY(f.dialog.ControlsToData());
    QVERIFY(f.dialog.Request().weekStart && f.dialog.Request().weekStart->fromLocale);

    // After the "as the language does" entry at 0 the weekdays run from Sunday at 1, so index 6 is
    // Friday. If the week began with Monday here, the same index would be Saturday.
    weekStart.setCurrentIndex(6);
    QVERIFY(f.dialog.ControlsToData());
    QVERIFY(f.dialog.Request().weekStart && !f.dialog.Request().weekStart->fromLocale);
    QCOMPARE(f.dialog.Request().weekStart,
             std::optional<CWeekStart>(CWeekStart{false, Weekday::Friday}));

    // The weekday row governs whichever week start control is in use: in the modern style it
    // disables this list, as it disables the radio buttons in the classic one.
    f.Find<QCheckBox>("dayOfWeek").click();
    QVERIFY(!weekStart.isEnabled());

    // The radio buttons kept their own choice while they were hidden. Back in the classic style
    // the request gets Monday again, and the Friday picked in the modern list does not carry over.
    style.setCurrentIndex(0);
    QVERIFY(weekStart.isHidden());
    QVERIFY(!f.Find<QRadioButton>("monday").isHidden());
    QVERIFY(f.dialog.ControlsToData());
    QCOMPARE(f.dialog.Request().weekStart,
             std::optional<CWeekStart>(CWeekStart{false, Weekday::Monday}));
}

void TestGeneratorDlg::weekNumbersAreTaken() {
    CDialogFixture f;
    // The box starts unticked, so one Space turns it on. The key works although the dialog is not
    // shown, since it is sent straight to the widget.
    QTest::keyClick(&f.Find<QCheckBox>("weekNumbers"), Qt::Key_Space);
    QVERIFY(f.dialog.ControlsToData());
    QCOMPARE(f.dialog.Request().weekNumbers, true);
}

// The page options open on the main dialog's request; OK writes the zone into it and changes
// nothing else, Escape leaves it as it was.
void TestGeneratorDlg::pageOptionsChangeTheRequest_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK takes the zone") << true;
    QTest::newRow("Escape keeps the request") << false;
}

void TestGeneratorDlg::pageOptionsChangeTheRequest() {
    QFETCH(bool, accept);
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    f.Find<QComboBox>("pageStyle").setCurrentIndex(1);
    f.Find<QCheckBox>("weekNumbers").click();
    QVERIFY(f.dialog.ControlsToData());
    // A copy, not a reference, taken after the exchange has brought in the style and week numbers.
    // Comparing the whole request with it at the end shows that no field but the zone was touched.
    CRunRequest expected = f.dialog.Request();
    QCOMPARE(expected.style, PageStyle::Modern);
    QVERIFY(expected.weekNumbers);
    QString opened;
    WhenOpen([&] {
        auto* options = qobject_cast<CPageOptionsDlg*>(QApplication::activeModalWidget());
        if (options == nullptr) {
            return;
        }
        opened = options->windowTitle();
        auto* zone = options->findChild<QComboBox*>(QStringLiteral("timeZone"));
        // The zone is changed in both rows, so the Escape row proves that a change was thrown away
        // and not just that none was made. The entry is found by its data, the zone's id, whatever
        // text it shows.
        zone->setCurrentIndex(zone->findData(QStringLiteral("Europe/Paris")));
        if (accept) {
            options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        } else {
            QTest::keyClick(options, Qt::Key_Escape);
        }
    });
    f.Find<QPushButton>("pageOptions").click();
    QCOMPARE(opened, QStringLiteral("Page options"));
    if (accept) {
        expected.timeZone = "Europe/Paris";
    }
    QCOMPARE(f.dialog.Request(), expected);
}

// A zone typed into the page options that the system does not know is named at Generate,
// before the save prompt.
void TestGeneratorDlg::unknownZoneStopsBeforeThePrompt() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    WhenOpen([&] {
        auto* options = qobject_cast<CPageOptionsDlg*>(QApplication::activeModalWidget());
        if (options == nullptr) {
            return;
        }
        // Typed as free text, since the list has no such entry. OK takes it unchecked into the
        // request, as the comparison after the click shows; the check comes only with Generate.
        options->findChild<QComboBox*>(QStringLiteral("timeZone"))
            ->setEditText(QStringLiteral("Mars/Olympus"));
        options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    f.Find<QPushButton>("pageOptions").click();
    QCOMPARE(f.dialog.Request().timeZone, std::string("Mars/Olympus"));
    // Lines up a path for the save prompt although none is expected. The count of shown prompts
    // below proves that the zone was checked before the user was asked for a file.
    f.prompts.savePaths.push_back(f.Path("year.htm"));
    f.Find<QPushButton>("generate").click();
    QCOMPARE(f.prompts.messages,
             QStringList({"The time zone Mars/Olympus is not known to this system.\nChoose "
                          "another one in the page options."}));
    QCOMPARE(f.prompts.savePromptsShown, 0);
}

// The "?" button beside the others: the help page, and the About box over the dialog.
void TestGeneratorDlg::helpButtonOpensHelpAndAbout() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    auto& button = f.Find<QToolButton>("help");
    QVERIFY(button.isVisible());
    QVERIFY(button.menu() != nullptr);
    // Read from the button's menu without opening it, and the actions are triggered directly, so
    // no popup loop has to be answered. The positions used below rest on the order checked here.
    QStringList items;
    for (const QAction* action : button.menu()->actions()) {
        items.append(action->text());
    }
    QCOMPARE(items, QStringList({"&Help", "&About Quarnel..."}));

    // The test program has no help page to open, which the dialog says.
    button.menu()->actions().at(0)->trigger();
    QCOMPARE(f.prompts.messages, QStringList({QStringLiteral("Failed to launch help.")}));

    QString aboutTitle;
    WhenOpen([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* about = qobject_cast<CAboutDlg*>(modal)) {
            aboutTitle = about->windowTitle();
        }
        if (modal != nullptr && modal != &f.dialog) {
            modal->close();
        }
    });
    // Blocks until the answer above has closed the About box, so the title is filled in by the
    // time it is compared.
    button.menu()->actions().at(1)->trigger();
    QCOMPARE(aboutTitle, QStringLiteral("About Quarnel"));
}

// Dropped .ics files join the stored list after the files already there, once each; other
// files are not taken.
void TestGeneratorDlg::droppedCalendarsJoinTheStoredList() {
    CDialogFixture f;
    // One file already in the stored list, one new file with its extension in capitals, and one of
    // another kind. The capitals show that the extension is compared without regard to case.
    const QStringList names = {"work.ics", "HOLIDAYS.ICS", "notes.txt"};
    for (const QString& name : names) {
        QFile file(f.Path(name));
        // The files are only created and stay empty: taking a dropped file depends on its name,
        // not on what is in it.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Stored with true, unlike the false a newly dropped file gets. After the drop the entry must
    // still say true, which shows that a duplicate neither adds a line nor resets the one there.
    SaveEventFiles(f.store, {{f.Path("work.ics"), true}});
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));

    QMimeData data;
    QList<QUrl> urls;
    for (const QString& name : names) {
        urls.append(QUrl::fromLocalFile(f.Path(name)));
    }
    data.setUrls(urls);
    const QPoint inside(10, 10);
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event is accepted for the mixed set because it has calendars in it; the text file
    // is left out later, at the drop. The last part of the test drags the text file alone and is
    // refused.
    QApplication::sendEvent(&f.dialog, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.dialog, &drop);
    QVERIFY(drop.isAccepted());

    const std::vector<CEventFile> expected = {{f.Path("work.ics"), true},
                                              {f.Path("HOLIDAYS.ICS"), false}};
    // Loads through a new store on the same path, so the check covers what was written to the
    // settings and not just what f.store holds in memory.
    QCOMPARE(LoadEventFiles(CSettingsStore(f.settings.Path())), expected);
    QVERIFY(f.prompts.messages.isEmpty());

    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(f.Path("notes.txt"))});
    QDragEnterEvent refused(inside, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Starts from refused, so that a dialog that leaves the event alone passes. Only an explicit
    // accept could turn it.
    refused.setAccepted(false);
    QApplication::sendEvent(&f.dialog, &refused);
    QVERIFY(!refused.isAccepted());
}

// What a screen reader says for the controls that have no text of their own or take their
// name from a label.
void TestGeneratorDlg::screenReaderNames_data() {
    QTest::addColumn<QString>("control");  // the object name, "box/arrow" for a year's arrow
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byLabel");
    QTest::newRow("the from year box") << "fromYear"
                                       << "From year" << false;
    QTest::newRow("the to year box") << "toYear"
                                     << "To year" << false;
    QTest::newRow("the from year's up arrow") << "fromYear/up"
                                              << "Next year" << false;
    QTest::newRow("the from year's down arrow") << "fromYear/down"
                                                << "Previous year" << false;
    QTest::newRow("the to year's up arrow") << "toYear/up"
                                            << "Next year" << false;
    QTest::newRow("the to year's down arrow") << "toYear/down"
                                              << "Previous year" << false;
    QTest::newRow("the language list, by its label") << "language"
                                                     << "Output language" << true;
    QTest::newRow("the from month list, by its label") << "fromMonth"
                                                       << "From" << true;
    QTest::newRow("the help button") << "help"
                                     << "Help" << false;
}

void TestGeneratorDlg::screenReaderNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(bool, byLabel);
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    // Both year boxes have arrows named "up" and "down", so the arrow is looked up inside its own
    // box. "toYear/up" finds the box first and then its child; a name without a slash gives one
    // part and stops at the control.
    const QStringList path = control.split(QLatin1Char('/'));
    QWidget* widget = f.dialog.findChild<QWidget*>(path.at(0));
    QVERIFY(widget != nullptr);
    if (path.size() > 1) {
        widget = widget->findChild<QWidget*>(path.at(1));
        QVERIFY(widget != nullptr);
    }
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(spoken != nullptr);
    if (!byLabel) {
        QCOMPARE(spoken->text(QAccessible::Name), name);
        return;
    }
    // A list's name is its current item; a reader names the list by the label it is
    // labelled by.
    QStringList labels;
    // Follows the relation from the list to whatever labels it. The label's text is "&From", but
    // its accessible name is "From", without the mnemonic mark.
    for (const auto& [other, relation] : spoken->relations(QAccessible::Label)) {
        labels << other->text(QAccessible::Name);
    }
    QCOMPARE(labels, QStringList({name}));
}

// A netbook's 1024x600 screen with fonts of 160 dpi (10 points, 22 pixels): the dialog grows
// with its texts and still fits below a title bar, and no button is cut off.
void TestGeneratorDlg::fitsASmallScreenWithLargeFonts() {
    // The program's font comes back however the test ends.
    struct CFontBack {
        QFont font = QApplication::font();
        // QVERIFY and QCOMPARE return from the test at the first failure, which would skip a line
        // at the end that put the font back. The destructor runs on every way out, and after the
        // dialog has gone, since this object is created first.
        ~CFontBack() { QApplication::setFont(font); }
    } const before;
    QFont large = before.font;
    // 10 points at 160 dpi are 10 * 160 / 72, about 22 pixels. Set before the fixture is built, so
    // the dialog lays itself out with the large font from the start.
    large.setPixelSize(22);
    QApplication::setFont(large);
    {
        CDialogFixture f;
        f.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
        // The small screen is only a rectangle to measure against, since the test cannot change
        // the real one. The buttons are checked against the real screen further down.
        const QRect screen(0, 0, 1024, 600);
        // Allows two text lines for the title bar, which the dialog's own height does not include.
        const int titleBar = 2 * QFontMetrics(large).height();
        QVERIFY2(
            f.dialog.width() <= screen.width() && f.dialog.height() + titleBar <= screen.height(),
            qPrintable(QStringLiteral("%1x%2").arg(f.dialog.width()).arg(f.dialog.height())));
        const QRect shown = f.dialog.screen()->availableGeometry();
        for (const QAbstractButton* button : f.dialog.findChildren<QAbstractButton*>()) {
            // The controls of the other page style exist but are hidden, and their geometry says
            // nothing about the layout in use.
            if (!button->isVisible()) {
                continue;
            }
            // A button may sit in a group or another container, so its corner is mapped to the
            // dialog's coordinates before the two rectangles are compared.
            const QRect inDialog(button->mapTo(&f.dialog, QPoint(0, 0)), button->size());
            QVERIFY2(f.dialog.rect().contains(inDialog), qPrintable(button->objectName()));
            QVERIFY2(shown.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())),
                     qPrintable(button->objectName()));
            // Lying inside the dialog is not enough: a button squeezed below its size hint would
            // cut off its text.
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
        }
    }
}

// Typing in the language list finds a language by its English name, its codes, its own name
// or its own script, anywhere in its words; the first match, chosen as a user does, becomes
// the language, shown by its own name, and asks for the modern style.
void TestGeneratorDlg::languageSearch_data() {
    QTest::addColumn<QString>("typed");
    // The expected language as QLocale knows it, not a tag, so an entry whose tag also names a
    // country or script still matches.
    QTest::addColumn<QLocale::Language>("language");
    QTest::newRow("its English name") << "German" << QLocale::German;
    QTest::newRow("its three-letter code") << "deu" << QLocale::German;
    QTest::newRow("its own name") << "Deutsch" << QLocale::German;
    QTest::newRow("its own script") << QStringLiteral("日本") << QLocale::Japanese;
    QTest::newRow("in any case") << "POLSKI" << QLocale::Polish;
    QTest::newRow("the English name of a language without its own Latin letters")
        << "Japanese" << QLocale::Japanese;
}

void TestGeneratorDlg::languageSearch() {
    QFETCH(QString, typed);
    QFETCH(QLocale::Language, language);
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    auto& list = f.Find<QComboBox>("language");
    list.setFocus();
    // Selects the current name, so that the typed text replaces Français and is not added to it.
    list.lineEdit()->selectAll();
    // True for plain ASCII only: a character from 0x80 to 0xFF is one byte in Latin-1 and two in
    // UTF-8, and anything beyond Latin-1 turns into a question mark. Only ASCII can be sent as
    // single key clicks.
    if (typed.toLatin1() == typed.toUtf8()) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
    } else {
        // Such a script comes from an input method, whole.
        QInputMethodEvent composed;
        composed.setCommitString(typed);
        QApplication::sendEvent(QApplication::focusWidget(), &composed);
    }
    QCompleter& search = *list.completer();
    QVERIFY(search.completionCount() > 0);
    QVERIFY(search.popup()->isVisible());
    // Goes to the popup, which is a window of its own. Down highlights the first match and Return
    // takes it, so the order of the matches matters and not just that the language is among them.
    QTest::keyClick(search.popup(), Qt::Key_Down);
    QTest::keyClick(search.popup(), Qt::Key_Return);
    QCOMPARE(QLocale(list.currentData().toString()).language(), language);
    // The search text has given way to the chosen entry's own name.
    QCOMPARE(list.currentText(), list.itemText(list.currentIndex()));
    QCOMPARE(f.Find<QComboBox>("pageStyle").currentIndex(), 1);
    QVERIFY(f.dialog.ControlsToData());
    QCOMPARE(QString::fromStdString(f.dialog.Request().languageTag), list.currentData().toString());
}

// A text that finds nothing leaves the language as it was, and the list says so.
void TestGeneratorDlg::untypedSearchGivesWay() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    auto& list = f.Find<QComboBox>("language");
    list.setFocus();
    list.lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Klingon"));
    QCOMPARE(list.completer()->completionCount(), 0);
    // Leaving the list ends the search. Since nothing was chosen, its text must go back to the
    // current language, and the exchange below must still yield that one.
    f.Find<QCheckBox>("weekNumbers").setFocus();
    QCOMPARE(list.currentText(), QString::fromUtf8("Fran\xC3\xA7"
                                                   "ais"));
    QVERIFY(f.dialog.ControlsToData());
    QCOMPARE(f.dialog.Request().languageTag, std::string("fr"));
}

namespace {

// The calendar chosen in the page options' own list, taken by their OK.
void ChooseCalendar(CDialogFixture& f, const QString& calendar) {
    // The answer runs inside the click below, which returns only after OK has closed the options.
    // On return the dialog has taken the calendar, so callers can check the lists at once. The
    // entry is found by its data, such as "hebrew", "gregorian" or "locale" for the language's own
    // calendar.
    WhenOpen([calendar] {
        auto* options = qobject_cast<CPageOptionsDlg*>(QApplication::activeModalWidget());
        if (options == nullptr) {
            return;
        }
        auto* list = options->findChild<QComboBox*>(QStringLiteral("calendar"));
        list->setCurrentIndex(list->findData(calendar));
        options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    f.Find<QPushButton>("pageOptions").click();
}

}  // namespace

// The default range, December 1998 to January 2000, turned into the months that hold its
// first and its last day, then back: Kislev 5759 began on 20 November 1998 and Shevat 5760
// ended on 6 February 2000; Azar 1377 began on 22 November 1998 and Bahman 1378 ended on 19
// February 2000. The Hebrew year 5760 had 13 months.
void TestGeneratorDlg::rangeTurnsIntoTheChosenCalendar_data() {
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QStringList>("fromMonths");
    QTest::addColumn<int>("fromMonth");
    QTest::addColumn<int>("fromYear");
    QTest::addColumn<QStringList>("toMonths");
    QTest::addColumn<int>("toMonth");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<QString>("typedToYear");  // empty: the default range
    // Months count from 1 here: Kislev is 3 and Shevat is 5. Both come before Adar, so their
    // numbers are the same in common and leap years, while the lists differ: 12 names for 5759 and
    // 13 for 5760.
    QTest::newRow("hebrew, from a common year into a leap year")
        << "hebrew" << HebrewMonths(false) << 3 << 5759 << HebrewMonths(true) << 5 << 5760
        << QString();
    QTest::newRow("persian") << "persian" << kPersianMonths << 9 << 1377 << kPersianMonths << 11
                             << 1378 << QString();
    // The year 20000 cannot be turned into days, so the expected values are those of the first
    // row: the conversion falls back to December 1998 to January 2000 and ignores what was typed.
    QTest::newRow("a range the Gregorian days cannot hold starts from the first range")
        << "hebrew" << HebrewMonths(false) << 3 << 5759 << HebrewMonths(true) << 5 << 5760
        << "20000";
}

void TestGeneratorDlg::rangeTurnsIntoTheChosenCalendar() {
    QFETCH(QString, calendar);
    QFETCH(QStringList, fromMonths);
    QFETCH(int, fromMonth);
    QFETCH(int, fromYear);
    QFETCH(QStringList, toMonths);
    QFETCH(int, toMonth);
    QFETCH(int, toYear);
    QFETCH(QString, typedToYear);
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    if (!typedToYear.isEmpty()) {
        f.Find<CYearEdit>("toYear").setText(typedToYear);
    }
    ChooseCalendar(f, calendar);
    // The lists are filled again in place when the calendar changes, so these references also
    // serve for the way back below.
    auto& fromList = f.Find<QComboBox>("fromMonth");
    auto& toList = f.Find<QComboBox>("toMonth");
    QCOMPARE(Items(fromList), fromMonths);
    QCOMPARE(fromList.currentIndex(), fromMonth - 1);
    QCOMPARE(f.Find<CYearEdit>("fromYear").text(), QString::number(fromYear));
    QCOMPARE(Items(toList), toMonths);
    QCOMPARE(toList.currentIndex(), toMonth - 1);
    QCOMPARE(f.Find<CYearEdit>("toYear").text(), QString::number(toYear));
    QVERIFY(f.dialog.ControlsToData());
    QCOMPARE(f.dialog.Request().calendar, calendar.toStdString());
    QCOMPARE(f.dialog.Request().fromMonth, fromMonth);
    QCOMPARE(f.dialog.Request().fromYear, fromYear);
    QCOMPARE(f.dialog.Request().toMonth, toMonth);
    QCOMPARE(f.dialog.Request().toYear, toYear);

    // Back in the Gregorian months, the range holds the same days: November 1998 to February
    // 2000.
    ChooseCalendar(f, QStringLiteral("gregorian"));
    // The way back does not restore the first range. It starts from the Hebrew or Persian months
    // now shown, whose days begin in November and end in February, so the result is one month
    // wider at each end than December to January.
    QCOMPARE(Items(fromList), kMonths);
    QCOMPARE(fromList.currentText(), QStringLiteral("November"));
    QCOMPARE(f.Find<CYearEdit>("fromYear").text(), QStringLiteral("1998"));
    QCOMPARE(Items(toList), kMonths);
    QCOMPARE(toList.currentText(), QStringLiteral("February"));
    QCOMPARE(f.Find<CYearEdit>("toYear").text(), QStringLiteral("2000"));
}

// A year typed into a box gives its list that year's months; the month chosen stays chosen
// where the year has it (Nisan is the 8th month of a leap year, the 7th of a common one),
// else the same place in the list. The Chinese year 4660 (2023) has a leap second month.
void TestGeneratorDlg::aYearOfAnotherLengthRefillsItsList_data() {
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("year");
    // An index from 0, unlike the month numbers of a request: 7 is the eighth entry, Nisan in the
    // leap year 5784. The two month counts are the lengths of the list before and after the second
    // year is typed.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("otherYear");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("otherYearsMonth");
    QTest::addColumn<int>("otherMonths");
    // In 5784 Nisan is at index 7 of 13, in 5785 at index 6 of 12. Keeping the index would have
    // chosen Iyar, so this row shows that the month is matched by what it is.
    QTest::newRow("hebrew, Nisan from a leap year into a common one")
        << "hebrew"
        << "5784" << 7 << "5785" << 13 << "Nisan" << 12;
    // 5785 has no Adar I, so index 5 is kept, and Adar stands there.
    QTest::newRow("hebrew, Adar I into a year without it: the same place, Adar")
        << "hebrew"
        << "5784" << 5 << "5785" << 13 << "Adar" << 12;
    // Each keystroke gives a year: 2, 20, 200, 2000 and 20000 all lie outside 3861 to 13759, so
    // the list of 5784 stays with its 13 months and its choice.
    QTest::newRow("hebrew, a year the days do not hold keeps the list")
        << "hebrew"
        << "5784" << 7 << "20000" << 13 << "Nisan" << 13;
    // In 4660 the leap second month follows the second one at index 2. In 4661 the third month has
    // that place.
    QTest::newRow("chinese, the leap second month into a year without it")
        << "chinese"
        << "4660" << 2 << "4661" << 13 << "Third Month" << 12;
}

void TestGeneratorDlg::aYearOfAnotherLengthRefillsItsList() {
    QFETCH(QString, calendar);
    QFETCH(QString, year);
    QFETCH(int, chosen);
    QFETCH(QString, otherYear);
    QFETCH(int, months);
    QFETCH(QString, otherYearsMonth);
    QFETCH(int, otherMonths);
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    ChooseCalendar(f, calendar);
    auto& box = f.Find<CYearEdit>("toYear");
    auto& list = f.Find<QComboBox>("toMonth");
    // Without the selection the new digits would join the year already in the box.
    box.selectAll();
    QTest::keyClicks(&box, year);
    QCOMPARE(list.count(), months);
    list.setCurrentIndex(chosen);
    box.selectAll();
    QTest::keyClicks(&box, otherYear);
    QCOMPARE(list.count(), otherMonths);
    QCOMPARE(list.currentText(), otherYearsMonth);
    QVERIFY(f.dialog.ControlsToData());
    // The request must follow the refilled list: Nisan of 5785 goes in as month 7, though it was
    // chosen as the eighth of 5784.
    QCOMPARE(f.dialog.Request().toMonth, list.currentIndex() + 1);
}

// The arrows step within the years that hold 1900 to 2100: the Hebrew 5660 holds 1 January
// 1900, 5861 holds 31 December 2100.
void TestGeneratorDlg::yearBoxesStepInTheCalendarsYears() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    ChooseCalendar(f, QStringLiteral("hebrew"));
    auto& box = f.Find<CYearEdit>("fromYear");
    // The starting year lies outside the range of the arrows, so one step goes to the nearer end:
    // up from 3000 gives 5660 and not 3001, and down from 9000 below gives 5861 and not 8999.
    box.setText(QStringLiteral("3000"));
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.text(), QStringLiteral("5660"));
    box.setText(QStringLiteral("9000"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QStringLiteral("5861"));
    ChooseCalendar(f, QStringLiteral("gregorian"));
    // The same 3000 that was too low for the Hebrew years is too high for the Gregorian ones. Even
    // the Up key therefore brings it down, to 2100, which shows that the limits changed with the
    // calendar.
    box.setText(QStringLiteral("3000"));
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.text(), QStringLiteral("2100"));
}

// The Hebrew year Y begins in the autumn of the Gregorian Y - 3761, so the days from 1
// January 100 to 31 December 9999 hold the years 3861 to 13759 whole.
void TestGeneratorDlg::yearOutsideTheCalendarNamesItsYears() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    f.Find<QComboBox>("pageStyle").setCurrentIndex(1);
    ChooseCalendar(f, QStringLiteral("hebrew"));
    // The bounds in the message follow from the rule above: 3861 begins in the autumn of 100,
    // while 3860 would begin in 99, too early. 13759 ends in the autumn of 9999, while 13760 would
    // run on into 10000. They are wider than the 5660 to 5861 of the arrows, which limit stepping
    // only.
    f.Find<CYearEdit>("toYear").setText(QStringLiteral("20000"));
    f.prompts.savePaths.push_back(f.Path("year.html"));
    f.Find<QPushButton>("generate").click();
    QCOMPARE(f.prompts.messages,
             QStringList({"The year 20000 is outside the hebrew calendar.\nEnter a year from 3861 "
                          "to 13759."}));
    QCOMPARE(f.prompts.savePromptsShown, 0);
}

// Another calendar's month names may be longer than the Gregorian ones the window was made
// for: the lists then show each one whole, as the French fit test measures a list.
void TestGeneratorDlg::monthListsShowTheirLongestNames_data() {
    // The language of the interface, for which translators are installed, not the output language
    // chosen in the dialog.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("year");
    QTest::newRow("chinese, Eleventh Month and its leap second month") << "en"
                                                                       << "chinese"
                                                                       << "4660";
    QTest::newRow("islamic-umalqura") << "en"
                                      << "islamic-umalqura"
                                      << "1445";
    QTest::newRow("indian") << "en"
                            << "indian"
                            << "1946";
    QTest::newRow("the French interface, chinese") << "fr"
                                                   << "chinese"
                                                   << "4660";
    QTest::newRow("the French interface, islamic-umalqura") << "fr"
                                                            << "islamic-umalqura"
                                                            << "1445";
}

void TestGeneratorDlg::monthListsShowTheirLongestNames() {
    QFETCH(QString, language);
    QFETCH(QString, calendar);
    QFETCH(QString, year);
    // Switches the interface language of the whole program. It drops the translators found among
    // qApp's children and then installs those of the new tag, so two languages never overlap.
    // English is the language of the source texts and needs none.
    const auto speak = [](const QString& tag) {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        if (tag != QStringLiteral("en")) {
            strings::InstallTranslations(QLocale(tag));
        }
    };
    // Comes before the fixture, so that the dialog is built with the translated texts and sizes
    // itself for them.
    speak(language);
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
    ChooseCalendar(f, calendar);
    // The typed year brings in the months that not every year has, such as the leap second month
    // of 4660. Without it the list would be measured with the names of the converted year only.
    auto& box = f.Find<CYearEdit>("fromYear");
    box.selectAll();
    QTest::keyClicks(&box, year);
    for (const char* name : {"fromMonth", "toMonth"}) {
        const auto& list = f.Find<QComboBox>(name);
        for (const QString& item : Items(list)) {
            // The text's width plus two line heights for the arrow and the frame: a name 100
            // pixels wide in a font 15 pixels high needs a list of 130.
            const int needed =
                list.fontMetrics().horizontalAdvance(item) + 2 * list.fontMetrics().height();
            QVERIFY2(needed <= list.width(),
                     qPrintable(QStringLiteral("%1 \"%2\": needs %3, has %4")
                                    .arg(QLatin1String(name), item)
                                    .arg(needed)
                                    .arg(list.width())));
        }
    }
    // Translators belong to the application and outlive the fixture, and other tests compare
    // English texts.
    speak(QStringLiteral("en"));
}

// With the language's own calendar, choosing Persian turns the range into the Persian months
// that hold its days (Azar 1377 to Bahman 1378); French keeps the Gregorian ones.
void TestGeneratorDlg::theLanguagesOwnCalendarFollowsTheLanguage() {
    CDialogFixture f;
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    ChooseCalendar(f, QStringLiteral("locale"));
    auto& fromList = f.Find<QComboBox>("fromMonth");
    // French uses the Gregorian calendar, so choosing the language's own one must change neither
    // the months nor the start of the range.
    QCOMPARE(Items(fromList), kMonths);
    QCOMPARE(fromList.currentText(), QStringLiteral("December"));
    // The page options took the activation away. Typing into the search and its popup needs the
    // main window active again, so the test waits for it a second time.
    f.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    auto& language = f.Find<QComboBox>("language");
    language.setFocus();
    language.lineEdit()->selectAll();
    // Searched by its English name and taken with Down and Return, as in languageSearch.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Persian"));
    QCompleter& search = *language.completer();
    QVERIFY(search.popup()->isVisible());
    QTest::keyClick(search.popup(), Qt::Key_Down);
    QTest::keyClick(search.popup(), Qt::Key_Return);
    QCOMPARE(QLocale(language.currentData().toString()).language(), QLocale::Persian);
    // The page options were not opened again: the new language alone has changed the calendar,
    // filled the lists again and converted the range.
    QCOMPARE(Items(fromList), kPersianMonths);
    QCOMPARE(fromList.currentText(), QStringLiteral("Azar"));
    QCOMPARE(f.Find<CYearEdit>("fromYear").text(), QStringLiteral("1377"));
    QCOMPARE(f.Find<QComboBox>("toMonth").currentText(), QStringLiteral("Bahman"));
    QCOMPARE(f.Find<CYearEdit>("toYear").text(), QStringLiteral("1378"));
}

// Provides main() with the application object the widgets need and runs the class above. Since a
// class with Q_OBJECT is defined in this source, its generated moc code has to be included here,
// after the class, for the slots to be found and the program to link.
QTEST_MAIN(TestGeneratorDlg)
#include "tst_generatordlg.moc"
