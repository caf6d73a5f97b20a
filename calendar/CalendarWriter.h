#pragma once

#include "ColorSource.h"
#include "MonthShape.h"
#include "NameTables.h"
#include "PageStyle.h"

#include <array>
#include <string>

namespace quarnel {

// The classic pages: each month a heading table above its day grid, in Windows-1252 with
// CR LF line ends and the legacy attributes, byte for byte as they have always been.
//
// A month's grid depends only on its length and on the column of its day 1, so the writer
// formats the few grids that can occur once, when it is made, and a month then costs its
// heading and one copy.
class CCalendarWriter : public IPageStyle {
public:
    // The colours are taken once: nothing can change the store while a run writes.
    CCalendarWriter(bool showDayOfWeek, Weekday firstDayOfWeek, const CNameTables& names,
                    const IColorSource& colors);

    void WritePageHead(COutputFile& out, CMonth first, CMonth last) const override;
    void WriteMonth(COutputFile& out, CMonth month, const CMonthLinks& links) const override;
    void WritePageEnd(COutputFile& out) const override;

private:
    static constexpr int kShortestMonth = 28;
    static constexpr int kMonthLengths = 4;  // 28 to 31 days

    // Without the weekday row day 1 stands in the first column, whatever its weekday.
    CMonthShape ShapeOf(CMonth month) const;
    void AppendLink(COutputFile& out, const CChosenPath& pages, CMonth month) const;
    std::string FormatGrid(const CMonthShape& shape) const;
    void FormatWeekdayRow(std::string& out, const CMonthShape& shape) const;
    static void FormatDays(std::string& out, const CMonthShape& shape);
    const std::string& Grid(const CMonthShape& shape) const {
        return m_grids[static_cast<std::size_t>(shape.leadingBlanks * kMonthLengths + shape.days -
                                                kShortestMonth)];
    }

    bool m_showDayOfWeek;
    Weekday m_firstDayOfWeek;
    const CNameTables& m_names;
    std::array<std::string, kColorRoleCount> m_colors;
    std::string m_pageHead;
    // The heading table around its three cells: before the left link, between the left link
    // and the month's name, and between the year and the right link.
    std::string m_headingOpen;
    std::string m_headingTitle;
    std::string m_headingRight;
    std::array<std::string, 12> m_monthTitles;  // the name and the space before the year
    // Indexed by blank cells before day 1 (0 to 6) and length.
    std::array<std::string, kDaysInWeek * kMonthLengths> m_grids;
    // Reused from link to link, so that a page costs no allocation of its own.
    mutable std::string m_linkTarget;
};

}  // namespace quarnel
