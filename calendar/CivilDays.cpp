/*
 * Turns serial day numbers back into civil dates and answers leap-year and month-length questions.
 */
#include "CivilDays.h"

namespace quarnel {

CCivilDate CivilFromDays(long long days) {
    // Counts from 1 March of year 0, which puts the leap day last in its year. Day 0 gives z
    // 693899, era 4, doe 109511, yoe 299, doy 304 and mp 9, so 30 December 1899.
    const long long z = days + detail::kEpochShift + 719468;
    // Rounds down for a negative z too, so doe stays in its range.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;                                       // [0, 146096]
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const long long mp = (5 * doy + 2) / 153;                                     // [0, 11]
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInCivilMonth(int year, int month) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

}  // namespace quarnel
