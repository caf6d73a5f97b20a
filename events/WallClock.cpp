#include "WallClock.h"

#include "calendar/CivilDays.h"

#include <algorithm>

namespace quarnel::wallclock {

long long FromIcalTime(const icaltimetype& time) {
    const long long day = DaysFromCivil(time.year, time.month, time.day);
    if (time.is_date) {
        return day * kDaySeconds;
    }
    return day * kDaySeconds + time.hour * 3600LL + time.minute * 60LL + time.second;
}

icaltimetype ToIcalTime(long long wall, bool isDate) {
    const CCivilDate date = CivilFromDays(DayOf(wall));
    const int second = SecondOfDay(wall);
    icaltimetype time = icaltime_null_time();
    time.year = date.year;
    time.month = date.month;
    time.day = date.day;
    time.is_date = isDate ? 1 : 0;
    if (!isDate) {
        time.hour = second / 3600;
        time.minute = second / 60 % 60;
        time.second = second % 60;
    }
    return time;
}

namespace {

// Cycles of 400 years to move wall by so that it lies before 2400, where libical's zone
// data holds.
long long CyclesAfter2000(long long wall) {
    static constexpr long long k2400 = DaysFromCivil(2400, 1, 1) * kDaySeconds;
    static constexpr long long k2000 = DaysFromCivil(2000, 1, 1) * kDaySeconds;
    return wall < k2400 ? 0 : FloorDiv(wall - k2000, kCycleSeconds);
}

long long Convert(long long wall, icaltimezone* from, icaltimezone* to) {
    const long long cycles = CyclesAfter2000(wall);
    icaltimetype time = ToIcalTime(wall - cycles * kCycleSeconds, false);
    icaltimezone_convert_time(&time, from, to);
    return FromIcalTime(time) + cycles * kCycleSeconds;
}

// The offset of a zone's clock at an instant, which unlike a wall time names one moment.
long long OffsetAt(long long utc, icaltimezone* zone) {
    return Convert(utc, icaltimezone_get_utc_timezone(), zone) - utc;
}

}  // namespace

// A wall time names one instant, two (the hour a clock is put back) or none (the hour it
// skips). RFC 5545 (3.3.5) means the first of two, and for none the offset before the gap:
// 02:30 on the day Berlin moves to summer time is 03:30 summer time. libical's own
// conversion takes the second of two and the offset after a gap. No zone changes its
// offset twice within two days, so the offsets a day before and a day after are the only
// ones the time can have.
long long ToUtc(long long wall, icaltimezone* zone) {
    if (zone == nullptr || zone == icaltimezone_get_utc_timezone()) {
        return wall;
    }
    const long long before = OffsetAt(wall - kDaySeconds, zone);
    const long long after = OffsetAt(wall + kDaySeconds, zone);
    if (before == after) {
        return wall - before;
    }
    const bool beforeHolds = OffsetAt(wall - before, zone) == before;
    const bool afterHolds = OffsetAt(wall - after, zone) == after;
    if (beforeHolds && afterHolds) {
        return wall - std::max(before, after);
    }
    return afterHolds ? wall - after : wall - before;
}

bool Exists(long long wall, icaltimezone* zone) {
    return FromUtc(ToUtc(wall, zone), zone) == wall;
}

long long FromUtc(long long utc, icaltimezone* zone) {
    icaltimezone* utcZone = icaltimezone_get_utc_timezone();
    if (zone == nullptr || zone == utcZone) {
        return utc;
    }
    return Convert(utc, utcZone, zone);
}

}  // namespace quarnel::wallclock
