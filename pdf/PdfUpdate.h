#pragma once

#include "PdfStream.h"

#include "calendar/Month.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarnel {

// Where a month stands in the document: its sheet and the top of its heading, in points from
// the sheet's top.
struct CMonthPlace {
    CMonth month;
    std::uint32_t sheet;
    float top;
};

// What Qt's PDF writer (6.4) cannot say through its interface, added as an incremental
// update after its bytes: a bookmark per month, under one per year when the range spans
// several; the document's language; the bookmarks shown on opening, the title in the window
// and, for a right-to-left language, sheets read from the right. An update is the PDF
// standard's own way of changing a document (ISO 32000-1, 7.5.6): the new catalog and the
// bookmarks follow Qt's bytes with a cross-reference section of their own, and Qt's bytes
// stay as they are, so the document is still written in one pass, sheet by sheet.
//
// Debian's libqpdf could add the same entries, but it reads the whole document and writes it
// anew, so the document would pass through twice and the PDF writer would wait for its
// end; the few objects here are simpler written as they are.
class CPdfUpdate {
public:
    using Title = std::function<std::string(CMonth)>;
    using YearTitle = std::function<std::string(int)>;

    // `places` in the order of the months; `sheetHeight` in points.
    static void Append(CPdfStream& stream, const std::vector<CMonthPlace>& places,
                       const Title& monthTitle, const YearTitle& yearTitle,
                       const std::string& languageTag, bool rightToLeft, double sheetHeight);
};

}  // namespace quarnel
