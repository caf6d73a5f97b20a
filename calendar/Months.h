#pragma once

#include "Date.h"

namespace quarnel {

// Both are meant for day 1 of a month. Past either end of the calendar the result is
// invalid and placed beyond every valid date on that side, which ends a range loop.
CDate NextMonth(CDate date);
CDate PrevMonth(CDate date);

// The month that begins on the given valid day 1: its length, 28 to 31, and the weekday of
// that day, 0 Sunday to 6 Saturday. An invalid date has length 0.
int DaysInMonth(const CDate& firstDay);
int FirstWeekday(const CDate& firstDay);

}  // namespace quarnel
