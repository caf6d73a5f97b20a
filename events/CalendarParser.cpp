#include "CalendarParser.h"

#include "WallClock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace quarnel {

namespace {

// The VEVENT properties the day notes read. libical spends some thousands of instructions
// on each line it parses, so the others (descriptions, attendees, alarms) are only checked
// to be content lines: a personal calendar reads in a fraction of the time.
// UID is only compared, never shown, so its value is kept as written (see RawValue).
constexpr std::array<std::string_view, 9> kEventProperties = {
    "DTSTART", "DTEND",         "DURATION", "RRULE",   "RDATE",
    "EXDATE",  "RECURRENCE-ID", "STATUS",   "SUMMARY",
};

bool IsBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The standard library has no UTF-8 check; pages need valid text, so each line is checked
// here, overlong forms and surrogates included.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            min = 0x80;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            min = 0x800;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            min = 0x10000;
            code = lead & 0x07u;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Names are ASCII; the C library's toupper would consult the locale for every letter.
std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

// The property name: the text before the first ';' or ':', upper-cased.
std::string NameOf(const std::string& line) {
    return Upper(std::string_view(line).substr(0, line.find_first_of(";:")));
}

// The component name after BEGIN: or END:, upper-cased and trimmed.
std::string ComponentNameOf(const std::string& line) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    std::string_view value = std::string_view(line).substr(colon + 1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
        value.remove_suffix(1);
    }
    return Upper(value);
}

// A line that is not given to libical must still be a content line: a name of letters,
// digits and '-', then parameters or the value.
bool IsContentLine(const std::string& line) {
    const auto end = line.find_first_of(";:");
    if (end == 0 || end == std::string::npos || line.find(':', end) == std::string::npos) {
        return false;
    }
    return std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(end),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '-'; });
}

// The value of a content line: the text after the first ':' outside a quoted parameter.
std::string RawValue(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ':' && !quoted) {
            return line.substr(i + 1);
        }
    }
    return {};
}

// libical writes what is wrong with a line into the component as an X-LIC-ERROR property
// and does not say which line it was; parsing the line again on its own in an empty event
// gives that text back.
std::string LibicalComplaint(const std::string& line) {
    icalparser* parser = icalparser_new();
    std::string begin = "BEGIN:VEVENT";
    std::string copy = line;
    std::string end = "END:VEVENT";
    icalparser_add_line(parser, begin.data());
    icalparser_add_line(parser, copy.data());
    icalcomponent* event = icalparser_add_line(parser, end.data());
    std::string text;
    if (event != nullptr) {
        if (icalproperty* error =
                icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY)) {
            text = icalproperty_get_xlicerror(error);
        }
        icalcomponent_free(event);
    }
    icalparser_free(parser);
    return text;
}

// The first complaint libical left in a component or the components inside it.
const char* FirstComplaint(icalcomponent* component) {
    if (icalproperty* error =
            icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY)) {
        return icalproperty_get_xlicerror(error);
    }
    for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         inner != nullptr;
         inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        if (const char* text = FirstComplaint(inner)) {
            return text;
        }
    }
    return nullptr;
}

}  // namespace

CCalendarParser::CCalendarParser(CCalendarFile& file)
    : m_file(file), m_calendarParser(icalparser_new()), m_componentParser(icalparser_new()) {}

// After an error components may still be open. icalparser_free would free the last one
// closed twice (once itself, once inside its parent), so they are closed with END lines
// until libical hands back the outermost, which is freed here.
CCalendarParser::~CCalendarParser() {
    for (auto [parser, open] : {std::pair(m_calendarParser, m_calendarOpen),
                                std::pair(m_componentParser, m_componentOpen)}) {
        for (; open > 0; --open) {
            std::string end = "END:X";
            if (icalcomponent* done = icalparser_add_line(parser, end.data())) {
                icalcomponent_free(done);
            }
        }
        icalparser_free(parser);
    }
}

std::optional<CEventFileError> CCalendarParser::Read(std::istream& in) {
    std::string physical;
    std::string logical;
    long long number = 0;
    long long logicalNumber = 0;
    bool pending = false;
    while (std::getline(in, physical)) {
        ++number;
        if (!physical.empty() && physical.back() == '\r') {
            physical.pop_back();
        }
        if (number == 1 && physical.starts_with("\xEF\xBB\xBF")) {
            physical.erase(0, 3);
        }
        // A line that begins with a space or a tab continues the one before (unfolding).
        if (pending && !physical.empty() && (physical[0] == ' ' || physical[0] == '\t')) {
            logical.append(physical, 1);
            continue;
        }
        if (pending) {
            if (auto error = TakeLine(logical, logicalNumber)) {
                return error;
            }
        }
        logical.swap(physical);
        logicalNumber = number;
        pending = true;
    }
    if (in.bad()) {
        return Error(0, "the file cannot be read");
    }
    if (pending) {
        if (auto error = TakeLine(logical, logicalNumber)) {
            return error;
        }
    }
    if (!m_sawCalendar) {
        return Error(number == 0 ? 1 : number,
                     "not an iCalendar file: it has no line BEGIN:VCALENDAR");
    }
    if (!m_open.empty()) {
        return Error(number, "the file ends before END:" + m_open.back() +
                                 " (BEGIN:" + m_open.back() + " is at line " +
                                 std::to_string(m_openLines.back()) + ")");
    }
    ResolveZones();
    LinkOverrides();
    return std::nullopt;
}

std::optional<CEventFileError> CCalendarParser::TakeLine(std::string& line, long long number) {
    if (IsBlank(line)) {
        return std::nullopt;
    }
    if (!IsUtf8(line)) {
        return Error(number, "the line is not UTF-8 text");
    }
    const std::string name = NameOf(line);
    if (name == "BEGIN") {
        return TakeBegin(line, number, ComponentNameOf(line));
    }
    if (name == "END") {
        return TakeEnd(line, number, ComponentNameOf(line));
    }
    return TakeProperty(line, number, name);
}

std::optional<CEventFileError> CCalendarParser::TakeBegin(std::string& line, long long number,
                                                          const std::string& name) {
    if (name.empty()) {
        return Error(number, "BEGIN without a component name");
    }
    if (m_open.empty() && name != "VCALENDAR") {
        return Error(number, m_sawCalendar
                                 ? "BEGIN:" + name + " outside BEGIN:VCALENDAR and END:VCALENDAR"
                                 : "not an iCalendar file: it does not begin with BEGIN:VCALENDAR");
    }
    m_open.push_back(name);
    m_openLines.push_back(number);
    std::optional<CEventFileError> error;
    if (m_open.size() == 1) {
        m_sawCalendar = true;
        Feed(m_calendarParser, line, number, 1, error);
    } else if (FedToLibical(m_open.size(), "BEGIN")) {
        Feed(m_componentParser, line, number, 1, error);
    }
    return error;
}

std::optional<CEventFileError> CCalendarParser::TakeEnd(std::string& line, long long number,
                                                        const std::string& name) {
    if (m_open.empty()) {
        return Error(number, "END:" + name + " without its BEGIN:" + name);
    }
    if (name != m_open.back()) {
        return Error(number, "END:" + name + " where END:" + m_open.back() +
                                 " belongs (BEGIN:" + m_open.back() + " is at line " +
                                 std::to_string(m_openLines.back()) + ")");
    }
    std::optional<CEventFileError> error;
    icalcomponent* done = nullptr;
    if (m_open.size() == 1) {
        done = Feed(m_calendarParser, line, number, -1, error);
    } else if (FedToLibical(m_open.size(), "END")) {
        done = Feed(m_componentParser, line, number, -1, error);
    }
    const long long beginLine = m_openLines.back();
    m_open.pop_back();
    m_openLines.pop_back();
    if (done == nullptr) {
        return error;
    }
    if (!error) {
        if (const char* complaint = FirstComplaint(done)) {
            error = Error(beginLine, complaint);
        }
    }
    if (!error && m_open.size() == 1) {
        m_currentLine = beginLine;
        return TakeComponent(done);
    }
    icalcomponent_free(done);
    return error;
}

std::optional<CEventFileError> CCalendarParser::TakeProperty(std::string& line, long long number,
                                                             const std::string& name) {
    if (m_open.empty()) {
        return Error(number, m_sawCalendar
                                 ? "a line outside BEGIN:VCALENDAR and END:VCALENDAR"
                                 : "not an iCalendar file: it does not begin with BEGIN:VCALENDAR");
    }
    std::optional<CEventFileError> error;
    if (m_open.size() == 1) {
        Feed(m_calendarParser, line, number, 0, error);
    } else if (FedToLibical(m_open.size(), name)) {
        Feed(m_componentParser, line, number, 0, error);
    } else if (!IsContentLine(line)) {
        const std::string complaint = LibicalComplaint(line);
        error = Error(number, complaint.empty() ? "not a content line (NAME:VALUE)" : complaint);
    } else if (m_open.size() == 2 && m_open[1] == "VEVENT" && name == "UID") {
        m_uid = RawValue(line);
    }
    return error;
}

icalcomponent* CCalendarParser::Feed(icalparser* parser, std::string& line, long long number,
                                     int opens, std::optional<CEventFileError>& error) {
    (parser == m_calendarParser ? m_calendarOpen : m_componentOpen) += opens;
    icalcomponent* done = icalparser_add_line(parser, line.data());
    if (icalparser_get_state(parser) == ICALPARSER_ERROR) {
        const std::string complaint = LibicalComplaint(line);
        error = Error(number, complaint.empty() ? "libical cannot read this line" : complaint);
    }
    return done;
}

// level counts the open components with the line's own: 2 for a VEVENT's properties.
bool CCalendarParser::FedToLibical(std::size_t level, const std::string& name) const {
    const std::string& component = m_open[1];
    if (component == "VTIMEZONE") {
        return true;
    }
    if (component != "VEVENT" || level != 2) {
        return false;
    }
    return name == "BEGIN" || name == "END" ||
           std::find(kEventProperties.begin(), kEventProperties.end(), name) !=
               kEventProperties.end();
}

std::optional<CEventFileError> CCalendarParser::TakeComponent(icalcomponent* component) {
    switch (icalcomponent_isa(component)) {
        case ICAL_VEVENT_COMPONENT:
            TakeEvent(component);
            icalcomponent_free(component);
            break;
        case ICAL_VTIMEZONE_COMPONENT:
            TakeTimeZone(component);
            break;
        default:
            icalcomponent_free(component);
            break;
    }
    return std::nullopt;
}

void CCalendarParser::TakeEvent(icalcomponent* event) {
    CEventRecord record;
    record.line = m_currentLine;
    record.uid = std::move(m_uid);
    m_uid.clear();
    for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY);
         property != nullptr;
         property = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
        switch (icalproperty_isa(property)) {
            case ICAL_DTSTART_PROPERTY:
                record.start = TimeOf(icalproperty_get_dtstart(property), property);
                record.hasStart = true;
                break;
            case ICAL_DTEND_PROPERTY:
                record.end = TimeOf(icalproperty_get_dtend(property), property);
                record.hasEnd = true;
                break;
            case ICAL_DURATION_PROPERTY:
                record.durationSeconds =
                    std::max(0, icaldurationtype_as_int(icalproperty_get_duration(property)));
                break;
            case ICAL_RRULE_PROPERTY:
                record.rules.emplace_back(icalproperty_get_value_as_string(property));
                break;
            case ICAL_RDATE_PROPERTY: {
                const icaldatetimeperiodtype value = icalproperty_get_rdate(property);
                CExtraDate extra;
                if (!icaltime_is_null_time(value.time)) {
                    extra.start = TimeOf(value.time, property);
                } else {
                    extra.start = TimeOf(value.period.start, property);
                    if (!icaltime_is_null_time(value.period.end)) {
                        extra.end = TimeOf(value.period.end, property);
                        extra.hasEnd = true;
                    } else {
                        extra.seconds = std::max(0, icaldurationtype_as_int(value.period.duration));
                    }
                }
                record.extraDates.push_back(extra);
                break;
            }
            case ICAL_EXDATE_PROPERTY:
                record.exceptDates.push_back(TimeOf(icalproperty_get_exdate(property), property));
                break;
            case ICAL_RECURRENCEID_PROPERTY:
                record.recurrenceId = TimeOf(icalproperty_get_recurrenceid(property), property);
                record.hasRecurrenceId = true;
                break;
            case ICAL_STATUS_PROPERTY:
                record.cancelled = icalproperty_get_status(property) == ICAL_STATUS_CANCELLED;
                break;
            case ICAL_SUMMARY_PROPERTY:
                if (const char* summary = icalproperty_get_summary(property)) {
                    record.summary = summary;
                }
                break;
            default:
                break;
        }
    }
    if (!record.hasStart) {
        m_file.m_warnings.push_back(m_file.m_path + ": line " + std::to_string(record.line) +
                                    ": the event has no DTSTART and is left out");
        return;
    }
    m_file.m_events.push_back(std::move(record));
}

void CCalendarParser::TakeTimeZone(icalcomponent* component) {
    icaltimezone* zone = icaltimezone_new();
    // The zone owns the component from here on, and frees it with itself.
    if (icaltimezone_set_component(zone, component) == 0) {
        icaltimezone_free(zone, 1);
        icalcomponent_free(component);
        return;
    }
    m_file.m_ownZones.push_back(zone);
    if (const char* tzid = icaltimezone_get_tzid(zone)) {
        m_fileZones.emplace(tzid, zone);
    }
}

CEventTime CCalendarParser::TimeOf(const icaltimetype& time, icalproperty* property) {
    CEventTime result;
    result.wall = wallclock::FromIcalTime(time);
    result.isDate = time.is_date != 0;
    if (result.isDate) {
        return result;
    }
    if (icaltime_is_utc(time)) {
        result.zone = CEventTime::kUtc;
    } else if (icalparameter* tzid =
                   icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
        if (const char* name = icalparameter_get_tzid(tzid)) {
            result.zone = ZoneIndex(name);
        }
    }
    return result;
}

int CCalendarParser::ZoneIndex(const std::string& tzid) {
    const auto [at, added] = m_zoneIndex.emplace(tzid, static_cast<int>(m_tzids.size()));
    if (added) {
        m_tzids.push_back(tzid);
        m_tzidLines.push_back(m_currentLine);
    }
    return at->second;
}

// Zones are found once the whole file is read: a VTIMEZONE may follow the events that name
// it. The file's own definition comes first, then the system's zone of that name.
void CCalendarParser::ResolveZones() {
    m_file.m_zones.reserve(m_tzids.size());
    for (std::size_t i = 0; i < m_tzids.size(); ++i) {
        const std::string& tzid = m_tzids[i];
        icaltimezone* zone = nullptr;
        if (const auto own = m_fileZones.find(tzid); own != m_fileZones.end()) {
            zone = own->second;
        } else if ((zone = icaltimezone_get_builtin_timezone_from_tzid(tzid.c_str())) == nullptr) {
            zone = icaltimezone_get_builtin_timezone(tzid.c_str());
        }
        if (zone == nullptr) {
            m_file.m_warnings.push_back(m_file.m_path + ": line " + std::to_string(m_tzidLines[i]) +
                                        ": unknown time zone \"" + tzid +
                                        "\"; its times are taken as floating");
        }
        m_file.m_zones.push_back(zone);
    }
}

// An event with a RECURRENCE-ID replaces one occurrence of the event with its UID.
void CCalendarParser::LinkOverrides() {
    std::unordered_map<std::string_view, std::size_t> masters;
    auto& events = m_file.m_events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!events[i].hasRecurrenceId) {
            masters.emplace(events[i].uid, i);
        }
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!events[i].hasRecurrenceId) {
            continue;
        }
        if (const auto master = masters.find(events[i].uid); master != masters.end()) {
            events[master->second].overrides.push_back(i);
            events[i].isOverride = true;
        }
    }
}

CEventFileError CCalendarParser::Error(long long line, std::string reason) const {
    return CEventFileError{m_file.m_path, line, std::move(reason)};
}

}  // namespace quarnel
