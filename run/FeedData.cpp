/*
 * Turns occurrences, whose times are seconds on a wall clock, into one indented JSON document.
 * DayOf reduces a time to a day number, which DateText and TimeText print; occurrences keep the
 * order given.
 */
#include "FeedData.h"

#include "calendar/CivilDays.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace quarnel {

namespace {

constexpr long long kDaySeconds = 86400;

// Rounds down, not toward zero, so that times before day 0 fall in the right day: -1 and -86400
// both give -1, -86401 gives -2.
long long DayOf(long long wall) {
    return wall >= 0 ? wall / kDaySeconds : -((-wall + kDaySeconds - 1) / kDaySeconds);
}

QString DateText(long long day) {
    const CCivilDate date = CivilFromDays(day);
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day);
}

// "2026-07-01T22:00:00", on the run zone's wall clock.
QString TimeText(long long wall) {
    // Stays within 0 to 86399 for negative times too: -1 becomes 23:59:59.
    const long long second = wall - DayOf(wall) * kDaySeconds;
    return DateText(DayOf(wall)) +
           QString::asprintf("T%02lld:%02lld:%02lld", second / 3600, second / 60 % 60, second % 60);
}

}  // namespace

std::string CFeedData::Json(const std::vector<CFeedOccurrence>& occurrences,
                            const std::string& timeZone, long long firstDay, long long lastDay) {
    QJsonArray list;
    for (const CFeedOccurrence& occurrence : occurrences) {
        QJsonObject item;
        item["date"] = DateText(DayOf(occurrence.start));
        if (occurrence.allDay) {
            item["start"] = DateText(DayOf(occurrence.start));
            // The end is exclusive: an event of July 1 alone ends at July 2, 00:00, and is written
            // as ending July 1.
            item["end"] = DateText(DayOf(occurrence.end) - 1);
        } else {
            item["start"] = TimeText(occurrence.start);
            item["end"] = TimeText(occurrence.end);
        }
        item["allDay"] = occurrence.allDay;
        item["holiday"] = occurrence.holiday;
        item["summary"] = QString::fromStdString(occurrence.summary);
        item["file"] = QString::fromStdString(occurrence.file);
        list.append(item);
    }
    QJsonObject root;
    root["timeZone"] = QString::fromStdString(timeZone);
    root["from"] = DateText(firstDay);
    root["to"] = DateText(lastDay);
    root["occurrences"] = list;
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace quarnel
