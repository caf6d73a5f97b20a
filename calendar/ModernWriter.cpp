#include "ModernWriter.h"

#include "HtmlText.h"

#include <charconv>

namespace quarnel {

namespace {

// Sized so that a month reads on a 360-pixel phone (seven columns of short names, the week
// column narrower) and prints on one A4 or Letter sheet: six week rows of 2.9 cm, the heading
// and the weekday row stay within the 25.9 cm that Letter leaves inside 1 cm margins.
constexpr std::string_view kSheetRules =
    "body{margin:0;padding:.5rem;font-family:sans-serif}\n"
    ".month{max-width:60rem;margin:0 auto 1.5rem}\n"
    ".heading{display:flex;flex-wrap:wrap;align-items:baseline;justify-content:space-between;"
    "gap:.25rem 1rem;padding:.4rem .6rem;border:1px solid}\n"
    "h1{margin:0;font-size:1.5rem}\n"
    "main>h1{max-width:60rem;margin:0 auto .75rem}\n"
    "nav{display:flex;flex-wrap:wrap;gap:.25rem 1rem}\n"
    "table{width:100%;table-layout:fixed;border-collapse:collapse}\n"
    "th,td{border:1px solid;padding:.2rem;vertical-align:top}\n"
    "thead th{text-align:start;overflow:hidden;white-space:nowrap}\n"
    "abbr{text-decoration:none}\n"
    "tbody td{height:4rem;text-align:end;overflow-wrap:anywhere}\n"
    ".week{width:2rem;text-align:center;font-size:.8rem;font-weight:normal}\n"
    ".notes{margin:.2rem 0 0;padding:0;list-style:none;text-align:start;font-size:.75rem}\n"
    ".holiday>time{padding:0 .2rem}\n"
    ".index{max-width:60rem;margin:0 auto 1rem;padding:.4rem .6rem;border:1px solid}\n"
    ".index h2{margin:0;font-size:1.25rem}\n"
    ".index ul{display:flex;flex-wrap:wrap;gap:.25rem 1rem;margin:.5rem 0;padding:0;"
    "list-style:none}\n"
    "@media (max-width:30rem){body{padding:.2rem}th,td{padding:.1rem;font-size:.8rem}"
    "tbody td{height:2.5rem}.week{width:1.4rem}}\n"
    "@page{margin:1cm}\n"
    "@media print{body{padding:0}.month{max-width:none;margin:0;break-inside:avoid;"
    "page-break-inside:avoid}.month+.month{break-before:page;page-break-before:always}"
    "tbody td{height:2.9cm}nav{display:none}}\n";

void AppendPadded(std::string& out, long long value, int width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    if (count < static_cast<std::size_t>(width)) {
        out.append(static_cast<std::size_t>(width) - count, '0');
    }
    out.append(digits, count);
}

// "1999-02", as the datetime attributes and the ids write a month.
void AppendIsoMonth(std::string& out, CMonth month) {
    AppendPadded(out, month.Year(), 4);
    out += '-';
    AppendPadded(out, month.Number(), 2);
}

}  // namespace

CModernWriter::CModernWriter(const CGenerationOptions& options, const CLocaleNames& names,
                             const CColorSet& colors, const CDayNotes* notes)
    : m_showDayOfWeek(options.m_showDayOfWeek),
      m_firstDayOfWeek(options.m_firstDayOfWeek),
      m_weekNumbers(options.m_weekNumbers),
      m_names(names),
      m_notes(notes != nullptr && !notes->Empty() ? notes : nullptr) {
    for (std::size_t digit = 0; digit < m_digits.size(); ++digit) {
        m_digits[digit] = names.digits[digit].empty()
                              ? std::string(1, static_cast<char>('0' + digit))
                              : names.digits[digit];
    }
    for (int day = 1; day < static_cast<int>(m_dayEnds.size()); ++day) {
        std::string& end = m_dayEnds[static_cast<std::size_t>(day)];
        AppendPadded(end, day, 2);
        end += "\">";
        AppendNumber(end, day);
        end += "</time>";
    }
    const auto color = [&colors](ColorRole role) { return "#" + colors[role]; };
    // The links take the heading's text colour, so that they read as well as the heading.
    m_style = "<style>\n";
    m_style += "html,body{background:" + color(ColorRole::PageBackground) + "}\n";
    m_style += ".heading,.index{background:" + color(ColorRole::MonthBackground) +
               ";color:" + color(ColorRole::MonthForeground) + "}\n";
    m_style += ".heading a,.index a{color:" + color(ColorRole::MonthForeground) + "}\n";
    m_style += "thead th{background:" + color(ColorRole::DayBackground) +
               ";color:" + color(ColorRole::DayForeground) + "}\n";
    m_style += ".holiday>time{background:" + color(ColorRole::MonthBackground) +
               ";color:" + color(ColorRole::MonthForeground) + "}\n";
    m_style += kSheetRules;
    m_style += "</style>\n";
}

void CModernWriter::WritePageHead(COutputFile& out, CMonth first, CMonth last) const {
    m_buffer.clear();
    AppendHead(m_buffer, first, last);
    out.Append(m_buffer);
}

void CModernWriter::WritePageEnd(COutputFile& out) const {
    out.Append("</main>\n</body>\n</html>\n");
}

void CModernWriter::AppendHead(std::string& out, CMonth first, CMonth last) const {
    out += "<!DOCTYPE html>\n<html lang=\"";
    AppendEscapedHtml(out, m_names.languageTag);
    out += m_names.rightToLeft ? "\" dir=\"rtl\">\n" : "\" dir=\"ltr\">\n";
    out +=
        "<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    AppendRangeTitle(out, first, last);
    out += "</title>\n";
    out += m_style;
    out += "</head>\n<body>\n<main>\n";
}

void CModernWriter::AppendRangeTitle(std::string& out, CMonth first, CMonth last) const {
    AppendMonthTitle(out, first);
    if (last != first) {
        out += " \xE2\x80\x93 ";  // an en dash between the ends
        AppendMonthTitle(out, last);
    }
}

void CModernWriter::AppendMonthTitle(std::string& out, CMonth month) const {
    AppendEscapedHtml(out, m_names.monthNames[static_cast<std::size_t>(month.Number() - 1)]);
    out += ' ';
    AppendNumber(out, month.Year());
}

void CModernWriter::AppendNumber(std::string& out, long long value, int width) const {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int pad = count; pad < width; ++pad) {
        out += m_digits[0];
    }
    while (count > 0) {
        out += m_digits[static_cast<std::size_t>(digits[--count] - '0')];
    }
}

void CModernWriter::WriteMonth(COutputFile& out, CMonth month, const CMonthLinks& links) const {
    const CMonthShape shape =
        MonthShape(month, m_showDayOfWeek ? m_firstDayOfWeek : month.FirstWeekday());
    std::string& page = m_buffer;
    page.clear();
    page += "<section class=\"month\" aria-labelledby=\"m";
    AppendIsoMonth(page, month);
    page += "\">\n<div class=\"heading\">\n<h1 id=\"m";
    AppendIsoMonth(page, month);
    page += "\">";
    AppendMonthTitle(page, month);
    page += "</h1>\n";
    AppendNav(page, month, links);
    page += "</div>\n<table>\n";
    if (m_showDayOfWeek) {
        AppendWeekdayRow(page, shape);
    }
    page += "<tbody>\n";
    AppendWeeks(page, month, shape);
    page += "</tbody>\n</table>\n</section>\n";
    out.Append(page);
}

void CModernWriter::AppendNav(std::string& out, CMonth month, const CMonthLinks& links) const {
    if (links.pages == nullptr || (!links.previous && !links.next && !links.index)) {
        return;
    }
    out += "<nav>";
    if (links.previous) {
        AppendLink(out, *links.pages, month.Previous(), "prev");
    }
    if (links.index) {
        // The year leads to its place in the index, in the words every language shares.
        out += "<a href=\"";
        out += UrlSafeTarget(CChosenPath::EscapeLinkTarget(links.pages->FileName()));
        out += "#y";
        AppendPadded(out, month.Year(), 4);
        out += "\">";
        AppendNumber(out, month.Year());
        out += "</a>";
    }
    if (links.next) {
        AppendLink(out, *links.pages, month.Next(), "next");
    }
    out += "</nav>\n";
}

void CModernWriter::AppendLink(std::string& out, const CChosenPath& pages, CMonth month,
                               std::string_view rel) const {
    out += "<a rel=\"";
    out += rel;
    out += "\" href=\"";
    out += UrlSafeTarget(pages.LinkTarget(month.Year(), month.Number()));
    out += "\">";
    AppendMonthTitle(out, month);
    out += "</a>";
}

void CModernWriter::AppendWeekdayRow(std::string& out, const CMonthShape& shape) const {
    out += "<thead>\n<tr>";
    if (m_weekNumbers) {
        out += "<td class=\"week\"></td>";
    }
    for (int column = 0; column < kDaysInWeek; ++column) {
        const auto day =
            static_cast<std::size_t>(WeekdayIndex(WeekdayAfter(shape.firstColumn, column)));
        const std::string& shortName = m_names.shortDayNames[day];
        out += "<th scope=\"col\">";
        if (shortName.empty() || shortName == m_names.dayNames[day]) {
            AppendEscapedHtml(out, m_names.dayNames[day]);
        } else {
            out += "<abbr title=\"";
            AppendEscapedHtml(out, m_names.dayNames[day]);
            out += "\">";
            AppendEscapedHtml(out, shortName);
            out += "</abbr>";
        }
        out += "</th>";
    }
    out += "</tr>\n</thead>\n";
}

void CModernWriter::AppendWeeks(std::string& out, CMonth month, const CMonthShape& shape) const {
    std::string datePrefix = "<time datetime=\"";
    AppendIsoMonth(datePrefix, month);
    datePrefix += '-';
    int day = 1 - shape.leadingBlanks;
    for (int row = 0; row < shape.Rows(); ++row) {
        out += "<tr>";
        if (m_weekNumbers) {
            out += "<th scope=\"row\" class=\"week\">";
            AppendNumber(out, RowWeekNumber(month, shape, row));
            out += "</th>";
        }
        for (int column = 0; column < kDaysInWeek; ++column, ++day) {
            if (day < 1 || day > shape.days) {
                out += "<td></td>";
            } else {
                AppendDay(out, month, datePrefix, day);
            }
        }
        out += "</tr>\n";
    }
}

void CModernWriter::AppendDay(std::string& out, CMonth month, std::string_view datePrefix,
                              int day) const {
    std::span<const CDayNote> notes;
    if (m_notes != nullptr) {
        notes = m_notes->ForDay(month.FirstPlace() + day - 1);
    }
    const bool holiday = !notes.empty() && notes.front().holiday;
    out += holiday ? "<td class=\"holiday\">" : "<td>";
    out += datePrefix;
    out += m_dayEnds[static_cast<std::size_t>(day)];
    if (!notes.empty()) {
        out += "<ul class=\"notes\">";
        for (const CDayNote& note : notes) {
            out += "<li>";
            if (!note.time.empty()) {
                AppendEscapedHtml(out, note.time);
                out += ' ';
            }
            AppendEscapedHtml(out, note.summary);
            out += "</li>";
        }
        out += "</ul>";
    }
    out += "</td>";
}

void CModernWriter::WriteIndex(COutputFile& out, CMonth first, CMonth last,
                               const CChosenPath& pages) const {
    std::string& page = m_buffer;
    page.clear();
    AppendHead(page, first, last);
    page += "<h1>";
    AppendRangeTitle(page, first, last);
    page += "</h1>\n";
    out.Append(page);
    for (CMonth month = first; month <= last;) {
        const int year = month.Year();
        page.clear();
        page += "<section class=\"index\" aria-labelledby=\"y";
        AppendPadded(page, year, 4);
        page += "\">\n<h2 id=\"y";
        AppendPadded(page, year, 4);
        page += "\">";
        AppendNumber(page, year);
        page += "</h2>\n<ul>\n";
        for (; month <= last && month.Year() == year; month = month.Next()) {
            page += "<li><a href=\"";
            page += UrlSafeTarget(pages.LinkTarget(month.Year(), month.Number()));
            page += "\">";
            AppendEscapedHtml(page,
                              m_names.monthNames[static_cast<std::size_t>(month.Number() - 1)]);
            page += "</a></li>\n";
        }
        page += "</ul>\n</section>\n";
        out.Append(page);
    }
    WritePageEnd(out);
}

}  // namespace quarnel
