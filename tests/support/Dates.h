#pragma once

#include "calendar/Date.h"

namespace quarnel::test {

// The date as SetDate makes it: invalid, at the epoch, when the day does not exist.
inline CDate Day(int year, int month, int day) {
    CDate date;
    date.SetDate(year, month, day);
    return date;
}

}  // namespace quarnel::test
