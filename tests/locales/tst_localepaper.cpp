/*
 * Checks whether LocalePaper picks Letter or A4 for a language tag, with one table row for each
 * case.
 */
#include "locales/LocalePaper.h"

#include <QTest>

using quarnel::LocalePaper;
using quarnel::Paper;

class tst_LocalePaper : public QObject {
    Q_OBJECT

private slots:
    void paper_data();
    void paper();
};

// CLDR's territories of Letter paper, against A4 everywhere else.
void tst_LocalePaper::paper_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("paper");
    // The enum goes through the table as an int, a type that Qt Test can store, fetch and print
    // without further help.
    const int letter = static_cast<int>(Paper::Letter);
    const int a4 = static_cast<int>(Paper::A4);
    QTest::newRow("the United States print on Letter") << "en-US" << letter;
    // A tag without a territory still needs an answer: "en" must count as the United States, while
    // "de" and "ja" below must give A4.
    QTest::newRow("English alone is the United States' English") << "en" << letter;
    QTest::newRow("Canada's French on Letter too") << "fr-CA" << letter;
    QTest::newRow("Mexico's Spanish on Letter") << "es-MX" << letter;
    QTest::newRow("British English on A4") << "en-GB" << a4;
    QTest::newRow("German on A4") << "de" << a4;
    QTest::newRow("Japanese on A4") << "ja" << a4;
    QTest::newRow("no tag at all: A4") << "" << a4;
}

void tst_LocalePaper::paper() {
    QFETCH(QString, tag);
    QFETCH(int, paper);
    QCOMPARE(static_cast<int>(LocalePaper(tag.toStdString())), paper);
}

QTEST_GUILESS_MAIN(tst_LocalePaper)
#include "tst_localepaper.moc"
