#include "CalendarWriter.h"

#include "CivilDays.h"
#include "Months.h"

#include <charconv>

namespace quarnel {

namespace {

const std::string_view kHeadingClose = "</td>\r\n</table></td>\r\n</tr></table>\r\n";

void AppendNumber(std::string& out, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

}  // namespace

CCalendarWriter::CCalendarWriter(int showDayOfWeek, int firstDayOfWeek, const CNameTables& names,
                                 const IColorSource& colors)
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
    const int blankCases = m_showDayOfWeek != 0 ? 7 : 1;
    for (int blanks = 0; blanks < blankCases; ++blanks) {
        for (int days = kShortestMonth; days < kShortestMonth + kMonthLengths; ++days) {
            m_grids[static_cast<std::size_t>(blanks * kMonthLengths + days - kShortestMonth)] =
                FormatGrid(blanks, days);
        }
    }
}

void CCalendarWriter::WritePageEnd(COutputFile& out) const {
    out.Append("</body></html>\r\n");
}

void CCalendarWriter::WriteMonth(COutputFile& out, const CDate& month, std::string_view leftLink,
                                 std::string_view rightLink) const {
    // Only a valid day 1 has a name, a weekday and a length to write.
    if (!month.IsValid()) {
        return;
    }
    const CCivilDate civil = month.GetCivilDate();
    out.Append(m_headingOpen);
    out.Append(leftLink);
    out.Append(m_headingTitle);
    out.Append(m_monthTitles[static_cast<std::size_t>(civil.month - 1)]);
    out.AppendInt(civil.year);
    out.Append(m_headingRight);
    out.Append(rightLink);
    // The inner row has no end tag of its own: the inner table ends right after it.
    out.Append(kHeadingClose);
    const int blanks =
        m_showDayOfWeek != 0 ? ((FirstWeekday(month) - m_firstDayOfWeek) % 7 + 7) % 7 : 0;
    out.Append(Grid(blanks, DaysInCivilMonth(civil.year, civil.month)));
}

std::string CCalendarWriter::FormatGrid(int blanks, int days) const {
    std::string out = "<table border=1 width=98%>\r\n";
    if (m_showDayOfWeek != 0) {
        FormatWeekdayRow(out, blanks);
    } else {
        out += "<tr align=right>\r\n";
    }
    FormatDays(out, blanks, days);
    out += "</table><p><br></p>\r\n";
    return out;
}

// The weekday names, then the first week row opened with the blank cell before day 1.
void CCalendarWriter::FormatWeekdayRow(std::string& out, int blanks) const {
    out += "<tr bgcolor=#";
    out += m_colors[static_cast<std::size_t>(ColorRole::DayBackground)];
    out += " align=left>\r\n";
    for (int j = m_firstDayOfWeek; j < m_firstDayOfWeek + 7; ++j) {
        out += "<td><font color=#";
        out += m_colors[static_cast<std::size_t>(ColorRole::DayForeground)];
        out += "><b>";
        out += m_names.m_dayNames[((j % 7) + 7) % 7];
        out += "</b></font></td>\r\n";
    }
    out += "</tr>\r\n<tr align=right>\r\n";
    if (blanks != 0) {
        out += "<td width=14% colspan=";
        AppendNumber(out, blanks);
        out += "><br></td>\r\n";
    }
}

void CCalendarWriter::FormatDays(std::string& out, int blanks, int days) {
    for (int d = 1; d <= days; ++d) {
        out += "<td width=14%><b>";
        AppendNumber(out, d);
        out += "</b><p><br></p></td>\r\n";
        if ((blanks + d) % 7 == 0) {
            out += d < days ? "</tr>\r\n<tr align=right>\r\n" : "</tr>\r\n";
        }
    }
    const int filled = (blanks + days) % 7;
    if (filled != 0) {
        out += "<td width=14% colspan=";
        AppendNumber(out, 7 - filled);
        out += "><br></td>\r\n</tr>\r\n";
    }
}

}  // namespace quarnel
