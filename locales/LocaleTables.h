#pragma once

#include "calendar/LocaleNames.h"
#include "locales/LocaleTag.h"

#include <optional>
#include <string_view>

namespace quarnel {

// The modern pages' names and conventions of the tag's locale, from Qt's CLDR data, in UTF-8:
// stand-alone month and weekday names capitalised as headings, the first weekday, the writing
// direction and the ten digits of the locale's own numbering; from ICU the weekend, the
// headings of months and years, the full date and the week column's header.
CLocaleNames LocaleNamesFor(const CLocaleTag& tag);

// The same for a tag as the user gave it; nothing when CLocaleTag::Parse refuses it.
std::optional<CLocaleNames> LocaleNamesFor(std::string_view tag);

}  // namespace quarnel
