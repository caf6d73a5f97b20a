#pragma once

#include <algorithm>
#include <array>
#include <memory>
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

// Where the notes of a long range come from, a block of days at a time, so that a run holds
// the notes of the days it is writing and not those of ten thousand years.
class IDayNotesSource {
public:
    virtual ~IDayNotesSource() = default;
    // The notes of the days `first` to `last`, in any order.
    virtual std::vector<CDayNote> NotesOf(long long first, long long last) = 0;
};

// The notes of a run, sorted once: by day, holidays first, then all-day notes, then by
// start time, keeping the order given among equals. Either all of them at once, or asked of
// a source block by block as the days are asked for; the last two blocks are kept, so that
// the notes of a month that begins in one block and ends in the next stay where they are
// while it is written. A streamed set is for one writer at a time, asking in the range's
// order: going back to an older block asks the source again.
class CDayNotes {
public:
    // 400 Gregorian years, a whole number of months: blocks begin where months begin.
    static constexpr long long kBlockDays = 146'097;

    CDayNotes() = default;
    // Notes already in that order (the events library gives them so) are kept as they are:
    // a merge sort of a few hundred thousand notes would move every one of them many times.
    explicit CDayNotes(std::vector<CDayNote> notes) : m_notes(std::move(notes)) { Sort(m_notes); }
    // The notes of the days `first` to `last`, asked of `source` a block at a time.
    CDayNotes(std::shared_ptr<IDayNotesSource> source, long long first, long long last,
              long long blockDays = kBlockDays)
        : m_source(std::move(source)), m_first(first), m_last(last), m_blockDays(blockDays) {}

    // A streamed set is not known to be empty before its days are asked for.
    bool Empty() const { return !m_source && m_notes.empty(); }
    // The notes held now: all of them, or those of the blocks kept.
    std::size_t Size() const {
        return m_source ? m_blocks[0].notes.size() + m_blocks[1].notes.size() : m_notes.size();
    }

    // The notes of one day, in the order they are shown. The span stays valid until a day
    // of a third block is asked for.
    std::span<const CDayNote> ForDay(long long day) const {
        return Within(m_source ? Block(day).notes : m_notes, day);
    }

    // `visit(notes)` for each day from `first` to `last` that has notes, in the days' order,
    // with that day's notes in the order they are shown: one search for the range (one for
    // each block it touches) instead of one for each day. The spans are valid during the
    // call only.
    template <typename Visit>
    void ForDays(long long first, long long last, Visit&& visit) const {
        if (m_source) {
            first = std::max(first, m_first);
            last = std::min(last, m_last);
        }
        while (first <= last) {
            const std::vector<CDayNote>* notes = &m_notes;
            long long through = last;
            if (m_source) {
                const CBlock& block = Block(first);
                notes = &block.notes;
                through = std::min(last, block.last);
            }
            auto day = FirstAtOrAfter(*notes, first);
            while (day != notes->end() && day->day <= through) {
                auto dayEnd = day;
                while (dayEnd != notes->end() && dayEnd->day == day->day) {
                    ++dayEnd;
                }
                visit(std::span<const CDayNote>(day, dayEnd));
                day = dayEnd;
            }
            first = through + 1;
        }
    }

private:
    struct CBlock {
        long long first = 1;  // empty until loaded
        long long last = 0;
        std::vector<CDayNote> notes;
    };

    static void Sort(std::vector<CDayNote>& notes) {
        const auto before = [](const CDayNote& a, const CDayNote& b) {
            return std::tuple(a.day, !a.holiday, a.startMinute) <
                   std::tuple(b.day, !b.holiday, b.startMinute);
        };
        if (!std::is_sorted(notes.begin(), notes.end(), before)) {
            std::stable_sort(notes.begin(), notes.end(), before);
        }
    }

    static std::vector<CDayNote>::const_iterator FirstAtOrAfter(const std::vector<CDayNote>& notes,
                                                                long long day) {
        return std::lower_bound(
            notes.begin(), notes.end(), day,
            [](const CDayNote& note, long long wanted) { return note.day < wanted; });
    }

    static std::span<const CDayNote> Within(const std::vector<CDayNote>& notes, long long day) {
        const auto first = FirstAtOrAfter(notes, day);
        auto last = first;
        while (last != notes.end() && last->day == day) {
            ++last;
        }
        return {first, last};
    }

    // The kept block that holds the day, the older one replaced by it when neither does; an
    // empty one for a day outside the range.
    const CBlock& Block(long long day) const {
        if (day < m_first || day > m_last) {
            static const CBlock kNone;
            return kNone;
        }
        for (const CBlock& block : m_blocks) {
            if (block.first <= day && day <= block.last) {
                return block;
            }
        }
        CBlock& older = m_blocks[m_newest == 0 ? 1 : 0];
        older.first = m_first + (day - m_first) / m_blockDays * m_blockDays;
        older.last = std::min(m_last, older.first + m_blockDays - 1);
        older.notes = m_source->NotesOf(older.first, older.last);
        Sort(older.notes);
        m_newest = m_newest == 0 ? 1 : 0;
        return older;
    }

    std::vector<CDayNote> m_notes;
    std::shared_ptr<IDayNotesSource> m_source;
    long long m_first = 0;
    long long m_last = -1;
    long long m_blockDays = kBlockDays;
    mutable std::array<CBlock, 2> m_blocks;
    mutable std::size_t m_newest = 1;
};

}  // namespace quarnel
