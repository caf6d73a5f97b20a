#pragma once

#include "ColorSet.h"
#include "DayNotes.h"
#include "GenerationOptions.h"
#include "MonthShape.h"
#include "NameTables.h"
#include "PageStyle.h"

#include <array>
#include <span>
#include <string>

namespace quarnel {

// The classic pages: each month a heading table above its day grid, in Windows-1252 with
// CR LF line ends and the legacy attributes, byte for byte as they have always been.
//
// A month's grid depends only on its length and on the column of its day 1, so the writer
// formats the few grids that can occur once, when it is made, and a month then costs its
// heading and one copy. A month with notes is the same copy with the cells of its noted days
// formatted in their places. Week numbers differ from month to month; with them each grid is
// formatted when it is written.
class CCalendarWriter : public IPageStyle {
public:
    // `notes` may be null, and must otherwise outlive the writer.
    CCalendarWriter(const CGenerationOptions& options, const CColorSet& colors,
                    const CDayNotes* notes = nullptr);

    void WritePageHead(COutputFile& out, CMonth first, CMonth last) const override;
    void WriteMonth(COutputFile& out, CMonth month, const CMonthLinks& links) const override;
    void WritePageEnd(COutputFile& out) const override;

    // A day cell shows this many notes, and "+N" for the rest.
    static constexpr std::size_t kNotesShown = 5;

private:
    static constexpr int kShortestMonth = 28;
    static constexpr int kMonthLengths = 4;  // 28 to 31 days

    // Without the weekday row day 1 stands in the first column, whatever its weekday.
    CMonthShape ShapeOf(CMonth month) const;
    void AppendLink(COutputFile& out, const CChosenPath& pages, CMonth month) const;
    // A shape's grid without notes, and where each day's cell lies in it.
    struct CCachedGrid {
        struct CCell {
            std::size_t begin = 0;
            std::size_t end = 0;
        };
        std::string text;
        std::array<CCell, 31> cells;  // day 1 first
    };

    // With a month, the grid carries that month's week numbers and notes; without one, the
    // places of its day cells go into `cells` when it is given.
    void AppendGrid(std::string& out, const CMonthShape& shape, const CMonth* month,
                    std::array<CCachedGrid::CCell, 31>* cells = nullptr) const;
    void AppendWeekdayRow(std::string& out, const CMonthShape& shape) const;
    // The cached grid with the month's noted days' cells in their places.
    void AppendNotedGrid(COutputFile& out, const CCachedGrid& grid, CMonth month) const;
    void AppendDay(std::string& out, int day, std::span<const CDayNote> notes) const;
    const CCachedGrid& Grid(const CMonthShape& shape) const {
        return m_grids[static_cast<std::size_t>(shape.leadingBlanks * kMonthLengths + shape.days -
                                                kShortestMonth)];
    }
    const std::string& Color(ColorRole role) const { return m_colors[role]; }

    bool m_showDayOfWeek;
    Weekday m_firstDayOfWeek;
    bool m_weekNumbers;
    const CNameTables& m_names;
    const CDayNotes* m_notes;
    CColorSet m_colors;
    std::string m_pageHead;
    // The heading table around its three cells: before the left link, between the left link
    // and the month's name, and between the year and the right link.
    std::string m_headingOpen;
    std::string m_headingTitle;
    std::string m_headingRight;
    std::array<std::string, 12> m_monthTitles;  // the name and the space before the year
    // Indexed by blank cells before day 1 (0 to 6) and length.
    std::array<CCachedGrid, kDaysInWeek * kMonthLengths> m_grids;
    // Reused from month to month, so that a page costs no allocation of its own.
    mutable std::string m_scratch;
};

}  // namespace quarnel
