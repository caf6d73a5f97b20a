#include "CalendarWriter.h"

#include "Months.h"

namespace quarnel {

CCalendarWriter::CCalendarWriter(int showDayOfWeek, int firstDayOfWeek, const CNameTables& names,
                                 const IColorSource& colors)
    : m_showDayOfWeek(showDayOfWeek), m_firstDayOfWeek(firstDayOfWeek), m_names(names) {
    for (int role = 0; role < kColorRoleCount; ++role) {
        m_colors[static_cast<std::size_t>(role)] = colors.ColorText(static_cast<ColorRole>(role));
    }
}

void CCalendarWriter::WritePageHead(COutputFile& out) const {
    out.Append("<html><body bgcolor=#");
    out.Append(Color(ColorRole::PageBackground));
    out.Append(">\r\n");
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
    WriteHeading(out, month.GetYear(), month.GetMonth(), leftLink, rightLink);
    out.Append("<table border=1 width=98%>\r\n");
    int blanks = 0;
    if (m_showDayOfWeek != 0) {
        blanks = WriteWeekdayRow(out, FirstWeekday(month));
    } else {
        out.Append("<tr align=right>\r\n");
    }
    WriteDays(out, blanks, DaysInMonth(month));
    out.Append("</table><p><br></p>\r\n");
}

void CCalendarWriter::WriteHeading(COutputFile& out, int year, int month, std::string_view leftLink,
                                   std::string_view rightLink) const {
    out.Append("<table bgcolor=#");
    out.Append(Color(ColorRole::MonthBackground));
    out.Append(
        " border=1 width=98% cellpadding=5><tr>\r\n"
        "<td><table border=0 width=100%><tr>\r\n"
        "<td width=10% align=left>");
    out.Append(leftLink);
    out.Append("</td>\r\n<td align=center><font color=#");
    out.Append(Color(ColorRole::MonthForeground));
    out.Append("><big>");
    out.Append(m_names.m_monthNames[month - 1]);
    out.Append(" ");
    out.AppendInt(year);
    out.Append("</big></font></td>\r\n<td width=10% align=right>");
    out.Append(rightLink);
    // The inner row has no end tag of its own: the inner table ends right after it.
    out.Append("</td>\r\n</table></td>\r\n</tr></table>\r\n");
}

// Writes the weekday names and opens the first week row with the blank cell before day 1.
// Returns the number of columns that blank cell spans.
int CCalendarWriter::WriteWeekdayRow(COutputFile& out, int firstWeekday) const {
    out.Append("<tr bgcolor=#");
    out.Append(Color(ColorRole::DayBackground));
    out.Append(" align=left>\r\n");
    for (int j = m_firstDayOfWeek; j < m_firstDayOfWeek + 7; ++j) {
        out.Append("<td><font color=#");
        out.Append(Color(ColorRole::DayForeground));
        out.Append("><b>");
        out.Append(m_names.m_dayNames[((j % 7) + 7) % 7]);
        out.Append("</b></font></td>\r\n");
    }
    out.Append("</tr>\r\n<tr align=right>\r\n");
    const int blanks = ((firstWeekday - m_firstDayOfWeek) % 7 + 7) % 7;
    if (blanks != 0) {
        out.Append("<td width=14% colspan=");
        out.AppendInt(blanks);
        out.Append("><br></td>\r\n");
    }
    return blanks;
}

void CCalendarWriter::WriteDays(COutputFile& out, int blanks, int days) const {
    for (int d = 1; d <= days; ++d) {
        out.Append("<td width=14%><b>");
        out.AppendInt(d);
        out.Append("</b><p><br></p></td>\r\n");
        if ((blanks + d) % 7 == 0) {
            out.Append(d < days ? "</tr>\r\n<tr align=right>\r\n" : "</tr>\r\n");
        }
    }
    const int filled = (blanks + days) % 7;
    if (filled != 0) {
        out.Append("<td width=14% colspan=");
        out.AppendInt(7 - filled);
        out.Append("><br></td>\r\n</tr>\r\n");
    }
}

}  // namespace quarnel
