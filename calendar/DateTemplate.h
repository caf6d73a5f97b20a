#pragma once

#include <array>
#include <string>
#include <vector>

namespace quarnel {

// A date as one language writes it, taken apart: its fields in the language's order with the
// text between them, and the text each field takes. The locale layer fills it from CLDR's
// patterns; the page styles put any date of the calendar together from it with no locale
// library. The year is the one field written by the page style, in the locale's digits and at
// least `yearDigits` of them; every other field's text is taken as it is. Texts are UTF-8 and
// not escaped.
struct CDateTemplate {
    enum class Field { Text, Year, Month, Day, Weekday };
    struct CPiece {
        Field field = Field::Text;
        std::string text;  // for Field::Text only
    };

    std::vector<CPiece> pieces;
    int yearDigits = 1;
    std::array<std::string, 12> months;   // 0 January
    std::array<std::string, 7> weekdays;  // 0 Sunday
    std::array<std::string, 31> days;     // 0 the first

    bool Empty() const { return pieces.empty(); }
};

}  // namespace quarnel
