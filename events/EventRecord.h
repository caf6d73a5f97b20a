#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace quarnel {

// A time as one VEVENT writes it: a count of seconds on the wall clock of its own zone,
// counted from midnight at the start of the serial day 0 (as CDate::Place()), so that
// day = floor(wall / 86400). Whole days for a DATE value.
struct CEventTime {
    static constexpr int kFloating = -1;  // no zone: the time stays as written
    static constexpr int kUtc = -2;       // a time written with Z

    long long wall = 0;
    int zone = kFloating;  // kFloating, kUtc, or an index into the file's zone table
    bool isDate = false;
};

// An RDATE: a start, with the length of its PERIOD when it gives one.
struct CExtraDate {
    CEventTime start;
    long long seconds = -1;  // -1: the event's own length
    CEventTime end;          // a PERIOD's end, when it gives an end rather than a length
    bool hasEnd = false;
};

// What only repeating or overridden events have: most events of a personal calendar are
// single ones, and a million of them cost a pointer each for it.
struct CEventRepeats {
    std::vector<std::string> rules;  // each RRULE's value, parsed again when expanded
    std::vector<CExtraDate> extraDates;
    std::vector<CEventTime> exceptDates;
    std::vector<std::size_t> overrides;  // records that replace some of its occurrences
};

// What the day notes need from one VEVENT, without libical's tree: a 100 MB file keeps
// only these fields, each once.
struct CEventRecord {
    static constexpr long long kNoStamp = LLONG_MIN;

    long long line = 0;  // where its BEGIN:VEVENT stands, for warnings
    std::string uid;
    std::string summary;
    CEventTime start;
    CEventTime end;
    long long durationSeconds = -1;  // from DURATION; -1 when it has none
    CEventTime recurrenceId;
    // Which of several copies of one event counts: the highest SEQUENCE, then the latest
    // LAST-MODIFIED or, without it, DTSTAMP (a number that orders as the times do).
    long long modified = kNoStamp;
    std::unique_ptr<CEventRepeats> repeats;  // null when it has none of them
    int sequence = 0;
    bool hasStart = false;
    bool hasEnd = false;
    bool hasRecurrenceId = false;
    bool thisAndFuture = false;  // RANGE=THISANDFUTURE: it changes the later occurrences too
    bool cancelled = false;
    bool isPrivate = false;   // CLASS:PRIVATE or CLASS:CONFIDENTIAL
    bool superseded = false;  // an older copy: never shown
    bool isOverride = false;  // expanded through its master

    const std::vector<std::string>& Rules() const { return Repeated().rules; }
    const std::vector<CExtraDate>& ExtraDates() const { return Repeated().extraDates; }
    const std::vector<CEventTime>& ExceptDates() const { return Repeated().exceptDates; }
    const std::vector<std::size_t>& Overrides() const { return Repeated().overrides; }
    CEventRepeats& Repeats() {
        if (!repeats) {
            repeats = std::make_unique<CEventRepeats>();
        }
        return *repeats;
    }

private:
    const CEventRepeats& Repeated() const {
        static const CEventRepeats kNone;
        return repeats ? *repeats : kNone;
    }
};

}  // namespace quarnel
