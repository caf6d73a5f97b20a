#pragma once

#include "GregorianMonths.h"
#include "MonthPainter.h"
#include "ScriptFonts.h"
#include "SheetColors.h"

#include "calendar/ColorSet.h"
#include "calendar/DayNotes.h"
#include "calendar/FileSystem.h"
#include "calendar/GenerationOptions.h"
#include "calendar/GenerationOutcome.h"
#include "calendar/LocaleNames.h"
#include "calendar/Month.h"
#include "calendar/MonthSource.h"
#include "calendar/RunObserver.h"
#include "calendar/SheetLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace quarnel {

// The months of a run as one PDF document of printed sheets, drawn by Qt's PDF writer: so
// many months a sheet on the chosen paper, in the modern pages' look and the run's colours
// and language, with the texts as text in embedded fonts, a bookmark per month and the
// document's title and language. The months are the Gregorian ones or those of any other
// calendar, as spans of days with their names; year sheets and bookmarks group them by that
// calendar's years. The same run gives the same bytes: no clock reaches the
// file (the creation time is the one SOURCE_DATE_EPOCH gives, or none), so an identical rerun
// leaves the file as it stood. The document is written whole or not at all, sheet by sheet
// into the output file.
//
// Needs a QGuiApplication (the offscreen platform serves).
class CPdfCalendar {
public:
    // `names` and `notes` must outlive the writer; `notes` may be null.
    CPdfCalendar(const CGenerationOptions& options, const CLocaleNames& names,
                 const CColorSet& colors, const CDayNotes* notes, const CSheetLayout& layout);

    // A warning when no installed font has some character the sheets of a Write of the same
    // months would draw: the months' headings, the second calendar's month names, the weekday
    // names, the week column's header and the digits.
    std::optional<std::string> FontWarning(CMonth first, CMonth last) const;
    std::optional<std::string> FontWarning(const IMonthSource& months, long long first,
                                           long long last) const;

    // Another calendar whose date each day shows under its number; read, not copied, and it
    // must outlive Write; null for none.
    void SetSecondCalendar(const IMonthSource* months) {
        m_second = months;
        m_painter.SetSecondCalendar(months);
    }

    // The Gregorian months from `first` to `last`. `path`: the file the user chose, UTF-8.
    CGenerationOutcome Write(CMonth first, CMonth last, const std::string& path, IFileSystem& files,
                             IRunObserver* observer = nullptr) const;
    // The months of `months` from the one that holds serial day `first` to the one that holds
    // `last`, `first` <= `last`, both in the engine's days.
    CGenerationOutcome Write(const IMonthSource& months, long long first, long long last,
                             const std::string& path, IFileSystem& files,
                             IRunObserver* observer = nullptr) const;

    // The creation time of SOURCE_DATE_EPOCH (seconds since 1970, UTC) as a PDF date,
    // "D:20260101000000Z"; empty when it is unset or no time of the calendar.
    static std::string CreationDate(const char* sourceDateEpoch);

private:
    // Slot `slot` of a grid of `columns` by `rows` months on the sheet.
    QRectF Slot(int columns, int rows, const QRectF& sheet, int slot) const;

    const CLocaleNames& m_names;
    CGregorianMonths m_gregorian;
    CSheetLayout m_layout;
    CSheetColors m_colors;
    CScriptFonts m_fonts;
    CMonthPainter m_painter;
    const IMonthSource* m_second = nullptr;
};

}  // namespace quarnel
