/*
 * Turns a run's calendar files into day notes, either all at once or in blocks expanded on demand.
 * Both ways read the files in order and stop at the first one that cannot be used, returning its
 * error without notes. Warnings gather in a fixed order: those of reading, file by file, then
 * those of expansion.
 */
#include "DayNotesReader.h"

#include "BlockedNotes.h"
#include "CalendarFile.h"

#include <deque>
#include <variant>

namespace quarnel {

CDayNotesReading CDayNotesReader::Read(const std::vector<CEventSource>& files, long long firstDay,
                                       long long lastDay, const CTimeZone& zone,
                                       const CTimeFormatter& formatter,
                                       const CEventReadingOptions& options, CEventFeed* feed) {
    CDayNotesReading reading;
    // Every file stays until the expansion is done: the expansion remembers zones by their
    // address, and a file freed early would hand its zones' addresses to the next file's.
    std::deque<CCalendarFile> kept;
    CEventExpansion expansion(firstDay, lastDay, zone, formatter, options.privateEvents);
    expansion.SetFeed(feed);
    for (const CEventSource& source : files) {
        auto read = CCalendarFile::Read(source.path, source.holidays, options);
        if (auto* error = std::get_if<CEventFileError>(&read)) {
            reading.error = std::move(*error);
            // A set flag marks every error as a cancellation, even one the file itself caused.
            // Warnings of the files read before stay in the result.
            reading.cancelled = options.cancel != nullptr && options.cancel->load();
            return reading;
        }
        const CCalendarFile& file = kept.emplace_back(std::get<CCalendarFile>(std::move(read)));
        for (const CEventFileError& warning : file.Warnings()) {
            reading.warnings.push_back(warning.Text());
        }
        // Must come before AddFile: expanding tells the feed which of this file's events are
        // shown, by their addresses, and AddFile writes only those and then clears the list.
        expansion.Add(file);
        if (feed != nullptr) {
            feed->AddFile(file);
        }
    }
    reading.warnings.insert(reading.warnings.end(), expansion.Warnings().begin(),
                            expansion.Warnings().end());
    reading.notes = expansion.TakeNotes();
    return reading;
}

CDayNotesReading CDayNotesReader::ReadInBlocks(const std::vector<CEventSource>& files,
                                               long long firstDay, long long lastDay,
                                               const CTimeZone& zone,
                                               const CTimeFormatter& formatter,
                                               const CEventReadingOptions& options) {
    CDayNotesReading reading;
    std::vector<CCalendarFile> read;
    for (const CEventSource& source : files) {
        auto file = CCalendarFile::Read(source.path, source.holidays, options);
        if (auto* error = std::get_if<CEventFileError>(&file)) {
            reading.error = std::move(*error);
            reading.cancelled = options.cancel != nullptr && options.cancel->load();
            return reading;
        }
        // The warnings are copied while `file` still holds the calendar; the move below empties
        // it.
        for (const CEventFileError& warning : std::get<CCalendarFile>(file).Warnings()) {
            reading.warnings.push_back(warning.Text());
        }
        read.push_back(std::get<CCalendarFile>(std::move(file)));
    }
    auto blocks = std::make_shared<CBlockedNotes>(
        std::move(read), zone, formatter ? formatter : CTimeFormatter(), options.privateEvents);
    // The notes draw on `blocks`, which has taken over the files read above.
    CDayNotes notes(blocks, firstDay, lastDay);
    // The first block now, for its warnings; the run asks for it first anyway.
    notes.ForDay(firstDay);
    // Copied only after ForDay, since expanding the first block may add to them.
    reading.warnings.insert(reading.warnings.end(), blocks->Warnings().begin(),
                            blocks->Warnings().end());
    reading.notes = std::move(notes);
    reading.blocks = std::move(blocks);
    return reading;
}

std::pair<long long, long long> CDayNotesReader::RunDays(const CGenerationRun& run) {
    const CMonth last = run.LastMonth();
    // Both ends are inclusive, hence the - 1: a last month of 31 days whose first place is 100
    // ends at 130.
    return {run.FirstMonth().FirstPlace(), last.FirstPlace() + last.Days() - 1};
}

}  // namespace quarnel
