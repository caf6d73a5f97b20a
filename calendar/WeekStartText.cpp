#include "WeekStartText.h"

#include <array>
#include <cstddef>

namespace quarnel {

namespace {

// In the engine's weekday order.
constexpr std::array<std::string_view, kDaysInWeek> kWeekdays = {
    "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

// The names are ASCII, so a byte-wise fold is the whole of case-insensitivity here.
bool SameWordIgnoringCase(std::string_view given, std::string_view word) {
    if (given.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        char c = given[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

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
