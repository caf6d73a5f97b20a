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
class CCalendarWriter {
public:
    // The colours are taken once: nothing can change the store while a run writes.
    CCalendarWriter(int showDayOfWeek, int firstDayOfWeek, const CNameTables& names,
                    const IColorSource& colors);

    void WritePageHead(COutputFile& out) const;
    void WritePageEnd(COutputFile& out) const;

    // The month given by its valid day 1; the link texts go unchanged into the heading's
    // left and right cells, empty for no link.
    void WriteMonth(COutputFile& out, const CDate& month, std::string_view leftLink,
                    std::string_view rightLink) const;

    const CNameTables& Names() const { return m_names; }

private:
    void WriteHeading(COutputFile& out, int year, int month, std::string_view leftLink,
                      std::string_view rightLink) const;
    int WriteWeekdayRow(COutputFile& out, int firstWeekday) const;
    void WriteDays(COutputFile& out, int blanks, int days) const;
    const std::string& Color(ColorRole role) const {
        return m_colors[static_cast<std::size_t>(role)];
    }

    int m_showDayOfWeek;
    int m_firstDayOfWeek;
    const CNameTables& m_names;
    std::array<std::string, kColorRoleCount> m_colors;
};

}  // namespace quarnel
