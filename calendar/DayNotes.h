#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace quarnel {

// What one day's cell shows besides its number: an event or a holiday, already in the
// engine's own form. Texts are UTF-8 and not escaped; the page styles escape them.
struct CDayNote {
    long long day = 0;     // the day's place, as CDate::Place()
    int startMinute = -1;  // minutes after local midnight; -1 for an all-day note
    bool holiday = false;
    std::string time;  // the start time in the locale's short form; empty for all-day
    std::string summary;
    // For a note of an event that covers several days, each of which carries a note of its
    // own: the places of the event's first and last day, as the modern pages draw it as one
    // bar across them. Both 0, or equal, for a note of one day.
    long long firstDay = 0;
    long long lastDay = 0;

    bool SpansDays() const { return lastDay > firstDay; }
};

// The notes of a run, sorted once: by day, holidays first, then all-day notes, then by
// start time, keeping the order given among equals.
class CDayNotes {
public:
    CDayNotes() = default;
    // Notes already in that order (the events library gives them so) are kept as they are:
    // a merge sort of a few hundred thousand notes would move every one of them many times.
    explicit CDayNotes(std::vector<CDayNote> notes) : m_notes(std::move(notes)) {
        const auto before = [](const CDayNote& a, const CDayNote& b) {
            return std::tuple(a.day, !a.holiday, a.startMinute) <
                   std::tuple(b.day, !b.holiday, b.startMinute);
        };
        if (!std::is_sorted(m_notes.begin(), m_notes.end(), before)) {
            std::stable_sort(m_notes.begin(), m_notes.end(), before);
        }
    }

    bool Empty() const { return m_notes.empty(); }
    std::size_t Size() const { return m_notes.size(); }

    // The notes of one day, in the order they are shown.
    std::span<const CDayNote> ForDay(long long day) const {
        const auto first = std::lower_bound(
            m_notes.begin(), m_notes.end(), day,
            [](const CDayNote& note, long long wanted) { return note.day < wanted; });
        auto last = first;
        while (last != m_notes.end() && last->day == day) {
            ++last;
        }
        return {first, last};
    }

private:
    std::vector<CDayNote> m_notes;
};

}  // namespace quarnel
