#include "RuleOccurrences.h"

#include "WallClock.h"
#include "calendar/CivilDays.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace quarnel {

namespace {

using wallclock::kCycleSeconds;
using wallclock::kDaySeconds;

// Steps of each frequency in one 400-year cycle (146,097 days, 20,871 weeks).
long long StepsPerCycle(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
        case ICAL_YEARLY_RECURRENCE:
            return 400;
        case ICAL_MONTHLY_RECURRENCE:
            return 4800;
        case ICAL_WEEKLY_RECURRENCE:
            return 20871;
        case ICAL_DAILY_RECURRENCE:
            return wallclock::kCycleDays;
        case ICAL_HOURLY_RECURRENCE:
            return wallclock::kCycleDays * 24;
        case ICAL_MINUTELY_RECURRENCE:
            return wallclock::kCycleDays * 24 * 60;
        case ICAL_SECONDLY_RECURRENCE:
            return wallclock::kCycleSeconds;
        default:
            return 0;
    }
}

// libical reckons dates through ICU, whose calendar is Julian before 1582, and iterates no
// further than 2582: every iteration runs in a frame moved by whole cycles into these years.
constexpr long long kFrameLow = DaysFromCivil(1600, 1, 1) * kDaySeconds;
constexpr long long kFrameHigh = DaysFromCivil(2500, 1, 1) * kDaySeconds;
constexpr long long kFrameLast = DaysFromCivil(2582, 12, 31) * kDaySeconds;

// Seconds of one step of a rule of days or shorter, whose occurrences then repeat from any
// DTSTART moved by whole steps: 0 for months and years, whose steps differ in length.
long long StepSeconds(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
        case ICAL_WEEKLY_RECURRENCE:
            return 7 * kDaySeconds;
        case ICAL_DAILY_RECURRENCE:
            return kDaySeconds;
        case ICAL_HOURLY_RECURRENCE:
            return 3600;
        case ICAL_MINUTELY_RECURRENCE:
            return 60;
        case ICAL_SECONDLY_RECURRENCE:
            return 1;
        default:
            return 0;
    }
}

class CIteration {
public:
    CIteration(const icalrecurrencetype& rule, const CEventTime& start, std::size_t maxSteps,
               const std::function<bool(long long)>& exists)
        : m_rule(rule),
          m_dtstart(start.wall),
          m_isDate(start.isDate),
          m_left(maxSteps),
          m_exists(exists),
          m_countLeft(rule.count) {
        // COUNT is counted here, since libical would count the starts a clock skips.
        m_rule.count = 0;
        const int interval = std::max<int>(1, rule.interval);
        if (const long long step = StepSeconds(rule.freq); step != 0) {
            m_spanLimit = step * interval * static_cast<long long>(maxSteps);
        }
        if (rule.count == 0) {
            const long long cycles =
                interval / std::gcd(static_cast<long long>(interval), StepsPerCycle(rule.freq));
            m_cycleBlock = cycles * kCycleSeconds;
            if (const long long step = StepSeconds(rule.freq); step != 0) {
                m_lattice = step * interval;
            } else if (cycles == 1) {
                m_lattice = kCycleSeconds;
                m_setStart = true;
            }
        }
    }

    bool Capped() const { return m_capped; }
    bool Unusable() const { return m_unusable; }
    // The span after which a rule without COUNT repeats its occurrences; 0 with COUNT.
    long long Block() const { return m_cycleBlock; }

    // Appends the starts in [from, to] in chunks that each fit a frame.
    void Run(long long from, long long to, std::vector<long long>& starts) {
        from = std::max(from, m_dtstart);
        // Rules of even steps are bounded by the steps they span, matches or not, since
        // libical may take all of them inside one call; with COUNT they are taken from
        // DTSTART on.
        const long long first = m_lattice != 0 ? from : m_dtstart;
        const bool cut = m_spanLimit != 0 && to - first > m_spanLimit;
        if (cut) {
            to = first + m_spanLimit;
        }
        while (from <= to && !m_capped && !m_unusable) {
            // A DTSTART moved ahead by whole repeats, no later than from, when the rule
            // allows it; else the real one, and only one frame's worth.
            long long dtstart = m_dtstart;
            if (m_lattice != 0) {
                dtstart += wallclock::FloorDiv(from - m_dtstart, m_lattice) * m_lattice;
            }
            const long long shift =
                wallclock::FloorDiv(dtstart - kFrameLow, kCycleSeconds) * kCycleSeconds;
            const long long last = std::min(to, shift + (m_lattice != 0 ? kFrameHigh : kFrameLast));
            RunFrame(dtstart - shift, from - shift, last - shift, shift, starts);
            if (m_lattice == 0) {
                break;
            }
            from = last + 1;
        }
        m_capped = m_capped || cut;
    }

private:
    void RunFrame(long long dtstart, long long from, long long to, long long shift,
                  std::vector<long long>& starts) {
        // libical looks for the next match without a bound but UNTIL: a rule that never
        // matches (BYMONTH=2;BYMONTHDAY=30) would walk every step to 2582 in one call.
        icalrecurrencetype rule = m_rule;
        rule.until = wallclock::ToIcalTime(to, m_isDate);
        icalrecur_iterator* iterator =
            icalrecur_iterator_new(rule, wallclock::ToIcalTime(dtstart, m_isDate));
        if (iterator == nullptr) {
            m_unusable = true;
            return;
        }
        // Months and years step unevenly; libical's own skip finds the first step. Its
        // start may keep DTSTART's time of day, so it is asked two days early.
        const long long early = from - 2 * kDaySeconds;
        if (m_setStart && early > dtstart) {
            icalrecur_iterator_set_start(
                iterator, wallclock::ToIcalTime(early - wallclock::SecondOfDay(early), m_isDate));
        }
        while (true) {
            if (m_left == 0) {
                m_capped = true;
                break;
            }
            --m_left;
            const icaltimetype next = icalrecur_iterator_next(iterator);
            if (icaltime_is_null_time(next)) {
                break;
            }
            const long long wall = wallclock::FromIcalTime(next);
            if (wall > to) {
                break;
            }
            // Only COUNT needs the skipped starts known here; Collect leaves out the rest.
            if (m_countLeft > 0 && m_exists && wall + shift != m_dtstart &&
                !m_exists(wall + shift)) {
                continue;
            }
            if (wall >= from) {
                starts.push_back(wall + shift);
            }
            if (m_countLeft > 0 && --m_countLeft == 0) {
                break;
            }
        }
        icalrecur_iterator_free(iterator);
    }

    icalrecurrencetype m_rule;
    long long m_dtstart;
    bool m_isDate;
    std::size_t m_left;
    const std::function<bool(long long)>& m_exists;
    int m_countLeft;  // occurrences COUNT still allows; 0 without COUNT
    long long m_cycleBlock = 0;
    long long m_lattice = 0;    // a step by which DTSTART may move ahead; 0 when it may not
    long long m_spanLimit = 0;  // the longest time a rule of even steps is followed over
    bool m_setStart = false;
    bool m_capped = false;
    bool m_unusable = false;
};

// UNTIL in the event's wall clock: a UTC end is converted, a date ends with its day.
long long UntilWall(const icaltimetype& until, bool startIsDate, icaltimezone* zone) {
    const long long wall = wallclock::FromIcalTime(until);
    if (until.is_date) {
        return startIsDate ? wall : wall + kDaySeconds - 1;
    }
    if (icaltime_is_utc(until)) {
        return wallclock::FromUtc(wall, zone);
    }
    return wall;
}

// A yearly rule without BYWEEKNO picks days of each year by the year's own calendar alone,
// which is one of 14: the weekday of 1 January, leap or not. libical is asked for one year of
// each kind, and every other year of the window takes the days of its kind; twenty holidays
// over the whole calendar cost some hundred steps each instead of ten thousand.
class CYearKinds {
public:
    static bool Apply(const icalrecurrencetype& rule) {
        return rule.freq == ICAL_YEARLY_RECURRENCE && rule.count == 0 &&
               rule.by_week_no[0] == ICAL_RECURRENCE_ARRAY_MAX;
    }

    // Appends the starts in [from, to], from is after the year of dtstart; the kinds known
    // in `kinds` are taken from there, and those found are put there.
    static void Run(CIteration& iteration, long long dtstart, int interval, long long from,
                    long long to, CYearKindMemo::CKinds& kinds, std::vector<long long>& starts) {
        const int firstYear = CivilFromDays(wallclock::DayOf(dtstart)).year;
        auto& offsets = kinds.offsets;  // from the year's 1 January
        auto& known = kinds.known;
        const int lastYear = CivilFromDays(wallclock::DayOf(to)).year;
        int year = CivilFromDays(wallclock::DayOf(from)).year;
        year += ((firstYear - year) % interval + interval) % interval;  // a year of the rule
        for (; year <= lastYear && !iteration.Capped() && !iteration.Unusable(); year += interval) {
            const long long newYear = DaysFromCivil(year, 1, 1) * kDaySeconds;
            const std::size_t kind =
                static_cast<std::size_t>((wallclock::FloorDiv(newYear, kDaySeconds) % 7 + 7) % 7 +
                                         (IsLeapYear(year) ? 7 : 0));
            if (!known[kind]) {
                std::vector<long long> found;
                iteration.Run(newYear, DaysFromCivil(year, 12, 31) * kDaySeconds + kDaySeconds - 1,
                              found);
                offsets[kind].clear();
                for (const long long wall : found) {
                    offsets[kind].push_back(wall - newYear);
                }
                // A rule cut short may not have given the year whole: it is asked again.
                known[kind] = !iteration.Capped() && !iteration.Unusable();
            }
            for (const long long offset : offsets[kind]) {
                if (newYear + offset >= from && newYear + offset <= to) {
                    starts.push_back(newYear + offset);
                }
            }
        }
    }
};

}  // namespace

CRuleOccurrences::Outcome CRuleOccurrences::Collect(const std::string& text,
                                                    const CEventTime& start, icaltimezone* zone,
                                                    long long windowStart, long long windowEnd,
                                                    std::size_t maxSteps, std::size_t maxShortSteps,
                                                    const std::function<bool(long long)>& exists,
                                                    std::vector<long long>& starts,
                                                    CYearKindMemo* memo) {
    const std::size_t before = starts.size();
    const Outcome outcome = CollectAll(text, start, zone, windowStart, windowEnd, maxSteps,
                                       maxShortSteps, exists, starts, memo);
    // Years of one kind share their starts (CYearKinds), not the hours their clocks skip.
    if (exists) {
        starts.erase(
            std::remove_if(starts.begin() + static_cast<std::ptrdiff_t>(before), starts.end(),
                           [&](long long wall) { return wall != start.wall && !exists(wall); }),
            starts.end());
    }
    return outcome;
}

CRuleOccurrences::Outcome CRuleOccurrences::CollectAll(
    const std::string& text, const CEventTime& start, icaltimezone* zone, long long windowStart,
    long long windowEnd, std::size_t maxSteps, std::size_t maxShortSteps,
    const std::function<bool(long long)>& exists, std::vector<long long>& starts,
    CYearKindMemo* memo) {
    icalrecurrencetype rule = icalrecurrencetype_from_string(text.c_str());
    const long long perCycle = StepsPerCycle(rule.freq);
    if (perCycle == 0) {
        return Outcome::Unusable;
    }
    if (!icaltime_is_null_time(rule.until)) {
        windowEnd = std::min(windowEnd, UntilWall(rule.until, start.isDate, zone));
        rule.until = icaltime_null_time();
    }
    if (windowEnd < start.wall || windowEnd < windowStart) {
        return Outcome::Complete;
    }
    CIteration iteration(rule, start, rule.freq >= ICAL_DAILY_RECURRENCE ? maxSteps : maxShortSteps,
                         exists);
    const long long block = iteration.Block();
    const bool shortRule = rule.freq < ICAL_DAILY_RECURRENCE;
    const long long afterFirstYear =
        DaysFromCivil(CivilFromDays(wallclock::DayOf(start.wall)).year + 1, 1, 1) * kDaySeconds;
    if (CYearKinds::Apply(rule) && windowEnd >= afterFirstYear) {
        iteration.Run(windowStart, std::min(windowEnd, afterFirstYear - 1), starts);
        CYearKindMemo::CKinds own;
        CYearKinds::Run(iteration, start.wall, std::max<int>(1, rule.interval),
                        std::max(windowStart, afterFirstYear), windowEnd,
                        memo != nullptr ? memo->For(text, start.wall, start.isDate) : own, starts);
    } else if (block != 0 && !shortRule &&
               wallclock::FloorDiv(windowEnd - start.wall, block) -
                       std::max(0LL, wallclock::FloorDiv(windowStart - start.wall, block)) >=
                   2) {
        // The window holds whole blocks: the first block's starts, once, copied to each.
        std::vector<long long> first;
        iteration.Run(start.wall, start.wall + block - 1, first);
        const long long firstBlock =
            std::max(0LL, wallclock::FloorDiv(windowStart - start.wall, block));
        const long long lastBlock = wallclock::FloorDiv(windowEnd - start.wall, block);
        for (long long b = firstBlock; b <= lastBlock; ++b) {
            for (const long long wall : first) {
                const long long moved = wall + b * block;
                if (moved >= windowStart && moved <= windowEnd) {
                    starts.push_back(moved);
                }
            }
        }
    } else {
        iteration.Run(windowStart, windowEnd, starts);
    }
    if (iteration.Unusable()) {
        return Outcome::Unusable;
    }
    return iteration.Capped() ? Outcome::Capped : Outcome::Complete;
}

}  // namespace quarnel
