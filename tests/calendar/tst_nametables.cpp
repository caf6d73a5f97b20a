/*
 * Checks the English and French month and day name tables byte for byte, and that NamesForLanguage
 * picks the tables of the language asked for. Each check is a pair of slots: the one ending in
 * _data lists the rows, and Qt Test runs its partner once per row, where QFETCH reads the columns
 * by name. The names and types in addColumn must therefore agree with those in QFETCH. The slots
 * share no state, so each can run alone.
 */
#include "calendar/NameTables.h"
#include "tests/support/Bytes.h"

#include <QTest>

#include <string_view>

using quarnel::CNameTables;

// Lets a Language be stored in a test data column and fetched again. The macro must stand outside
// any namespace, hence the qualified name.
Q_DECLARE_METATYPE(quarnel::Language)

class TestNameTables : public QObject {
    Q_OBJECT

private slots:
    void monthNames_data();
    void monthNames();
    void dayNames_data();
    void dayNames();
    void languageChoosesTheTables_data();
    void languageChoosesTheTables();
};

using quarnel::test::Bytes;

// The expected names are spelled as bytes: the pages carry Windows-1252, one byte per letter.
void TestNameTables::monthNames_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("english");
    QTest::addColumn<QByteArray>("french");

    QTest::newRow("index 0 January") << 0 << QByteArray("January") << QByteArray("Janvier");
    QTest::newRow("index 1 February, e acute as E9")
        << 1 << QByteArray("February") << QByteArray("\x46\xE9\x76\x72\x69\x65\x72");
    QTest::newRow("index 2 March") << 2 << QByteArray("March") << QByteArray("Mars");
    QTest::newRow("index 3 April") << 3 << QByteArray("April") << QByteArray("Avril");
    QTest::newRow("index 4 May") << 4 << QByteArray("May") << QByteArray("Mai");
    QTest::newRow("index 5 June") << 5 << QByteArray("June") << QByteArray("Juin");
    QTest::newRow("index 6 July") << 6 << QByteArray("July") << QByteArray("Juillet");
    // Four bytes for four letters: 41 A, 6F o, FB u circumflex, 74 t. In UTF-8 the third letter
    // would take two bytes and the comparison would fail.
    QTest::newRow("index 7 August, u circumflex as FB")
        << 7 << QByteArray("August") << QByteArray("\x41\x6F\xFB\x74");
    QTest::newRow("index 8 September") << 8 << QByteArray("September") << QByteArray("Septembre");
    QTest::newRow("index 9 October") << 9 << QByteArray("October") << QByteArray("Octobre");
    QTest::newRow("index 10 November") << 10 << QByteArray("November") << QByteArray("Novembre");
    // Every letter is an escape because a hex escape runs on through all hex digits after it: a
    // plain "ce" behind E9 would be read as part of that escape.
    QTest::newRow("index 11 December, e acute as E9")
        << 11 << QByteArray("December") << QByteArray("\x44\xE9\x63\x65\x6D\x62\x72\x65");
}

void TestNameTables::monthNames() {
    QFETCH(int, index);
    QFETCH(QByteArray, english);
    QFETCH(QByteArray, french);
    // The index is used unchecked, so the rows must stay within 0 to 11. A failed QCOMPARE leaves
    // the function, so the French name is then not compared for that row.
    QCOMPARE(Bytes(quarnel::EnglishNames().m_monthNames[index]), english);
    QCOMPARE(Bytes(quarnel::FrenchNames().m_monthNames[index]), french);
}

void TestNameTables::dayNames_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("english");
    QTest::addColumn<QByteArray>("french");

    QTest::newRow("index 0 Sunday") << 0 << QByteArray("Sunday") << QByteArray("Dimanche");
    QTest::newRow("index 1 Monday") << 1 << QByteArray("Monday") << QByteArray("Lundi");
    QTest::newRow("index 2 Tuesday") << 2 << QByteArray("Tuesday") << QByteArray("Mardi");
    QTest::newRow("index 3 Wednesday") << 3 << QByteArray("Wednesday") << QByteArray("Mercredi");
    QTest::newRow("index 4 Thursday") << 4 << QByteArray("Thursday") << QByteArray("Jeudi");
    QTest::newRow("index 5 Friday") << 5 << QByteArray("Friday") << QByteArray("Vendredi");
    QTest::newRow("index 6 Saturday") << 6 << QByteArray("Saturday") << QByteArray("Samedi");
}

void TestNameTables::dayNames() {
    QFETCH(int, index);
    QFETCH(QByteArray, english);
    QFETCH(QByteArray, french);
    QCOMPARE(Bytes(quarnel::EnglishNames().m_dayNames[index]), english);
    QCOMPARE(Bytes(quarnel::FrenchNames().m_dayNames[index]), french);
}

void TestNameTables::languageChoosesTheTables_data() {
    QTest::addColumn<quarnel::Language>("language");
    QTest::addColumn<QByteArray>("january");
    QTest::addColumn<QByteArray>("monday");

    // One month and one day are enough here, since both differ between the languages; the other
    // tests cover the full tables.
    QTest::newRow("English") << quarnel::Language::English << QByteArray("January")
                             << QByteArray("Monday");
    QTest::newRow("French") << quarnel::Language::French << QByteArray("Janvier")
                            << QByteArray("Lundi");
}

void TestNameTables::languageChoosesTheTables() {
    QFETCH(quarnel::Language, language);
    QFETCH(QByteArray, january);
    QFETCH(QByteArray, monday);
    const CNameTables& names = quarnel::NamesForLanguage(language);
    QCOMPARE(Bytes(names.m_monthNames[0]), january);
    // Days count from Sunday as 0, so Monday is 1.
    QCOMPARE(Bytes(names.m_dayNames[1]), monday);
}

QTEST_APPLESS_MAIN(TestNameTables)
#include "tst_nametables.moc"
