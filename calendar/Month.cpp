/*
 * Gives a month's first day as a CDate.
 */
#include "Month.h"

namespace quarnel {

CDate CMonth::FirstDay() const {
    CDate date;
    date.SetDate(Year(), Number(), 1);
    return date;
}

}  // namespace quarnel
