#pragma once

#include "CalendarFile.h"
#include "EventReadingOptions.h"
#include "TimeZone.h"
#include "calendar/DayNotes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quarnel {

class CEventFeed;
class CYearKindMemo;
class CZoneClock;
struct CFeedOccurrence;

// Formats a start time in the locale's short form; the front ends build it on QLocale.
using CTimeFormatter = std::function<std::string(int hour, int minute)>;

// The day notes of a run: every occurrence of the files' events that touches a day of the
// range, one note for each day it touches, in the user's time zone. Occurrences are only
// looked for inside the range, so time and memory grow with what the range holds.
//
// An all-day note has no time. A timed event shows its start time on its first day; on the
// days it continues into, its note is all-day-like: no time, among the all-day notes.
class CEventExpansion {
public:
    // Steps of libical's iterator for one rule (each costs some microseconds): a whole
    // 400-year block of a daily rule, and for rules of hours, minutes or seconds, which
    // no page can show in full, two weeks of minutes.
    static constexpr std::size_t kMaxStepsPerRule = 150'000;
    static constexpr std::size_t kMaxStepsPerShortRule = 20'000;
    // Notes in all, about 200 MB.
    static constexpr std::size_t kMaxNotes = 2'000'000;
    // Characters of a note's text a day cell can show; a longer one is cut and ends in "…",
    // so that one event cannot make pages of gigabytes.
    static constexpr std::size_t kMaxSummary = 200;

    // firstDay and lastDay are places as CDate::Place(). Without a formatter, times are
    // written as 24-hour HH:MM. privateEvents says what private events show.
    CEventExpansion(long long firstDay, long long lastDay, CTimeZone zone,
                    CTimeFormatter formatter = {},
                    PrivateEvents privateEvents = PrivateEvents::Hide);
    ~CEventExpansion();

    // Occurrences that meet the range are told to the feed as well; it must outlive the
    // expansion's use.
    void SetFeed(CEventFeed* feed) { m_feed = feed; }
    // Yearly rules take what they give in each kind of year from the memo, and leave there
    // what they find, for the expansion of the next block of days; it must outlive the
    // expansion's use.
    void SetYearKindMemo(CYearKindMemo* memo) { m_yearKinds = memo; }

    void Add(const CCalendarFile& file);

    // Rules cut short, rules libical cannot expand, notes beyond the bound. Each names the
    // file; the files' own reading warnings are not repeated here.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    CDayNotes TakeNotes();
    // The same notes in the order CDayNotes keeps them.
    std::vector<CDayNote> TakeSorted();

    // The first and last days of an occurrence that covers several, else 0 and 0.
    struct CDaySpan {
        long long first = 0;
        long long last = 0;
    };

private:
    void AddEvent(const CCalendarFile& file, const CEventRecord& event);
    long long LengthOf(const CCalendarFile& file, const CEventRecord& event);
    long long WallIn(const CCalendarFile& file, const CEventTime& time, _icaltimezone* zone);
    // The range's first and last instants on a zone's wall clock.
    std::pair<long long, long long> RangeIn(_icaltimezone* zone);
    void AddOccurrence(const CCalendarFile& file, const CEventRecord& event, long long wall,
                       long long seconds, _icaltimezone* zone);
    // span: the first and last days of the note's occurrence (see CDayNote::firstDay).
    void Show(const CCalendarFile& file, const CEventRecord& event, long long firstDay,
              long long lastDay, CFeedOccurrence occurrence);
    void AddNote(long long day, int startMinute, bool holiday, const std::string& summary,
                 const CDaySpan& span);
    const std::string& TimeText(int minuteOfDay);

    long long m_firstDay;
    long long m_lastDay;
    CTimeZone m_zone;
    CTimeFormatter m_formatter;
    PrivateEvents m_privateEvents;
    std::unique_ptr<CZoneClock> m_clock;
    std::unordered_map<_icaltimezone*, std::pair<long long, long long>> m_ranges;
    std::vector<std::optional<std::string>> m_timeTexts;  // by minute of the day
    std::vector<CDayNote> m_notes;
    std::vector<std::string> m_warnings;
    CEventFeed* m_feed = nullptr;
    CYearKindMemo* m_yearKinds = nullptr;
    bool m_full = false;
};

}  // namespace quarnel
