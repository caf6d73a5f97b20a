/*
 * Turns a run request into one line of labelled values in a fixed order, for QTest to print when
 * two requests differ. The line grows piece by piece in a byte array, and the caller receives its
 * own copy.
 */
#pragma once

#include "run/RunRequest.h"

#include <QByteArray>
#include <QTest>

// Every field of a run request on one line, so that a failed comparison shows which choice
// went astray. Found by QTest through argument-dependent lookup.
namespace quarnel {

// A field added to the request needs a piece here too, or two unequal requests could print alike.
inline char* toString(const CRunRequest& r) {
    QByteArray text = "from " + QByteArray::number(r.fromYear) + "-" +
                      QByteArray::number(r.fromMonth) + " to " + QByteArray::number(r.toYear) +
                      "-" + QByteArray::number(r.toMonth);
    text += ", style " + QByteArray::number(static_cast<int>(r.style));
    text += ", language '" + QByteArray::fromStdString(r.languageTag) + "'";
    text += ", week start ";
    // The empty case is tested first, since the other two read through the optional. A weekday's
    // index appears only when the start does not follow the locale.
    text += !r.weekStart              ? QByteArray("default")
            : r.weekStart->fromLocale ? QByteArray("locale")
                                      : QByteArray::number(WeekdayIndex(r.weekStart->weekday));
    text += ", weekday row " + QByteArray::number(r.weekdayRow);
    text += ", week numbers " + QByteArray::number(r.weekNumbers);
    text += ", calendar '" + QByteArray::fromStdString(r.calendar) + "'";
    text += ", second calendar '" + QByteArray::fromStdString(r.secondCalendar) + "'";
    text += ", layout " + QByteArray::number(static_cast<int>(r.layout));
    text += ", links " + QByteArray::number(r.links);
    text += ", months a sheet " + QByteArray::number(r.monthsPerSheet);
    // A paper that is not set prints as the word locale, a chosen one as its enumerator's number.
    text += ", paper " +
            (r.paper ? QByteArray::number(static_cast<int>(*r.paper)) : QByteArray("locale"));
    text += ", landscape " + QByteArray::number(r.landscape);
    text += ", year pages " + QByteArray::number(r.yearPages);
    text += ", events [";
    // Two files, the first with holidays, print as ['a' holidays 'b' ]; no files print as [].
    for (const CEventSource& file : r.eventFiles) {
        text += "'" + QByteArray::fromStdString(file.path) + (file.holidays ? "' holidays " : "' ");
    }
    text += "], strict " + QByteArray::number(r.strict);
    text += ", private " + QByteArray::number(static_cast<int>(r.privateEvents));
    text += ", zone '" + QByteArray::fromStdString(r.timeZone) + "'";
    text += ", today " + QByteArray::number(r.markToday);
    text += ", feed " + QByteArray::number(r.feed);
    text += ", site '" + QByteArray::fromStdString(r.siteUrl) + "'";
    text += ", fragment " + QByteArray::number(r.fragment);
    text += ", output '" + QByteArray::fromStdString(r.outputPath) + "'";
    text += ", format " + QByteArray::number(static_cast<int>(r.format));
    // QTest frees the result with delete[], which matches qstrdup; the byte array itself ends with
    // this function.
    return qstrdup(text.constData());
}

}  // namespace quarnel
