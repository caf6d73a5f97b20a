#pragma once

#include "BlockedNotes.h"
#include "EventExpansion.h"
#include "EventFeed.h"
#include "EventFileError.h"
#include "EventReadingOptions.h"
#include "TimeZone.h"
#include "calendar/DayNotes.h"
#include "calendar/GenerationRun.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarnel {

// A calendar file the user chose for a run, marked or not as holidays.
struct CEventSource {
    std::string path;  // UTF-8
    bool holidays = false;

    friend bool operator==(const CEventSource&, const CEventSource&) = default;
};

// What reading a run's calendar files gave: its day notes, or the first file that could not
// be used (or that the reading was cancelled); and the warnings of the files read, each
// naming its file.
struct CDayNotesReading {
    std::optional<CDayNotes> notes;
    std::optional<CEventFileError> error;
    // The options' cancel flag stopped the reading: no file is at fault (error then names
    // the file being read), and a front end tells an interruption, not a failure.
    bool cancelled = false;
    std::vector<std::string> warnings;
    // Of a reading in blocks: where the notes come from. Its warnings grow as the run
    // reaches later blocks; the first block's are in `warnings` already.
    std::shared_ptr<const CBlockedNotes> blocks;
};

// The one way both front ends turn a run's calendar files into day notes: every file read
// and checked, in order, before the run writes a page.
class CDayNotesReader {
public:
    // The front ends pass their user's choices. Without them, files are read strictly and
    // private events shown, as the front ends did before they offered the choice. A feed,
    // when given, receives what the notes show, file by file.
    static CDayNotesReading Read(
        const std::vector<CEventSource>& files, long long firstDay, long long lastDay,
        const CTimeZone& zone, const CTimeFormatter& formatter,
        const CEventReadingOptions& options = {.strict = true,
                                               .privateEvents = PrivateEvents::Show},
        CEventFeed* feed = nullptr);

    // As Read, the files kept once read and their notes expanded a block of days at a time as
    // the run asks for them, so that memory does not grow with the range. The warnings are
    // those of reading and of the range's first block; a later block's are not known before
    // the run reaches it, and then come from `blocks`.
    static CDayNotesReading ReadInBlocks(const std::vector<CEventSource>& files, long long firstDay,
                                         long long lastDay, const CTimeZone& zone,
                                         const CTimeFormatter& formatter,
                                         const CEventReadingOptions& options);

    // The first and last day places of a run whose range passes the range test.
    static std::pair<long long, long long> RunDays(const CGenerationRun& run);
};

}  // namespace quarnel
