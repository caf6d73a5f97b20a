#pragma once

#include "OutputFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// A month's markup with places left open for what differs between months of one shape: the
// year, the week numbers and the links; in another calendar's months also their texts and
// each day's dates. A page style formats each shape once into one, and a
// month then costs the copying of its pieces with its own values put in.
class CMonthMarkup {
public:
    enum class Hole : unsigned char {
        IsoYear,     // four ASCII digits, as datetime attributes and ids write a year
        Year,        // in the locale's digits
        PaddedYear,  // in the locale's digits, at least four of them
        WeekNumber,  // of the row `row`, in the locale's digits
        Links,       // the month's links to its neighbours and the index
        MonthPage,   // the link target of the month's own page
        DayLink,     // the same, "#" and the ISO year: a day's link up to its month and day
        // A month of another calendar's: its year and number as ids write them, its heading,
        // the ISO date of day `row` (from 1), the month and year said after a day's number,
        // and the second calendar's date of day `row`; the ISO date of day `row` as its
        // cell's id, before its datetime.
        SpanId,
        SpanHeading,
        IsoDate,
        IsoDateId,
        SpanSaid,
        SecondDate,
    };

    void Clear() {
        m_text.clear();
        m_holes.clear();
    }
    void Append(std::string_view text) { m_text += text; }
    void Append(char c) { m_text += c; }
    void AppendHole(Hole hole, int row = 0) { m_holes.push_back({m_text.size(), hole, row}); }

    // The markup onto `out`, each hole filled by `fill(out, hole, row)`.
    template <typename Fill>
    void WriteTo(COutputFile& out, Fill&& fill) const {
        const std::string_view text = m_text;
        std::size_t at = 0;
        for (const CPlace& place : m_holes) {
            out.Append(text.substr(at, place.at - at));
            fill(out, place.hole, place.row);
            at = place.at;
        }
        out.Append(text.substr(at));
    }

private:
    struct CPlace {
        std::size_t at;  // in m_text
        Hole hole;
        int row;
    };

    std::string m_text;
    std::vector<CPlace> m_holes;
};

}  // namespace quarnel
