#pragma once

#include "GenerationOptions.h"
#include "LocaleNames.h"

#include <string_view>

namespace quarnel {

// The month and weekday names of one output language, as Windows-1252 bytes: the pages carry
// them unchanged, so "Février" is the seven bytes 46 E9 76 72 69 65 72.
struct CNameTables {
    const std::string_view* m_monthNames;  // 12 entries, index 0 January
    const std::string_view* m_dayNames;    // 7 entries, index 0 Sunday
};

const CNameTables& EnglishNames();
const CNameTables& FrenchNames();

const CNameTables& NamesForLanguage(Language language);

// The same two languages for the modern pages, in UTF-8, for a run that was given no locale
// names: "en" with the week from Sunday, "fr" from Monday, each weekday shortened to its
// first three letters, the weekend on Saturday and Sunday and the dates in CLDR's order.
CLocaleNames BuiltInLocaleNames(Language language);

}  // namespace quarnel
