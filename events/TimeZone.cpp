#include "TimeZone.h"

#include <libical/ical.h>

#ifdef _WIN32
#include <QTimeZone>
#endif

#include <filesystem>
#include <fstream>
#include <system_error>

namespace quarnel {

namespace {

// The zone name in a path into the system's zone data ("/usr/share/zoneinfo/Europe/Paris").
std::string NameFromZonePath(const std::string& path) {
    static const std::string kMarker = "zoneinfo/";
    const auto at = path.rfind(kMarker);
    return at == std::string::npos ? path : path.substr(at + kMarker.size());
}

}  // namespace

std::optional<CTimeZone> CTimeZone::Named(const std::string& name) {
    if (name == "UTC" || name == "Etc/UTC" || name == "Z") {
        return Utc();
    }
    if (name.empty()) {
        return std::nullopt;
    }
    icaltimezone* zone = icaltimezone_get_builtin_timezone(name.c_str());
    if (zone == nullptr) {
        return std::nullopt;
    }
    return CTimeZone(name, zone);
}

CTimeZone CTimeZone::SystemLocal() {
    // TZ may also hold a POSIX rule ("CET-1CEST") that names no zone; then the files decide.
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string name = tz[0] == ':' ? tz + 1 : tz;
        if (auto zone = Named(NameFromZonePath(name))) {
            return *zone;
        }
    }
#ifdef _WIN32
    // Windows names its zones its own way ("W. Europe Standard Time"); Qt maps the system's
    // zone to the IANA name that libical knows.
    if (auto zone = Named(QTimeZone::systemTimeZoneId().toStdString())) {
        return *zone;
    }
    return Utc();
#else
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error) {
        if (auto zone = Named(NameFromZonePath(target.string()))) {
            return *zone;
        }
    }
    std::ifstream timezoneFile("/etc/timezone");
    std::string name;
    if (std::getline(timezoneFile, name)) {
        if (auto zone = Named(name)) {
            return *zone;
        }
    }
    return Utc();
#endif
}

CTimeZone CTimeZone::Utc() {
    return CTimeZone("UTC", icaltimezone_get_utc_timezone());
}

}  // namespace quarnel
