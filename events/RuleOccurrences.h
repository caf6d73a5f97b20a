#pragma once

#include "EventRecord.h"
#include "YearKindMemo.h"

#include <libical/ical.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quarnel {

// The starts one RRULE gives inside a window, found with libical's iterator. libical only
// iterates up to 2582 and walks every occurrence from DTSTART on; both limits are met with
// the calendar's 400-year cycle: a rule without COUNT gives the same occurrences, moved by
// whole cycles, in every block of cycles after its DTSTART (blocks as long as it takes for
// the rule's interval to fit), so only the first block is iterated, at the right places.
class CRuleOccurrences {
public:
    enum class Outcome { Complete, Capped, Unusable };

    // rule is the RRULE's value; start the event's DTSTART and zone its zone (null when
    // floating); the window and the starts appended are wall-clock times in that zone.
    // maxSteps bounds the steps of libical's iterator, maxShortSteps those of a rule of
    // hours, minutes or seconds. exists, when given, tells the wall times the zone's clock
    // shows: a start in the hour it skips is no occurrence and does not count towards COUNT
    // (RFC 5545, 3.3.10); DTSTART itself always counts. memo, when given, keeps what a
    // yearly rule gives in each kind of year for the next window.
    static Outcome Collect(const std::string& rule, const CEventTime& start, icaltimezone* zone,
                           long long windowStart, long long windowEnd, std::size_t maxSteps,
                           std::size_t maxShortSteps, const std::function<bool(long long)>& exists,
                           std::vector<long long>& starts, CYearKindMemo* memo = nullptr);

private:
    static Outcome CollectAll(const std::string& rule, const CEventTime& start, icaltimezone* zone,
                              long long windowStart, long long windowEnd, std::size_t maxSteps,
                              std::size_t maxShortSteps,
                              const std::function<bool(long long)>& exists,
                              std::vector<long long>& starts, CYearKindMemo* memo);
};

}  // namespace quarnel
