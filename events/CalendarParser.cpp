#include "CalendarParser.h"

#include "ContentLines.h"
#include "WallClock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>
#include <tuple>
#include <utility>

namespace quarnel {

namespace {

// The VEVENT properties the day notes read through libical. libical spends some thousands
// of instructions on each line it parses, so the others (descriptions, attendees, alarms)
// are only checked to be content lines: a personal calendar reads in a fraction of the
// time. UID, CLASS, SEQUENCE and the stamps are only compared, so they are read here from
// the value as written (see RawValue).
constexpr std::array<std::string_view, 9> kEventProperties = {
    "DTSTART", "DTEND",         "DURATION", "RRULE",   "RDATE",
    "EXDATE",  "RECURRENCE-ID", "STATUS",   "SUMMARY",
};

// Without its start, its rule or the occurrence it replaces, an event would be shown on
// the wrong days: a fault in these lines leaves the whole event out.
bool DropsEvent(const std::string& name) {
    return name == "DTSTART" || name == "RRULE" || name == "RECURRENCE-ID";
}

constexpr std::size_t kMaxWarnings = 100;
// Far deeper than any calendar nests (VCALENDAR, VEVENT, VALARM); it bounds the work of
// each line of a file that only opens components.
constexpr std::size_t kMaxDepth = 64;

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

std::string_view Trimmed(std::string_view value) {
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
        value.remove_suffix(1);
    }
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
    }
    return value;
}

// The component name after BEGIN: or END:, upper-cased and trimmed.
std::string ComponentNameOf(const std::string& line) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    return Upper(Trimmed(std::string_view(line).substr(colon + 1)));
}

bool BeginsCalendar(const std::string& line) {
    return NameOf(line) == "BEGIN" && ComponentNameOf(line) == "VCALENDAR";
}

// Every line must be a content line before anything reads it: a name of letters, digits
// and '-', then parameters or the value. libical would take "END :VEVENT" for an END.
bool IsContentLine(const std::string& line) {
    const auto end = line.find_first_of(";:");
    if (end == 0 || end == std::string::npos || line.find(':', end) == std::string::npos) {
        return false;
    }
    return std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(end),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '-'; });
}

// The value of a content line: the text after the first ':' outside a quoted parameter.
std::string_view RawValue(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ':' && !quoted) {
            return std::string_view(line).substr(i + 1);
        }
    }
    return {};
}

// A stamp (DTSTAMP, LAST-MODIFIED: a UTC DATE-TIME, "20251201T080000Z") as a number that
// orders as the time does: its fourteen digits read as one. Only copies of one event are
// ever compared; libical's parser, built on sscanf, would cost every event some thousands
// of instructions for it. kNoStamp when the value is no such time.
long long StampOf(std::string_view value) {
    value = Trimmed(value);
    if (value.ends_with('Z')) {
        value.remove_suffix(1);
    }
    if (value.size() != 15 || value[8] != 'T') {
        return CEventRecord::kNoStamp;
    }
    long long stamp = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i == 8) {
            continue;
        }
        if (value[i] < '0' || value[i] > '9') {
            return CEventRecord::kNoStamp;
        }
        stamp = stamp * 10 + (value[i] - '0');
    }
    return stamp;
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

// The system's zone a TZID names, perhaps behind a prefix of the program that wrote it
// ("/mozilla.org/20070129_1/America/New_York", "/Europe/Stockholm"): libical's own prefix,
// then the name and each tail of it after a '/'.
icaltimezone* SystemZone(const std::string& tzid) {
    if (icaltimezone* zone = icaltimezone_get_builtin_timezone_from_tzid(tzid.c_str())) {
        return zone;
    }
    for (std::size_t from = 0; from < tzid.size();) {
        if (icaltimezone* zone = icaltimezone_get_builtin_timezone(tzid.c_str() + from)) {
            return zone;
        }
        const std::size_t slash = tzid.find('/', from);
        if (slash == std::string::npos) {
            break;
        }
        from = slash + 1;
    }
    return nullptr;
}

// The earliest onset of a zone's observances, on its wall clock.
long long FirstOnset(icaltimezone* zone) {
    icalcomponent* component = icaltimezone_get_component(zone);
    long long first = std::numeric_limits<long long>::max();
    for (icalcomponent* part = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         part != nullptr; part = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(part);
        if (!icaltime_is_null_time(start)) {
            first = std::min(first, wallclock::FromIcalTime(start));
        }
    }
    return first;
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

CEventFileError CancelledReading(const std::string& path) {
    return CEventFileError{path, 0, "the reading was cancelled"};
}

}  // namespace

CCalendarParser::CCalendarParser(CCalendarFile& file, bool strict)
    : m_file(file), m_strict(strict), m_parser(icalparser_new()) {}

// Components may still be open after a strict error or a cancel. icalparser_free would free
// the last one closed twice (once itself, once inside its parent), so they are closed with
// END lines until libical hands back the outermost, which is freed here.
CCalendarParser::~CCalendarParser() {
    for (; m_parserOpen > 0; --m_parserOpen) {
        std::string end = "END:X";
        if (icalcomponent* done = icalparser_add_line(m_parser, end.data())) {
            icalcomponent_free(done);
        }
    }
    icalparser_free(m_parser);
}

std::optional<CEventFileError> CCalendarParser::Read(std::istream& in,
                                                     const std::atomic<bool>* cancel) {
    CContentLines lines(in);
    if (auto error = ReadLines(lines, cancel)) {
        return error;
    }
    ResolveZones();
    AnchorToCalendarZone();
    ChooseCopies();
    if (m_moreWarnings > 0) {
        m_file.m_warnings.push_back({m_file.m_path, 0,
                                     std::to_string(m_moreWarnings) +
                                         " more faults after the first " +
                                         std::to_string(kMaxWarnings) + " are not listed"});
    }
    return std::nullopt;
}

std::optional<CEventFileError> CCalendarParser::ReadLines(CContentLines& lines,
                                                          const std::atomic<bool>* cancel) {
    long long last = 0;
    while (lines.Next()) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            return CancelledReading(m_file.m_path);
        }
        last = lines.Number();
        // Only the first line tells iCalendar from anything else; an endless device or a
        // file without line ends stops here, after one bounded line.
        if (!m_sawCalendar && (lines.TooLong() || !BeginsCalendar(lines.Text()))) {
            return CEventFileError{m_file.m_path, last,
                                   "not an iCalendar file: it does not begin with BEGIN:VCALENDAR"};
        }
        if (lines.TooLong()) {
            const std::string reason = "the line is longer than 1 MiB";
            if (m_eventsOpen > 0) {
                EventFault(last, reason,
                           m_open.back().kind == Kind::Event && DropsEvent(NameOf(lines.Text())));
            } else {
                Fault(last, reason, "it is left out");
            }
        } else {
            TakeLine(lines.Text(), last);
        }
        if (m_error) {
            return m_error;
        }
    }
    // A signal that ends a read waiting on a pipe ends the lines early.
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
        return CancelledReading(m_file.m_path);
    }
    if (lines.Failed()) {
        return CEventFileError{m_file.m_path, 0, "the file cannot be read"};
    }
    if (!m_sawCalendar) {
        return CEventFileError{m_file.m_path, 1,
                               "not an iCalendar file: it has no line BEGIN:VCALENDAR"};
    }
    AbandonAbove(0, last, std::string());
    return m_error;
}

void CCalendarParser::TakeLine(std::string& line, long long number) {
    const auto fault = [&](const std::string& reason) {
        if (m_eventsOpen > 0) {
            EventFault(number, reason,
                       m_open.back().kind == Kind::Event && DropsEvent(NameOf(line)));
        } else {
            Fault(number, reason, "it is left out");
        }
    };
    if (!IsUtf8(line)) {
        fault("the line is not UTF-8 text");
        return;
    }
    if (!IsContentLine(line)) {
        fault("not a content line (NAME:VALUE)");
        return;
    }
    const std::string name = NameOf(line);
    if (name == "BEGIN" || name == "END") {
        const std::string component = ComponentNameOf(line);
        if (component.empty()) {
            fault(name + " without a component name");
        } else if (name == "BEGIN" && m_open.size() >= kMaxDepth) {
            fault("components nested deeper than " + std::to_string(kMaxDepth) + " levels");
        } else if (name == "BEGIN") {
            TakeBegin(line, number, component);
        } else {
            TakeEnd(line, number, component);
        }
        return;
    }
    TakeProperty(line, number, name);
}

void CCalendarParser::TakeBegin(std::string& line, long long number, const std::string& name) {
    if (m_open.empty()) {
        if (name == "VCALENDAR") {
            m_sawCalendar = true;
            m_open.push_back({name, number, Kind::Calendar});
        } else {
            Fault(number, "BEGIN:" + name + " outside BEGIN:VCALENDAR and END:VCALENDAR",
                  "the component is left out");
            m_open.push_back({name, number, Kind::Ignored});
        }
        return;
    }
    switch (m_open.back().kind) {
        case Kind::Calendar:
            if (name == "VEVENT") {
                m_uid.clear();
                m_private = false;
                m_sequence = 0;
                m_lastModified = CEventRecord::kNoStamp;
                m_stamp = CEventRecord::kNoStamp;
                m_eventFaults.clear();
                m_fedLines.clear();
                Feed(line, number, 1);
                m_open.push_back({name, number, Kind::Event});
                ++m_eventsOpen;
            } else if (name == "VTIMEZONE") {
                Feed(line, number, 1);
                m_open.push_back({name, number, Kind::TimeZone});
            } else {
                m_open.push_back({name, number, Kind::Ignored});
            }
            break;
        case Kind::Event:
            if (name == "VEVENT") {
                // Events do not nest: the open one lost its END.
                AbandonAbove(1, number, "BEGIN:VEVENT");
                TakeBegin(line, number, name);
            } else {
                m_open.push_back({name, number, Kind::Ignored});
            }
            break;
        case Kind::TimeZone:
            Feed(line, number, 1);
            m_open.push_back({name, number, Kind::TimeZone});
            break;
        case Kind::Ignored:
            m_open.push_back({name, number, Kind::Ignored});
            break;
    }
}

void CCalendarParser::TakeEnd(std::string& line, long long number, const std::string& name) {
    const auto match = std::find_if(m_open.rbegin(), m_open.rend(),
                                    [&](const COpen& open) { return open.name == name; });
    if (match == m_open.rend()) {
        if (m_eventsOpen > 0) {
            EventFault(number, "END:" + name + " without its BEGIN:" + name, false);
        } else {
            Fault(number, "END:" + name + " without its BEGIN:" + name, "it is left out");
        }
        return;
    }
    const auto level = static_cast<std::size_t>(m_open.rend() - match);
    if (level != m_open.size()) {
        AbandonAbove(level, number, "END:" + name);
        if (m_error) {
            return;
        }
    }
    const COpen open = m_open.back();
    m_open.pop_back();
    if (open.kind == Kind::Event) {
        --m_eventsOpen;
        TakeEventEnd(Feed(line, number, -1), open.line);
    } else if (open.kind == Kind::TimeZone) {
        icalcomponent* done = Feed(line, number, -1);
        if (done != nullptr) {
            TakeTimeZoneEnd(done, open.line);
        }
    }
}

void CCalendarParser::TakeProperty(std::string& line, long long number, const std::string& name) {
    if (m_open.empty()) {
        Fault(number, "a line outside BEGIN:VCALENDAR and END:VCALENDAR", "it is left out");
        return;
    }
    switch (m_open.back().kind) {
        case Kind::Calendar:
            TakeCalendarProperty(line, number, name);
            break;
        case Kind::Event:
            TakeEventProperty(line, number, name);
            break;
        case Kind::TimeZone:
            if (Trimmed(RawValue(line)).empty()) {
                Fault(number, name + " has no value", "it is left out of the time zone");
            } else {
                Feed(line, number, 0);
            }
            break;
        case Kind::Ignored:
            break;
    }
}

void CCalendarParser::TakeCalendarProperty(const std::string& line, long long number,
                                           const std::string& name) {
    const std::string_view value = Trimmed(RawValue(line));
    if (value.empty()) {
        Fault(number, name + " has no value", "it is left out");
    } else if (name == "X-WR-TIMEZONE") {
        m_calendarZone = value;
        m_calendarZoneLine = number;
    }
}

void CCalendarParser::TakeEventProperty(std::string& line, long long number,
                                        const std::string& name) {
    const std::string_view value = RawValue(line);
    if (name == "UID") {
        m_uid = value;
        return;
    }
    const bool read =
        std::find(kEventProperties.begin(), kEventProperties.end(), name) != kEventProperties.end();
    const bool compared =
        name == "CLASS" || name == "SEQUENCE" || name == "LAST-MODIFIED" || name == "DTSTAMP";
    if (!read && !compared) {
        return;
    }
    if (Trimmed(value).empty()) {
        // An empty rule is no rule; the event stays, once.
        EventFault(number, name + " has no value", name == "DTSTART" || name == "RECURRENCE-ID");
        return;
    }
    if (name == "CLASS") {
        const std::string kind = Upper(Trimmed(value));
        m_private = kind == "PRIVATE" || kind == "CONFIDENTIAL";
    } else if (name == "SEQUENCE") {
        const std::string_view digits = Trimmed(value);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), m_sequence);
        if (error != std::errc() || end != digits.data() + digits.size()) {
            m_sequence = 0;
            EventFault(number, "SEQUENCE is not a whole number", false);
        }
    } else if (name == "LAST-MODIFIED" || name == "DTSTAMP") {
        const long long stamp = StampOf(value);
        if (stamp == CEventRecord::kNoStamp) {
            EventFault(number, name + " is not a date and time", false);
        }
        (name == "DTSTAMP" ? m_stamp : m_lastModified) = stamp;
    } else {
        m_fedLines.push_back({line, number, false});
        Feed(line, number, 0);
    }
}

icalcomponent* CCalendarParser::Feed(std::string& line, long long number, int opens) {
    m_parserOpen += opens;
    icalcomponent* done = icalparser_add_line(m_parser, line.data());
    if (icalparser_get_state(m_parser) == ICALPARSER_ERROR) {
        const std::string complaint = LibicalComplaint(line);
        const std::string reason = complaint.empty() ? "libical cannot read this line" : complaint;
        if (m_open.back().kind == Kind::Event && opens == 0) {
            m_fedLines.back().faulted = true;
            EventFault(number, reason, DropsEvent(NameOf(line)));
        } else {
            Fault(number, reason, "it is left out");
        }
    }
    if (opens == 0 && done != nullptr) {
        // Only an END completes a component; whatever else libical hands back is freed.
        icalcomponent_free(done);
        done = nullptr;
    }
    return done;
}

void CCalendarParser::AbandonAbove(std::size_t keep, long long number, const std::string& cause) {
    while (m_open.size() > keep) {
        const COpen open = m_open.back();
        m_open.pop_back();
        std::string end = "END:" + open.name;
        const std::string why = (cause.empty()              ? "the file ends before " + end
                                 : cause.starts_with("END") ? cause + " where " + end + " belongs"
                                                            : cause + " before " + end) +
                                " (BEGIN:" + open.name + " is at line " +
                                std::to_string(open.line) + ")";
        switch (open.kind) {
            case Kind::Event:
                --m_eventsOpen;
                EventFault(number, why, true);
                TakeEventEnd(Feed(end, number, -1), open.line);
                break;
            case Kind::TimeZone:
                if (icalcomponent* done = Feed(end, number, -1)) {
                    icalcomponent_free(done);
                    Fault(number, why,
                          "the time zone of line " + std::to_string(open.line) + " is left out");
                }
                break;
            case Kind::Calendar:
                Fault(number, why, "what came before is kept");
                break;
            case Kind::Ignored:
                break;
        }
    }
}

void CCalendarParser::TakeEventEnd(icalcomponent* event, long long beginLine) {
    if (event == nullptr) {
        return;
    }
    // libical notes what it could not parse inside the component, not the line; each line
    // given to it is parsed again alone to find which.
    if (FirstComplaint(event) != nullptr) {
        for (CFedLine& fed : m_fedLines) {
            if (!fed.faulted) {
                const std::string complaint = LibicalComplaint(fed.text);
                if (!complaint.empty()) {
                    EventFault(fed.line, complaint, DropsEvent(NameOf(fed.text)));
                }
            }
        }
    }
    std::stable_sort(m_eventFaults.begin(), m_eventFaults.end(),
                     [](const CEventFault& a, const CEventFault& b) { return a.line < b.line; });
    m_currentLine = beginLine;
    TakeEvent(event, m_eventFaults);
    icalcomponent_free(event);
    m_eventFaults.clear();
    m_fedLines.clear();
}

void CCalendarParser::TakeTimeZoneEnd(icalcomponent* zone, long long beginLine) {
    if (const char* complaint = FirstComplaint(zone)) {
        Fault(beginLine, complaint, "the line is left out of the time zone");
    }
    TakeTimeZone(zone);
}

void CCalendarParser::TakeEvent(icalcomponent* event, const std::vector<CEventFault>& faults) {
    CEventRecord record;
    record.line = m_currentLine;
    record.uid = std::move(m_uid);
    m_uid.clear();
    record.isPrivate = m_private;
    record.sequence = m_sequence;
    record.modified = m_lastModified != CEventRecord::kNoStamp ? m_lastModified : m_stamp;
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
                record.Repeats().rules.emplace_back(icalproperty_get_value_as_string(property));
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
                record.Repeats().extraDates.push_back(extra);
                break;
            }
            case ICAL_EXDATE_PROPERTY:
                record.Repeats().exceptDates.push_back(
                    TimeOf(icalproperty_get_exdate(property), property));
                break;
            case ICAL_RECURRENCEID_PROPERTY: {
                record.recurrenceId = TimeOf(icalproperty_get_recurrenceid(property), property);
                record.hasRecurrenceId = true;
                icalparameter* range =
                    icalproperty_get_first_parameter(property, ICAL_RANGE_PARAMETER);
                record.thisAndFuture =
                    range != nullptr && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
                break;
            }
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
    const std::string named = record.summary.empty()
                                  ? "the event of line " + std::to_string(record.line)
                                  : "the event \"" + record.summary + "\"";
    const auto drop = std::find_if(faults.begin(), faults.end(),
                                   [](const CEventFault& fault) { return fault.dropsEvent; });
    if (drop != faults.end()) {
        Warn(drop->line, drop->reason, drop->reason + "; " + named + " is left out");
        return;
    }
    if (!record.hasStart) {
        Warn(record.line, "the event has no DTSTART", named + " has no DTSTART and is left out");
        return;
    }
    for (const CEventFault& fault : faults) {
        Warn(fault.line, fault.reason, fault.reason + "; the line is left out of " + named);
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
    const auto resolve = [this](const std::string& tzid) -> icaltimezone* {
        if (const auto own = m_fileZones.find(tzid); own != m_fileZones.end()) {
            return own->second;
        }
        return SystemZone(tzid);
    };
    m_file.m_zones.reserve(m_tzids.size());
    m_file.m_coverage.resize(m_tzids.size());
    for (std::size_t i = 0; i < m_tzids.size(); ++i) {
        icaltimezone* zone = resolve(m_tzids[i]);
        if (m_fileZones.contains(m_tzids[i])) {
            m_file.m_coverage[i] = {SystemZone(m_tzids[i]), FirstOnset(zone)};
        }
        if (zone == nullptr) {
            m_file.m_warnings.push_back(
                {m_file.m_path, m_tzidLines[i],
                 "unknown time zone \"" + m_tzids[i] + "\"; its times are taken as floating"});
        }
        m_file.m_zones.push_back(zone);
    }
    if (!m_calendarZone.empty()) {
        m_file.m_floatingZone = resolve(m_calendarZone);
        if (m_file.m_floatingZone == nullptr) {
            m_file.m_warnings.push_back({m_file.m_path, m_calendarZoneLine,
                                         "unknown time zone \"" + m_calendarZone +
                                             "\" in X-WR-TIMEZONE; floating times are taken as "
                                             "written"});
        }
    }
}

// Large calendar services write a repeating event's start in UTC and mean the calendar's
// own zone: its occurrences keep their local time across a change of the clocks there.
void CCalendarParser::AnchorToCalendarZone() {
    icaltimezone* zone = m_file.m_floatingZone;
    if (zone == nullptr) {
        return;
    }
    for (CEventRecord& event : m_file.m_events) {
        if (!event.Rules().empty() && event.start.zone == CEventTime::kUtc) {
            event.start.wall = wallclock::FromUtc(event.start.wall, zone);
            event.start.zone = CEventTime::kFloating;
        }
    }
}

// Several copies of one event (one UID, no RECURRENCE-ID) are its older and newer versions:
// only the newest counts. Of one occurrence's overrides likewise. An override replaces an
// occurrence of the event with its UID.
void CCalendarParser::ChooseCopies() {
    auto& events = m_file.m_events;
    const auto newer = [&events](std::size_t a, std::size_t b) {
        // Among equals the later copy in the file, as programs append their edits.
        return std::tie(events[a].sequence, events[a].modified, a) >
               std::tie(events[b].sequence, events[b].modified, b);
    };
    std::unordered_map<std::string_view, std::size_t> masters;
    std::unordered_map<std::string, std::size_t> overrides;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].uid.empty()) {
            continue;
        }
        std::size_t* kept = nullptr;
        if (events[i].hasRecurrenceId) {
            const CEventTime& id = events[i].recurrenceId;
            const std::string key = events[i].uid + '\n' + std::to_string(id.wall) + '\n' +
                                    std::to_string(id.zone) + (id.isDate ? "d" : "t");
            kept = &overrides.try_emplace(key, i).first->second;
        } else {
            kept = &masters.try_emplace(events[i].uid, i).first->second;
        }
        if (*kept != i) {
            const std::size_t older = newer(i, *kept) ? std::exchange(*kept, i) : i;
            events[older].superseded = true;
        }
    }
    for (const auto& [key, i] : overrides) {
        if (const auto master = masters.find(events[i].uid); master != masters.end()) {
            events[master->second].Repeats().overrides.push_back(i);
            events[i].isOverride = true;
        }
    }
    for (const auto& [uid, i] : masters) {
        if (events[i].repeats) {
            std::sort(events[i].repeats->overrides.begin(), events[i].repeats->overrides.end());
        }
    }
}

void CCalendarParser::Fault(long long line, const std::string& reason, const std::string& loss) {
    Warn(line, reason, reason + "; " + loss);
}

void CCalendarParser::EventFault(long long line, std::string reason, bool dropsEvent) {
    m_eventFaults.push_back({line, std::move(reason), dropsEvent});
}

void CCalendarParser::Warn(long long line, std::string reason, std::string text) {
    if (m_strict) {
        if (!m_error) {
            m_error = CEventFileError{m_file.m_path, line, std::move(reason)};
        }
        return;
    }
    if (m_file.m_warnings.size() >= kMaxWarnings) {
        ++m_moreWarnings;
        return;
    }
    m_file.m_warnings.push_back({m_file.m_path, line, std::move(text)});
}

}  // namespace quarnel
