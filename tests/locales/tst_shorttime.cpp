/*
 * Checks the text that a language tag, an hour and a minute are turned into, on the 12-hour or
 * 24-hour clock and in the language's digits. Each row of the first test lists pieces that the
 * text must hold and pieces it must not; the second test needs an empty text for a time out of
 * range or an unknown language.
 */
#include "locales/ShortTime.h"

#include <QStringList>
#include <QTest>

class TestShortTime : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void refused_data();
    void refused();
};

// Fragments rather than whole texts: the blank before "PM" is a no-break space in some CLDR
// releases and a plain one in others.
void TestShortTime::format_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("US English afternoon on the 12-hour clock")
        << "en-US" << 13 << 5 << QStringList{"1:05", "PM"} << QStringList{"13", "AM"};
    // Hour 0 must become 12; 12:00 does not contain 0:00, so the absent piece catches an hour left
    // unconverted.
    QTest::newRow("US English midnight is 12 AM")
        << "en-US" << 0 << 0 << QStringList{"12:00", "AM"} << QStringList{"0:00", "PM"};
    QTest::newRow("German on the 24-hour clock")
        << "de" << 13 << 5 << QStringList{"13:05"} << QStringList{"PM"};
    QTest::newRow("French on the 24-hour clock")
        << "fr" << 13 << 5 << QStringList{"13:05"} << QStringList{"PM"};
    // The zero is part of the piece, as 9:30 would be found with or without it.
    QTest::newRow("German hours take a leading zero")
        << "de" << 9 << 30 << QStringList{"09:30"} << QStringList{};
    QTest::newRow("Taiwan's afternoon word before a 12-hour count")
        << "zh-TW" << 13 << 5 << QStringList{QStringLiteral("下午"), "1:05"}
        << QStringList{"B", "p", "13"};
    QTest::newRow("Taiwan's morning word")
        << "zh-TW" << 9 << 5 << QStringList{QStringLiteral("上午"), "9:05"} << QStringList{"B"};
    // Hour 13 becomes 1 here too, and the ASCII 1 and 5 must be missing so that mixed digits fail.
    QTest::newRow("Egyptian Arabic in Arabic-Indic digits")
        << "ar-EG" << 13 << 5 << QStringList{QStringLiteral("\u0661:\u0660\u0665")}
        << QStringList{"1", "5"};
    QTest::newRow("Persian in Persian digits on the 24-hour clock")
        << "fa" << 13 << 5 << QStringList{QStringLiteral("\u06F1\u06F3:\u06F0\u06F5")}
        << QStringList{"1", "5"};
}

void TestShortTime::format() {
    QFETCH(QString, tag);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    const QString text =
        QString::fromStdString(quarnel::FormatShortTime(tag.toStdString(), hour, minute));
    for (const QString& part : present) {
        QVERIFY2(text.contains(part), qPrintable(text));
    }
    // An empty text would pass this loop; the loop above catches it, as each row has at least one
    // present piece.
    for (const QString& part : absent) {
        QVERIFY2(!text.contains(part), qPrintable(text));
    }
}

void TestShortTime::refused_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");

    // Hours end at 23 and minutes at 59, so 24 and 60 are the first values past the range.
    QTest::newRow("hour 24") << "de" << 24 << 0;
    QTest::newRow("minute 60") << "de" << 10 << 60;
    QTest::newRow("negative hour") << "en-US" << -1 << 0;
    QTest::newRow("negative minute") << "en-US" << 1 << -1;
    QTest::newRow("unknown language") << "xx" << 13 << 5;
}

void TestShortTime::refused() {
    QFETCH(QString, tag);
    QFETCH(int, hour);
    QFETCH(int, minute);

    QVERIFY(quarnel::FormatShortTime(tag.toStdString(), hour, minute).empty());
}

QTEST_APPLESS_MAIN(TestShortTime)
#include "tst_shorttime.moc"
