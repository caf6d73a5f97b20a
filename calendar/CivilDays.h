#pragma once

namespace quarnel {

// The one pair of conversions that carries all date arithmetic: a civil date of the proleptic
// Gregorian calendar to and from a serial day number, 0 being 30 December 1899. The
// formulas are Howard Hinnant's days_from_civil and civil_from_days; they hold for every
// year that fits an int, so intermediates never overflow inside the calendar's range.
struct CCivilDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
};

namespace detail {

// days_from_civil(1899, 12, 30), counted from 1 January 1970.
inline constexpr long long kEpochShift = -25569;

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

}  // namespace detail

// Inline so that the calendar's bounds are constants and each month step costs no call.
constexpr long long DaysFromCivil(int year, int month, int day) {
    return detail::DaysFromCivil1970(year, month, day) - detail::kEpochShift;
}

CCivilDate CivilFromDays(long long days);
bool IsLeapYear(int year);
int DaysInCivilMonth(int year, int month);  // month 1 to 12

}  // namespace quarnel
