#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quarnel {

// The most characters of a year that the dialog's year boxes read.
inline constexpr std::size_t kYearTextLength = 31;

// Reads a year as the dialog's year boxes take it: the first kYearTextLength characters, blanks and
// tabs around an optionally signed decimal number, clamped to the range of a 32-bit integer. A
// value of zero must begin with the digit 0, so an empty text is no number.
std::optional<int> ParseYearText(std::string_view text);

}  // namespace quarnel
