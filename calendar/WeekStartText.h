#pragma once

#include "Weekday.h"

#include <optional>
#include <string_view>

namespace quarnel {

// A first weekday as the user names it: a weekday, or the locale's own first day, known only
// once the language is.
struct CWeekStart {
    bool fromLocale = false;
    Weekday weekday = Weekday::Monday;  // read only when not fromLocale

    friend bool operator==(const CWeekStart&, const CWeekStart&) = default;
};

// Reads a first weekday as --week-start takes it: an English weekday name in any case, or
// "locale". Nothing for any other text.
std::optional<CWeekStart> ParseWeekStartText(std::string_view text);

}  // namespace quarnel
