#pragma once

#include "DateTemplate.h"
#include "Weekday.h"

#include <array>
#include <string>
#include <string_view>

namespace quarnel {

// `value` in the locale's digits, at least `width` of them; an empty digit stands for its
// ASCII one. `value` is not negative.
void AppendLocaleNumber(std::string& out, const std::array<std::string, 10>& digits,
                        long long value, int width = 1);

// A date put together from the template: its texts as they are, the year as `year`.
void AppendTemplateDate(std::string& out, const CDateTemplate& date, int month, int day,
                        Weekday weekday, std::string_view year);

}  // namespace quarnel
