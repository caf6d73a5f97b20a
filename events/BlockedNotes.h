#pragma once

#include "CalendarFile.h"
#include "EventExpansion.h"
#include "TimeZone.h"
#include "YearKindMemo.h"
#include "calendar/DayNotes.h"
#include "calendar/PrivateEvents.h"

#include <string>
#include <vector>

namespace quarnel {

// The day notes of calendar files read once and kept, expanded a block of days at a time as
// a run asks for them: the run holds a block's notes, not the whole range's.
class CBlockedNotes : public IDayNotesSource {
public:
    CBlockedNotes(std::vector<CCalendarFile> files, CTimeZone zone, CTimeFormatter formatter,
                  PrivateEvents privateEvents);

    std::vector<CDayNote> NotesOf(long long first, long long last) override;

    // What expanding the blocks asked for so far gave (rules cut short, rules libical cannot
    // expand), each once.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    std::vector<CCalendarFile> m_files;
    CTimeZone m_zone;
    CTimeFormatter m_formatter;
    PrivateEvents m_privateEvents;
    std::vector<std::string> m_warnings;
    CYearKindMemo m_yearKinds;
};

}  // namespace quarnel
