#pragma once

#include "ScriptFonts.h"
#include "SheetColors.h"

#include "calendar/DayNotes.h"
#include "calendar/GenerationOptions.h"
#include "calendar/LocaleNames.h"
#include "calendar/MonthShape.h"
#include "calendar/MonthSource.h"
#include "calendar/MonthSpan.h"

#include <QRectF>
#include <QString>

#include <array>
#include <string>

class QFontMetricsF;
class QPainter;

namespace quarnel {

// Draws one month into a rectangle of a sheet, in the modern pages' look: the heading band,
// the weekday row, six week rows (so that the months of a sheet line up whatever their
// shape), the week numbers on the side the week begins, weekends tinted, a holiday's number
// ringed, another calendar's date small under the number where one is given, and the day's
// notes below. Right-to-left languages lay the columns out from the right. A month is a span
// of days of any calendar; its week numbers stay ISO weeks. Sizes follow the rectangle, so
// one painter serves one month a sheet and twelve; where the notes' text would be too small
// to read, a dot stands for them and the day number grows into their room.
class CMonthPainter {
public:
    // `names`, `fonts` and `notes` must outlive the painter; `notes` may be null.
    CMonthPainter(const CGenerationOptions& options, const CLocaleNames& names,
                  const CSheetColors& colors, const CScriptFonts& fonts, const CDayNotes* notes);

    // Another calendar whose date each day shows under its number, its month's name where
    // that month begins and on the month's first day; read, not copied; null for none.
    void SetSecondCalendar(const IMonthSource* months) { m_second = months; }

    void Paint(QPainter& painter, const QRectF& area, const CMonthSpan& month) const;

private:
    struct CGrid {
        QRectF heading;
        double top = 0;  // of the weekday row
        double weekdayHeight = 0;
        double rowHeight = 0;
        double columnWidth = 0;
        double weekWidth = 0;
        QRectF area;
    };

    CGrid GridFor(const QRectF& area) const;
    // The rectangle of column 0 to 6 (or -1, the week numbers) in a band from `top`.
    QRectF Cell(const CGrid& grid, int column, double top, double height) const;
    void PaintHeading(QPainter& painter, const CGrid& grid, const CMonthSpan& month) const;
    void PaintWeekdays(QPainter& painter, const CGrid& grid, const CMonthShape& shape) const;
    void PaintWeekHeader(QPainter& painter, const QRectF& cell, double size, double room) const;
    void PaintWeeks(QPainter& painter, const CGrid& grid, const CMonthSpan& month,
                    const CMonthShape& shape) const;
    void PaintDay(QPainter& painter, const QRectF& cell, long long place, int day,
                  bool rowStart) const;
    // Below the number box; gives the bottom of what it drew, `top` when it drew nothing.
    double PaintSecondDate(QPainter& painter, const QRectF& cell, double top, long long place,
                           bool monthStart, double numberSize) const;
    void PaintNotes(QPainter& painter, const QRectF& room, long long place, bool rowStart,
                    double pointSize) const;
    QString Number(long long value) const;
    const std::array<QString, 7>& DayNamesFitting(const QFontMetricsF& metrics, double room) const;
    QString WeeksText(const QFontMetricsF& metrics, CIsoWeeks weeks, double room) const;
    double WeekNumberSize(const CGrid& grid) const;
    // The horizontal alignment of a text at the start or the end of the line. The painter's
    // right-to-left direction would mirror a plain left or right once more.
    Qt::Alignment Start() const {
        return Qt::AlignAbsolute | (m_rtl ? Qt::AlignRight : Qt::AlignLeft);
    }
    Qt::Alignment End() const {
        return Qt::AlignAbsolute | (m_rtl ? Qt::AlignLeft : Qt::AlignRight);
    }

    bool m_showDayOfWeek;
    Weekday m_firstDayOfWeek;
    bool m_weekNumbers;
    bool m_rtl;
    const CLocaleNames& m_names;
    const CSheetColors& m_colors;
    const CScriptFonts& m_fonts;
    const CDayNotes* m_notes;
    const IMonthSource* m_second = nullptr;
    // The second calendar's month of the day last drawn: a month's days are drawn in their
    // order, so that the source is asked once a month.
    mutable CMonthSpan m_secondMonth;
    std::array<QString, 7> m_shortDayNames;
    std::array<QString, 7> m_shorterDayNames;
    std::array<QString, 7> m_narrowDayNames;
    std::array<QString, 31> m_dayNumbers;
};

}  // namespace quarnel
