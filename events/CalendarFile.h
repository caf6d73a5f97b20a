#pragma once

#include "EventFileError.h"
#include "EventRecord.h"

#include <istream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct _icaltimezone;

namespace quarnel {

// The events of one iCalendar file, read with libical and kept as compact records; the
// zones its times name, from its own VTIMEZONEs or the system's data.
class CCalendarFile {
public:
    // Reads the whole file, component by component. A file that cannot be read, is not
    // iCalendar or breaks the format gives one error naming the line. holidays marks the
    // file's all-day events as holidays.
    static std::variant<CCalendarFile, CEventFileError> Read(const std::string& path,
                                                             bool holidays = false);
    // The same for text already open; path only names it in errors and warnings.
    static std::variant<CCalendarFile, CEventFileError> FromStream(std::istream& in,
                                                                   const std::string& path,
                                                                   bool holidays = false);

    CCalendarFile(CCalendarFile&&) noexcept;
    CCalendarFile& operator=(CCalendarFile&&) noexcept;
    ~CCalendarFile();

    const std::string& Path() const { return m_path; }
    bool Holidays() const { return m_holidays; }
    // What reading found but could use: a TZID no zone answers to (its times are taken as
    // floating), an event without a start. Each names the file.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    const std::vector<CEventRecord>& Events() const { return m_events; }
    // The zone of a time: null for a floating one.
    _icaltimezone* ZoneOf(const CEventTime& time) const;

private:
    friend class CCalendarParser;
    CCalendarFile(std::string path, bool holidays);
    void Release();

    std::string m_path;
    bool m_holidays = false;
    std::vector<std::string> m_warnings;
    std::vector<CEventRecord> m_events;
    std::vector<_icaltimezone*> m_zones;     // by the index in CEventTime::zone
    std::vector<_icaltimezone*> m_ownZones;  // the file's VTIMEZONEs, freed with the file
};

}  // namespace quarnel
