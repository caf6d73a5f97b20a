/*
 * Checks the parser that turns a week-start word into a weekday or the locale's own day. Weekday
 * names and the word locale count in any letter case but must match whole, so blanks,
 * abbreviations, numbers and foreign names give an empty result. parse_data fills a table of
 * inputs, and QTest calls parse once per row with that row's cells, so the rows do not depend on
 * one another.
 */
#include "calendar/WeekStartText.h"

#include <QTest>

#include <optional>

class TestWeekStartText : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void TestWeekStartText::parse_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("fromLocale");
    QTest::addColumn<int>("weekday");  // 0 Sunday to 6 Saturday, when not from the locale

    QTest::newRow("sunday is day 0") << QByteArray("sunday") << true << false << 0;
    QTest::newRow("monday is day 1") << QByteArray("monday") << true << false << 1;
    QTest::newRow("tuesday is day 2") << QByteArray("tuesday") << true << false << 2;
    QTest::newRow("wednesday is day 3") << QByteArray("wednesday") << true << false << 3;
    QTest::newRow("thursday is day 4") << QByteArray("thursday") << true << false << 4;
    QTest::newRow("friday is day 5") << QByteArray("friday") << true << false << 5;
    QTest::newRow("saturday is day 6") << QByteArray("saturday") << true << false << 6;
    QTest::newRow("capitalised name") << QByteArray("Saturday") << true << false << 6;
    QTest::newRow("upper-case name") << QByteArray("FRIDAY") << true << false << 5;
    QTest::newRow("mixed case name") << QByteArray("wEdNeSdAy") << true << false << 3;
    // With fromLocale set, the trailing 0 merely fills the column: parse does not compare the
    // weekday then.
    QTest::newRow("locale asks for the locale's own day")
        << QByteArray("locale") << true << true << 0;
    QTest::newRow("locale in any case") << QByteArray("LOCALE") << true << true << 0;
    // From here down the input is refused, and the last two cells are fillers that parse skips.
    QTest::newRow("empty") << QByteArray("") << false << false << 0;
    QTest::newRow("abbreviation") << QByteArray("mon") << false << false << 0;
    QTest::newRow("a name with a letter more") << QByteArray("mondays") << false << false << 0;
    QTest::newRow("a name with a letter less") << QByteArray("satur") << false << false << 0;
    QTest::newRow("blank before the name") << QByteArray(" monday") << false << false << 0;
    QTest::newRow("blank after the name") << QByteArray("monday ") << false << false << 0;
    QTest::newRow("a name in another language") << QByteArray("lundi") << false << false << 0;
    QTest::newRow("a number") << QByteArray("1") << false << false << 0;
}

void TestWeekStartText::parse() {
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QFETCH(bool, fromLocale);
    QFETCH(int, weekday);

    const std::optional<quarnel::CWeekStart> parsed =
        quarnel::ParseWeekStartText(text.toStdString());
    // An empty optional must not be dereferenced, so presence is compared first; QCOMPARE leaves
    // the function when it fails, and refused rows end here.
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted) {
        QCOMPARE(parsed->fromLocale, fromLocale);
        if (!fromLocale) {
            QCOMPARE(quarnel::WeekdayIndex(parsed->weekday), weekday);
        }
    }
}

// Supplies main without creating an application object, which these plain function calls do not
// need.
QTEST_APPLESS_MAIN(TestWeekStartText)
#include "tst_weekstarttext.moc"
