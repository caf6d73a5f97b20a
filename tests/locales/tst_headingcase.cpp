/*
 * Checks how CapitalisedAsHeading turns a text into a heading under a locale's rules. The _data
 * slot fills a table of text, locale name and expected heading, and Qt Test runs the slot of the
 * same name once for each row. The rows mix letters whose capital needs special care with texts
 * that must come back unchanged, among them the empty one.
 */
#include "locales/HeadingCase.h"

#include <QTest>

class TestHeadingCase : public QObject {
    Q_OBJECT

private slots:
    void capitalised_data();
    void capitalised();
};

void TestHeadingCase::capitalised_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("heading");

    QTest::newRow("small initial becomes capital")
        << QStringLiteral("styczeń") << "pl" << QStringLiteral("Styczeń");
    QTest::newRow("only the first letter changes") << "ab cd"
                                                   << "en"
                                                   << "Ab cd";
    QTest::newRow("capital initial stays")
        << QStringLiteral("März") << "de" << QStringLiteral("März");
    QTest::newRow("Azerbaijani i takes the dot on its capital") << "iyun"
                                                                << "az" << QStringLiteral("İyun");
    QTest::newRow("English i takes no dot") << "iyun"
                                            << "en"
                                            << "Iyun";
    QTest::newRow("Georgian headings keep the small letters")
        << QStringLiteral("იანვარი") << "ka" << QStringLiteral("იანვარი");
    // The digraph is one code point, U+01C6. Its title form U+01C5 has only the first half
    // capital, while plain upper-casing would give U+01C4 with both halves capital.
    QTest::newRow("digraph takes its title form, not its capital")
        << QStringLiteral("ǆungla") << "hr" << QStringLiteral("ǅungla");
    QTest::newRow("combining accent stays on its letter")
        << QStringLiteral("e\u0301te") << "fr" << QStringLiteral("E\u0301te");
    // Each of these letters takes two UTF-16 units in a QString, so code that looked at the first
    // QChar alone would see half a letter.
    QTest::newRow("letter outside the Basic Multilingual Plane")
        << QStringLiteral("\U00010428\U00010428") << "en" << QStringLiteral("\U00010400\U00010428");
    QTest::newRow("script without case")
        << QStringLiteral("日曜日") << "ja" << QStringLiteral("日曜日");
    QTest::newRow("digit first") << QStringLiteral("1月") << "ja" << QStringLiteral("1月");
    QTest::newRow("empty") << ""
                           << "de"
                           << "";
}

void TestHeadingCase::capitalised() {
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(QString, heading);

    QCOMPARE(quarnel::CapitalisedAsHeading(text, QLocale(locale)), heading);
}

QTEST_APPLESS_MAIN(TestHeadingCase)
#include "tst_headingcase.moc"
