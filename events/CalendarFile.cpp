/*
 * Turns a calendar file or an open stream into a CCalendarFile, which later tells the libical zone
 * of each time. Read checks the path, opens it and passes the stream to FromStream, where a parser
 * fills in the events and the zone tables. The object owns only the zones in m_ownZones, so a move
 * hands that list over and leaves the source nothing to free.
 */
#include "CalendarFile.h"

#include "CalendarParser.h"
#include "InterruptibleFile.h"

#include <cstring>
#include <filesystem>
#include <istream>

namespace quarnel {

namespace {

// Paths arrive as UTF-8 text on every platform.
std::filesystem::path PathOf(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

std::variant<CCalendarFile, CEventFileError> CCalendarFile::Read(
    const std::string& path, bool holidays, const CEventReadingOptions& options) {
    // libical's default on an error may be to abort; a user's file must only give a message.
    icalerror_set_errors_are_fatal(0);
    // With an error code the call does not throw; a failed status passes both checks below, and
    // Open then gives the reason.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathOf(path), error);
    if (std::filesystem::is_directory(status)) {
        return CEventFileError{path, 0, "it is a folder, not a calendar file"};
    }
    if (options.regularFilesOnly && std::filesystem::exists(status) &&
        !std::filesystem::is_regular_file(status)) {
        return CEventFileError{path, 0, "it is not a regular file (a device or a pipe, say)"};
    }
    // A cancelled open reads as a cancelled, empty stream: the parser tells of the cancel.
    CInterruptibleFile source(options.cancel, options.stopSignals);
    if (const int reason = source.Open(path); reason != 0) {
        return CEventFileError{path, 0,
                               std::string("the file cannot be read: ") + std::strerror(reason)};
    }
    std::istream in(&source);
    return FromStream(in, path, holidays, options);
}

std::variant<CCalendarFile, CEventFileError> CCalendarFile::FromStream(
    std::istream& in, const std::string& path, bool holidays, const CEventReadingOptions& options) {
    icalerror_set_errors_are_fatal(0);
    CCalendarFile file(path, holidays);
    {
        // The parser fills file through a reference, so its scope ends before file is moved into
        // the result.
        CCalendarParser parser(file, options.strict);
        if (auto failure = parser.Read(in, options.cancel)) {
            return *std::move(failure);
        }
    }
    return file;
}

CCalendarFile::CCalendarFile(std::string path, bool holidays)
    : m_path(std::move(path)), m_holidays(holidays) {}

CCalendarFile::CCalendarFile(CCalendarFile&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_holidays(other.m_holidays),
      m_warnings(std::move(other.m_warnings)),
      m_events(std::move(other.m_events)),
      m_zones(std::move(other.m_zones)),
      m_coverage(std::move(other.m_coverage)),
      m_floatingZone(other.m_floatingZone),
      m_ownZones(std::move(other.m_ownZones)) {
    // If the source still listed these zones, both destructors would free them.
    other.m_ownZones.clear();
}

CCalendarFile& CCalendarFile::operator=(CCalendarFile&& other) noexcept {
    if (this != &other) {
        // The old zones must be freed first, as the assignments below overwrite the list that
        // names them.
        Release();
        m_path = std::move(other.m_path);
        m_holidays = other.m_holidays;
        m_warnings = std::move(other.m_warnings);
        m_events = std::move(other.m_events);
        m_zones = std::move(other.m_zones);
        m_coverage = std::move(other.m_coverage);
        m_floatingZone = other.m_floatingZone;
        m_ownZones = std::move(other.m_ownZones);
        other.m_ownZones.clear();
    }
    return *this;
}

CCalendarFile::~CCalendarFile() {
    Release();
}

void CCalendarFile::Release() {
    // m_zones and m_floatingZone may also point to libical's built-in zones, which are not this
    // object's to free.
    for (icaltimezone* zone : m_ownZones) {
        icaltimezone_free(zone, 1);
    }
    m_ownZones.clear();
}

icaltimezone* CCalendarFile::ZoneOf(const CEventTime& time) const {
    if (time.zone == CEventTime::kUtc) {
        return icaltimezone_get_utc_timezone();
    }
    if (time.zone == CEventTime::kFloating) {
        // An all-day date names a day, not an instant, so it gets no zone even when the calendar
        // has one.
        return time.isDate ? nullptr : m_floatingZone;
    }
    if (time.zone < 0 || static_cast<std::size_t>(time.zone) >= m_zones.size()) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(time.zone);
    // If the file's definition begins in 2020, a time in 2015 takes the system's zone, and a time
    // at or after that first onset takes the file's. With no system zone, the file's serves for
    // all times.
    if (m_coverage[index].system != nullptr && time.wall < m_coverage[index].from) {
        return m_coverage[index].system;
    }
    return m_zones[index];
}

}  // namespace quarnel
