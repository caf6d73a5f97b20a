/*
 * Reads a typed year by cutting, trimming and taking off the sign before gathering digits, so that
 * "99999999999" is clamped to 2147483647, not refused.
 */
#include "YearText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quarnel {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> ParseYearText(std::string_view text) {
    text = text.substr(0, kYearTextLength);
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    // Noted before the sign is taken off: "0" and "00" give zero, while "+0" and "-0" give
    // nothing.
    const bool startsWithZero = !text.empty() && text.front() == '0';
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Past 2^31 the value is clamped, so the magnitude stops growing there and cannot overflow.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        magnitude = std::min(magnitude * 10 + (c - '0'), kLimit);
    }
    if (magnitude == 0 && !startsWithZero) {
        return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Only +2^31 has to be lowered, since -2^31 fits an int.
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

}  // namespace quarnel
