/*
 * Places a month's days in week rows and finds the rows' ISO weeks by arithmetic on serial days.
 */
#include "MonthShape.h"

#include "CivilDays.h"

#include <algorithm>

namespace quarnel {

CMonthShape MonthShape(CMonth month, Weekday firstColumn) {
    return {firstColumn, ColumnOf(month.FirstWeekday(), firstColumn), month.Days()};
}

int RowWeekNumber(CMonth month, const CMonthShape& shape, int row) {
    const long long rowStart =
        month.FirstPlace() - shape.leadingBlanks + static_cast<long long>(row) * kDaysInWeek;
    // The row's Thursday decides its number, even where that day falls outside the month.
    return IsoWeekOfThursday(rowStart + ColumnOf(Weekday::Thursday, shape.firstColumn));
}

int IsoWeekOfThursday(long long place) {
    // An ISO week belongs to its Thursday's year; 8 January gives 7 / 7 + 1 = 2.
    const int year = CivilFromDays(place).year;
    const long long ordinal = place - DaysFromCivil(year, 1, 1);  // 0 for 1 January
    return static_cast<int>(ordinal / kDaysInWeek) + 1;
}

int IsoWeekOf(long long place) {
    // Back to Monday, then on to Thursday: a Sunday moves by -6 + 3 days.
    return IsoWeekOfThursday(place - ColumnOf(WeekdayOfPlace(place), Weekday::Monday) + 3);
}

CIsoWeeks IsoWeeksOf(long long first, long long last) {
    return {IsoWeekOf(first), IsoWeekOf(last)};
}

CIsoWeeks RowIsoWeeks(CMonth month, const CMonthShape& shape, int row) {
    const int rowStart = row * kDaysInWeek - shape.leadingBlanks;  // days after day 1
    // Blank cells are left out: with 3 leading blanks, row 0 covers offsets 0 to 3.
    const int firstDay = std::max(rowStart, 0);
    const int lastDay = std::min(rowStart + kDaysInWeek, shape.days) - 1;
    return IsoWeeksOf(month.FirstPlace() + firstDay, month.FirstPlace() + lastDay);
}

}  // namespace quarnel
