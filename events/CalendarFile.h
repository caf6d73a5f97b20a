#pragma once

#include "EventFileError.h"
#include "EventReadingOptions.h"
#include "EventRecord.h"

#include <deque>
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
    // Reads the whole file, component by component. Only a file that cannot be read or is
    // not iCalendar gives an error; what it holds that cannot be used is left out with a
    // warning naming the line, unless the options ask for strict reading, which makes the
    // first such fault the error. holidays marks the file's all-day events as holidays.
    static std::variant<CCalendarFile, CEventFileError> Read(
        const std::string& path, bool holidays = false, const CEventReadingOptions& options = {});
    // The same for text already open; path only names it in errors and warnings.
    static std::variant<CCalendarFile, CEventFileError> FromStream(
        std::istream& in, const std::string& path, bool holidays = false,
        const CEventReadingOptions& options = {});

    CCalendarFile(CCalendarFile&&) noexcept;
    CCalendarFile& operator=(CCalendarFile&&) noexcept;
    ~CCalendarFile();

    const std::string& Path() const { return m_path; }
    bool Holidays() const { return m_holidays; }
    // What reading left out or could not resolve (a TZID no zone answers to, whose times
    // are taken as floating), each with the file and the line.
    const std::vector<CEventFileError>& Warnings() const { return m_warnings; }

    // A deque: growing it never moves the records, so a million of them need no second copy.
    const std::deque<CEventRecord>& Events() const { return m_events; }
    // The zone of a time: for a floating one the calendar's own (X-WR-TIMEZONE), else null.
    _icaltimezone* ZoneOf(const CEventTime& time) const;

private:
    friend class CCalendarParser;
    CCalendarFile(std::string path, bool holidays);
    void Release();

    std::string m_path;
    bool m_holidays = false;
    std::vector<CEventFileError> m_warnings;
    std::deque<CEventRecord> m_events;
    std::vector<_icaltimezone*> m_zones;  // by the index in CEventTime::zone
    // A file's definition of a zone the system also knows by its name may be cut down to
    // the years its writer needed; earlier times take the system's zone.
    struct CCoverage {
        _icaltimezone* system = nullptr;
        long long from = 0;  // the definition's first onset, on its wall clock
    };
    std::vector<CCoverage> m_coverage;  // by the index in CEventTime::zone
    _icaltimezone* m_floatingZone = nullptr;
    std::vector<_icaltimezone*> m_ownZones;  // the file's VTIMEZONEs, freed with the file
};

}  // namespace quarnel
