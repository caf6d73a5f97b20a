#pragma once

#include "CalendarFile.h"
#include "EventRecord.h"
#include "TimeZone.h"
#include "calendar/PrivateEvents.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

struct icalcomponent_impl;

namespace quarnel {

// One occurrence of an event that touches the run's range, as the feed's data lists it.
// Times are on the wall clock of the run's zone, in seconds as CEventTime::wall; an all-day
// occurrence runs from the start of its first day to the start of the day after its last.
struct CFeedOccurrence {
    long long start = 0;
    long long end = 0;
    bool allDay = false;
    bool holiday = false;
    std::string summary;  // as the day notes show it: cut to their length, empty when busy
    std::string file;     // the calendar file's name, without its folder
};

// The merged feed of a run's calendar files: every event with an occurrence in the range,
// with its rules, overrides and the time zones it names, as one iCalendar text written by
// libical; and the occurrences themselves. The expansion tells it what it shows; each file
// is then added while it is still open.
//
// Private events follow the pages: hidden events are left out (an occurrence of a shown
// series that a hidden override replaces is excepted from the series), busy ones keep their
// times and lose every text. UIDs are the files' own, so that a subscribed calendar knows
// an event again after each rebuild; an event without one gets a UID made from its file's
// name and its content.
class CEventFeed {
public:
    explicit CEventFeed(PrivateEvents privateEvents);
    ~CEventFeed();
    CEventFeed(const CEventFeed&) = delete;
    CEventFeed& operator=(const CEventFeed&) = delete;

    // From the expansion: `event` (a series, an override or a single event of `file`) has
    // an occurrence in the range.
    void Shown(const CCalendarFile& file, const CEventRecord& event, CFeedOccurrence occurrence);
    // The shown events of `file`, written into the calendar; the file must be the one the
    // expansion was last given.
    void AddFile(const CCalendarFile& file);

    // The calendar as RFC 5545 text (CR LF line ends, folded by libical).
    std::string CalendarText() const;
    // In order of their start; among equals, in the order the files and events gave them.
    std::vector<CFeedOccurrence> Occurrences() const;

private:
    // uid: the event's in the feed (an override's is its series'); asOverride: it is
    // written as a changed occurrence of the series written before it; hiddenOverrides:
    // occurrences of the series that hidden overrides replace, excepted from it.
    void AddEvent(const CCalendarFile& file, const CEventRecord& event, const std::string& uid,
                  bool asOverride, const std::vector<const CEventRecord*>& hiddenOverrides);
    std::string ZoneName(_icaltimezone* zone);
    bool Hidden(const CEventRecord& event) const;
    bool Busy(const CEventRecord& event) const;

    PrivateEvents m_privateEvents;
    icalcomponent_impl* m_calendar;
    std::unordered_set<const CEventRecord*> m_shown;
    std::vector<CFeedOccurrence> m_occurrences;
    // The zones the events name, by the TZID the feed gives them, and each zone's TZID.
    std::map<std::string, icalcomponent_impl*> m_zones;
    std::map<_icaltimezone*, std::string> m_zoneNames;
};

}  // namespace quarnel
