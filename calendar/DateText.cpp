/*
 * Appends to the caller's string: numbers in a locale's digits, and dates piece by piece in the
 * order their template gives.
 */
#include "DateText.h"

namespace quarnel {

void AppendLocaleNumber(std::string& out, const std::array<std::string, 10>& digits,
                        long long value, int width) {
    char reversed[24];
    int count = 0;
    // Digits are taken lowest first: 305 is stored as 5, 0, 3 and read back from the end. The body
    // runs before the test, so 0 still gives one digit.
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    const auto digit = [&digits](int index) {
        const std::string& text = digits[static_cast<std::size_t>(index)];
        return text.empty() ? std::string(1, static_cast<char>('0' + index)) : text;
    };
    // For 87 at width 4, count is 2 and two zeros go in front; longer values are not cut.
    for (int pad = count; pad < width; ++pad) {
        out += digit(0);
    }
    while (count > 0) {
        out += digit(reversed[--count] - '0');
    }
}

void AppendTemplateDate(std::string& out, const CDateTemplate& date, int month, int day,
                        Weekday weekday, std::string_view year) {
    for (const CDateTemplate::CPiece& piece : date.pieces) {
        switch (piece.field) {
            case CDateTemplate::Field::Text:
                out += piece.text;
                break;
            case CDateTemplate::Field::Year:
                out += year;
                break;
            case CDateTemplate::Field::Month:
                // Unchecked: month must be 1 to 12, as the array starts at 0 for January.
                out += date.months[static_cast<std::size_t>(month - 1)];
                break;
            case CDateTemplate::Field::Day:
                out += date.days[static_cast<std::size_t>(day - 1)];
                break;
            case CDateTemplate::Field::Weekday:
                out += date.weekdays[static_cast<std::size_t>(WeekdayIndex(weekday))];
                break;
        }
    }
}

}  // namespace quarnel
