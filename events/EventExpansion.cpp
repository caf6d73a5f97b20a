#include "EventExpansion.h"

#include "EventFeed.h"
#include "RuleOccurrences.h"
#include "WallClock.h"
#include "ZoneClock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace quarnel {

namespace {

using wallclock::DayOf;
using wallclock::kDaySeconds;

constexpr int kMinutesPerDay = 24 * 60;

std::string DefaultTime(int hour, int minute) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

std::string Quoted(const std::string& summary) {
    return "\"" + summary + "\"";
}

// The text cut after kMaxSummary characters (code points of valid UTF-8, as the reader
// checked) with "…" in place of the rest.
std::string Shortened(const std::string& text) {
    if (text.size() <= CEventExpansion::kMaxSummary) {
        return text;
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 &&
            ++characters > CEventExpansion::kMaxSummary) {
            return text.substr(0, i) + "\u2026";
        }
    }
    return text;
}

// The days an occurrence covers, kept in each of its notes when there are several, even
// where some of them lie outside the range: the pages then draw it as one bar that begins
// or ends beyond the month shown. A note of one day keeps 0 for both.
CEventExpansion::CDaySpan SpanOf(long long first, long long last) {
    return last > first ? CEventExpansion::CDaySpan{first, last} : CEventExpansion::CDaySpan{};
}

}  // namespace

CEventExpansion::CEventExpansion(long long firstDay, long long lastDay, CTimeZone zone,
                                 CTimeFormatter formatter, PrivateEvents privateEvents)
    : m_firstDay(firstDay),
      m_lastDay(lastDay),
      m_zone(std::move(zone)),
      m_formatter(formatter ? std::move(formatter) : CTimeFormatter(DefaultTime)),
      m_privateEvents(privateEvents),
      m_clock(std::make_unique<CZoneClock>()),
      m_timeTexts(kMinutesPerDay) {}

CEventExpansion::~CEventExpansion() = default;

void CEventExpansion::Add(const CCalendarFile& file) {
    for (const CEventRecord& event : file.Events()) {
        // An override is expanded with the event whose occurrence it replaces; a cancelled
        // series takes its overrides with it, an older copy is never shown.
        if (!event.isOverride && !event.cancelled && !event.superseded) {
            AddEvent(file, event);
        }
    }
}

// The length of each occurrence in seconds: whole days for an all-day event, at least one.
long long CEventExpansion::LengthOf(const CCalendarFile& file, const CEventRecord& event) {
    long long length = 0;
    if (event.durationSeconds >= 0) {
        length = event.durationSeconds;
    } else if (event.hasEnd) {
        length = event.start.isDate
                     ? event.end.wall - event.start.wall
                     : m_clock->ToUtc(event.end.wall, file.ZoneOf(event.end)) -
                           m_clock->ToUtc(event.start.wall, file.ZoneOf(event.start));
    } else if (event.start.isDate) {
        length = kDaySeconds;
    }
    if (event.start.isDate) {
        length = std::max(kDaySeconds, length);
    }
    return std::max(0LL, length);
}

// A time of the event written in another zone (an EXDATE in UTC, say), on the event's clock.
long long CEventExpansion::WallIn(const CCalendarFile& file, const CEventTime& time,
                                  icaltimezone* zone) {
    icaltimezone* own = file.ZoneOf(time);
    if (time.isDate || own == zone || own == nullptr || zone == nullptr) {
        return time.wall;
    }
    return m_clock->FromUtc(m_clock->ToUtc(time.wall, own), zone);
}

// An hour more each side covers a clock put back.
std::pair<long long, long long> CEventExpansion::RangeIn(icaltimezone* zone) {
    auto [at, added] = m_ranges.try_emplace(zone);
    if (added) {
        const long long first = m_firstDay * kDaySeconds;
        const long long end = (m_lastDay + 1) * kDaySeconds;
        at->second =
            zone == nullptr
                ? std::pair(first, end)
                : std::pair(m_clock->FromUtc(m_clock->ToUtc(first, m_zone.Zone()), zone) - 3600,
                            m_clock->FromUtc(m_clock->ToUtc(end, m_zone.Zone()), zone) + 3600);
    }
    return at->second;
}

void CEventExpansion::AddEvent(const CCalendarFile& file, const CEventRecord& event) {
    icaltimezone* zone = event.start.isDate ? nullptr : file.ZoneOf(event.start);
    const long long length = LengthOf(file, event);
    // The range on the event's own clock.
    const auto [rangeStart, rangeEnd] = RangeIn(zone);

    if (event.Rules().empty() && event.ExtraDates().empty()) {
        const long long windowStart = rangeStart - length;
        const long long windowEnd = rangeEnd;
        if (event.start.wall >= windowStart && event.start.wall <= windowEnd) {
            AddOccurrence(file, event, event.start.wall, length, zone);
        }
        return;
    }

    // Overrides of this and the later occurrences (RANGE=THISANDFUTURE), by the occurrence
    // they begin at: each moves the later occurrences as far as it moves its own and gives
    // them its text and length. Occurrences are looked for as far again each side.
    struct CFuture {
        long long from;
        long long shift;
        long long seconds;
        const CEventRecord* record;
    };
    std::vector<CFuture> futures;
    long long reach = 0;
    for (const std::size_t index : event.Overrides()) {
        const CEventRecord& future = file.Events()[index];
        if (future.thisAndFuture) {
            const long long from = WallIn(file, future.recurrenceId, zone);
            const long long shift = WallIn(file, future.start, zone) - from;
            const long long seconds = LengthOf(file, future);
            futures.push_back({from, shift, seconds, &future});
            reach = std::max(reach, (shift < 0 ? -shift : shift) + seconds);
        }
    }
    std::sort(futures.begin(), futures.end(),
              [](const CFuture& a, const CFuture& b) { return a.from < b.from; });
    const long long windowStart = rangeStart - length - reach;
    const long long windowEnd = rangeEnd + reach;
    const auto add = [&](long long wall, long long seconds) {
        const auto after = std::lower_bound(
            futures.begin(), futures.end(), wall,
            [](const CFuture& future, long long start) { return future.from < start; });
        if (after == futures.begin()) {
            AddOccurrence(file, event, wall, seconds, zone);
        } else if (const CFuture& future = *(after - 1); !future.record->cancelled) {
            AddOccurrence(file, *future.record, wall + future.shift, future.seconds, zone);
        }
    };

    // DTSTART always counts as the first occurrence.
    std::vector<long long> starts;
    if (event.start.wall >= windowStart && event.start.wall <= windowEnd) {
        starts.push_back(event.start.wall);
    }
    std::function<bool(long long)> exists;
    if (zone != nullptr) {
        exists = [this, zone](long long wall) { return m_clock->Exists(wall, zone); };
    }
    for (const std::string& rule : event.Rules()) {
        switch (CRuleOccurrences::Collect(rule, event.start, zone, windowStart, windowEnd,
                                          kMaxStepsPerRule, kMaxStepsPerShortRule, exists, starts,
                                          m_yearKinds)) {
            case CRuleOccurrences::Outcome::Complete:
                break;
            case CRuleOccurrences::Outcome::Capped:
                m_warnings.push_back(file.Path() + ": line " + std::to_string(event.line) +
                                     ": the rule of the event " + Quoted(event.summary) +
                                     " repeats too often to be followed over the whole "
                                     "range; only its first occurrences in it are shown");
                break;
            case CRuleOccurrences::Outcome::Unusable:
                m_warnings.push_back(file.Path() + ": line " + std::to_string(event.line) +
                                     ": libical cannot expand the rule of the event " +
                                     Quoted(event.summary) + " (" + rule + ")");
                break;
        }
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());

    // Occurrences removed by EXDATE or replaced by an override; a DATE removes its day.
    std::vector<long long> removed;
    std::vector<long long> removedDays;
    const auto remove = [&](const CEventTime& time) {
        if (time.isDate && !event.start.isDate) {
            removedDays.push_back(DayOf(time.wall));
        } else {
            removed.push_back(WallIn(file, time, zone));
        }
    };
    for (const CEventTime& time : event.ExceptDates()) {
        remove(time);
    }
    for (const std::size_t index : event.Overrides()) {
        remove(file.Events()[index].recurrenceId);
    }
    std::sort(removed.begin(), removed.end());
    std::sort(removedDays.begin(), removedDays.end());
    const auto isRemoved = [&](long long wall) {
        return std::binary_search(removed.begin(), removed.end(), wall) ||
               std::binary_search(removedDays.begin(), removedDays.end(), DayOf(wall));
    };

    for (const long long wall : starts) {
        if (!isRemoved(wall)) {
            add(wall, length);
        }
    }
    for (const CExtraDate& extra : event.ExtraDates()) {
        const long long wall = WallIn(file, extra.start, zone);
        if (isRemoved(wall) || std::binary_search(starts.begin(), starts.end(), wall)) {
            continue;
        }
        long long seconds = length;
        if (extra.hasEnd) {
            seconds = std::max(0LL, WallIn(file, extra.end, zone) - wall);
        } else if (extra.seconds >= 0) {
            seconds = extra.seconds;
        }
        if (wall + seconds >= rangeStart - reach && wall <= windowEnd) {
            add(wall, seconds);
        }
    }
    for (const std::size_t index : event.Overrides()) {
        const CEventRecord& replacement = file.Events()[index];
        if (!replacement.cancelled) {
            const long long seconds = LengthOf(file, replacement);
            AddOccurrence(file, replacement, replacement.start.wall, seconds,
                          replacement.start.isDate ? nullptr : file.ZoneOf(replacement.start));
        }
    }
}

void CEventExpansion::AddOccurrence(const CCalendarFile& file, const CEventRecord& event,
                                    long long wall, long long seconds, _icaltimezone* zone) {
    if (event.isPrivate && m_privateEvents == PrivateEvents::Hide) {
        return;
    }
    static const std::string kBusy;
    const std::string& summary =
        event.isPrivate && m_privateEvents == PrivateEvents::Busy ? kBusy : event.summary;
    if (event.start.isDate) {
        const long long firstDay = DayOf(wall);
        const long long lastDay = DayOf(wall + seconds - 1);
        const CDaySpan span = SpanOf(firstDay, lastDay);
        Show(file, event, firstDay, lastDay,
             {firstDay * kDaySeconds,
              (lastDay + 1) * kDaySeconds,
              true,
              file.Holidays(),
              Shortened(summary),
              {}});
        for (long long day = std::max(m_firstDay, firstDay); day <= std::min(m_lastDay, lastDay);
             ++day) {
            AddNote(day, -1, file.Holidays(), summary, span);
        }
        return;
    }
    long long start = wall;
    long long end = wall + seconds;
    if (zone != nullptr) {
        const long long utc = m_clock->ToUtc(wall, zone);
        start = m_clock->FromUtc(utc, m_zone.Zone());
        end = seconds == 0 ? start : m_clock->FromUtc(utc + seconds, m_zone.Zone());
    }
    // An event that ends exactly at midnight does not touch the next day.
    const long long firstDay = DayOf(start);
    const long long lastDay = end > start ? DayOf(end - 1) : firstDay;
    const CDaySpan span = SpanOf(firstDay, lastDay);
    Show(file, event, firstDay, lastDay, {start, end, false, false, Shortened(summary), {}});
    if (firstDay >= m_firstDay && firstDay <= m_lastDay) {
        AddNote(firstDay, wallclock::SecondOfDay(start) / 60, false, summary, span);
    }
    const long long last = std::min(m_lastDay, lastDay);
    for (long long day = std::max(m_firstDay, firstDay + 1); day <= last; ++day) {
        AddNote(day, -1, false, summary, span);
    }
}

// Tells the feed of an occurrence whose days meet the range.
void CEventExpansion::Show(const CCalendarFile& file, const CEventRecord& event, long long firstDay,
                           long long lastDay, CFeedOccurrence occurrence) {
    if (m_feed != nullptr && !m_full && lastDay >= m_firstDay && firstDay <= m_lastDay) {
        m_feed->Shown(file, event, std::move(occurrence));
    }
}

void CEventExpansion::AddNote(long long day, int startMinute, bool holiday,
                              const std::string& summary, const CDaySpan& span) {
    if (m_notes.size() >= kMaxNotes) {
        if (!m_full) {
            m_full = true;
            m_warnings.push_back("the events give more than " + std::to_string(kMaxNotes) +
                                 " notes; the rest are left out");
        }
        return;
    }
    CDayNote note;
    note.day = day;
    note.startMinute = startMinute;
    note.holiday = holiday;
    if (startMinute >= 0) {
        note.time = TimeText(startMinute);
    }
    note.summary = Shortened(summary);
    note.firstDay = span.first;
    note.lastDay = span.last;
    m_notes.push_back(std::move(note));
}

// Sorted here by keys packed in one integer each and moved once, so that CDayNotes finds
// them in order: the day within the range (22 bits hold 10,000 years of days), all-day
// last but holidays, the start minute (11 bits) and the note's place, which keeps the
// order among equals (21 bits hold kMaxNotes).
CDayNotes CEventExpansion::TakeNotes() {
    return CDayNotes(TakeSorted());
}

std::vector<CDayNote> CEventExpansion::TakeSorted() {
    static_assert(kMaxNotes < (1u << 21));
    std::vector<std::uint64_t> keys;
    keys.reserve(m_notes.size());
    for (std::size_t i = 0; i < m_notes.size(); ++i) {
        const CDayNote& note = m_notes[i];
        keys.push_back(static_cast<std::uint64_t>(note.day - m_firstDay) << 33 |
                       static_cast<std::uint64_t>(note.holiday ? 0 : 1) << 32 |
                       static_cast<std::uint64_t>(note.startMinute + 1) << 21 | i);
    }
    std::sort(keys.begin(), keys.end());
    // The order is put in place, one cycle of the permutation at a time, so that the notes
    // (the run's largest data) are never held twice; keys[k] becomes the note that goes to k,
    // and k itself once it is there.
    for (std::uint64_t& key : keys) {
        key &= (1u << 21) - 1;
    }
    for (std::size_t start = 0; start < keys.size(); ++start) {
        if (keys[start] == start) {
            continue;
        }
        CDayNote held = std::move(m_notes[start]);
        std::size_t at = start;
        while (keys[at] != start) {
            const auto from = static_cast<std::size_t>(keys[at]);
            m_notes[at] = std::move(m_notes[from]);
            keys[at] = at;
            at = from;
        }
        m_notes[at] = std::move(held);
        keys[at] = at;
    }
    return std::exchange(m_notes, {});
}

const std::string& CEventExpansion::TimeText(int minuteOfDay) {
    auto& text = m_timeTexts[static_cast<std::size_t>(minuteOfDay)];
    if (!text) {
        text = m_formatter(minuteOfDay / 60, minuteOfDay % 60);
    }
    return *text;
}

}  // namespace quarnel
