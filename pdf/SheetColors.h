#pragma once

#include "calendar/ColorMix.h"
#include "calendar/ColorSet.h"

#include <QColor>
#include <QString>

namespace quarnel {

// The colours of the sheets, worked out from the scheme as the modern pages' style sheet
// works them out, so that a scheme looks the same on paper as on screen: the heading in the
// month's colours, the weekday row in the day's, weekends and the grid's lines as the page
// and the weekday row moved toward the weekday row's text, a holiday's number ringed in the
// heading's colours, the bars of events in the heading's colours lightened.
struct CSheetColors {
    QColor page;
    QColor headingBack;
    QColor headingText;
    QColor weekdayBack;
    QColor weekdayText;
    QColor weekendWeekdayBack;
    QColor weekendBack;
    QColor grid;
    QColor barBack;
    QColor barLine;
    // The day cells' text: black or white, whichever reads better on the page.
    QColor text = Qt::black;

    static CSheetColors From(const CColorSet& colors) {
        const auto color = [](const std::string& hex) {
            return QColor(QString::fromStdString(hex.starts_with('#') ? hex : "#" + hex));
        };
        const std::string& page = colors[ColorRole::PageBackground];
        const std::string& dayBack = colors[ColorRole::DayBackground];
        const std::string& dayText = colors[ColorRole::DayForeground];
        const std::string& monthBack = colors[ColorRole::MonthBackground];
        const std::string& monthText = colors[ColorRole::MonthForeground];
        CSheetColors sheet;
        sheet.page = color(page);
        if (const auto ink = InkOn(page)) {
            sheet.text = color(*ink);
        }
        sheet.headingBack = color(monthBack);
        sheet.headingText = color(monthText);
        sheet.weekdayBack = color(dayBack);
        sheet.weekdayText = color(dayText);
        sheet.weekendWeekdayBack = color(MixedColor(dayBack, dayText, 12));
        sheet.weekendBack = color(MixedColor(page, dayText, 7));
        sheet.grid = color(MixedColor(page, dayText, 40));
        sheet.barBack = color(MixedColor(monthBack, monthText, 15));
        sheet.barLine = color(MixedColor(monthBack, monthText, 45));
        return sheet;
    }
};

}  // namespace quarnel
