#pragma once

#include "Weekday.h"

#include <array>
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

// The words a first weekday is named by: the weekdays in the engine's order, then "locale".
// The command line's help and completion offer them as they are read here.
inline constexpr std::array<std::string_view, kDaysInWeek + 1> kWeekStartWords = {
    "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "locale"};

// Reads a first weekday as --week-start takes it: an English weekday name in any case, or
// "locale". Nothing for any other text.
std::optional<CWeekStart> ParseWeekStartText(std::string_view text);

}  // namespace quarnel
