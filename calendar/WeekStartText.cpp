/*
 * Looks "locale" up first, then the weekdays by index; that index is cast straight to Weekday, so
 * both must keep the same order.
 */
#include "WeekStartText.h"

#include "AsciiWord.h"

#include <cstddef>

namespace quarnel {

std::optional<CWeekStart> ParseWeekStartText(std::string_view text) {
    if (SameWordIgnoringCase(text, kWeekStartWords[kDaysInWeek])) {
        return CWeekStart{true, Weekday::Monday};
    }
    for (std::size_t day = 0; day < kDaysInWeek; ++day) {
        if (SameWordIgnoringCase(text, kWeekStartWords[day])) {
            return CWeekStart{false, static_cast<Weekday>(day)};
        }
    }
    return std::nullopt;
}

}  // namespace quarnel
