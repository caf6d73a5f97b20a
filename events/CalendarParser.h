#pragma once

#include "CalendarFile.h"

#include <libical/ical.h>

#include <atomic>
#include <istream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarnel {

class CContentLines;

// Reads one file's lines into a CCalendarFile. libical parses every line the pages use;
// this class only follows BEGIN and END, so that it can give libical one component at a
// time (the file's tree is never built whole) and name the line of each fault, which
// libical's own reader does not report.
//
// Reading is lenient, as calendar programs are: a line that cannot be used costs only
// itself, an event that cannot be placed only itself, and each gives one warning naming
// the line and the event. Strict reading makes the first of them the file's error.
class CCalendarParser {
public:
    CCalendarParser(CCalendarFile& file, bool strict);
    ~CCalendarParser();
    CCalendarParser(const CCalendarParser&) = delete;
    CCalendarParser& operator=(const CCalendarParser&) = delete;

    // Empty when the stream was read and resolved. cancel, when given, is watched while
    // reading: once set, the reading stops with an error.
    std::optional<CEventFileError> Read(std::istream& in, const std::atomic<bool>* cancel);

private:
    enum class Kind {
        Calendar,  // VCALENDAR: its own lines are checked, X-WR-TIMEZONE kept
        Event,     // VEVENT: the lines the notes use go to libical
        TimeZone,  // VTIMEZONE and what it holds: every line goes to libical
        Ignored,   // anything else, and what a VEVENT holds (alarms)
    };
    struct COpen {
        std::string name;
        long long line;
        Kind kind;
    };
    // A fault inside the open VEVENT, told once its summary is known.
    struct CEventFault {
        long long line;
        std::string reason;
        bool dropsEvent;
    };
    // A line given to libical for the open VEVENT, kept to find a fault libical only notes.
    struct CFedLine {
        std::string text;
        long long line;
        bool faulted;
    };

    std::optional<CEventFileError> ReadLines(CContentLines& lines, const std::atomic<bool>* cancel);
    void TakeLine(std::string& line, long long number);
    void TakeBegin(std::string& line, long long number, const std::string& name);
    void TakeEnd(std::string& line, long long number, const std::string& name);
    void TakeProperty(std::string& line, long long number, const std::string& name);
    void TakeEventProperty(std::string& line, long long number, const std::string& name);
    void TakeCalendarProperty(const std::string& line, long long number, const std::string& name);
    // Gives libical one line, which opens (1), closes (-1) or fills (0) a component; returns
    // the component it completes, if any.
    icalcomponent* Feed(std::string& line, long long number, int opens);
    // Closes the open components above level keep, none of them complete, at a line that
    // ends or begins another (cause "END:VCALENDAR", "BEGIN:VEVENT") or at the file's end
    // (cause empty).
    void AbandonAbove(std::size_t keep, long long number, const std::string& cause);
    void TakeEventEnd(icalcomponent* event, long long beginLine);
    void TakeTimeZoneEnd(icalcomponent* zone, long long beginLine);
    void TakeEvent(icalcomponent* event, const std::vector<CEventFault>& faults);
    void TakeTimeZone(icalcomponent* zone);
    CEventTime TimeOf(const icaltimetype& time, icalproperty* property);
    int ZoneIndex(const std::string& tzid);
    void ResolveZones();
    void AnchorToCalendarZone();
    void ChooseCopies();

    // A fault outside a VEVENT; reason is the error of strict reading, and leniency leaves
    // out what loss names.
    void Fault(long long line, const std::string& reason, const std::string& loss);
    void EventFault(long long line, std::string reason, bool dropsEvent);
    // One fault: the error of strict reading, or a warning with what leniency left out.
    void Warn(long long line, std::string reason, std::string text);

    CCalendarFile& m_file;
    bool m_strict;
    std::optional<CEventFileError> m_error;  // strict reading's first fault
    icalparser* m_parser;                    // each VEVENT and VTIMEZONE, one at a time
    int m_parserOpen = 0;                    // components open in it
    std::vector<COpen> m_open;
    int m_eventsOpen = 0;  // VEVENTs among them
    bool m_sawCalendar = false;
    long long m_moreWarnings = 0;  // beyond the bound of warnings kept
    // The open VEVENT.
    std::string m_uid;
    bool m_private = false;
    int m_sequence = 0;
    long long m_lastModified = CEventRecord::kNoStamp;
    long long m_stamp = CEventRecord::kNoStamp;
    std::vector<CEventFault> m_eventFaults;
    std::vector<CFedLine> m_fedLines;
    long long m_currentLine = 0;  // the BEGIN line of the component being taken
    std::string m_calendarZone;   // X-WR-TIMEZONE
    long long m_calendarZoneLine = 0;
    std::vector<std::string> m_tzids;  // by zone index
    std::vector<long long> m_tzidLines;
    std::unordered_map<std::string, int> m_zoneIndex;
    std::unordered_map<std::string, icaltimezone*> m_fileZones;
};

}  // namespace quarnel
