#pragma once

#include "PdfStream.h"

#include "calendar/MonthSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

// Where a month stands in the document: its first day, its calendar's year, its sheet and
// the top of its heading, in points from the sheet's top.
struct CMonthPlace {
    long long firstPlace;
    int year;
    std::uint32_t sheet;
    float top;
};

// A year sheet's month, which leads to that month's own sheet: its rectangle in points from
// the year sheet's top left corner.
struct CMonthLink {
    std::size_t target;   // the month's place among the document's
    std::uint32_t sheet;  // the year sheet's
    float left;
    float top;
    float right;
    float bottom;
};

// A year's sheet of its months, ahead of their own sheets.
struct CYearSheet {
    int year;
    std::uint32_t sheet;
};

// What Qt's PDF writer (6.4) cannot say through its interface, added as an incremental
// update after its bytes: a bookmark per month, under one per year when the range spans
// several or has year sheets; links from a year sheet's months to their sheets; the document's
// language; the bookmarks shown on opening, the title in the window and, for a right-to-left
// language, sheets read from the right. An update is the PDF
// standard's own way of changing a document (ISO 32000-1, 7.5.6): the new catalog and the
// bookmarks follow Qt's bytes with a cross-reference section of their own, and Qt's bytes
// stay as they are, so the document is still written in one pass, sheet by sheet.
//
// Debian's libqpdf could add the same entries, but it reads the whole document and writes it
// anew, so the document would pass through twice and the PDF writer would wait for its
// end; the few objects here are simpler written as they are.
class CPdfUpdate {
public:
    // What the sheets hold, in their order: `places` one for each month of the range, in
    // the calendar of `months`, which names them; `sheetHeight` in points.
    struct CSheets {
        const std::vector<CMonthPlace>& places;
        const std::vector<CYearSheet>& years;
        const std::vector<CMonthLink>& links;
        double sheetHeight;
        const IMonthSource& months;
    };

    static void Append(CPdfStream& stream, const CSheets& sheets, const std::string& languageTag,
                       bool rightToLeft);
};

}  // namespace quarnel
