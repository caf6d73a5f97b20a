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
};

QString TerritoryName(const QLocale& locale) {
    const QString own = locale.nativeTerritoryName();
    return own.isEmpty() ? QLocale::territoryToString(locale.territory()) : own;
}

}  // namespace

std::vector<CLanguageChoice> LanguageChoices(const QLocale& order) {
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
        candidates.push_back({tag, language, TerritoryName(locale)});
    }

    std::vector<CLanguageChoice> choices;
    for (const CCandidate& candidate : candidates) {
        if (candidate.tag == u"en" || candidate.tag == u"fr") {
            continue;
        }
        QString name = candidate.language;
        if (localesOfLanguage.value(name) > 1) {
            name += QStringLiteral(" (") + candidate.territory + u')';
        }
        choices.push_back({candidate.tag, name});
    }

    const QCollator collator(order);
    std::stable_sort(choices.begin(), choices.end(),
                     [&collator](const CLanguageChoice& a, const CLanguageChoice& b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
    const auto sameName = [&collator](const CLanguageChoice& a, const CLanguageChoice& b) {
        return collator.compare(a.name, b.name) == 0;
    };
    choices.erase(std::unique(choices.begin(), choices.end(), sameName), choices.end());
    return choices;
}

}  // namespace quarnel
