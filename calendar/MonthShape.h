#pragma once

#include "Month.h"
#include "Weekday.h"

namespace quarnel {

// How a month lies in a grid of week rows, seven columns from `firstColumn`: the blank cells
// before day 1 and the days. It knows nothing of markup, so that every page style lays out
// the same days in the same cells.
struct CMonthShape {
    Weekday firstColumn = Weekday::Sunday;
    int leadingBlanks = 0;  // 0 to 6
    int days = 0;           // 28 to 31

    constexpr int Rows() const { return (leadingBlanks + days + kDaysInWeek - 1) / kDaysInWeek; }
    constexpr int TrailingBlanks() const {
        return PositiveRemainder(-(leadingBlanks + days), kDaysInWeek);
    }

    friend constexpr bool operator==(const CMonthShape&, const CMonthShape&) = default;
};

// `month` must lie in the calendar.
CMonthShape MonthShape(CMonth month, Weekday firstColumn);

// The ISO 8601 week number of the Thursday in row `row` (from 0) of the month's grid. Each
// row covers seven consecutive days, counted on past the month's ends, so it holds exactly
// one Thursday, and that Thursday's week is the row's week.
int RowWeekNumber(CMonth month, const CMonthShape& shape, int row);

// The ISO 8601 week of the Thursday at serial day `place`: its week-based year is its own
// calendar year, so the week is the Thursday's ordinal day divided into weeks.
int IsoWeekOfThursday(long long place);

// The ISO 8601 week of any serial day: the week of the Thursday of its Monday-to-Sunday week.
int IsoWeekOf(long long place);

// The ISO 8601 weeks that the days from `first` to `last` (at most seven consecutive days) fall
// in: one week, or two when the days run over a Sunday into the next week (`last` then is the
// later one).
struct CIsoWeeks {
    int first = 0;
    int last = 0;

    constexpr bool Two() const { return first != last; }
    friend constexpr bool operator==(const CIsoWeeks&, const CIsoWeeks&) = default;
};
CIsoWeeks IsoWeeksOf(long long first, long long last);

// The weeks of the month's own days in row `row` of its grid, the blank cells left out: a row
// that does not begin on Monday holds days of two weeks, or only days of the week before its
// Thursday's (a Sunday-first row holding only the month's last day, a Sunday).
CIsoWeeks RowIsoWeeks(CMonth month, const CMonthShape& shape, int row);

}  // namespace quarnel
