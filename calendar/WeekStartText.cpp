#include "WeekStartText.h"

#include "AsciiWord.h"

#include <array>
#include <cstddef>

namespace quarnel {

namespace {

// In the engine's weekday order.
constexpr std::array<std::string_view, kDaysInWeek> kWeekdays = {
    "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

}  // namespace

std::optional<CWeekStart> ParseWeekStartText(std::string_view text) {
    if (SameWordIgnoringCase(text, "locale")) {
        return CWeekStart{true, Weekday::Monday};
    }
    for (std::size_t day = 0; day < kWeekdays.size(); ++day) {
        if (SameWordIgnoringCase(text, kWeekdays[day])) {
            return CWeekStart{false, static_cast<Weekday>(day)};
        }
    }
    return std::nullopt;
}

}  // namespace quarnel
