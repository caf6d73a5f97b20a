#pragma once

#include <QLocale>
#include <QString>

#include <vector>

namespace quarnel {

// One language of the dialog's list.
struct CLanguageChoice {
    QString tag;   // a tag CLocaleTag::Parse accepts, as short as names the locale: "pt-PT"
    QString name;  // the language's own name as a heading, "Polski", with its territory's own
                   // name where the language has several locales: "Português (Portugal)"
};

// Every locale Qt's CLDR data holds names for, sorted by name in the collation of `order`,
// each name once. Left out are "en" and "fr", the dialog's own first two choices; their other
// territories ("en-GB", "fr-CA") are in the list.
std::vector<CLanguageChoice> LanguageChoices(const QLocale& order = QLocale());

}  // namespace quarnel
