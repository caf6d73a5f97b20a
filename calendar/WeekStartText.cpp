#include "WeekStartText.h"

#include <array>
#include <cstddef>

namespace quarnel {

namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"sunday",   "monday", "tuesday", "wednesday",
                                                       "thursday", "friday", "saturday"};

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

std::optional<int> ParseWeekStartText(std::string_view text) {
    if (SameWordIgnoringCase(text, "locale")) {
        return kLocaleWeekStart;
    }
    for (std::size_t day = 0; day < kWeekdays.size(); ++day) {
        if (SameWordIgnoringCase(text, kWeekdays[day])) {
            return static_cast<int>(day);
        }
    }
    return std::nullopt;
}

}  // namespace quarnel
