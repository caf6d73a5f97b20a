#include "EventFeed.h"

#include "WallClock.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace quarnel {

namespace {

// 64 bits of FNV-1a over texts, each ended by a byte no UTF-8 text holds. No hash library
// is at hand in this library, and the value needs no more than to stay the same from build
// to build.
class CUidHash {
public:
    void Mix(const std::string& text) {
        for (const char c : text) {
            m_hash = (m_hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
        m_hash = (m_hash ^ 0xFFu) * 0x100000001b3ULL;
    }
    std::string Uid() const {
        char text[40];
        std::snprintf(text, sizeof text, "%016llx@quarnel",
                      static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

// The UID of an event in the feed: its file's own, made from its file's name and content
// where it has none. A private event shown as busy keeps no text, and a UID often says what
// the event is ("interview@..."): it gets one made from its own.
std::string FeedUid(const std::string& fileName, const CEventRecord& event, bool busy) {
    CUidHash hash;
    if (!event.uid.empty()) {
        if (!busy) {
            return event.uid;
        }
        hash.Mix(event.uid);
        return hash.Uid();
    }
    hash.Mix(fileName);
    hash.Mix(std::to_string(event.start.wall) + (event.start.isDate ? "d" : "t") +
             std::to_string(event.start.zone));
    for (const std::string& rule : event.Rules()) {
        hash.Mix(rule);
    }
    hash.Mix(event.summary);
    return hash.Uid();
}

// A stamp as CEventRecord keeps it (the fourteen digits of a UTC time read as one number).
icaltimetype StampTime(long long stamp) {
    icaltimetype time = icaltime_null_time();
    time.second = static_cast<int>(stamp % 100);
    time.minute = static_cast<int>(stamp / 100 % 100);
    time.hour = static_cast<int>(stamp / 10'000 % 100);
    time.day = static_cast<int>(stamp / 1'000'000 % 100);
    time.month = static_cast<int>(stamp / 100'000'000 % 100);
    time.year = static_cast<int>(stamp / 10'000'000'000LL);
    time.zone = icaltimezone_get_utc_timezone();
    return time;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CEventFeed::CEventFeed(PrivateEvents privateEvents)
    : m_privateEvents(privateEvents), m_calendar(icalcomponent_new_vcalendar()) {
    icalcomponent_add_property(m_calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(m_calendar, icalproperty_new_prodid("-//Pelmora//Quarnel//EN"));
    icalcomponent_add_property(m_calendar, icalproperty_new_calscale("GREGORIAN"));
}

CEventFeed::~CEventFeed() {
    icalcomponent_free(m_calendar);
    for (const auto& [name, zone] : m_zones) {
        icalcomponent_free(zone);
    }
}

bool CEventFeed::Hidden(const CEventRecord& event) const {
    return event.isPrivate && m_privateEvents == PrivateEvents::Hide;
}

bool CEventFeed::Busy(const CEventRecord& event) const {
    return event.isPrivate && m_privateEvents == PrivateEvents::Busy;
}

void CEventFeed::Shown(const CCalendarFile& file, const CEventRecord& event,
                       CFeedOccurrence occurrence) {
    m_shown.insert(&event);
    occurrence.file = FileNameOf(file.Path());
    m_occurrences.push_back(std::move(occurrence));
}

void CEventFeed::AddFile(const CCalendarFile& file) {
    const auto& events = file.Events();
    for (const CEventRecord& event : events) {
        if (event.isOverride || event.superseded || event.cancelled) {
            continue;
        }
        const bool anyOverrideShown =
            std::any_of(event.Overrides().begin(), event.Overrides().end(),
                        [&](std::size_t index) { return m_shown.contains(&events[index]); });
        if (!m_shown.contains(&event) && !anyOverrideShown) {
            continue;
        }
        if (Hidden(event)) {
            // A series left out entirely; a shown override of one of its occurrences stands
            // on its own, as on the pages. One that changes all later occurrences would
            // need the series and is left out with it.
            for (const std::size_t index : event.Overrides()) {
                const CEventRecord& override = events[index];
                if (m_shown.contains(&override) && !override.thisAndFuture) {
                    AddEvent(file, override,
                             FeedUid(FileNameOf(file.Path()), override, Busy(override)) + "/" +
                                 std::to_string(override.recurrenceId.wall),
                             false, {});
                }
            }
            continue;
        }
        std::vector<const CEventRecord*> hidden;
        for (const std::size_t index : event.Overrides()) {
            if (Hidden(events[index])) {
                hidden.push_back(&events[index]);
            }
        }
        const std::string uid = FeedUid(FileNameOf(file.Path()), event, Busy(event));
        AddEvent(file, event, uid, false, hidden);
        for (const std::size_t index : event.Overrides()) {
            if (!Hidden(events[index])) {
                AddEvent(file, events[index], uid, true, {});
            }
        }
    }
    m_shown.clear();
}

void CEventFeed::AddEvent(const CCalendarFile& file, const CEventRecord& event,
                          const std::string& uid, bool asOverride,
                          const std::vector<const CEventRecord*>& hiddenOverrides) {
    // A time on its own clock: a DATE, a UTC time, or a local time with the TZID of its zone
    // (a floating time of a file with X-WR-TIMEZONE takes that zone, as the pages do).
    const auto timeOf = [&](const CEventTime& time, std::string& tzid) {
        icaltimetype value = wallclock::ToIcalTime(time.wall, time.isDate);
        tzid.clear();
        if (time.isDate) {
            return value;
        }
        icaltimezone* zone = file.ZoneOf(time);
        if (zone == icaltimezone_get_utc_timezone()) {
            value.zone = zone;
        } else if (zone != nullptr) {
            tzid = ZoneName(zone);
        }
        return value;
    };
    const auto add = [&](icalcomponent* component, icalproperty* property,
                         const std::string& tzid) {
        if (!tzid.empty()) {
            icalproperty_add_parameter(property, icalparameter_new_tzid(tzid.c_str()));
        }
        icalcomponent_add_property(component, property);
    };

    const bool busy = Busy(event);
    icalcomponent* component = icalcomponent_new_vevent();
    icalcomponent_add_property(component, icalproperty_new_uid(uid.c_str()));
    std::string tzid;
    if (event.modified != CEventRecord::kNoStamp) {
        icalcomponent_add_property(component, icalproperty_new_dtstamp(StampTime(event.modified)));
    } else {
        // No stamp in the file: the start in UTC, which stays the same from build to build.
        const long long utc = event.start.isDate
                                  ? event.start.wall
                                  : wallclock::ToUtc(event.start.wall, file.ZoneOf(event.start));
        icaltimetype stamp = wallclock::ToIcalTime(utc, false);
        stamp.zone = icaltimezone_get_utc_timezone();
        icalcomponent_add_property(component, icalproperty_new_dtstamp(stamp));
    }
    icaltimetype start = timeOf(event.start, tzid);
    add(component, icalproperty_new_dtstart(start), tzid);
    if (event.hasEnd) {
        add(component, icalproperty_new_dtend(timeOf(event.end, tzid)), tzid);
    } else if (event.durationSeconds >= 0) {
        icalcomponent_add_property(
            component, icalproperty_new_duration(icaldurationtype_from_int(static_cast<int>(
                           std::min<long long>(event.durationSeconds, INT32_MAX)))));
    }
    if (asOverride || (event.hasRecurrenceId && !event.isOverride)) {
        icalproperty* id = icalproperty_new_recurrenceid(timeOf(event.recurrenceId, tzid));
        if (event.thisAndFuture) {
            icalproperty_add_parameter(id, icalparameter_new_range(ICAL_RANGE_THISANDFUTURE));
        }
        add(component, id, tzid);
    }
    for (const std::string& rule : event.Rules()) {
        icalcomponent_add_property(
            component, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.c_str())));
    }
    for (const CExtraDate& extra : event.ExtraDates()) {
        icaldatetimeperiodtype value;
        value.time = icaltime_null_time();
        value.period = icalperiodtype_null_period();
        if (extra.hasEnd || extra.seconds >= 0) {
            value.period.start = timeOf(extra.start, tzid);
            std::string endZone;
            if (extra.hasEnd) {
                value.period.end = timeOf(extra.end, endZone);
            } else {
                value.period.duration = icaldurationtype_from_int(static_cast<int>(extra.seconds));
            }
        } else {
            value.time = timeOf(extra.start, tzid);
        }
        add(component, icalproperty_new_rdate(value), tzid);
    }
    for (const CEventTime& except : event.ExceptDates()) {
        add(component, icalproperty_new_exdate(timeOf(except, tzid)), tzid);
    }
    for (const CEventRecord* hidden : hiddenOverrides) {
        add(component, icalproperty_new_exdate(timeOf(hidden->recurrenceId, tzid)), tzid);
    }
    if (event.cancelled) {
        icalcomponent_add_property(component, icalproperty_new_status(ICAL_STATUS_CANCELLED));
    }
    if (event.sequence > 0) {
        icalcomponent_add_property(component, icalproperty_new_sequence(event.sequence));
    }
    if (event.isPrivate) {
        icalcomponent_add_property(component, icalproperty_new_class(ICAL_CLASS_PRIVATE));
    }
    if (!busy && !event.summary.empty()) {
        icalcomponent_add_property(component, icalproperty_new_summary(event.summary.c_str()));
    }
    icalcomponent_add_component(m_calendar, component);
}

// The TZID a zone has in the feed: the file's own, or the IANA name for one of the system's
// zones (libical's prefix means nothing to other programs). Two files' different
// definitions under one TZID are told apart by a number after it.
std::string CEventFeed::ZoneName(icaltimezone* zone) {
    if (const auto known = m_zoneNames.find(zone); known != m_zoneNames.end()) {
        return known->second;
    }
    std::string name = icaltimezone_get_tzid(zone) != nullptr ? icaltimezone_get_tzid(zone) : "";
    if (const char* location = icaltimezone_get_location(zone);
        location != nullptr && icaltimezone_get_builtin_timezone(location) == zone) {
        name = location;
    }
    icalcomponent* definition = icalcomponent_new_clone(icaltimezone_get_component(zone));
    const auto textOf = [](icalcomponent* component) {
        char* text = icalcomponent_as_ical_string_r(component);
        std::string result = text != nullptr ? text : "";
        std::free(text);
        return result;
    };
    icalproperty* tzid = icalcomponent_get_first_property(definition, ICAL_TZID_PROPERTY);
    std::string chosen = name;
    for (int number = 2;; ++number) {
        icalproperty_set_tzid(tzid, chosen.c_str());
        const auto same = m_zones.find(chosen);
        if (same == m_zones.end()) {
            m_zones.emplace(chosen, definition);
            break;
        }
        if (textOf(same->second) == textOf(definition)) {
            icalcomponent_free(definition);
            break;
        }
        chosen = name + " " + std::to_string(number);
    }
    m_zoneNames.emplace(zone, chosen);
    return chosen;
}

// The zones first, by name, then the events in the order of their files, so that a
// rebuild writes the same bytes.
std::string CEventFeed::CalendarText() const {
    icalcomponent* whole = icalcomponent_new_vcalendar();
    for (icalproperty* property = icalcomponent_get_first_property(m_calendar, ICAL_ANY_PROPERTY);
         property != nullptr;
         property = icalcomponent_get_next_property(m_calendar, ICAL_ANY_PROPERTY)) {
        icalcomponent_add_property(whole, icalproperty_new_clone(property));
    }
    for (const auto& [name, zone] : m_zones) {
        icalcomponent_add_component(whole, icalcomponent_new_clone(zone));
    }
    for (icalcomponent* event =
             icalcomponent_get_first_component(m_calendar, ICAL_VEVENT_COMPONENT);
         event != nullptr;
         event = icalcomponent_get_next_component(m_calendar, ICAL_VEVENT_COMPONENT)) {
        icalcomponent_add_component(whole, icalcomponent_new_clone(event));
    }
    char* text = icalcomponent_as_ical_string_r(whole);
    std::string result = text != nullptr ? text : "";
    std::free(text);
    icalcomponent_free(whole);
    return result;
}

std::vector<CFeedOccurrence> CEventFeed::Occurrences() const {
    std::vector<CFeedOccurrence> sorted = m_occurrences;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const CFeedOccurrence& a, const CFeedOccurrence& b) { return a.start < b.start; });
    return sorted;
}

}  // namespace quarnel
