#pragma once

#include <libical/ical.h>

#include <unordered_map>

namespace quarnel {

// Conversions between wall clocks and UTC for one expansion, remembered by day. libical
// spends some thousands of instructions on each conversion; a day whose offset is the same
// at its first and its last second keeps that offset all day (zones change at most twice a
// year), and only the days of a change are converted time by time.
class CZoneClock {
public:
    // zone null means floating: the wall clock is taken as it stands.
    long long ToUtc(long long wall, icaltimezone* zone);
    long long FromUtc(long long utc, icaltimezone* zone);
    // Whether the zone's clock shows the wall time (see wallclock::Exists).
    bool Exists(long long wall, icaltimezone* zone);

private:
    struct CKey {
        icaltimezone* zone;
        long long day;
        bool toUtc;
        bool operator==(const CKey&) const = default;
    };
    struct CHash {
        std::size_t operator()(const CKey& key) const {
            return std::hash<long long>()(key.day * 2 + (key.toUtc ? 1 : 0)) ^
                   std::hash<const void*>()(key.zone);
        }
    };
    static constexpr long long kVaries = 1LL << 62;  // the offset changes during the day

    long long Convert(long long time, icaltimezone* zone, bool toUtc);
    // The offset of the day's conversions, or kVaries.
    long long DayOffset(long long time, icaltimezone* zone, bool toUtc);

    std::unordered_map<CKey, long long, CHash> m_offsets;
};

}  // namespace quarnel
