/*
 * Both directions run through Convert, which adds the offset DayOffset keeps for the time's day
 * or, on a day marked kVaries, converts that time alone through wallclock. Null and UTC zones
 * return before the map is touched.
 */
#include "ZoneClock.h"

#include "WallClock.h"

namespace quarnel {

long long CZoneClock::ToUtc(long long wall, icaltimezone* zone) {
    return Convert(wall, zone, true);
}

long long CZoneClock::FromUtc(long long utc, icaltimezone* zone) {
    return Convert(utc, zone, false);
}

bool CZoneClock::Exists(long long wall, icaltimezone* zone) {
    if (zone == nullptr || zone == icaltimezone_get_utc_timezone()) {
        return true;
    }
    return DayOffset(wall, zone, true) != kVaries || wallclock::Exists(wall, zone);
}

long long CZoneClock::DayOffset(long long time, icaltimezone* zone, bool toUtc) {
    const auto direct = [zone, toUtc](long long value) {
        return toUtc ? wallclock::ToUtc(value, zone) : wallclock::FromUtc(value, zone);
    };
    const long long day = wallclock::DayOf(time);
    // The direction is part of the key because the same day number means a wall-clock day one way
    // and a UTC day the other.
    auto [at, added] = m_offsets.try_emplace(CKey{zone, day, toUtc}, 0);
    if (added) {
        const long long first = day * wallclock::kDaySeconds;
        const long long last = first + wallclock::kDaySeconds - 1;
        const long long offset = direct(first) - first;
        // When Berlin goes to summer time, wall to UTC gives -3600 at midnight but -7200 at
        // 23:59:59, so kVaries is stored.
        at->second = direct(last) - last == offset ? offset : kVaries;
    }
    return at->second;
}

long long CZoneClock::Convert(long long time, icaltimezone* zone, bool toUtc) {
    if (zone == nullptr || zone == icaltimezone_get_utc_timezone()) {
        return time;
    }
    const long long offset = DayOffset(time, zone, toUtc);
    if (offset != kVaries) {
        return time + offset;
    }
    return toUtc ? wallclock::ToUtc(time, zone) : wallclock::FromUtc(time, zone);
}

}  // namespace quarnel
