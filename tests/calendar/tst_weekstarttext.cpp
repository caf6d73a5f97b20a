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
    QTest::addColumn<int>("weekday");

    const int locale = quarnel::kLocaleWeekStart;

    QTest::newRow("sunday is day 0") << QByteArray("sunday") << true << 0;
    QTest::newRow("monday is day 1") << QByteArray("monday") << true << 1;
    QTest::newRow("tuesday is day 2") << QByteArray("tuesday") << true << 2;
    QTest::newRow("wednesday is day 3") << QByteArray("wednesday") << true << 3;
    QTest::newRow("thursday is day 4") << QByteArray("thursday") << true << 4;
    QTest::newRow("friday is day 5") << QByteArray("friday") << true << 5;
    QTest::newRow("saturday is day 6") << QByteArray("saturday") << true << 6;
    QTest::newRow("capitalised name") << QByteArray("Saturday") << true << 6;
    QTest::newRow("upper-case name") << QByteArray("FRIDAY") << true << 5;
    QTest::newRow("mixed case name") << QByteArray("wEdNeSdAy") << true << 3;
    QTest::newRow("locale asks for the locale's own day") << QByteArray("locale") << true << locale;
    QTest::newRow("locale in any case") << QByteArray("LOCALE") << true << locale;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("abbreviation") << QByteArray("mon") << false << 0;
    QTest::newRow("a name with a letter more") << QByteArray("mondays") << false << 0;
    QTest::newRow("a name with a letter less") << QByteArray("satur") << false << 0;
    QTest::newRow("blank before the name") << QByteArray(" monday") << false << 0;
    QTest::newRow("blank after the name") << QByteArray("monday ") << false << 0;
    QTest::newRow("a name in another language") << QByteArray("lundi") << false << 0;
    QTest::newRow("a number") << QByteArray("1") << false << 0;
}

void TestWeekStartText::parse() {
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QFETCH(int, weekday);

    const std::optional<int> parsed = quarnel::ParseWeekStartText(text.toStdString());
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted) {
        QCOMPARE(*parsed, weekday);
    }
}

QTEST_APPLESS_MAIN(TestWeekStartText)
#include "tst_weekstarttext.moc"
