#pragma once

#include <optional>
#include <string>

// libical's zone type, named here so that users of this header need no libical header.
struct _icaltimezone;

namespace quarnel {

// The user's time zone, into which timed events are converted: a zone of the system's
// time-zone data, found by its name ("Europe/Paris") through libical.
class CTimeZone {
public:
    // Empty when the system's data has no zone of that name.
    static std::optional<CTimeZone> Named(const std::string& name);
    // The system's local zone: TZ when it names a zone, else /etc/localtime's target or
    // /etc/timezone (on Windows the system's zone, by its IANA name); UTC when none of them
    // names a known zone.
    static CTimeZone SystemLocal();
    static CTimeZone Utc();

    const std::string& Name() const { return m_name; }
    _icaltimezone* Zone() const { return m_zone; }

private:
    CTimeZone(std::string name, _icaltimezone* zone) : m_name(std::move(name)), m_zone(zone) {}

    std::string m_name;
    _icaltimezone* m_zone;  // libical's built-in zone: shared, never freed by us
};

}  // namespace quarnel
