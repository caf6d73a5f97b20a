#pragma once

#include "MonthSpan.h"

namespace quarnel {

// The months of one calendar system, asked for one at a time, so that a run over a century
// holds only the month it writes: the next month begins at the day after a month's last, the
// one before ends the day before its first.
class IMonthSource {
public:
    virtual ~IMonthSource() = default;
    // The month that holds serial day `place`, which must lie in the engine's range of days.
    virtual CMonthSpan MonthAt(long long place) const = 0;
};

}  // namespace quarnel
