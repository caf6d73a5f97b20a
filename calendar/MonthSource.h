#pragma once

#include "MonthSpan.h"

namespace quarnel {

// The months of one calendar system, asked for one at a time, so that a run over a century
// holds only the month it writes: the next month begins at the day after a month's last, the
// one before ends the day before its first.
class IMonthSource {
public:
    virtual ~IMonthSource() = default;
    // The month that holds serial day `place`, which must lie in the engine's range of days;
    // a month of no days where the source cannot tell, which ends a run's months there.
    virtual CMonthSpan MonthAt(long long place) const = 0;
    // The number of months from the one that holds `first` to the one that holds `last`,
    // `first` <= `last`. A source that can count without the months' texts says so here.
    virtual long MonthsBetween(long long first, long long last) const {
        long count = 1;
        for (CMonthSpan month = MonthAt(first); month.days > 0 && month.LastPlace() < last;
             month = MonthAt(month.NextPlace())) {
            ++count;
        }
        return count;
    }
};

}  // namespace quarnel
