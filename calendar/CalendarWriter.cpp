/*
 * Builds HTML month tables by formatting each possible day grid once and copying it for the months
 * that share it. The constructor fixes colours, names and options into text pieces and grids, and
 * the Write methods then append these to the output file in page order: head, months, end. A month
 * without week numbers or notes is a plain copy; otherwise AppendMonthGrid uses the offsets
 * BuildGrid recorded to splice text in. The writing methods share one scratch string, so a writer
 * can't write two months at the same time.
 */
#include "CalendarWriter.h"

#include "HtmlText.h"

#include <charconv>

namespace quarnel {

namespace {

// The inner row has no end tag of its own: the inner table ends right after it.
const std::string_view kHeadingClose = "</td>\r\n</table></td>\r\n</tr></table>\r\n";

// A long long takes at most 20 characters with its sign, so the conversion can't run out of room
// and its error code isn't checked.
void AppendNumber(std::string& out, long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

}  // namespace

// An empty note set is stored as null, so WriteMonth needs just one test for the plain copy. The
// body calls Color and BuildGrid, which read the members set in the initializer list.
CCalendarWriter::CCalendarWriter(const CGenerationOptions& options, const CColorSet& colors,
                                 const CDayNotes* notes)
    : m_showDayOfWeek(options.m_showDayOfWeek),
      m_firstDayOfWeek(options.m_firstDayOfWeek),
      m_weekNumbers(options.m_weekNumbers),
      m_names(NamesForLanguage(options.m_language)),
      m_notes(notes != nullptr && !notes->Empty() ? notes : nullptr),
      m_colors(colors) {
    m_pageHead = "<html><body bgcolor=#" + Color(ColorRole::PageBackground) + ">\r\n";
    m_headingOpen = "<table bgcolor=#" + Color(ColorRole::MonthBackground) +
                    " border=1 width=98% cellpadding=5><tr>\r\n"
                    "<td><table border=0 width=100%><tr>\r\n"
                    "<td width=10% align=left>";
    m_headingTitle =
        "</td>\r\n<td align=center><font color=#" + Color(ColorRole::MonthForeground) + "><big>";
    m_headingRight = "</big></font></td>\r\n<td width=10% align=right>";
    for (std::size_t month = 0; month < m_monthTitles.size(); ++month) {
        m_monthTitles[month] = std::string(m_names.m_monthNames[month]) + " ";
    }
    // Without the weekday row, each month starts in the first column, so just the four grids with
    // no leading blanks are built, not all 28.
    const int blankCases = m_showDayOfWeek ? kDaysInWeek : 1;
    for (int blanks = 0; blanks < blankCases; ++blanks) {
        for (int days = kShortestMonth; days < kShortestMonth + kMonthLengths; ++days) {
            const CMonthShape shape{m_firstDayOfWeek, blanks, days};
            // The slot formula must match the one in Grid(): 3 blanks and 30 days give 3 * 4 + 30
            // - 28 = 14.
            BuildGrid(
                m_grids[static_cast<std::size_t>(blanks * kMonthLengths + days - kShortestMonth)],
                shape);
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
    // Without a link the cell stays empty but is still written, so the heading keeps its three
    // cells.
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
    const CMonthShape shape = ShapeOf(month);
    if (m_weekNumbers || m_notes != nullptr) {
        AppendMonthGrid(out, Grid(shape), month, shape);
    } else {
        out.Append(Grid(shape).text);
    }
}

// The grid's text is copied up to each place where the month puts something in, in the
// order of the places: a row's week number before the row's cells, a noted day's cell
// instead of its plain one. The month's notes are found with one search for its days.
void CCalendarWriter::AppendMonthGrid(COutputFile& out, const CCachedGrid& grid, CMonth month,
                                      const CMonthShape& shape) const {
    const std::string_view text = grid.text;
    std::size_t at = 0;
    int row = 0;
    const int weekRows = m_weekNumbers ? grid.rows : 0;
    // Appends the grid from at up to place, putting in each pending week number on the way. The
    // less-or-equal test matters in a row without leading blanks, where the week cell's offset
    // equals the first day's begin and the number has to come first.
    const auto copyTo = [&](std::size_t place) {
        for (; row < weekRows && grid.weekCells[static_cast<std::size_t>(row)] <= place; ++row) {
            const std::size_t weekCell = grid.weekCells[static_cast<std::size_t>(row)];
            out.Append(text.substr(at, weekCell - at));
            out.Append("<td align=center><font size=-1><i>");
            out.AppendInt(RowWeekNumber(month, shape, row));
            out.Append("</i></font></td>\r\n");
            at = weekCell;
        }
        out.Append(text.substr(at, place - at));
        at = place;
    };
    if (m_notes != nullptr) {
        const long long first = month.FirstPlace();
        // The position at only moves forward, so this relies on the days arriving in ascending
        // order, each with at least one note.
        m_notes->ForDays(first, first + month.Days() - 1, [&](std::span<const CDayNote> notes) {
            const int day = static_cast<int>(notes.front().day - first) + 1;
            const CCachedGrid::CCell& cell = grid.cells[static_cast<std::size_t>(day - 1)];
            copyTo(cell.begin);
            m_scratch.clear();
            AppendDay(m_scratch, day, notes);
            out.Append(m_scratch);
            // Resuming at the cell's end drops the plain cell that the noted one replaces.
            at = cell.end;
        });
    }
    // Copies what follows the last noted day, with the week numbers of the remaining rows; without
    // notes this one call does the whole grid.
    copyTo(text.size());
}

CMonthShape CCalendarWriter::ShapeOf(CMonth month) const {
    return MonthShape(month, m_showDayOfWeek ? m_firstDayOfWeek : month.FirstWeekday());
}

void CCalendarWriter::AppendLink(COutputFile& out, const CChosenPath& pages, CMonth month) const {
    out.Append("<font size=-2><a href='");
    m_scratch.clear();
    pages.AppendLinkTarget(m_scratch, month.Year(), month.Number());
    out.Append(m_scratch);
    out.Append("'>");
    out.Append(m_monthTitles[static_cast<std::size_t>(month.Number() - 1)]);
    out.AppendInt(month.Year());
    out.Append("</a></font>");
}

void CCalendarWriter::BuildGrid(CCachedGrid& grid, const CMonthShape& shape) const {
    std::string& out = grid.text;
    out += "<table border=1 width=98%>\r\n";
    if (m_showDayOfWeek) {
        AppendWeekdayRow(out, shape);
    }
    grid.rows = shape.Rows();
    // Starts below 1 when there are blanks: with 3, day is -2 and rowEnd is 5, so row 0 holds days
    // 1 to 4 and the next row starts at 5.
    int day = 1 - shape.leadingBlanks;
    for (int row = 0; row < shape.Rows(); ++row) {
        out += "<tr align=right>\r\n";
        grid.weekCells[static_cast<std::size_t>(row)] = out.size();
        if (row == 0 && shape.leadingBlanks != 0) {
            out += "<td width=14% colspan=";
            AppendNumber(out, shape.leadingBlanks);
            out += "><br></td>\r\n";
        }
        const int rowEnd = day + kDaysInWeek;
        for (day = std::max(day, 1); day < rowEnd && day <= shape.days; ++day) {
            const std::size_t begin = out.size();
            AppendDay(out, day, {});
            // Offsets rather than pointers, because the text still grows and may be reallocated.
            grid.cells[static_cast<std::size_t>(day - 1)] = {begin, out.size()};
        }
        // Days left over mean that this isn't the last row. For 31 days after 3 blanks, the fifth
        // row holds 26 to 31 and a filler cell for 1 column.
        if (day <= shape.days) {
            out += "</tr>\r\n";
        } else if (shape.TrailingBlanks() != 0) {
            out += "<td width=14% colspan=";
            AppendNumber(out, shape.TrailingBlanks());
            out += "><br></td>\r\n</tr>\r\n";
        } else {
            out += "</tr>\r\n";
        }
        day = rowEnd;
    }
    out += "</table><p><br></p>\r\n";
}

// The weekday names; with week numbers, an empty cell above the weeks' column first.
void CCalendarWriter::AppendWeekdayRow(std::string& out, const CMonthShape& shape) const {
    out += "<tr bgcolor=#";
    out += Color(ColorRole::DayBackground);
    out += " align=left>\r\n";
    if (m_weekNumbers) {
        out += "<td><br></td>\r\n";
    }
    for (int column = 0; column < kDaysInWeek; ++column) {
        out += "<td><font color=#";
        out += Color(ColorRole::DayForeground);
        out += "><b>";
        out += m_names.m_dayNames[WeekdayIndex(WeekdayAfter(shape.firstColumn, column))];
        out += "</b></font></td>\r\n";
    }
    out += "</tr>\r\n";
}

// A holiday's day carries the heading's colours; the notes stand under the number, the
// first few of them, in the page's own code page.
void CCalendarWriter::AppendDay(std::string& out, int day, std::span<const CDayNote> notes) const {
    if (notes.empty()) {
        out += "<td width=14%><b>";
        AppendNumber(out, day);
        out += "</b><p><br></p></td>\r\n";
        return;
    }
    // Only the first note is looked at, so a holiday has to stand first among a day's notes to
    // colour the cell.
    if (notes.front().holiday) {
        out += "<td width=14% bgcolor=#";
        out += Color(ColorRole::MonthBackground);
        out += "><b><font color=#";
        out += Color(ColorRole::MonthForeground);
        out += '>';
        AppendNumber(out, day);
        out += "</font></b>";
    } else {
        out += "<td width=14%><b>";
        AppendNumber(out, day);
        out += "</b>";
    }
    out += "<p><font size=-1>";
    for (std::size_t i = 0; i < notes.size() && i < kNotesShown; ++i) {
        if (i != 0) {
            out += "<br>";
        }
        if (!notes[i].time.empty()) {
            AppendEscapedWindows1252(out, notes[i].time);
            out += ' ';
        }
        AppendEscapedWindows1252(out, notes[i].summary);
    }
    // With 7 notes, the first five are listed and this adds +2.
    if (notes.size() > kNotesShown) {
        out += "<br>+";
        AppendNumber(out, static_cast<long long>(notes.size() - kNotesShown));
    }
    out += "</font></p></td>\r\n";
}

}  // namespace quarnel
