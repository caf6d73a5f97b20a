#include "MonthShape.h"

#include "CivilDays.h"

namespace quarnel {

CMonthShape MonthShape(CMonth month, Weekday firstColumn) {
    return {firstColumn, ColumnOf(month.FirstWeekday(), firstColumn), month.Days()};
}

int RowWeekNumber(CMonth month, const CMonthShape& shape, int row) {
    const long long rowStart =
        month.FirstPlace() - shape.leadingBlanks + static_cast<long long>(row) * kDaysInWeek;
    return IsoWeekOfThursday(rowStart + ColumnOf(Weekday::Thursday, shape.firstColumn));
}

int IsoWeekOfThursday(long long place) {
    const int year = CivilFromDays(place).year;
    const long long ordinal = place - DaysFromCivil(year, 1, 1);  // 0 for 1 January
    return static_cast<int>(ordinal / kDaysInWeek) + 1;
}

}  // namespace quarnel
