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

long long DaysFromCivil(int year, int month, int day);
CCivilDate CivilFromDays(long long days);
bool IsLeapYear(int year);
int DaysInCivilMonth(int year, int month);  // month 1 to 12

}  // namespace quarnel
