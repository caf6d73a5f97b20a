#include "CivilDays.h"

namespace quarnel {

namespace {

// days_from_civil(1899, 12, 30), counted from 1 January 1970.
constexpr long long kEpochShift = -25569;

constexpr long long DaysFromCivil1970(long long y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;                                    // [0, 399]
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + doe - 719468;
}

static_assert(DaysFromCivil1970(1899, 12, 30) == kEpochShift);
static_assert(DaysFromCivil1970(1970, 1, 1) == 0);
static_assert(DaysFromCivil1970(2000, 3, 1) - DaysFromCivil1970(2000, 2, 28) == 2);

}  // namespace

long long DaysFromCivil(int year, int month, int day) {
    return DaysFromCivil1970(year, month, day) - kEpochShift;
}

CCivilDate CivilFromDays(long long days) {
    const long long z = days + kEpochShift + 719468;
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
