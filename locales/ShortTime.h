#pragma once

#include "locales/LocaleTag.h"

#include <string>
#include <string_view>

namespace quarnel {

// A time of day in the locale's short time format, in UTF-8: "1:05 PM" in en-US, "13:05" in
// de, "下午1:05" in zh-TW. Hours run 0 to 23 and minutes 0 to 59; any other time gives an
// empty text.
std::string FormatShortTime(const CLocaleTag& tag, int hour, int minute);

// The same for a tag as the user gave it; an empty text when CLocaleTag::Parse refuses it.
std::string FormatShortTime(std::string_view tag, int hour, int minute);

}  // namespace quarnel
