/*
 * Builds the languages a user can choose from out of Qt's locale table. LanguageChoices first
 * gathers one candidate for each distinct tag and counts the locales behind each language name,
 * then names, sorts and thins the choices, and last moves the wanted ones to the front. The count
 * must be complete before the first choice is named, since it decides whether a territory is
 * added.
 */
#include "LanguageList.h"

#include "locales/HeadingCase.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace quarnel {

namespace {

struct CCandidate {
    QString tag;
    QString language;
    QString territory;
    QString search;
};

QString TerritoryName(const QLocale& locale) {
    const QString own = locale.nativeTerritoryName();
    return own.isEmpty() ? QLocale::territoryToString(locale.territory()) : own;
}

}  // namespace

QString LanguageSearchText(const QLocale& locale) {
    QStringList words = {locale.nativeLanguageName(), TerritoryName(locale),
                         QLocale::languageToString(locale.language()),
                         QLocale::territoryToString(locale.territory()), locale.bcp47Name()};
    for (const QLocale::LanguageCodeType code : {QLocale::ISO639Part1, QLocale::ISO639Part2T,
                                                 QLocale::ISO639Part2B, QLocale::ISO639Part3}) {
        words << QLocale::languageToCode(locale.language(), code);
    }
    // A language may lack some of these codes, and an empty word would leave a doubled space in
    // the joined text.
    words.removeAll(QString());
    words.removeDuplicates();
    return words.join(u' ');
}

std::vector<CLanguageChoice> LanguageChoices(const QLocale& order, const QStringList& first) {
    std::vector<CCandidate> candidates;
    QSet<QString> tags;
    QHash<QString, int> localesOfLanguage;
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        // The same test as CLocaleTag::Parse: a locale without its own names is not offered.
        if (locale.language() == QLocale::C || locale.nativeLanguageName().isEmpty()) {
            continue;
        }
        const QString tag = locale.bcp47Name();
        if (tags.contains(tag)) {
            continue;
        }
        tags.insert(tag);
        const QString language = CapitalisedAsHeading(locale.nativeLanguageName(), locale);
        ++localesOfLanguage[language];
        candidates.push_back({tag, language, TerritoryName(locale), LanguageSearchText(locale)});
    }

    std::vector<CLanguageChoice> choices;
    for (const CCandidate& candidate : candidates) {
        // Skipped only now, after the counting, so a variant that shares its language name with
        // one of these two still gets its territory.
        if (candidate.tag == u"en" || candidate.tag == u"fr") {
            continue;
        }
        QString name = candidate.language;
        if (localesOfLanguage.value(name) > 1) {
            name += QStringLiteral(" (") + candidate.territory + u')';
        }
        choices.push_back({candidate.tag, name, candidate.search});
    }

    const QCollator collator(order);
    std::stable_sort(choices.begin(), choices.end(),
                     [&collator](const CLanguageChoice& a, const CLanguageChoice& b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
    // Equality by the collator that sorted the list puts equal names side by side, as std::unique
    // needs. The stable sort lets the one Qt listed first survive.
    const auto sameName = [&collator](const CLanguageChoice& a, const CLanguageChoice& b) {
        return collator.compare(a.name, b.name) == 0;
    };
    choices.erase(std::unique(choices.begin(), choices.end(), sameName), choices.end());
    // The first ones by their locale's tag, so that "de-DE" finds the "de" of the list.
    auto front = choices.begin();
    for (const QString& wanted : first) {
        const QString tag = QLocale(wanted).bcp47Name();
        // The search starts behind the choices already placed, so a tag wanted twice moves once,
        // and one not in the list is passed over.
        const auto found = std::find_if(front, choices.end(),
                                        [&tag](const CLanguageChoice& c) { return c.tag == tag; });
        if (found != choices.end()) {
            // Moves the match to the front and shifts those before it by one, their order kept:
            // with c wanted, a b c d becomes c a b d.
            std::rotate(front, found, found + 1);
            ++front;
        }
    }
    return choices;
}

}  // namespace quarnel
