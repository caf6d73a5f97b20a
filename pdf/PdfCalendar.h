#pragma once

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
#include "calendar/RunObserver.h"
#include "calendar/SheetLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace quarnel {

// The months of a run as one PDF document of printed sheets, drawn by Qt's PDF writer: so
// many months a sheet on the chosen paper, in the modern pages' look and the run's colours
// and language, with the texts as text in embedded fonts, a bookmark per month and the
// document's title and language. The same run gives the same bytes: no clock reaches the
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

    // A warning when the installed fonts lack the language's script.
    std::optional<std::string> FontWarning() const;

    // `path`: the file the user chose, UTF-8.
    CGenerationOutcome Write(CMonth first, CMonth last, const std::string& path, IFileSystem& files,
                             IRunObserver* observer = nullptr) const;

    // The creation time of SOURCE_DATE_EPOCH (seconds since 1970, UTC) as a PDF date,
    // "D:20260101000000Z"; empty when it is unset or no time of the calendar.
    static std::string CreationDate(const char* sourceDateEpoch);

private:
    QRectF Slot(const CSheetLayout& layout, const QRectF& sheet, int slot) const;
    std::string RangeTitle(CMonth first, CMonth last) const;

    const CLocaleNames& m_names;
    CSheetLayout m_layout;
    CSheetColors m_colors;
    CScriptFonts m_fonts;
    CMonthPainter m_painter;
};

}  // namespace quarnel
