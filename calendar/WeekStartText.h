#pragma once

#include <optional>
#include <string_view>

namespace quarnel {

// What ParseWeekStartText gives for "locale": the locale's own first day, known only once the
// language is.
inline constexpr int kLocaleWeekStart = -1;

// Reads a first weekday as --week-start takes it: an English weekday name in any case, giving
// 0 (Sunday) to 6 (Saturday), or "locale", giving kLocaleWeekStart. Nothing for any other text.
std::optional<int> ParseWeekStartText(std::string_view text);

}  // namespace quarnel
