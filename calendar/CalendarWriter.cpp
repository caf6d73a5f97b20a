#include "CalendarWriter.h"

#include <charconv>

namespace quarnel {

namespace {

// The inner row has no end tag of its own: the inner table ends right after it.
const std::string_view kHeadingClose = "</td>\r\n</table></td>\r\n</tr></table>\r\n";

void AppendNumber(std::string& out, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

}  // namespace

CCalendarWriter::CCalendarWriter(bool showDayOfWeek, Weekday firstDayOfWeek,
                                 const CNameTables& names, const IColorSource& colors)
    : m_showDayOfWeek(showDayOfWeek), m_firstDayOfWeek(firstDayOfWeek), m_names(names) {
    for (int role = 0; role < kColorRoleCount; ++role) {
        m_colors[static_cast<std::size_t>(role)] = colors.ColorText(static_cast<ColorRole>(role));
    }
    const auto color = [this](ColorRole role) -> const std::string& {
        return m_colors[static_cast<std::size_t>(role)];
    };
    m_pageHead = "<html><body bgcolor=#" + color(ColorRole::PageBackground) + ">\r\n";
    m_headingOpen = "<table bgcolor=#" + color(ColorRole::MonthBackground) +
                    " border=1 width=98% cellpadding=5><tr>\r\n"
                    "<td><table border=0 width=100%><tr>\r\n"
                    "<td width=10% align=left>";
    m_headingTitle =
        "</td>\r\n<td align=center><font color=#" + color(ColorRole::MonthForeground) + "><big>";
    m_headingRight = "</big></font></td>\r\n<td width=10% align=right>";
    for (std::size_t month = 0; month < m_monthTitles.size(); ++month) {
        m_monthTitles[month] = std::string(m_names.m_monthNames[month]) + " ";
    }
    const int blankCases = m_showDayOfWeek ? kDaysInWeek : 1;
    for (int blanks = 0; blanks < blankCases; ++blanks) {
        for (int days = kShortestMonth; days < kShortestMonth + kMonthLengths; ++days) {
            const CMonthShape shape{m_firstDayOfWeek, blanks, days};
            m_grids[static_cast<std::size_t>(blanks * kMonthLengths + days - kShortestMonth)] =
                FormatGrid(shape);
        }
    }
}

void CCalendarWriter::WritePageHead(COutputFile& out, CMonth, CMonth) const {
    out.Append(m_pageHead);
}

void CCalendarWriter::WritePageEnd(COutputFile& out) const {
    out.Append("</body></html>\r\n");
}

void CCalendarWriter::WriteMonth(COutputFile& out, CMonth month, const CMonthLinks& links) const {
    out.Append(m_headingOpen);
    if (links.pages != nullptr && links.previous) {
        AppendLink(out, *links.pages, month.Previous());
    }
    out.Append(m_headingTitle);
    out.Append(m_monthTitles[static_cast<std::size_t>(month.Number() - 1)]);
    out.AppendInt(month.Year());
    out.Append(m_headingRight);
    if (links.pages != nullptr && links.next) {
        AppendLink(out, *links.pages, month.Next());
    }
    out.Append(kHeadingClose);
    out.Append(Grid(ShapeOf(month)));
}

CMonthShape CCalendarWriter::ShapeOf(CMonth month) const {
    return MonthShape(month, m_showDayOfWeek ? m_firstDayOfWeek : month.FirstWeekday());
}

void CCalendarWriter::AppendLink(COutputFile& out, const CChosenPath& pages, CMonth month) const {
    out.Append("<font size=-2><a href='");
    m_linkTarget.clear();
    pages.AppendLinkTarget(m_linkTarget, month.Year(), month.Number());
    out.Append(m_linkTarget);
    out.Append("'>");
    out.Append(m_monthTitles[static_cast<std::size_t>(month.Number() - 1)]);
    out.AppendInt(month.Year());
    out.Append("</a></font>");
}

std::string CCalendarWriter::FormatGrid(const CMonthShape& shape) const {
    std::string out = "<table border=1 width=98%>\r\n";
    if (m_showDayOfWeek) {
        FormatWeekdayRow(out, shape);
    } else {
        out += "<tr align=right>\r\n";
    }
    FormatDays(out, shape);
    out += "</table><p><br></p>\r\n";
    return out;
}

// The weekday names, then the first week row opened with the blank cell before day 1.
void CCalendarWriter::FormatWeekdayRow(std::string& out, const CMonthShape& shape) const {
    out += "<tr bgcolor=#";
    out += m_colors[static_cast<std::size_t>(ColorRole::DayBackground)];
    out += " align=left>\r\n";
    for (int column = 0; column < kDaysInWeek; ++column) {
        out += "<td><font color=#";
        out += m_colors[static_cast<std::size_t>(ColorRole::DayForeground)];
        out += "><b>";
        out += m_names.m_dayNames[WeekdayIndex(WeekdayAfter(shape.firstColumn, column))];
        out += "</b></font></td>\r\n";
    }
    out += "</tr>\r\n<tr align=right>\r\n";
    if (shape.leadingBlanks != 0) {
        out += "<td width=14% colspan=";
        AppendNumber(out, shape.leadingBlanks);
        out += "><br></td>\r\n";
    }
}

void CCalendarWriter::FormatDays(std::string& out, const CMonthShape& shape) {
    for (int d = 1; d <= shape.days; ++d) {
        out += "<td width=14%><b>";
        AppendNumber(out, d);
        out += "</b><p><br></p></td>\r\n";
        if ((shape.leadingBlanks + d) % kDaysInWeek == 0) {
            out += d < shape.days ? "</tr>\r\n<tr align=right>\r\n" : "</tr>\r\n";
        }
    }
    if (shape.TrailingBlanks() != 0) {
        out += "<td width=14% colspan=";
        AppendNumber(out, shape.TrailingBlanks());
        out += "><br></td>\r\n</tr>\r\n";
    }
}

}  // namespace quarnel
