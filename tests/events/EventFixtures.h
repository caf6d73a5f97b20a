/*
 * Turns a sample calendar into plain text lines that a test can compare as a whole. Expand reads
 * the file, adds it to an expansion over a span of days in one zone, and flattens the notes into
 * lines, with the warnings of both steps beside them. Dates enter as ISO text, are day numbers in
 * between and leave as ISO text. A failure is reported in the warnings too, so one comparison
 * covers it.
 */
#pragma once

#include "calendar/CivilDays.h"
#include "events/CalendarFile.h"
#include "events/EventExpansion.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>
#include <variant>

// Lets a test table hold the type in a QVariant column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(quarnel::PrivateEvents)

// Reading and expanding the sample calendars of tests/fixtures/events, with notes written
// as one line each: "2026-03-11 1h00 Evening call", "2026-07-04 all-day Harvest Day",
// "2026-07-04 holiday Harvest Day".
namespace eventfixtures {

inline std::string FixturePath(const char* name) {
    return std::string(QUARNEL_FIXTURES) + "/events/" + name;
}

// A formatter unlike any locale's, so that a time written by anything else shows.
inline std::string TestTime(int hour, int minute) {
    // The hour is not padded but the minute is: 9 and 0 give "9h00".
    char text[16];
    std::snprintf(text, sizeof text, "%dh%02d", hour, minute);
    return text;
}

inline long long Day(const char* isoDate) {
    int year = 0;
    int month = 0;
    int day = 0;
    std::sscanf(isoDate, "%d-%d-%d", &year, &month, &day);
    return quarnel::DaysFromCivil(year, month, day);
}

inline QString DayText(long long day) {
    const quarnel::CCivilDate date = quarnel::CivilFromDays(day);
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day);
}

inline QStringList Lines(const quarnel::CDayNotes& notes, long long firstDay, long long lastDay) {
    QStringList lines;
    // Both ends count: equal first and last days still give one day's notes.
    for (long long day = firstDay; day <= lastDay; ++day) {
        for (const quarnel::CDayNote& note : notes.ForDay(day)) {
            // The holiday flag is asked first, so a holiday without a start time reads "holiday",
            // not "all-day".
            const QString when = note.holiday           ? QStringLiteral("holiday")
                                 : note.startMinute < 0 ? QStringLiteral("all-day")
                                                        : QString::fromStdString(note.time);
            // An empty summary leaves the space after the time, as in "2026-05-08 8h00 ".
            lines << DayText(day) + u' ' + when + u' ' + QString::fromStdString(note.summary);
        }
    }
    return lines;
}

struct CExpanded {
    QStringList lines;
    QStringList warnings;  // the file's and the expansion's
    std::size_t count = 0;
};

inline CExpanded Expand(const char* fixture, const char* first, const char* last, const char* zone,
                        bool holidays = false,
                        quarnel::PrivateEvents privateEvents = quarnel::PrivateEvents::Hide) {
    CExpanded result;
    auto read = quarnel::CCalendarFile::Read(FixturePath(fixture), holidays);
    if (const auto* error = std::get_if<quarnel::CEventFileError>(&read)) {
        // The prefix tells a refused file from one read with warnings; lines stay empty and count
        // 0.
        result.warnings << QString::fromStdString("error: " + error->Text());
        return result;
    }
    // Refers into read, which therefore has to live until the expansion is done.
    const auto& file = std::get<quarnel::CCalendarFile>(read);
    for (const quarnel::CEventFileError& warning : file.Warnings()) {
        result.warnings << QString::fromStdString(warning.Text());
    }
    const auto timeZone = quarnel::CTimeZone::Named(zone);
    if (!timeZone) {
        result.warnings << QStringLiteral("error: no zone %1").arg(zone);
        return result;
    }
    quarnel::CEventExpansion expansion(Day(first), Day(last), *timeZone, TestTime, privateEvents);
    expansion.Add(file);
    for (const std::string& warning : expansion.Warnings()) {
        result.warnings << QString::fromStdString(warning);
    }
    const quarnel::CDayNotes notes = expansion.TakeNotes();
    result.count = notes.Size();
    result.lines = Lines(notes, Day(first), Day(last));
    return result;
}

}  // namespace eventfixtures
