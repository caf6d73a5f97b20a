/*
 * Checks that a language tag is either parsed into a normal spelling and a Qt locale or refused
 * outright. Qt Test runs each test slot once for every row of the slot with the same name and
 * "_data", so a new case is a new row and needs no new code. Accepted rows go through Parse and
 * then compare the tag's text and locale; refused rows need Parse to give an empty optional. Rows
 * share no state, so their order does not matter.
 */
#include "locales/LocaleTag.h"

#include <QTest>

#include <optional>

using quarnel::CLocaleTag;

class TestLocaleTag : public QObject {
    Q_OBJECT

private slots:
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

// The locale's name is Qt's "language_TERRITORY" of the locale chosen; a tag without a
// territory takes the language's main one.
void TestLocaleTag::accepted_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("normal");
    QTest::addColumn<QString>("localeName");

    // A bare literal streams into a row as a QString, so the two QByteArray columns need their
    // explicit type; the values must follow the order of the columns above.
    QTest::newRow("language alone") << QByteArray("de") << QByteArray("de") << "de_DE";
    QTest::newRow("Polish") << QByteArray("pl") << QByteArray("pl") << "pl_PL";
    QTest::newRow("Persian") << QByteArray("fa") << QByteArray("fa") << "fa_IR";
    QTest::newRow("Japanese") << QByteArray("ja") << QByteArray("ja") << "ja_JP";
    QTest::newRow("English") << QByteArray("en") << QByteArray("en") << "en_US";
    QTest::newRow("French") << QByteArray("fr") << QByteArray("fr") << "fr_FR";
    QTest::newRow("language and territory")
        << QByteArray("pt-BR") << QByteArray("pt-BR") << "pt_BR";
    QTest::newRow("territory that is not the language's main one")
        << QByteArray("pt-PT") << QByteArray("pt-PT") << "pt_PT";
    QTest::newRow("underscore as in Qt's own names")
        << QByteArray("pt_BR") << QByteArray("pt-BR") << "pt_BR";
    QTest::newRow("case of each part is normalised")
        << QByteArray("PT-br") << QByteArray("pt-BR") << "pt_BR";
    QTest::newRow("right-to-left language and territory")
        << QByteArray("ar-EG") << QByteArray("ar-EG") << "ar_EG";
    QTest::newRow("English in the United States")
        << QByteArray("en-US") << QByteArray("en-US") << "en_US";
    // The script that the territory implies is not added to the normal text: zh-TW stays zh-TW,
    // while the next row keeps the Hant it was given.
    QTest::newRow("territory that brings its script")
        << QByteArray("zh-TW") << QByteArray("zh-TW") << "zh_TW";
    QTest::newRow("language, script and territory")
        << QByteArray("zh-Hant-TW") << QByteArray("zh-Hant-TW") << "zh_TW";
    QTest::newRow("script written in small letters")
        << QByteArray("zh-hant-tw") << QByteArray("zh-Hant-TW") << "zh_TW";
    // Qt's name leaves the script out, so sr_RS would read the same for Cyrillic; only the normal
    // text shows that Latn was kept.
    QTest::newRow("script that is not the language's main one")
        << QByteArray("sr-Latn") << QByteArray("sr-Latn") << "sr_RS";
    QTest::newRow("territory of three digits")
        << QByteArray("es-419") << QByteArray("es-419") << "es_419";
    QTest::newRow("three-letter code of a language with a two-letter one")
        << QByteArray("deu") << QByteArray("de") << "de_DE";
    QTest::newRow("language with only a three-letter code")
        << QByteArray("fil") << QByteArray("fil") << "fil_PH";
    QTest::newRow("old code of Hebrew gives the present one")
        << QByteArray("iw") << QByteArray("he") << "he_IL";
}

void TestLocaleTag::accepted() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, normal);
    QFETCH(QString, localeName);

    const std::optional<CLocaleTag> tag = CLocaleTag::Parse(text.toStdString());
    // QVERIFY leaves the function when it fails, so the lines below never dereference an empty
    // optional.
    QVERIFY(tag);
    QCOMPARE(QByteArray::fromStdString(tag->Text()), normal);
    QCOMPARE(tag->Locale().name(), localeName);
}

void TestLocaleTag::refused_data() {
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("code of no language") << QByteArray("xx");
    QTest::newRow("a language's English name") << QByteArray("klingon");
    QTest::newRow("empty") << QByteArray("");
    // Without its last character this is a tag like pt_BR above; the whole text must be a tag, not
    // just its beginning.
    QTest::newRow("junk after a good tag") << QByteArray("de_DE!");
    QTest::newRow("digits") << QByteArray("123");
    QTest::newRow("one letter") << QByteArray("e");
    QTest::newRow("the undetermined language") << QByteArray("und");
    // German and Japan are both known; it is the pair that is refused, with no fallback to another
    // territory of German.
    QTest::newRow("territory Qt has no locale of the language for") << QByteArray("de-JP");
    QTest::newRow("script Qt has no locale of the language for") << QByteArray("de-Cyrl");
    QTest::newRow("language Qt has a code but no names for") << QByteArray("ab");
    QTest::newRow("unknown territory") << QByteArray("de-QQ");
    QTest::newRow("unknown script") << QByteArray("de-Qaaz");
    QTest::newRow("separator at the end") << QByteArray("de-");
    QTest::newRow("separator at the start") << QByteArray("-de");
    QTest::newRow("two separators") << QByteArray("de--DE");
    QTest::newRow("blank as separator") << QByteArray("de DE");
    QTest::newRow("blank after the tag") << QByteArray("de ");
    // The same three subtags as in the accepted zh-Hant-TW, so the order alone decides.
    QTest::newRow("territory before script") << QByteArray("zh-TW-Hant");
    QTest::newRow("territory of one letter") << QByteArray("de-D");
    QTest::newRow("variant subtag") << QByteArray("de-DE-1996");
    QTest::newRow("extension subtags") << QByteArray("en-US-u-ca-gregory");
}

void TestLocaleTag::refused() {
    QFETCH(QByteArray, text);

    QVERIFY(!CLocaleTag::Parse(text.toStdString()));
}

QTEST_APPLESS_MAIN(TestLocaleTag)
#include "tst_localetag.moc"
