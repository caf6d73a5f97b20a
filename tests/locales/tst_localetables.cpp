/*
 * Checks the calendar facts that LocaleNamesFor gives for a language tag: names of months and
 * days, first weekday, writing direction and digits. Chosen locales are compared with written-out
 * values, first a few facts for each, then whole years of month names. Tags without a locale must
 * give no names at all. At the end the tags from LanguageChoices are fed back into LocaleNamesFor,
 * so that what the dialog offers and what the tables can serve stay in step.
 */
#include "locales/LanguageList.h"
#include "locales/LocaleTables.h"

#include <QSet>
#include <QStringList>
#include <QTest>

#include <optional>
#include <string>

using quarnel::CLocaleNames;

class TestLocaleTables : public QObject {
    Q_OBJECT

private slots:
    void facts_data();
    void facts();
    void monthNames_data();
    void monthNames();
    void unknownTagHasNoNames();
    void everyListedLocaleHasWholeTables();
};

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// An unknown tag gives default-made names instead of reading an empty optional, so the comparison
// in the caller fails with a message and the test run goes on.
CLocaleNames NamesFor(const QString& tag) {
    const std::optional<CLocaleNames> names = quarnel::LocaleNamesFor(tag.toStdString());
    return names.value_or(CLocaleNames{});
}

}  // namespace

// Weekdays count from 0 (Sunday); the names are CLDR's stand-alone forms as headings.
void TestLocaleTables::facts_data() {
    // The rows below stream their values in the order of these columns, and the types have to
    // match. The first column is the tag asked for, the second the tag the names must report,
    // which may be written differently.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("languageTag");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<QString>("january");
    QTest::addColumn<QString>("sunday");
    QTest::addColumn<QString>("monday");
    QTest::addColumn<QString>("shortSunday");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("nine");

    QTest::newRow("German: Latin script, week from Monday") << "de"
                                                            << "de" << false << 1 << "Januar"
                                                            << "Sonntag"
                                                            << "Montag"
                                                            << "So"
                                                            << "0"
                                                            << "9";
    QTest::newRow("Polish: nominative names as headings")
        << "pl"
        << "pl" << false << 1 << QStringLiteral("Styczeń") << "Niedziela"
        << QStringLiteral("Poniedziałek") << "Niedz."
        << "0"
        << "9";
    QTest::newRow("French: small-letter names become headings") << "fr"
                                                                << "fr" << false << 1 << "Janvier"
                                                                << "Dimanche"
                                                                << "Lundi"
                                                                << "Dim."
                                                                << "0"
                                                                << "9";
    QTest::newRow("US English: week from Sunday") << "en-US"
                                                  << "en-US" << false << 0 << "January"
                                                  << "Sunday"
                                                  << "Monday"
                                                  << "Sun"
                                                  << "0"
                                                  << "9";
    // Asked for with an underscore, reported with a hyphen: "pt_BR" must come back as "pt-BR", the
    // form used in language tags.
    QTest::newRow("Brazilian Portuguese: the territory is kept in the tag")
        << "pt_BR"
        << "pt-BR" << false << 0 << "Janeiro"
        << "Domingo"
        << "Segunda-feira"
        << "Dom."
        << "0"
        << "9";
    // The week starts on 6, Saturday, counted from Sunday as 0. The full and the short name of
    // Sunday are the same here, so the short names may not be assumed to be shorter.
    QTest::newRow("Egyptian Arabic: right to left, week from Saturday, Arabic-Indic digits")
        << "ar-EG"
        << "ar-EG" << true << 6 << QStringLiteral("يناير") << QStringLiteral("الأحد")
        << QStringLiteral("الاثنين") << QStringLiteral("الأحد") << QStringLiteral("\u0660")
        << QStringLiteral("\u0669");
    // Persian digits have code points of their own, U+06F0 to U+06F9, apart from the Arabic-Indic
    // U+0660 to U+0669 above, though several of them look alike.
    QTest::newRow("Persian: right to left, week from Saturday, Persian digits")
        << "fa"
        << "fa" << true << 6 << QStringLiteral("ژانویه") << QStringLiteral("یکشنبه")
        << QStringLiteral("دوشنبه") << QStringLiteral("یکشنبه") << QStringLiteral("\u06F0")
        << QStringLiteral("\u06F9");
    // The month begins with a digit and goes on in a script without case, so making it a heading
    // must leave it as it is.
    QTest::newRow("Japanese: no case, left to right")
        << "ja"
        << "ja" << false << 0 << QStringLiteral("1月") << QStringLiteral("日曜日")
        << QStringLiteral("月曜日") << QStringLiteral("日") << "0"
        << "9";
    // Only the short name tells the scripts apart: the month and the full day names are written
    // alike in simplified Chinese, but 週 is the traditional form of 周.
    QTest::newRow("Chinese in Taiwan: traditional script")
        << "zh-TW"
        << "zh-TW" << false << 0 << QStringLiteral("1月") << QStringLiteral("星期日")
        << QStringLiteral("星期一") << QStringLiteral("週日") << "0"
        << "9";
    // Unicode has capital Georgian letters, but they serve for text wholly in capitals. The title
    // form of a small letter is the letter itself, so plain upper-casing would break this row.
    QTest::newRow("Georgian: headings keep the small letters")
        << "ka"
        << "ka" << false << 1 << QStringLiteral("იანვარი") << QStringLiteral("კვირა")
        << QStringLiteral("ორშაბათი") << QStringLiteral("კვი") << "0"
        << "9";
}

void TestLocaleTables::facts() {
    QFETCH(QString, tag);
    QFETCH(QString, languageTag);
    QFETCH(bool, rightToLeft);
    QFETCH(int, firstWeekday);
    QFETCH(QString, january);
    QFETCH(QString, sunday);
    QFETCH(QString, monday);
    QFETCH(QString, shortSunday);
    QFETCH(QString, zero);
    QFETCH(QString, nine);

    const std::optional<CLocaleNames> names = quarnel::LocaleNamesFor(tag.toStdString());
    // QVERIFY leaves the slot when there are no names, so the lines below may read through the
    // optional.
    QVERIFY(names);
    QCOMPARE(Text(names->languageTag), languageTag);
    QCOMPARE(names->rightToLeft, rightToLeft);
    // WeekdayIndex turns the weekday into the number the table uses, 0 for Sunday to 6 for
    // Saturday.
    QCOMPARE(quarnel::WeekdayIndex(names->firstWeekday), firstWeekday);
    QCOMPARE(Text(names->monthNames[0]), january);
    // The day names start with Sunday whatever day the week starts on: German has 1 as its first
    // weekday, yet its "Sonntag" is at 0 and "Montag" at 1. Code that draws a week has to begin at
    // firstWeekday and wrap round after index 6.
    QCOMPARE(Text(names->dayNames[0]), sunday);
    QCOMPARE(Text(names->dayNames[1]), monday);
    QCOMPARE(Text(names->shortDayNames[0]), shortSunday);
    // The two ends of the digits are enough here; everyListedLocaleHasWholeTables checks those
    // between them.
    QCOMPARE(Text(names->digits[0]), zero);
    QCOMPARE(Text(names->digits[9]), nine);
}

// Whole years of names where the stand-alone form is not the one inside a date: Polish
// "stycznia" and Persian "ژانویهٔ" are the forms of "1 January", wrong as a heading.
void TestLocaleTables::monthNames_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("months");

    QTest::newRow("Polish nominative, not genitive") << "pl"
                                                     << QStringList{QStringLiteral("Styczeń"),
                                                                    "Luty",
                                                                    "Marzec",
                                                                    QStringLiteral("Kwiecień"),
                                                                    "Maj",
                                                                    "Czerwiec",
                                                                    "Lipiec",
                                                                    QStringLiteral("Sierpień"),
                                                                    QStringLiteral("Wrzesień"),
                                                                    QStringLiteral("Październik"),
                                                                    "Listopad",
                                                                    QStringLiteral("Grudzień")};
    QTest::newRow("German, already capitalised")
        << "de" << QStringList{"Januar",  "Februar",  QStringLiteral("März"),
                               "April",   "Mai",      "Juni",
                               "Juli",    "August",   "September",
                               "Oktober", "November", "Dezember"};
    QTest::newRow("French, capitalised with their accents")
        << "fr" << QStringList{"Janvier",   QStringLiteral("Février"),
                               "Mars",      "Avril",
                               "Mai",       "Juin",
                               "Juillet",   QStringLiteral("Août"),
                               "Septembre", "Octobre",
                               "Novembre",  QStringLiteral("Décembre")};
    // June and July are the months that need the locale when they are capitalised: "iyun" has to
    // become "İyun", where the English rule would give "Iyun".
    QTest::newRow("Azerbaijani, with the dotted capital i")
        << "az" << QStringList{"Yanvar",
                               "Fevral",
                               "Mart",
                               "Aprel",
                               "May",
                               QStringLiteral("İyun"),
                               QStringLiteral("İyul"),
                               "Avqust",
                               "Sentyabr",
                               "Oktyabr",
                               "Noyabr",
                               "Dekabr"};
    QTest::newRow("Persian, without the ezafe of a date")
        << "fa"
        << QStringList{
               QStringLiteral("ژانویه"), QStringLiteral("فوریه"),  QStringLiteral("مارس"),
               QStringLiteral("آوریل"),  QStringLiteral("مه"),     QStringLiteral("ژوئن"),
               QStringLiteral("ژوئیه"),  QStringLiteral("اوت"),    QStringLiteral("سپتامبر"),
               QStringLiteral("اکتبر"),  QStringLiteral("نوامبر"), QStringLiteral("دسامبر")};
}

void TestLocaleTables::monthNames() {
    QFETCH(QString, tag);
    QFETCH(QStringList, months);

    // For a tag without names this holds the default value, whose months cannot match the expected
    // ones.
    const CLocaleNames names = NamesFor(tag);
    QStringList got;
    for (const std::string& month : names.monthNames) {
        got << Text(month);
    }
    // Comparing the lists whole checks the number of months, their spelling and their order from
    // January at once.
    QCOMPARE(got, months);
}

// Both tags are well formed but name no locale: "xx" has no language behind it, and "de-JP" joins
// a known language to a territory it has no locale for. The second must not quietly fall back to
// plain German.
void TestLocaleTables::unknownTagHasNoNames() {
    QVERIFY(!quarnel::LocaleNamesFor(std::string_view("xx")));
    QVERIFY(!quarnel::LocaleNamesFor(std::string_view("de-JP")));
}

// Every locale the dialog offers gives whole tables: names present and apart, and ten digits
// that are one numbering system's consecutive code points, as every decimal system has.
void TestLocaleTables::everyListedLocaleHasWholeTables() {
    const std::vector<quarnel::CLanguageChoice> choices = quarnel::LanguageChoices();
    // Guards the loop, which would pass without a single check if the list were empty.
    QVERIFY(choices.size() > 100);
    for (const quarnel::CLanguageChoice& choice : choices) {
        const std::optional<CLocaleNames> names = quarnel::LocaleNamesFor(choice.tag.toStdString());
        // The tag goes as the message to this and the later checks, since one slot walks the whole
        // list and a bare failure would not tell which locale broke.
        QVERIFY2(names, qPrintable(choice.tag));
        const int firstWeekday = quarnel::WeekdayIndex(names->firstWeekday);
        QVERIFY2(firstWeekday >= 0 && firstWeekday <= 6, qPrintable(choice.tag));
        QSet<QString> months;
        for (const std::string& month : names->monthNames) {
            months.insert(Text(month));
        }
        // Two months of the same name would leave 11 entries in the set. One missing name would
        // still leave 12, as an empty text counts as an entry, so it is looked for separately.
        QVERIFY2(months.size() == 12 && !months.contains(QString()), qPrintable(choice.tag));
        QSet<QString> days;
        for (const std::string& day : names->dayNames) {
            days.insert(Text(day));
        }
        QVERIFY2(days.size() == 7 && !days.contains(QString()), qPrintable(choice.tag));
        // Counted in code points, not QChars: the digits of some scripts, such as Adlam, lie
        // outside the Basic Multilingual Plane and take two UTF-16 units each.
        const QList<uint> zero = Text(names->digits[0]).toUcs4();
        // Also makes front() below valid, as it may not be called on an empty list.
        QVERIFY2(zero.size() == 1, qPrintable(choice.tag));
        for (uint digit = 0; digit <= 9; ++digit) {
            const QList<uint> got = Text(names->digits[digit]).toUcs4();
            // Each digit must be exactly one code point, its value away from zero: for Persian,
            // digit 9 is U+06F0 + 9 = U+06F9. A table that mixed two numbering systems or swapped
            // two digits would fail here.
            QVERIFY2(got == QList<uint>{zero.front() + digit}, qPrintable(choice.tag));
        }
    }
}

// Creates no application object, so the functions under test have to work without one. The moc
// output is included below because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_APPLESS_MAIN(TestLocaleTables)
#include "tst_localetables.moc"
