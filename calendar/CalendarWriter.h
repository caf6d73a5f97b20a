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
// heading and one copy. What differs from month to month is put in as the grid is copied: the
// rows' week numbers in their places, and the noted days' cells instead of their plain ones.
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
    // A shape's grid without week numbers or notes, with the places where they go: where
    // each row's week number cell goes in, and where each day's plain cell lies.
    struct CCachedGrid {
        struct CCell {
            std::size_t begin = 0;
            std::size_t end = 0;
        };
        std::string text;
        int rows = 0;
        std::array<std::size_t, 6> weekCells{};  // with week numbers; row 0 first
        std::array<CCell, 31> cells;             // day 1 first
    };

    void BuildGrid(CCachedGrid& grid, const CMonthShape& shape) const;
    void AppendWeekdayRow(std::string& out, const CMonthShape& shape) const;
    // The month's grid: its shape's, with the month's week numbers and notes put in.
    void AppendMonthGrid(COutputFile& out, const CCachedGrid& grid, CMonth month,
                         const CMonthShape& shape) const;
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
