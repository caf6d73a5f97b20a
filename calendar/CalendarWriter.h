#pragma once

#include "ColorSource.h"
#include "Date.h"
#include "NameTables.h"
#include "OutputFile.h"

#include <array>
#include <string>
#include <string_view>

namespace quarnel {

// The markup of the pages, one level of the page per function: the page head and end around
// the month tables, each month a heading table above its day grid. Every line ends in CR LF.
//
// A month's grid depends only on its length and on the weekday of its day 1, so the writer
// formats the few grids that can occur once, when it is made, and a month then costs its
// heading and one copy.
class CCalendarWriter {
public:
    // The colours are taken once: nothing can change the store while a run writes.
    CCalendarWriter(int showDayOfWeek, int firstDayOfWeek, const CNameTables& names,
                    const IColorSource& colors);

    void WritePageHead(COutputFile& out) const { out.Append(m_pageHead); }
    void WritePageEnd(COutputFile& out) const;

    // The month given by its valid day 1; the link texts go unchanged into the heading's
    // left and right cells, empty for no link.
    void WriteMonth(COutputFile& out, const CDate& month, std::string_view leftLink,
                    std::string_view rightLink) const;

    const CNameTables& Names() const { return m_names; }

private:
    static constexpr int kShortestMonth = 28;
    static constexpr int kMonthLengths = 4;  // 28 to 31 days

    std::string FormatGrid(int blanks, int days) const;
    void FormatWeekdayRow(std::string& out, int blanks) const;
    static void FormatDays(std::string& out, int blanks, int days);
    const std::string& Grid(int blanks, int days) const {
        return m_grids[static_cast<std::size_t>(blanks * kMonthLengths + days - kShortestMonth)];
    }

    int m_showDayOfWeek;
    int m_firstDayOfWeek;
    const CNameTables& m_names;
    std::array<std::string, kColorRoleCount> m_colors;
    std::string m_pageHead;
    // The heading table around its three cells: before the left link, between the left link
    // and the month's name, and between the year and the right link, then its end.
    std::string m_headingOpen;
    std::string m_headingTitle;
    std::string m_headingRight;
    std::array<std::string, 12> m_monthTitles;  // the name and the space before the year
    // Indexed by blank cells before day 1 (0 to 6) and length; without the weekday row, a
    // month always starts in the first cell.
    std::array<std::string, 7 * kMonthLengths> m_grids;
};

}  // namespace quarnel
