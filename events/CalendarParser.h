#pragma once

#include "CalendarFile.h"

#include <libical/ical.h>

#include <istream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarnel {

// Reads one file's lines into a CCalendarFile. libical parses every line the pages use;
// this class only unfolds the lines and follows BEGIN and END, so that it can give libical
// one component at a time (the file's tree is never built whole) and name the line of an
// error, which libical's own reader does not report.
class CCalendarParser {
public:
    explicit CCalendarParser(CCalendarFile& file);
    ~CCalendarParser();
    CCalendarParser(const CCalendarParser&) = delete;
    CCalendarParser& operator=(const CCalendarParser&) = delete;

    // Empty when the whole stream was read and resolved.
    std::optional<CEventFileError> Read(std::istream& in);

private:
    std::optional<CEventFileError> TakeLine(std::string& line, long long number);
    std::optional<CEventFileError> TakeBegin(std::string& line, long long number,
                                             const std::string& name);
    std::optional<CEventFileError> TakeEnd(std::string& line, long long number,
                                           const std::string& name);
    std::optional<CEventFileError> TakeProperty(std::string& line, long long number,
                                                const std::string& name);
    // Gives libical one line, which opens (1), closes (-1) or fills (0) a component; returns
    // the component it completes, if any.
    icalcomponent* Feed(icalparser* parser, std::string& line, long long number, int opens,
                        std::optional<CEventFileError>& error);
    bool FedToLibical(std::size_t level, const std::string& name) const;
    std::optional<CEventFileError> TakeComponent(icalcomponent* component);
    void TakeEvent(icalcomponent* event);
    void TakeTimeZone(icalcomponent* zone);
    CEventTime TimeOf(const icaltimetype& time, icalproperty* property);
    int ZoneIndex(const std::string& tzid);
    void ResolveZones();
    void LinkOverrides();
    CEventFileError Error(long long line, std::string reason) const;

    CCalendarFile& m_file;
    icalparser* m_calendarParser;   // BEGIN:VCALENDAR and the calendar's own lines
    icalparser* m_componentParser;  // each component inside it, one at a time
    int m_calendarOpen = 0;         // components open in each parser
    int m_componentOpen = 0;
    std::vector<std::string> m_open;  // the names of the open components
    std::vector<long long> m_openLines;
    bool m_sawCalendar = false;
    long long m_currentLine = 0;       // the BEGIN line of the component being taken
    std::string m_uid;                 // the open VEVENT's UID as written
    std::vector<std::string> m_tzids;  // by zone index
    std::vector<long long> m_tzidLines;
    std::unordered_map<std::string, int> m_zoneIndex;
    std::unordered_map<std::string, icaltimezone*> m_fileZones;
};

}  // namespace quarnel
