#include "tests/support/RunRequestText.h"
#include "ui/PageOptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace quarnel;

Q_DECLARE_METATYPE(quarnel::PageStyle)

namespace {

// A request unlike the defaults in every field the page options do not show.
CRunRequest Elsewhere() {
    CRunRequest request;
    request.fromYear = 2026;
    request.style = PageStyle::Modern;
    request.languageTag = "ar-EG";
    request.weekStart = CWeekStart{false, Weekday::Friday};
    request.weekNumbers = true;
    request.layout = Layout::OneFile;
    request.eventFiles = {{"/cal/a.ics", true}};
    request.outputPath = "/pages/a.html";
    return request;
}

QComboBox& ZoneList(CPageOptionsDlg& dialog) {
    return *dialog.findChild<QComboBox*>(QStringLiteral("timeZone"));
}

}  // namespace

class TestPageOptionsDlg : public QObject {
    Q_OBJECT

private slots:
    void tabs();
    void todayMarkShownAndTaken_data();
    void todayMarkShownAndTaken();
    void timeZoneShownAndTaken_data();
    void timeZoneShownAndTaken();
    void typedZoneIsTakenTrimmed();
    void feedChoicesShownAndTaken_data();
    void feedChoicesShownAndTaken();
};

void TestPageOptionsDlg::tabs() {
    CPageOptionsDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Page options"));
    const auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabs"));
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Pages"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Events and feeds"));
}

// The reader's-date script is offered where the style can carry it; where it cannot, the
// box shows the request's choice, disabled, and OK leaves that choice as it was.
void TestPageOptionsDlg::todayMarkShownAndTaken_data() {
    QTest::addColumn<PageStyle>("style");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("click");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("taken");
    QTest::newRow("modern, off, left alone")
        << PageStyle::Modern << false << false << true << false;
    QTest::newRow("modern, off, clicked on") << PageStyle::Modern << false << true << true << true;
    QTest::newRow("modern, on, clicked off") << PageStyle::Modern << true << true << true << false;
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
    if (click) {
        box.click();
    }
    CRunRequest result = request;
    dialog.TakeInto(result);
    CRunRequest expected = request;
    expected.markToday = taken;
    QCOMPARE(result, expected);
}

// What the list shows for the request's zone, and that OK hands back the same zone and
// leaves every other choice as it was.
void TestPageOptionsDlg::timeZoneShownAndTaken_data() {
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
        QCOMPARE(list.findText(shown) > 0, item > 0);
        QCOMPARE(list.itemData(list.findText(shown)).toString(), zone);
    } else {
        QCOMPARE(list.findText(shown), -1);
    }

    CRunRequest taken = Elsewhere();
    taken.timeZone = "Europe/Paris";
    dialog.TakeInto(taken);
    QCOMPARE(taken, request);
}

void TestPageOptionsDlg::typedZoneIsTakenTrimmed() {
    CPageOptionsDlg dialog;
    dialog.ShowRequest(Elsewhere());
    QComboBox& list = ZoneList(dialog);
    list.setEditText(QStringLiteral(" America/New_York "));
    CRunRequest taken = Elsewhere();
    dialog.TakeInto(taken);
    QCOMPARE(taken.timeZone, std::string("America/New_York"));
    // Typing the system's own item by its text is choosing it.
    list.setEditText(QStringLiteral("The system's own"));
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

    CRunRequest taken = Elsewhere();
    taken.feed = !feed;
    taken.siteUrl = "http://elsewhere.example/";
    taken.fragment = !fragment;
    dialog.TakeInto(taken);
    QCOMPARE(taken, request);

    dialog.show();
    QTest::mouseClick(&feedBox, Qt::LeftButton, {}, QPoint(4, feedBox.height() / 2));
    QTest::mouseClick(&fragmentBox, Qt::LeftButton, {}, QPoint(4, fragmentBox.height() / 2));
    address.clear();
    QTest::keyClicks(&address, QStringLiteral("  https://example.net/a/  "));
    dialog.TakeInto(taken);
    QCOMPARE(taken.feed, !feed);
    QCOMPARE(taken.fragment, !fragment);
    QCOMPARE(taken.siteUrl, std::string("https://example.net/a/"));
}

QTEST_MAIN(TestPageOptionsDlg)
#include "tst_pageoptionsdlg.moc"
