#include "Months.h"

#include "CivilDays.h"

namespace quarnel {

// From day 1 of any month, 35 days later always lands on day 5 to 8 of the following month
// and 25 days earlier on day 4 to 7 of the preceding one.
CDate NextMonth(CDate date) {
    date += CDaySpan(35);
    const CCivilDate civil = date.GetCivilDate();
    date.SetDate(civil.year, civil.month, 1);
    return date;
}

CDate PrevMonth(CDate date) {
    date -= CDaySpan(25);
    const CCivilDate civil = date.GetCivilDate();
    date.SetDate(civil.year, civil.month, 1);
    return date;
}

// Taken from the civil rule rather than by stepping to the next month, so that December 9999,
// whose next month lies outside the calendar, still has its 31 days.
int DaysInMonth(const CDate& firstDay) {
    if (!firstDay.IsValid()) {
        return 0;
    }
    const CCivilDate civil = firstDay.GetCivilDate();
    return DaysInCivilMonth(civil.year, civil.month);
}

int FirstWeekday(const CDate& firstDay) {
    return firstDay.GetDayOfWeek() - 1;
}

}  // namespace quarnel
