/*
 * Checks the list of languages a dialog offers: which tags it holds, how they are named, in what
 * order they stand and which words find them. One list, built in English order before the other
 * slots run, serves most of the tests. Those on order build lists of their own, with another
 * collation or with the user's languages put first, and the latter compares its size with the
 * shared list. A helper looks a name up by its tag, so a missing tag shows as an empty text.
 */
#include "locales/LanguageList.h"
#include "locales/LocaleTag.h"

#include <QCollator>
#include <QSet>
#include <QTest>

#include <optional>
#include <vector>

using quarnel::CLanguageChoice;

class TestLanguageList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void offers_data();
    void offers();
    void leavesOutTheDialogsOwnTwo();
    void sortedByNameEachNameOnce_data();
    void sortedByNameEachNameOnce();
    void everyTagIsAcceptedAsItIs();
    void theUsersLanguagesComeFirst();
    void searchWords_data();
    void searchWords();

private:
    // Filled once by initTestCase, which Qt Test calls before any other test slot; the slots only
    // read it, so their order does not matter.
    std::vector<CLanguageChoice> m_choices;
};

namespace {

// An empty text for a tag the list leaves out; no choice has an empty name.
QString NameOf(const std::vector<CLanguageChoice>& choices, const QString& tag) {
    for (const CLanguageChoice& choice : choices) {
        if (choice.tag == tag) {
            return choice.name;
        }
    }
    return QString();
}

}  // namespace

void TestLanguageList::initTestCase() {
    m_choices = quarnel::LanguageChoices(QLocale(QLocale::English));
}

// A language with one locale goes by its name alone, as does a locale with a name of its own
// (CLDR's "British English"); the locales that share a name add their territory.
void TestLanguageList::offers_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");

    QTest::newRow("Polish, capitalised as a heading") << "pl"
                                                      << "Polski";
    QTest::newRow("Japanese, a script without case") << "ja" << QStringLiteral("日本語");
    // The tag stays the bare language even where the name needs a territory: "de" is shown with
    // Deutschland and "pt" with Brasil, while other locales carry theirs in the tag, as "pt-AO"
    // does.
    QTest::newRow("German of Germany among several German locales") << "de"
                                                                    << "Deutsch (Deutschland)";
    QTest::newRow("Brazilian Portuguese, the language's main locale")
        << "pt" << QStringLiteral("Português (Brasil)");
    QTest::newRow("Portuguese of Angola, sharing the name")
        << "pt-AO" << QStringLiteral("Português (Angola)");
    QTest::newRow("Portuguese of Portugal, a name of its own")
        << "pt-PT" << QStringLiteral("Português europeu");
    QTest::newRow("Austrian German, a name of its own")
        << "de-AT" << QStringLiteral("Österreichisches Deutsch");
    QTest::newRow("British English, an English other than the dialog's") << "en-GB"
                                                                         << "British English";
    QTest::newRow("Canadian French, a French other than the dialog's")
        << "fr-CA" << QStringLiteral("Français canadien");
    QTest::newRow("Belgian French, sharing the name")
        << "fr-BE" << QStringLiteral("Français (Belgique)");
}

void TestLanguageList::offers() {
    QFETCH(QString, tag);
    QFETCH(QString, name);

    QCOMPARE(NameOf(m_choices, tag), name);
}

// Rests on NameOf giving an empty text for a tag it does not find. Other locales of the two
// languages stay in the list, as the rows for "en-GB" and "fr-CA" show.
void TestLanguageList::leavesOutTheDialogsOwnTwo() {
    QCOMPARE(NameOf(m_choices, "en"), QString());
    QCOMPARE(NameOf(m_choices, "fr"), QString());
}

void TestLanguageList::sortedByNameEachNameOnce_data() {
    QTest::addColumn<QLocale>("order");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The same two names must swap places between the rows, which shows that the list follows the
    // locale it is given and not a fixed order of code points.
    const QString austrian = QStringLiteral("Österreichisches Deutsch");
    QTest::newRow("English collation takes Ö for O")
        << QLocale(QLocale::English) << austrian << "Polski";
    QTest::newRow("Swedish collation puts Ö after Z")
        << QLocale(QLocale::Swedish) << "Polski" << austrian;
}

void TestLanguageList::sortedByNameEachNameOnce() {
    QFETCH(QLocale, order);
    QFETCH(QString, before);
    QFETCH(QString, after);

    const std::vector<CLanguageChoice> choices = quarnel::LanguageChoices(order);
    // The loop below would find nothing wrong in an empty or very short list, so the size is
    // checked first.
    QVERIFY(choices.size() > 100);
    const QCollator collator(order);
    // Optional, since 0 is a valid position and cannot stand for "not found".
    std::optional<std::size_t> beforeAt;
    std::optional<std::size_t> afterAt;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) {
            // Strictly less, not less or equal: one comparison of neighbours proves both the order
            // and that no name comes twice. Two entries named "Polski" would compare as 0 and
            // fail. The collator is made from the same locale as the list, as another one could
            // disagree about Ö.
            QVERIFY2(collator.compare(choices[i - 1].name, choices[i].name) < 0,
                     qPrintable(choices[i - 1].name + " / " + choices[i].name));
        }
        if (choices[i].name == before) {
            beforeAt = i;
        } else if (choices[i].name == after) {
            afterAt = i;
        }
    }
    // Must come before the next line, which reads both positions; QVERIFY leaves the slot when
    // either name was not met.
    QVERIFY(beforeAt && afterAt);
    QVERIFY(*beforeAt < *afterAt);
}

// The dialog hands a chosen tag to the same judge as the command line's --language.
void TestLanguageList::everyTagIsAcceptedAsItIs() {
    QSet<QString> tags;
    for (const CLanguageChoice& choice : m_choices) {
        const std::optional<quarnel::CLocaleTag> tag =
            quarnel::CLocaleTag::Parse(choice.tag.toStdString());
        QVERIFY2(tag, qPrintable(choice.tag));
        // Parsing alone is not enough: the parsed tag must give back the very text of the choice,
        // so the list has to hold tags in the form CLocaleTag writes.
        QCOMPARE(QString::fromStdString(tag->Text()), choice.tag);
        tags.insert(choice.tag);
    }
    // A set drops repeats, so a tag listed twice would make it smaller than the list.
    QCOMPARE(tags.size(), qsizetype(m_choices.size()));
}

// The user's languages by their tags, in their order, before the sorted rest, each once; a
// tag the list does not hold ("xx", "en" of the dialog's own two) is passed over.
void TestLanguageList::theUsersLanguagesComeFirst() {
    const std::vector<CLanguageChoice> choices = quarnel::LanguageChoices(
        QLocale(QLocale::English), {"de-AT", "xx", "ja-JP", "en-US", "de-AT"});
    // The user's languages are moved to the front, not added again, so the list keeps its length.
    // Of the five tags given, "de-AT" counts once though it comes twice, and "ja-JP" finds the
    // choice listed as "ja".
    QCOMPARE(choices.size(), m_choices.size());
    QCOMPARE(choices.at(0).tag, QStringLiteral("de-AT"));
    QCOMPARE(choices.at(1).tag, QStringLiteral("ja"));
    const QCollator collator(QLocale(QLocale::English));
    // Positions 0 and 1 hold the user's languages in the user's order, which need not follow the
    // collation. Each step compares with the entry before it, so the first pair wholly inside the
    // sorted rest is 2 and 3.
    for (std::size_t i = 3; i < choices.size(); ++i) {
        QVERIFY(choices[i].tag != u"de-AT" && choices[i].tag != u"ja");
        QVERIFY2(collator.compare(choices[i - 1].name, choices[i].name) < 0,
                 qPrintable(choices[i].name));
    }
}

// The words of CLDR and ISO 639 a user may type: English names, the codes of every kind, the
// language's own name and its territory's.
void TestLanguageList::searchWords_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("German: its English name, both three-letter codes, its own name")
        << "de" << QStringList({"German", "de", "deu", "ger", "Deutsch"});
    QTest::newRow("Austrian German: its territory in English and in German")
        << "de-AT" << QStringList({"Austria", QStringLiteral("Österreich"), "de-AT"});
    QTest::newRow("Japanese: its English name and code, its own script")
        << "ja" << QStringList({"Japanese", "jpn", QStringLiteral("日本語")});
}

void TestLanguageList::searchWords() {
    QFETCH(QString, tag);
    QFETCH(QStringList, words);
    // Split into whole words, so that "de" has to stand by itself and is not found merely as the
    // start of "deu". The comparison minds case as well.
    const QStringList search =
        quarnel::LanguageSearchText(QLocale(tag)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        QVERIFY2(search.contains(word), qPrintable(word + " in " + search.join(u' ')));
    }
    // Ties the text stored in the list to the function tested above, so the words hold for the
    // choice too and not just for a direct call.
    for (const CLanguageChoice& choice : m_choices) {
        if (choice.tag == tag) {
            QCOMPARE(choice.search, quarnel::LanguageSearchText(QLocale(tag)));
        }
    }
}

QTEST_APPLESS_MAIN(TestLanguageList)
#include "tst_languagelist.moc"
