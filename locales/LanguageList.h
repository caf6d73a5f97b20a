#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace quarnel {

// One language of the dialog's list.
struct CLanguageChoice {
    QString tag;     // a tag CLocaleTag::Parse accepts, as short as names the locale: "pt-PT"
    QString name;    // the language's own name as a heading, "Polski", with its territory's own
                     // name where the language has several locales: "Português (Portugal)"
    QString search;  // the words it can be found by: see LanguageSearchText
};

// The words a user may type to find a locale's language, separated by spaces: its own name
// and its territory's, their English names ("German", "Austria"), the ISO 639 codes of the
// language ("de", "deu", "ger") and the locale's tag.
QString LanguageSearchText(const QLocale& locale);

// Every locale Qt's CLDR data holds names for, sorted by name in the collation of `order`,
// each name once; a language's regional variants sort under it, as their names begin with
// its own. Left out are "en" and "fr", the dialog's own first two choices; their other
// territories ("en-GB", "fr-CA") are in the list. The locales of the tags in `first` (the
// user's own languages, say) come before the rest, in that order.
std::vector<CLanguageChoice> LanguageChoices(const QLocale& order = QLocale(),
                                             const QStringList& first = {});

}  // namespace quarnel
