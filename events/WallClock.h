#pragma once

#include <libical/ical.h>

namespace quarnel {

// Times as counts of seconds on a wall clock from midnight starting the serial day 0 (as
// CDate::Place()), and their conversions through libical's zones. libical's zone data
// ends in 2582; the Gregorian calendar repeats every 400 years (146,097 days, a whole
// number of weeks), so later years are converted in the cycle 2000 to 2399 and moved back.
namespace wallclock {

inline constexpr long long kDaySeconds = 86400;
inline constexpr long long kCycleDays = 146097;
inline constexpr long long kCycleSeconds = kCycleDays * kDaySeconds;

constexpr long long FloorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
static_assert(FloorDiv(-1, kDaySeconds) == -1 && FloorDiv(86400, kDaySeconds) == 1);

constexpr long long DayOf(long long wall) {
    return FloorDiv(wall, kDaySeconds);
}
constexpr int SecondOfDay(long long wall) {
    return static_cast<int>(wall - DayOf(wall) * kDaySeconds);
}

long long FromIcalTime(const icaltimetype& time);
// A floating time (no zone) with the fields of wall; a DATE when isDate.
icaltimetype ToIcalTime(long long wall, bool isDate);

// zone null means floating: the wall clock is taken as it stands. A wall time the clock
// shows twice is its first instant; one it skips is read with the offset before the gap.
long long ToUtc(long long wall, icaltimezone* zone);
long long FromUtc(long long utc, icaltimezone* zone);
// Whether the zone's clock shows the wall time at all (not in the hour it skips).
bool Exists(long long wall, icaltimezone* zone);

}  // namespace wallclock

}  // namespace quarnel
