#pragma once

#include <string>

namespace quarnel {

// One month of any calendar system as the engine lays it out: a run of days on the line of
// serial days (CivilDays.h), its place in its own calendar's year and its texts in the page's
// language. The locale layer fills it from the calendar's own rules; the engine only reads
// it, so it needs no calendar library.
struct CMonthSpan {
    long long firstPlace = 0;  // the serial day of its first day
    int days = 0;              // from 1: a Coptic or Ethiopian year ends in a month of 5 or 6
    int year = 0;              // the calendar's own year, counted on across eras
    int number = 0;            // 1, 2, … in the year's order, leap months counted
    std::string name;          // as a month stands alone: "Farvardin", "Adar I"
    std::string heading;       // the month and its year as a heading writes them, era and all
    std::string yearHeading;   // the year alone, as an index heads it

    long long LastPlace() const { return firstPlace + days - 1; }
    long long NextPlace() const { return firstPlace + days; }
};

}  // namespace quarnel
