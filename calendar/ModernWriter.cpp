#include "ModernWriter.h"

#include "CivilDays.h"
#include "ColorMix.h"
#include "HtmlText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace quarnel {

namespace {

constexpr int kShortestMonth = 28;
constexpr int kMonthLengths = 4;  // 28 to 31 days
constexpr int kMonthsInYear = 12;
// No month of another calendar is longer; its markup is kept for each length up to it.
constexpr int kLongestSpan = 31;
// The end of a year's section of the index.
constexpr std::string_view kIndexYearEnd = "</ul>\n</section>\n";
// A year page has no day cells of its own for the today script to mark.
constexpr std::string_view kYearPageEnd = "</div>\n</div>\n</main>\n</body>\n</html>\n";

// A count of months that divides a sheet; any other prints a month a sheet.
int SheetMonths(int months) {
    constexpr std::array<int, 6> kCounts = {1, 2, 3, 4, 6, 12};
    return std::find(kCounts.begin(), kCounts.end(), months) != kCounts.end() ? months : 1;
}

constexpr std::array<std::string_view, kDaysInWeek> kDayClasses = {"sun", "mon", "tue", "wed",
                                                                   "thu", "fri", "sat"};

// Sized so that a month reads on a 360-pixel phone (seven columns of short names, the week
// column narrower) and prints on one A4 or Letter sheet: six week rows of 2.9 cm, the heading
// and the weekday row stay within the 25.9 cm that Letter leaves inside 1 cm margins. On
// paper the heading is the table's first header row, which a browser repeats on every sheet
// that a month too full for one runs onto; `full` and `fuller` months print their notes
// smaller.
// The rules the month pages and the year pages share.
constexpr std::string_view kBaseRules =
    "body{margin:0;padding:.75rem;font-family:system-ui,sans-serif;line-height:1.3}\n"
    ".heading{display:flex;flex-wrap:wrap;align-items:baseline;justify-content:space-between;"
    "gap:.25rem 1rem;padding:.5rem .75rem;border:1px solid}\n"
    "h1{margin:0;font-size:1.5rem;font-weight:600}\n"
    "nav{display:flex;flex-wrap:wrap;gap:.25rem 1rem}\n"
    "table{width:100%;table-layout:fixed;border-collapse:collapse}\n"
    "th,td{padding:.25rem .35rem;vertical-align:top}\n"
    "thead th{text-align:start;font-weight:600;overflow:hidden;white-space:nowrap}\n"
    "abbr{text-decoration:none}\n"
    ".sr-only{position:absolute;width:1px;height:1px;margin:-1px;padding:0;overflow:hidden;"
    "clip:rect(0,0,0,0);white-space:nowrap;border:0}\n"
    ".week{width:2.5rem;text-align:center;font-size:.8rem;font-weight:normal}\n";

constexpr std::string_view kSheetRules =
    ".month{max-width:60rem;margin:0 auto 2rem}\n"
    "main>h1{max-width:60rem;margin:0 auto .75rem}\n"
    ".again{display:none}\n"
    // Notes wrap at their spaces and hyphens, and hyphenate a word longer than the column by
    // the page's language where the browser can; only a word that still does not fit is
    // broken anywhere.
    "tbody td{height:4.5rem;text-align:end;overflow-wrap:anywhere}\n"
    "td>time{font-weight:600}\n"
    ".notes{margin:.25rem 0 0;padding:0;list-style:none;text-align:start;font-size:.75rem;"
    "font-weight:normal;line-height:1.2;hyphens:auto}\n"
    ".notes li+li{margin-top:.15rem}\n"
    // A bar reaches over its cell's padding and the grid's line into the next cell, so that
    // the days of one event read as one bar; a gap holds a lane free. Both keep one height.
    // A bar's text takes the direction of its own words, not the page's, so that a Latin
    // summary on a right-to-left page starts at the left and is cut at its end.
    ".notes .bar,.notes .gap{box-sizing:border-box;height:calc(1.2em + 2px);white-space:nowrap;"
    "overflow:hidden;text-overflow:ellipsis}\n"
    ".notes .bar{margin:0 calc(-.35rem - 1px);padding:0 .35rem;border-top:1px solid;"
    "border-bottom:1px solid;unicode-bidi:plaintext;text-align:start}\n"
    "[dir=ltr] .bar-start,[dir=rtl] .bar-end{margin-left:0;padding-left:.25rem;"
    "border-left:1px solid;border-top-left-radius:.4em;border-bottom-left-radius:.4em}\n"
    "[dir=ltr] .bar-end,[dir=rtl] .bar-start{margin-right:0;padding-right:.25rem;"
    "border-right:1px solid;border-top-right-radius:.4em;border-bottom-right-radius:.4em}\n"
    // The text of a bar of N days in a row is laid over those days from its first: placed
    // from the day's list of notes (as wide as the cell inside its padding, --pad), above the
    // later cells, from the first day's text start to the last day's end less a bar end's
    // cap, a column further for each day (the list, two paddings and a grid line). It stands
    // at the bar's start in the page's direction and, too long for the bar, runs in its own
    // direction and is cut at its end.
    "tbody td{--pad:.35rem}\n"
    ".notes{position:relative}\n"
    ".notes .bar-text{position:absolute;z-index:1;overflow:hidden;text-overflow:ellipsis;"
    "white-space:nowrap;unicode-bidi:plaintext;inset-inline-start:-1px}\n"
    "[dir=ltr] .notes .bar-text{text-align:left}[dir=rtl] .notes .bar-text{text-align:right}\n"
    ".notes .bar-start>.bar-text{inset-inline-start:calc(.25rem + 1px)}\n"
    ".bar-days-2{inset-inline-end:calc(.25rem + 1px - (100% + 2 * var(--pad) + 1px))}\n"
    ".bar-days-3{inset-inline-end:calc(.25rem + 1px - 2 * (100% + 2 * var(--pad) + 1px))}\n"
    ".bar-days-4{inset-inline-end:calc(.25rem + 1px - 3 * (100% + 2 * var(--pad) + 1px))}\n"
    ".bar-days-5{inset-inline-end:calc(.25rem + 1px - 4 * (100% + 2 * var(--pad) + 1px))}\n"
    ".bar-days-6{inset-inline-end:calc(.25rem + 1px - 5 * (100% + 2 * var(--pad) + 1px))}\n"
    ".bar-days-7{inset-inline-end:calc(.25rem + 1px - 6 * (100% + 2 * var(--pad) + 1px))}\n"
    ".holiday>time{display:inline-block;min-width:1.5em;padding:0 .25em;border:2px solid;"
    "border-radius:1em;text-align:center}\n"
    ".today{outline:3px solid;outline-offset:-3px}\n"
    ".index{max-width:60rem;margin:0 auto 1rem;padding:.5rem .75rem;border:1px solid}\n"
    ".index h2{margin:0;font-size:1.25rem;font-weight:600}\n"
    ".index ul{display:flex;flex-wrap:wrap;gap:.25rem 1rem;margin:.5rem 0;padding:0;"
    "list-style:none}\n"
    "@media (max-width:30rem){body{padding:.2rem}th,td{padding:.1rem;font-size:.8rem}"
    "tbody td{height:2.5rem;--pad:.1rem}.week{width:1.4rem}.notes{font-size:.7rem}}\n";

// A month a sheet.
constexpr std::string_view kMonthPrintRules =
    "@media print{body{padding:0}.month{max-width:none;margin:0;break-inside:avoid;"
    "page-break-inside:avoid}.month+.month{break-before:page;page-break-before:always}"
    ".month>.heading,nav{display:none}.again{display:table-row}"
    ".again td{padding:.4rem .6rem;font-size:1.5rem;font-weight:600;text-align:start}"
    "tbody td{height:2.9cm}.full .notes{font-size:.6rem;line-height:1.1}"
    ".full .notes li+li{margin-top:0}.fuller .notes{margin-top:0;font-size:.5rem}"
    ".fuller tbody td{padding-top:.1rem;padding-bottom:.1rem}}\n";

// Several months a sheet: on screen the months flow by the width they have, one column on a
// phone; on paper each sheet is a grid of fixed height, so that no month runs onto the next
// sheet, and the type is sized for the grid's cells (put in by SheetRules). A month's paint is
// contained as well as clipped: Chromium otherwise lays what overflow hides onto blank sheets
// after the last.
constexpr std::string_view kSheetsScreenRules =
    "main{display:flex;flex-wrap:wrap;gap:1.5rem;align-items:flex-start}main>h1{flex-basis:100%}"
    ".sheet{display:contents}.month{flex:1 1 24rem;margin:0}\n";
constexpr std::string_view kSheetsPrintRules =
    "body{padding:0}main{display:block}.month>.heading,nav{display:none}"
    ".again{display:table-row}"
    ".again td{padding:.2em .4em;font-size:1.2em;font-weight:600;text-align:start}"
    ".sheet{display:grid;gap:4mm;overflow:hidden;break-after:page;page-break-after:always}"
    ".sheet:last-child{break-after:auto;page-break-after:auto}"
    ".month{max-width:none;margin:0;overflow:hidden;contain:paint;break-inside:avoid;"
    "page-break-inside:avoid}"
    ".month table{height:100%}th,td{padding:.1em .2em;font-size:1em}"
    "tbody td{height:auto;--pad:.2em}"
    ".week{width:1.8em;font-size:.8em}.notes{margin:0;font-size:.8em}";
// A day's notes printed as one mark, their text kept for screen readers as on screen; `notes`
// selects the notes it applies to.
std::string NoteMarks(std::string_view notes) {
    std::string rules(notes);
    rules += "{display:inline;margin:0 .15em}";
    rules += notes;
    rules +=
        " li{position:absolute;width:1px;height:1px;margin:-1px;padding:0;overflow:hidden;"
        "clip:rect(0,0,0,0);white-space:nowrap;border:0}";
    rules += notes;
    rules += "::before{content:\"\\2022\"}";
    return rules;
}
// The smaller notes of a busy month at two to four a sheet, in the sheet's type.
constexpr std::string_view kSheetNoteSizes =
    ".full .notes{font-size:.65em;line-height:1.1}.full .notes li+li{margin-top:0}"
    ".fuller .notes{font-size:.55em}";

// A year page: its months in a grid of small tables, each day a link to its cell on the month
// page; a day with notes is marked with a dot and a holiday's number ringed, and what they
// are is said to screen readers.
constexpr std::string_view kYearRules =
    ".year{max-width:75rem;margin:0 auto 1rem}"
    ".months{display:grid;grid-template-columns:repeat(auto-fill,minmax(min(100%,16rem),1fr));"
    "gap:1rem;margin-top:.75rem}"
    ".mini h2{margin:0 0 .25rem;padding:.1rem .4rem;font-size:1rem;font-weight:600}"
    ".year a:focus-visible{outline:2px solid;outline-offset:1px}"
    ".mini tbody td{height:auto;padding:.15rem;text-align:center}"
    ".mini td a{display:inline-block;min-width:1.6em;text-decoration:none}"
    ".mini .noted a::after{content:\"\\2022\"}"
    ".mini .holiday a{border:2px solid;border-radius:1em}\n";

// The printable part of a sheet inside its 1 cm margins, in millimetres, and the grid of
// months that fills it: the grid's columns follow the sheet's longer side.
struct CSheet {
    double width;
    double height;
    int columns;
    int rows;
};

CSheet SheetOf(Paper paper, bool landscape, int months) {
    double width = 210;
    double height = 297;
    if (paper == Paper::Letter) {
        width = 215.9;
        height = 279.4;
    } else if (paper == Paper::A3) {
        width = 297;
        height = 420;
    }
    if (landscape) {
        std::swap(width, height);
    }
    // Upright: one column up to three months, then two, then three; sideways the other way.
    int shortSide = months <= 3 ? 1 : months <= 6 ? 2 : 3;
    int longSide = months / shortSide;
    if (months == 4) {
        shortSide = longSide = 2;
    }
    // A little below the margins' box, so that rounding never pushes a sheet onto the next.
    const double inner = 22;
    return landscape ? CSheet{width - inner, height - inner, longSide, shortSide}
                     : CSheet{width - inner, height - inner, shortSide, longSide};
}

std::string_view PaperName(Paper paper) {
    switch (paper) {
        case Paper::Letter:
            return "letter";
        case Paper::A3:
            return "A3";
        case Paper::A4:
            break;
    }
    return "A4";
}

void AppendMillimetres(std::string& out, double value) {
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1).ptr;
    out.append(digits, end);
    out += "mm";
}

std::string PageRule(Paper paper, bool landscape) {
    std::string rule = "@page{size:";
    rule += PaperName(paper);
    rule += landscape ? " landscape;margin:1cm}\n" : " portrait;margin:1cm}\n";
    return rule;
}

// The size of each month in the grid of one sheet of `months` months, `height` millimetres
// high (less what stands above it), and type small enough that a month's eight rows (heading,
// weekdays, six weeks) and eight columns keep within its cell: a line takes about half a
// point's size in millimetres, a column four digits' width, and notes as text take about
// three lines more a row.
struct CSheetGrid {
    double monthWidth;   // mm
    double monthHeight;  // mm
    double points;       // the type's size
};

constexpr double kSheetGap = 4;  // mm between two months

CSheetGrid GridOf(const CSheet& sheet, double height, bool marks) {
    const double monthWidth = (sheet.width - kSheetGap * (sheet.columns - 1)) / sheet.columns;
    const double monthHeight = (height - kSheetGap * (sheet.rows - 1)) / sheet.rows;
    const double rowHeight = monthHeight / 8;
    const double columnWidth = monthWidth / 8;
    return {monthWidth, monthHeight,
            std::min({11.0, rowHeight * (marks ? 1.9 : 0.6), columnWidth / 0.9})};
}

std::string GridRules(const CSheet& sheet, double height, bool marks) {
    const CSheetGrid grid = GridOf(sheet, height, marks);
    std::string rules = "grid-template-columns:repeat(";
    rules += std::to_string(sheet.columns);
    rules += ",minmax(0,1fr));grid-template-rows:repeat(";
    rules += std::to_string(sheet.rows);
    rules += ",minmax(0,1fr));height:";
    AppendMillimetres(rules, height);
    rules += ";font-size:";
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, grid.points, std::chars_format::fixed, 1).ptr;
    rules.append(digits, end);
    rules += "pt";
    return rules;
}

// A week row's height on paper at a month a sheet: 2.9 cm, unless a sheet on its side leaves
// too little height for six of them below the heading and the weekday row; the rows then
// share what the sheet leaves after those two rows and the week rows' padding and lines
// (4 cm, which Chromium keeps within).
double MonthRowMillimetres(Paper paper, bool landscape) {
    constexpr double kHeadingRows = 40;
    constexpr double kUprightRow = 29;
    return landscape ? std::min(kUprightRow, (SheetOf(paper, true, 1).height - kHeadingRows) / 6)
                     : kUprightRow;
}

// The print rules of the pages that hold months: one a sheet as the pages always had, or
// the sheets' grid. At two to four a sheet a busy month prints its notes smaller (`full`,
// `fuller`) or as marks (`marks`), as the estimate of its notes chooses; at six and twelve
// every month's notes are marks.
std::string MonthPrintRules(Paper paper, bool landscape, int months) {
    std::string rules = PageRule(paper, landscape);
    if (months <= 1) {
        rules += kMonthPrintRules;
        const double row = MonthRowMillimetres(paper, landscape);
        if (landscape && row < 29) {
            rules += "@media print{tbody td{height:";
            AppendMillimetres(rules, row);
            rules += "}}\n";
        }
        return rules;
    }
    const CSheet sheet = SheetOf(paper, landscape, months);
    const bool marks = months >= 6;
    rules += kSheetsScreenRules;
    rules += "@media print{";
    rules += kSheetsPrintRules;
    rules += ".sheet{";
    rules += GridRules(sheet, sheet.height, marks);
    rules += "}";
    if (marks) {
        rules += NoteMarks(".notes");
    } else {
        rules += kSheetNoteSizes;
        rules += NoteMarks(".marks .notes");
    }
    rules += "}\n";
    return rules;
}

// A year page prints on one sheet: its heading, then the grid of its months below it. A year
// of another calendar with a thirteenth month keeps the twelve months' columns and gains a row.
std::string YearPrintRules(Paper paper, bool landscape, int months) {
    constexpr double kHeading = 14;
    CSheet sheet = SheetOf(paper, landscape, kMonthsInYear);
    sheet.rows = std::max(sheet.rows, (months + sheet.columns - 1) / sheet.columns);
    std::string rules = PageRule(paper, landscape);
    rules += kYearRules;
    rules +=
        "@media print{body{padding:0}nav{display:none}.year{max-width:none;margin:0}"
        ".year>.heading{padding:1mm 2mm}.year h1{font-size:14pt}"
        ".months{margin-top:2mm;gap:4mm;overflow:hidden;";
    rules += GridRules(sheet, sheet.height - kHeading, true);
    rules +=
        "}.mini{overflow:hidden;break-inside:avoid;page-break-inside:avoid}"
        ".mini h2{font-size:1.1em}.mini th,.mini td{font-size:1em;padding:.05em .15em}}\n";
    return rules;
}

// Marks the cell of the reader's own date, if the page holds it, each time the page is read.
constexpr std::string_view kTodayScript =
    "<script>\n"
    "(()=>{const d=new Date(),p=(n,w)=>String(n).padStart(w,\"0\"),"
    "t=document.querySelector(`time[datetime=\"${p(d.getFullYear(),4)}-"
    "${p(d.getMonth()+1,2)}-${p(d.getDate(),2)}\"]`);"
    "if(t){t.parentElement.classList.add(\"today\");"
    "t.parentElement.setAttribute(\"aria-current\",\"date\")}})();\n"
    "</script>\n";

// How much of a printed sheet a month's notes take, estimated from the print rules above on
// the chosen paper and orientation, in CSS pixels (96 to the inch). A character of a note
// takes 0.58 of the font's size and a wide (CJK) one twice that: half the size, as a plain
// average, let Chromium wrap "18:00 Evening run along the river" on four lines at 12 px where
// three were counted, and a busy February spill onto a second sheet.
constexpr double kCharWidth = 0.58;  // of the font's size
constexpr double kPixelsPerMillimetre = 96 / 25.4;
constexpr double kPixelsPerPoint = 96.0 / 72;
constexpr double kBarLines = 2;  // px a bar's borders add to its line

constexpr std::array<std::string_view, 4> kSectionOpen = {
    "<section class=\"month\" aria-labelledby=\"m",
    "<section class=\"month full\" aria-labelledby=\"m",
    "<section class=\"month full fuller\" aria-labelledby=\"m",
    "<section class=\"month marks\" aria-labelledby=\"m"};
constexpr std::size_t kMarksSize = 3;

void AppendPadded(std::string& out, long long value, int width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    if (count < static_cast<std::size_t>(width)) {
        out.append(static_cast<std::size_t>(width) - count, '0');
    }
    out.append(digits, count);
}

// "-02", as a datetime attribute or an id goes on after the year.
void AppendMonthSuffix(std::string& out, int number) {
    out += '-';
    AppendPadded(out, number, 2);
}

void Put(std::string& out, std::string_view text) {
    out += text;
}

void Put(CMonthMarkup& out, std::string_view text) {
    out.Append(text);
}

// A date put together from the template; the year by `year(out)`.
template <typename Out, typename Year>
void AppendDate(Out& out, const CDateTemplate& date, int month, int day, Weekday weekday,
                Year&& year) {
    for (const CDateTemplate::CPiece& piece : date.pieces) {
        switch (piece.field) {
            case CDateTemplate::Field::Text:
                Put(out, piece.text);
                break;
            case CDateTemplate::Field::Year:
                year(out);
                break;
            case CDateTemplate::Field::Month:
                Put(out, date.months[static_cast<std::size_t>(month - 1)]);
                break;
            case CDateTemplate::Field::Day:
                Put(out, date.days[static_cast<std::size_t>(day - 1)]);
                break;
            case CDateTemplate::Field::Weekday:
                Put(out, date.weekdays[static_cast<std::size_t>(WeekdayIndex(weekday))]);
                break;
        }
    }
}

std::string Escaped(std::string_view text) {
    std::string escaped;
    AppendEscapedHtml(escaped, text);
    return escaped;
}

CDateTemplate Escaped(CDateTemplate date) {
    for (CDateTemplate::CPiece& piece : date.pieces) {
        piece.text = Escaped(piece.text);
    }
    for (std::string& text : date.months) {
        text = Escaped(text);
    }
    for (std::string& text : date.weekdays) {
        text = Escaped(text);
    }
    for (std::string& text : date.days) {
        text = Escaped(text);
    }
    return date;
}

// The number of characters of a note, a wide one counted twice.
std::size_t WidthOf(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        // U+1100 and above begin with E1 or more: Hangul, CJK and the like.
        width += byte >= 0xE1 ? 2 : 1;
    }
    return width;
}

// The lines that a note's time and summary take in a column `lineChars` characters wide when
// a browser wraps them at their spaces, breaking a word wider than the column at its edge:
// words move whole to the next line, so the lines are more than the characters alone say.
double WrappedLines(std::string_view time, std::string_view summary, double lineChars) {
    double lines = 1;
    double line = 0;  // the width taken on the last line
    for (const std::string_view text : {time, summary}) {
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t space = std::min(text.find(' ', at), text.size());
            const auto word = static_cast<double>(WidthOf(text.substr(at, space - at)));
            at = space + 1;
            if (word == 0) {
                continue;
            }
            if (line > 0 && line + 1 + word <= lineChars) {
                line += 1 + word;
                continue;
            }
            if (line > 0) {
                ++lines;
            }
            for (line = word; line > lineChars; line -= lineChars) {
                ++lines;
            }
        }
    }
    return lines;
}

// The rem that a short text of the week column takes at its size (.8rem), measured in
// Chromium's sans-serif: a Latin or Cyrillic letter or digit about 0.62 em ("Woche" 40.7 px,
// "Sem." 29.6 px, "48/49" 34 px at 12.8 px), an Arabic letter 0.45 em ("الأسبوع" 39.7 px), a
// wide (CJK) character 1 em.
double WeekColumnRem(std::string_view utf8) {
    double ems = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        ems += byte >= 0xE1 ? 1.0 : byte >= 0xD8 && byte <= 0xDB ? 0.45 : 0.62;
    }
    return ems * 0.8;
}

void AppendRem(std::string& out, double value) {
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    out.append(digits, end);
    out += "rem";
}

// The week column's widths in the base rules (rem): elsewhere, and on narrow screens.
constexpr double kWideWeekColumn = 2.5;
constexpr double kNarrowWeekColumn = 1.4;

// The narrow screens' week column: wide enough for its header and for "48/" of two weeks.
double NarrowWeekColumnRem(std::string_view narrow) {
    constexpr double kNarrowPadding = .2;
    return std::max(kNarrowWeekColumn, WeekColumnRem(narrow) + kNarrowPadding);
}

// The week column elsewhere: wide enough for its header and, where rows may hold days of two
// weeks, for "48/49".
double WideWeekColumnRem(std::string_view shown, bool twoWeekRows) {
    constexpr double kWidePadding = .7;
    return std::max({kWideWeekColumn, WeekColumnRem(shown) + kWidePadding,
                     twoWeekRows ? WeekColumnRem("00/00") + kWidePadding : 0.0});
}

// The week column is made wide enough for its header, `shown` on wide screens and `narrow` on
// narrow ones (a CLDR name may be longer than the column: "Woche", "sem.", "الأسبوع"), and,
// where rows may hold days of two weeks, for "48/49" (narrow columns break it after the slash).
std::string WeekColumnRules(std::string_view shown, std::string_view narrow, bool twoWeekRows) {
    const double wide = WideWeekColumnRem(shown, twoWeekRows);
    const double small = NarrowWeekColumnRem(narrow.empty() ? shown : narrow);
    std::string rules = ".week .narrow{display:none}\n";
    if (wide > kWideWeekColumn) {
        rules += ".week{width:";
        AppendRem(rules, wide);
        rules += "}\n";
    }
    rules += "@media (max-width:30rem){.week .wide{display:none}.week .narrow{display:inline}";
    // The wide rule above would hold on narrow screens too, after the base rules' own.
    if (small > kNarrowWeekColumn || wide > kWideWeekColumn) {
        rules += ".week{width:";
        AppendRem(rules, small);
        rules += "}";
    }
    rules += "}\n";
    return rules;
}

// A bold header's width in ems, estimated on the wide side from its characters (Chromium's
// sans-serif measured): a CJK or Hangul character an em, an Arabic or Hebrew letter half of
// one ("الخميس" 3.4, "خميس" 2.8), a Devanagari or Thai one 0.6, a Latin, Greek or Cyrillic
// letter three quarters ("Mon" 2.2), a full stop or space 0.3.
double HeaderEms(std::string_view utf8) {
    double ems = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        ems += byte >= 0xE1                   ? 1.0
               : byte == 0xE0                 ? 0.6
               : byte >= 0xD6 && byte <= 0xDB ? 0.5
               : byte == '.' || byte == ' '   ? 0.3
                                              : 0.75;
    }
    return ems;
}

// The first of the sets of weekday names whose every name fits a column `room` ems wide, or
// the last set; a set with an empty name is passed over.
const std::array<std::string, 7>& FittingDayNames(
    std::initializer_list<const std::array<std::string, 7>*> sets, double room) {
    const std::array<std::string, 7>* chosen = *sets.begin();
    for (const std::array<std::string, 7>* names : sets) {
        if (std::any_of(names->begin(), names->end(),
                        [](const std::string& name) { return name.empty(); })) {
            continue;
        }
        chosen = names;
        if (std::all_of(names->begin(), names->end(),
                        [room](const std::string& name) { return HeaderEms(name) <= room; })) {
            break;
        }
    }
    return *chosen;
}

// Below 30rem the weekday headers take the narrow names where they have them.
constexpr std::string_view kNarrowDayRules =
    "thead .narrow{display:none}\n"
    "@media (max-width:30rem){thead .wide{display:none}thead .narrow{display:inline}}\n";

// Where the reader's system forces its own colours, the tints are gone: a weekend's cells are
// ruled above and below by a double line instead, which the bars running across them leave
// whole (a year page's weekend columns at their sides); a holiday keeps its ring, today its
// outline. A bar's text, laid over the grid's lines, takes the ground the bar's cells lost.
constexpr std::string_view kForcedColorRules =
    "@media (forced-colors:active){thead th.weekend,td.weekend{border-block:5px double}"
    "col.weekend{border-inline:5px double}.notes .bar-text{background:Canvas}}\n";

// The <style> element: the scheme's colours, then the sheet's rules. The links take the
// heading's text colour, so that they read as well as the heading. Weekends and the grid's
// lines are the page and the weekday row moved toward the weekday row's text; a holiday's
// number is ringed in the heading's colours, which keeps it apart where colours are forced or
// look alike; the bars of events are the heading's colours, lightened.
// `rules` are the month pages' own; empty for a year page.
std::string StyleElement(const CColorSet& colors, std::string_view rules,
                         std::string_view printRules) {
    const auto hex = [&colors](ColorRole role) { return "#" + colors[role]; };
    const std::string& page = colors[ColorRole::PageBackground];
    const std::string& dayBackground = colors[ColorRole::DayBackground];
    const std::string& dayForeground = colors[ColorRole::DayForeground];
    const std::string& monthBackground = colors[ColorRole::MonthBackground];
    const std::string& monthForeground = colors[ColorRole::MonthForeground];
    std::string style = "<style>\n";
    const std::optional<std::string> ink = InkOn(page);
    style += "html,body{background:" + hex(ColorRole::PageBackground) +
             (ink ? ";color:" + *ink : std::string()) + "}\n";
    style += ".heading,.index,.again td{background:" + hex(ColorRole::MonthBackground) +
             ";color:" + hex(ColorRole::MonthForeground) + "}\n";
    style += ".heading a,.index a{color:" + hex(ColorRole::MonthForeground) + "}\n";
    style += "thead th{background:" + hex(ColorRole::DayBackground) +
             ";color:" + hex(ColorRole::DayForeground) + "}\n";
    style += "thead th.weekend{background:" + MixedColor(dayBackground, dayForeground, 12) + "}\n";
    // The year pages give their weekends' columns the tint instead of each cell.
    style += (rules.empty() ? "col.weekend{background:" : "td.weekend{background:") +
             MixedColor(page, dayForeground, 7) + "}\n";
    style += "th,td{border:1px solid " + MixedColor(page, dayForeground, 40) + "}\n";
    style += ".holiday>time{background:" + hex(ColorRole::MonthBackground) +
             ";color:" + hex(ColorRole::MonthForeground) +
             ";border-color:" + hex(ColorRole::MonthForeground) + "}\n";
    style += ".today{outline-color:" + hex(ColorRole::MonthForeground) + "}\n";
    if (rules.empty()) {
        // A year page's month headings in the heading's colours, its days in the weekday
        // row's ink on the page, visited or not; a focused link outlined in its own colour.
        style += ".mini h2{background:" + hex(ColorRole::MonthBackground) +
                 ";color:" + hex(ColorRole::MonthForeground) + "}\n";
        style += ".mini h2 a{color:" + hex(ColorRole::MonthForeground) + "}\n";
        style += ".mini td a{color:" + hex(ColorRole::DayForeground) + "}\n";
    }
    style += ".notes .bar{background:" + MixedColor(monthBackground, monthForeground, 15) +
             ";color:" + hex(ColorRole::MonthForeground) +
             ";border-color:" + MixedColor(monthBackground, monthForeground, 45) + "}\n";
    style += kBaseRules;
    style += kForcedColorRules;
    style += rules;
    style += printRules;
    style += "</style>\n";
    return style;
}

// The class of a fragment's outer element, to which its style sheet is scoped.
constexpr std::string_view kFragmentClass = "quarnel-cal";

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// One selector of the page's sheet for a fragment: what the page's root and body carry goes
// to the fragment's outer element (its lang and dir included), everything else lies within
// it, and headings stand one level lower, under the site's own.
std::string ScopedSelector(std::string_view selector) {
    const std::string scope = "." + std::string(kFragmentClass);
    if (selector == "html" || selector == "body") {
        return scope;
    }
    std::string lowered;
    for (std::size_t i = 0; i < selector.size(); ++i) {
        const bool starts = i == 0 || !IsNameChar(selector[i - 1]);
        if (starts && selector[i] == 'h' && i + 1 < selector.size() &&
            (selector[i + 1] == '1' || selector[i + 1] == '2') &&
            (i + 2 == selector.size() || !IsNameChar(selector[i + 2]))) {
            lowered += 'h';
            lowered += static_cast<char>(selector[i + 1] + 1);
            ++i;
        } else {
            lowered += selector[i];
        }
    }
    if (lowered.starts_with("body")) {
        return scope + lowered.substr(4);
    }
    return lowered.starts_with('[') ? scope + lowered : scope + " " + lowered;
}

// The rules of `sheet` (our own, so no strings or comments hold braces) from `at` to the end
// of the block they stand in, scoped for a fragment; @page would set the site's own sheets
// and is left out.
std::string ScopedRules(std::string_view sheet, std::size_t& at) {
    std::string out;
    while (at < sheet.size()) {
        if (sheet[at] == '\n' || sheet[at] == ' ') {
            ++at;
            continue;
        }
        if (sheet[at] == '}') {
            ++at;
            break;
        }
        const std::size_t open = sheet.find('{', at);
        const std::string_view prelude = sheet.substr(at, open - at);
        at = open + 1;
        if (prelude.starts_with("@media")) {
            out += prelude;
            out += '{';
            out += ScopedRules(sheet, at);
            out += "}\n";
            continue;
        }
        const std::size_t close = sheet.find('}', at);
        const std::string_view body = sheet.substr(at, close - at);
        at = close + 1;
        if (prelude.starts_with("@page")) {
            continue;
        }
        std::string selectors;
        std::size_t from = 0;
        while (from <= prelude.size()) {
            const std::size_t comma = std::min(prelude.find(',', from), prelude.size());
            const std::string scoped = ScopedSelector(prelude.substr(from, comma - from));
            if (selectors != scoped && !selectors.ends_with("," + scoped)) {
                selectors += (selectors.empty() ? "" : ",") + scoped;
            }
            from = comma + 1;
        }
        out += selectors;
        out += '{';
        out += body;
        out += '}';
        if (!out.ends_with("}}")) {
            out += '\n';
        }
    }
    return out;
}

// The page's style element as a style sheet of its own, scoped to a fragment's outer element.
std::string ScopedSheet(std::string_view styleElement) {
    constexpr std::string_view kOpen = "<style>\n";
    constexpr std::string_view kClose = "</style>\n";
    const std::string_view sheet =
        styleElement.substr(kOpen.size(), styleElement.size() - kOpen.size() - kClose.size());
    std::size_t at = 0;
    return ScopedRules(sheet, at);
}

}  // namespace

CModernWriter::CModernWriter(const CGenerationOptions& options, const CLocaleNames& names,
                             const CColorSet& colors, const CDayNotes* notes)
    : m_showDayOfWeek(options.m_showDayOfWeek),
      m_firstDayOfWeek(options.m_firstDayOfWeek),
      m_weekNumbers(options.m_weekNumbers),
      m_markToday(options.m_markToday),
      m_offersFeed(options.m_offersFeed),
      m_siteUrl(options.m_siteUrl),
      m_fragment(options.m_fragment),
      m_monthsPerSheet(options.m_layout == Layout::OneFile ? SheetMonths(options.m_monthsPerSheet)
                                                           : 1),
      m_yearPages(options.m_yearPages && options.m_layout == Layout::FilePerMonth),
      m_addLinks(options.m_addLinks),
      m_printRoom(PrintRoomOf(options, m_monthsPerSheet)),
      m_names(names),
      m_notes(notes != nullptr && !notes->Empty() ? notes : nullptr),
      m_shapes(static_cast<std::size_t>(kDaysInWeek * kMonthLengths * kMonthsInYear)),
      m_spanShapes(static_cast<std::size_t>(kDaysInWeek * (kLongestSpan + 1))) {
    for (std::size_t digit = 0; digit < m_digits.size(); ++digit) {
        m_digits[digit] = names.digits[digit].empty()
                              ? std::string(1, static_cast<char>('0' + digit))
                              : names.digits[digit];
    }
    for (std::size_t month = 0; month < m_monthNames.size(); ++month) {
        m_monthNames[month] = Escaped(names.monthNames[month]);
    }
    for (std::size_t day = 0; day < m_dayNames.size(); ++day) {
        m_dayNames[day] = Escaped(names.dayNames[day]);
        m_shortDayNames[day] = Escaped(names.shortDayNames[day]);
        m_dayClasses[day] = kDayClasses[day];
        if (names.weekend[day]) {
            m_dayClasses[day] += " weekend";
        }
    }
    for (std::size_t day = 0; day < m_dayNumbers.size(); ++day) {
        AppendNumber(m_dayNumbers[day], static_cast<long long>(day + 1));
    }
    // Without the locale's patterns, the month's name and its year, and the year alone.
    CDateTemplate heading = names.monthHeading;
    if (heading.Empty()) {
        heading = {};
        heading.pieces = {{CDateTemplate::Field::Month, {}},
                          {CDateTemplate::Field::Text, " "},
                          {CDateTemplate::Field::Year, {}}};
        heading.months = names.monthNames;
    }
    m_monthHeading = Escaped(std::move(heading));
    CDateTemplate year = names.yearHeading;
    if (year.Empty()) {
        year = {};
        year.pieces = {{CDateTemplate::Field::Year, {}}};
    }
    m_yearHeading = Escaped(std::move(year));
    m_fullDate = Escaped(names.fullDate);
    m_weekShortName = Escaped(names.weekShortName);
    m_weekName = Escaped(names.weekName);
    m_yearName = Escaped(names.yearName);
    m_yearNamed = !m_yearName.empty() &&
                  std::none_of(m_yearHeading.pieces.begin(), m_yearHeading.pieces.end(),
                               [](const CDateTemplate::CPiece& piece) {
                                   return piece.field == CDateTemplate::Field::Text &&
                                          piece.text.find_first_not_of(" .") != std::string::npos;
                               });
    m_weekNarrowName = Escaped(names.weekNarrowName);
    const std::string listOfTwo = Escaped(names.listOfTwo);
    const std::size_t place0 = listOfTwo.find("{0}");
    const std::size_t place1 = listOfTwo.find("{1}");
    if (place0 != std::string::npos && place1 != std::string::npos && place0 < place1) {
        m_listOfTwo = {listOfTwo.substr(0, place0),
                       listOfTwo.substr(place0 + 3, place1 - place0 - 3),
                       listOfTwo.substr(place1 + 3)};
    }

    std::string weekRules;
    const std::string_view weekShown = m_weekShortName.empty() ? m_weekName : m_weekShortName;
    const bool twoWeekRows = !m_showDayOfWeek || m_firstDayOfWeek != Weekday::Monday;
    if (m_weekNumbers) {
        weekRules = WeekColumnRules(weekShown, m_weekNarrowName, twoWeekRows);
    }
    ChooseNarrowDayNames(names, weekShown, twoWeekRows);
    if (std::any_of(m_narrowDayNames.begin(), m_narrowDayNames.end(),
                    [](const std::string& name) { return !name.empty(); })) {
        weekRules += kNarrowDayRules;
    }
    m_style = StyleElement(colors, std::string(kSheetRules) + weekRules,
                           MonthPrintRules(options.m_paper, options.m_landscape, m_monthsPerSheet));
    if (m_yearPages) {
        m_yearStyle = StyleElement(
            colors, {},
            YearPrintRules(options.m_paper, options.m_landscape, kMonthsInYear) + weekRules);
        m_longYearStyle = StyleElement(
            colors, {},
            YearPrintRules(options.m_paper, options.m_landscape, kMonthsInYear + 1) + weekRules);
    }
}

CModernWriter::~CModernWriter() = default;

// A month a sheet: the week rows have the sheet less the heading row (44 px), the weekday row
// (29 px) and a little for the lines; a row's cells are as high as it prints at least. A
// cell's padding and lines take 9 px (4.2 px in the `fuller` months), its day number 20.8 px
// and the notes' margin 4 px (none in the `fuller` months); a day's column is the sheet's
// width less the week column (40 px), a seventh of it less its padding (12 px).
// Several a sheet, in the sheet's type F: the heading row takes 2.04 F and a line, the weekday
// row 1.5 F and a line; a cell's padding and line .2 F and a line, its day number 1.3 F and
// the ring of a holiday's number 4 px more; the week column takes 1.8 F, a day column's
// padding .4 F.
CModernWriter::CPrintRoom CModernWriter::PrintRoomOf(const CGenerationOptions& options,
                                                     int monthsPerSheet) {
    constexpr double kLines = 7;
    if (monthsPerSheet <= 1) {
        const CSheet sheet = SheetOf(options.m_paper, options.m_landscape, 1);
        return {sheet.height * kPixelsPerMillimetre - 44 - 29 - kLines,
                MonthRowMillimetres(options.m_paper, options.m_landscape) * kPixelsPerMillimetre,
                (sheet.width * kPixelsPerMillimetre - 40) / kDaysInWeek - 12,
                {{{12, 14.4, 2.4, 9, 24.8}, {9.6, 10.6, 0, 9, 24.8}, {8, 8.8, 0, 4.2, 20.8}}},
                false};
    }
    const CSheet sheet = SheetOf(options.m_paper, options.m_landscape, monthsPerSheet);
    const CSheetGrid grid = GridOf(sheet, sheet.height, monthsPerSheet >= 6);
    const double type = grid.points * kPixelsPerPoint;
    const bool headerRow = options.m_showDayOfWeek || options.m_weekNumbers;
    const double weekColumn = options.m_weekNumbers ? 1.8 * type : 0;
    const double inset = 0.2 * type + 1;
    const double number = 1.3 * type + 4;
    return {grid.monthHeight * kPixelsPerMillimetre - (2.04 * type + 1) -
                (headerRow ? 1.5 * type + 1 : 0) - kLines,
            1.3 * type,
            (grid.monthWidth * kPixelsPerMillimetre - weekColumn) / kDaysInWeek - 0.4 * type - 1,
            {{{0.8 * type, 0.96 * type, 2.4, inset, number},
              {0.65 * type, 0.715 * type, 0, inset, number},
              {0.55 * type, 0.605 * type, 0, inset, number}}},
            true};
}

void CModernWriter::WritePageHead(COutputFile& out, CMonth first, CMonth last) const {
    m_monthsWritten = 0;
    m_buffer.clear();
    if (m_fragment) {
        AppendFragmentOpen(m_buffer);
    } else {
        AppendHead(m_buffer, first, last);
    }
    out.Append(m_buffer);
}

void CModernWriter::WritePageEnd(COutputFile& out) const {
    if (m_monthsPerSheet > 1) {
        out.Append("</div>\n");
    }
    if (!m_fragment) {
        out.Append("</main>\n");
    }
    if (m_markToday) {
        out.Append(kTodayScript);
    }
    out.Append(m_fragment ? "</div>\n" : "</body>\n</html>\n");
}

// A fragment's outer element carries what the page's root element would: its language and
// direction, and the class its style sheet is scoped to.
void CModernWriter::AppendFragmentOpen(std::string& out) const {
    out += "<div class=\"";
    out += kFragmentClass;
    out += "\" lang=\"";
    AppendEscapedHtml(out, m_names.languageTag);
    out += m_names.rightToLeft ? "\" dir=\"rtl\">\n" : "\" dir=\"ltr\">\n";
}

void CModernWriter::AppendHead(std::string& out, CMonth first, CMonth last) const {
    AppendHeadStart(out);
    AppendRangeTitle(out, first, last);
    AppendHeadEnd(out, m_style);
}

void CModernWriter::AppendHeadEnd(std::string& out, std::string_view style,
                                  std::string_view extraStyle) const {
    out += "</title>\n";
    out += style;
    out += extraStyle;
    out += "</head>\n<body>\n<main>\n";
}

void CModernWriter::AppendHeadStart(std::string& out) const {
    out += "<!DOCTYPE html>\n<html lang=\"";
    AppendEscapedHtml(out, m_names.languageTag);
    out += m_names.rightToLeft ? "\" dir=\"rtl\">\n" : "\" dir=\"ltr\">\n";
    out +=
        "<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
}

void CModernWriter::AppendRangeTitle(std::string& out, CMonth first, CMonth last) const {
    AppendMonthTitle(out, first);
    if (last != first) {
        out += " \xE2\x80\x93 ";  // an en dash between the ends
        AppendMonthTitle(out, last);
    }
}

void CModernWriter::AppendMonthTitle(std::string& out, CMonth month) const {
    AppendDate(
        out, m_monthHeading, month.Number(), 1, month.FirstWeekday(),
        [&](std::string& text) { AppendNumber(text, month.Year(), m_monthHeading.yearDigits); });
}

void CModernWriter::AppendYearTitle(std::string& out, int year) const {
    AppendDate(out, m_yearHeading, 1, 1, Weekday::Sunday,
               [&](std::string& text) { AppendNumber(text, year, m_yearHeading.yearDigits); });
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

// A row that does not begin on Monday holds days of two weeks: both are shown, so that each
// day's week can be read off its row, and the break may fall after the slash in a narrow
// column. A screen reader would say "9/10" as a fraction or a date, so it hears the two
// numbers as the language lists them; without the language's list the slash is said.
void CModernWriter::AppendWeeks(std::string& out, CIsoWeeks weeks) const {
    if (!weeks.Two()) {
        AppendNumber(out, weeks.first);
        return;
    }
    const bool listed = !m_listOfTwo[1].empty();
    if (listed) {
        out += "<span aria-hidden=\"true\">";
    }
    AppendNumber(out, weeks.first);
    out += "/<wbr>";
    AppendNumber(out, weeks.last);
    if (!listed) {
        return;
    }
    out += "</span><span class=\"sr-only\">";
    out += m_listOfTwo[0];
    AppendNumber(out, weeks.first);
    out += m_listOfTwo[1];
    AppendNumber(out, weeks.last);
    out += m_listOfTwo[2];
    out += "</span>";
}

std::span<const CDayNote> CModernWriter::NotesOf(long long place) const {
    if (m_notes == nullptr) {
        return {};
    }
    return m_notes->ForDay(place);
}

bool CModernWriter::HasNotes(CMonth month) const {
    return HasNotesIn(month.FirstPlace(), month.Days());
}

bool CModernWriter::HasNotesIn(long long first, int days) const {
    if (m_notes == nullptr) {
        return false;
    }
    for (long long day = first; day < first + days; ++day) {
        if (!m_notes->ForDay(day).empty()) {
            return true;
        }
    }
    return false;
}

void CModernWriter::OpenSheet(COutputFile& out) const {
    if (m_monthsPerSheet > 1 && m_monthsWritten % m_monthsPerSheet == 0) {
        out.Append(m_monthsWritten == 0 ? "<div class=\"sheet\">\n"
                                        : "</div>\n<div class=\"sheet\">\n");
    }
    ++m_monthsWritten;
}

void CModernWriter::WriteMonth(COutputFile& out, CMonth month, const CMonthLinks& links) const {
    OpenSheet(out);
    const CMonthShape shape =
        MonthShape(month, m_showDayOfWeek ? m_firstDayOfWeek : month.FirstWeekday());
    const CMonthMarkup* markup = &m_noted;
    if (HasNotes(month)) {
        m_noted.Clear();
        BuildMonth(m_noted, shape, month.Number(), &month);
    } else {
        markup = &ShapeMarkup(shape, month.Number());
    }
    FillHoles(out, *markup, month, shape, &links, {});
}

// The cache slot of a month shape: its variant (leading blanks, or its first column without the
// weekday row), its length and its month, whose name the markup holds.
std::size_t CModernWriter::ShapeIndex(const CMonthShape& shape, int number) const {
    const int variant = m_showDayOfWeek ? shape.leadingBlanks : WeekdayIndex(shape.firstColumn);
    return static_cast<std::size_t>(
        (variant * kMonthLengths + shape.days - kShortestMonth) * kMonthsInYear + number - 1);
}

const CMonthMarkup& CModernWriter::ShapeMarkup(const CMonthShape& shape, int number) const {
    const std::size_t index = ShapeIndex(shape, number);
    std::unique_ptr<CMonthMarkup>& markup = m_shapes[index];
    if (!markup) {
        markup = std::make_unique<CMonthMarkup>();
        BuildMonth(*markup, shape, number, nullptr);
    }
    return *markup;
}

void CModernWriter::BuildMonth(CMonthMarkup& out, const CMonthShape& shape, int number,
                               const CMonth* month) const {
    // The calendar's years have three digits or more, so only a pad to four can show; no
    // CLDR pattern pads further.
    const Hole headingYear = m_monthHeading.yearDigits >= 4 ? Hole::PaddedYear : Hole::Year;
    const auto heading = [&](CMonthMarkup& text) {
        AppendDate(text, m_monthHeading, number, 1, shape.firstColumn,
                   [headingYear](CMonthMarkup& at) { at.AppendHole(headingYear); });
    };
    std::string suffix;
    AppendMonthSuffix(suffix, number);
    out.Append(kSectionOpen[month != nullptr ? PrintedNoteSize(month->FirstPlace(), shape) : 0]);
    out.AppendHole(Hole::IsoYear);
    out.Append(suffix);
    // In a fragment, under the site's own headings.
    out.Append(m_fragment ? "\">\n<div class=\"heading\">\n<h2 id=\"m"
                          : "\">\n<div class=\"heading\">\n<h1 id=\"m");
    out.AppendHole(Hole::IsoYear);
    out.Append(suffix);
    out.Append("\">");
    heading(out);
    out.Append(m_fragment ? "</h2>\n" : "</h1>\n");
    out.AppendHole(Hole::Links);
    out.Append("</div>\n<table>\n<thead>\n<tr class=\"again\"><td colspan=\"");
    out.Append(m_weekNumbers ? "8\">" : "7\">");
    heading(out);
    out.Append("</td></tr>\n");
    BuildHeaderRow(out, shape);
    out.Append("</thead>\n<tbody>\n");
    BuildWeeks(out, shape, number, month);
    out.Append("</tbody>\n</table>\n</section>\n");
}

// The weekday headers' names where a month page's columns are narrowest, a 20rem screen less
// the page's padding, and a year page's, its smallest month of 16rem: the short names where
// they fit, else CLDR's short ones (month pages), else its narrow ones.
void CModernWriter::ChooseNarrowDayNames(const CLocaleNames& names, std::string_view weekShown,
                                         bool twoWeekRows) {
    constexpr double kNarrowTable = 19.6;  // rem
    constexpr double kNarrowPadding = .2;
    constexpr double kNarrowType = .8;
    constexpr double kMini = 16;
    constexpr double kPadding = .7;
    constexpr double kSlack = .1;  // a grid line and a little
    std::array<std::string, 7> shorter;
    std::array<std::string, 7> narrow;
    for (std::size_t day = 0; day < shorter.size(); ++day) {
        shorter[day] = Escaped(names.shorterDayNames[day]);
        narrow[day] = Escaped(names.narrowDayNames[day]);
    }
    const double narrowWeek =
        m_weekNumbers ? NarrowWeekColumnRem(m_weekNarrowName.empty() ? weekShown : m_weekNarrowName)
                      : 0;
    const double narrowRoom =
        ((kNarrowTable - narrowWeek) / kDaysInWeek - kNarrowPadding - kSlack) / kNarrowType;
    const std::array<std::string, 7>& onNarrowScreens =
        FittingDayNames({&m_shortDayNames, &shorter, &narrow}, narrowRoom);
    const double miniWeek = m_weekNumbers ? WideWeekColumnRem(weekShown, twoWeekRows) : 0;
    const double miniRoom = (kMini - miniWeek) / kDaysInWeek - kPadding - kSlack;
    const std::array<std::string, 7>& onYearPages =
        FittingDayNames({&m_shortDayNames, &narrow}, miniRoom);
    for (std::size_t day = 0; day < shorter.size(); ++day) {
        if (&onNarrowScreens != &m_shortDayNames) {
            m_narrowDayNames[day] = onNarrowScreens[day];
        }
        if (&onYearPages != &m_shortDayNames) {
            m_miniDayNames[day] = onYearPages[day];
        }
    }
}

void CModernWriter::BuildHeaderText(CMonthMarkup& out, std::string_view shown,
                                    std::string_view narrow, std::string_view said) const {
    if (shown.empty()) {
        shown = said;
    }
    if (narrow == shown) {
        narrow = {};
    }
    if (shown == said && narrow.empty()) {
        out.Append(said);
        return;
    }
    // Screen readers do not read an abbreviation's title; the whole name is said instead.
    out.Append("<abbr title=\"");
    out.Append(said);
    out.Append("\" aria-hidden=\"true\">");
    if (narrow.empty()) {
        out.Append(shown);
    } else {
        out.Append("<span class=\"wide\">");
        out.Append(shown);
        out.Append("</span><span class=\"narrow\">");
        out.Append(narrow);
        out.Append("</span>");
    }
    out.Append("</abbr><span class=\"sr-only\">");
    out.Append(said);
    out.Append("</span>");
}

// The week column's short name, or on a narrow screen its narrow one where that differs: the
// column is sized for them (WeekColumnRules).
void CModernWriter::BuildWeekHeader(CMonthMarkup& out) const {
    const std::string_view said = m_weekName.empty() ? std::string_view("#") : m_weekName;
    BuildHeaderText(out, m_weekShortName, m_weekNarrowName, said);
}

// The weekday names; with week numbers, the week column's header before them. Without the
// weekday row the week column keeps its header above blank columns.
void CModernWriter::BuildHeaderRow(CMonthMarkup& out, const CMonthShape& shape) const {
    if (!m_showDayOfWeek && !m_weekNumbers) {
        return;
    }
    out.Append("<tr>");
    if (m_weekNumbers) {
        out.Append("<th scope=\"col\" class=\"week\">");
        BuildWeekHeader(out);
        out.Append("</th>");
    }
    if (!m_showDayOfWeek) {
        out.Append("<td colspan=\"7\" class=\"blank\"></td></tr>\n");
        return;
    }
    for (int column = 0; column < kDaysInWeek; ++column) {
        const auto day =
            static_cast<std::size_t>(WeekdayIndex(WeekdayAfter(shape.firstColumn, column)));
        out.Append("<th scope=\"col\" class=\"");
        out.Append(m_dayClasses[day]);
        out.Append("\">");
        BuildHeaderText(out, m_shortDayNames[day], m_narrowDayNames[day], m_dayNames[day]);
        out.Append("</th>");
    }
    out.Append("</tr>\n");
}

void CModernWriter::BuildWeeks(CMonthMarkup& out, const CMonthShape& shape, int number,
                               const CMonth* month) const {
    int day = 1 - shape.leadingBlanks;
    for (int row = 0; row < shape.Rows(); ++row) {
        out.Append("<tr>");
        if (m_weekNumbers) {
            out.Append("<th scope=\"row\" class=\"week\">");
            out.AppendHole(Hole::WeekNumber, row);
            out.Append("</th>");
        }
        m_bars.clear();
        if (month != nullptr) {
            const long long first = month->FirstPlace();
            PlaceBars(first + std::max(day, 1) - 1,
                      first + std::min(day + kDaysInWeek - 1, shape.days) - 1);
        }
        const int rowStart = std::max(day, 1);
        for (int column = 0; column < kDaysInWeek; ++column, ++day) {
            if (day < 1 || day > shape.days) {
                out.Append("<td class=\"blank\"></td>");
                continue;
            }
            const long long place = month != nullptr ? month->FirstPlace() + day - 1 : 0;
            const std::span<const CDayNote> notes =
                month != nullptr ? NotesOf(place) : std::span<const CDayNote>();
            BuildDay(out, number, day, WeekdayAfter(shape.firstColumn, column), notes, place,
                     day == rowStart);
        }
        out.Append("</tr>\n");
    }
}

// A bar goes on from the day before when that day carried the same event. Lanes are given in
// the order the bars begin, each the lowest one free on all its days in the row, so that a
// bar keeps its height from cell to cell.
void CModernWriter::PlaceBars(long long rowFirst, long long rowLast) const {
    for (long long place = rowFirst; place <= rowLast; ++place) {
        for (const CDayNote& note : NotesOf(place)) {
            if (!note.SpansDays()) {
                continue;
            }
            const auto going = std::find_if(m_bars.begin(), m_bars.end(), [&](const CBar& bar) {
                return bar.last == place - 1 && bar.note->firstDay == note.firstDay &&
                       bar.note->lastDay == note.lastDay && bar.note->summary == note.summary;
            });
            if (going != m_bars.end()) {
                going->last = place;
            } else {
                m_bars.push_back({&note, place, place, 0});
            }
        }
    }
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        const auto taken = [&](std::size_t lane) {
            return std::any_of(m_bars.begin(), m_bars.begin() + static_cast<std::ptrdiff_t>(i),
                               [&](const CBar& other) {
                                   return other.lane == lane && other.first <= m_bars[i].last &&
                                          m_bars[i].first <= other.last;
                               });
        };
        std::size_t lane = 0;
        while (taken(lane)) {
            ++lane;
        }
        m_bars[i].lane = lane;
    }
}

void CModernWriter::BuildDay(CMonthMarkup& out, int number, int day, Weekday weekday,
                             std::span<const CDayNote> notes, long long place,
                             bool rowStart) const {
    const bool holiday = !notes.empty() && notes.front().holiday;
    std::string suffix;
    AppendMonthSuffix(suffix, number);
    AppendMonthSuffix(suffix, day);
    out.Append("<td ");
    if (m_yearPages) {
        // The cell's id is its date, which the year page's days link to.
        out.Append("id=\"");
        out.AppendHole(Hole::IsoYear);
        out.Append(suffix);
        out.Append("\" ");
    }
    out.Append("class=\"");
    out.Append(m_dayClasses[static_cast<std::size_t>(WeekdayIndex(weekday))]);
    out.Append(holiday ? " holiday\"><time datetime=\"" : "\"><time datetime=\"");
    out.AppendHole(Hole::IsoYear);
    suffix += "\">";
    out.Append(suffix);
    const std::string& shown = m_dayNumbers[static_cast<std::size_t>(day - 1)];
    if (m_fullDate.Empty()) {
        out.Append(shown);
    } else {
        // The number is seen, the whole date is heard.
        out.Append("<span aria-hidden=\"true\">");
        out.Append(shown);
        out.Append("</span><span class=\"sr-only\">");
        const Hole year = m_fullDate.yearDigits >= 4 ? Hole::PaddedYear : Hole::Year;
        AppendDate(out, m_fullDate, number, day, weekday,
                   [year](CMonthMarkup& at) { at.AppendHole(year); });
        out.Append("</span>");
    }
    out.Append("</time>");
    if (!notes.empty()) {
        BuildNotes(out, notes, place, rowStart);
    }
    out.Append("</td>");
}

// The day's bars first, each in its lane, a blank where a lane is free that day; then the
// day's other notes. A bar's text stands on its first day and at the start of each row and
// month; elsewhere it is only said.
void CModernWriter::BuildNotes(CMonthMarkup& out, std::span<const CDayNote> notes, long long place,
                               bool rowStart) const {
    std::string list = "<ul class=\"notes\">";
    const auto appendText = [&list](const CDayNote& note) {
        if (!note.time.empty()) {
            AppendEscapedHtml(list, note.time);
            list += ' ';
        }
        AppendEscapedHtml(list, note.summary);
    };
    std::size_t lanes = 0;
    for (const CBar& bar : m_bars) {
        if (bar.first <= place && place <= bar.last) {
            lanes = std::max(lanes, bar.lane + 1);
        }
    }
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        const auto bar = std::find_if(m_bars.begin(), m_bars.end(), [&](const CBar& candidate) {
            return candidate.lane == lane && candidate.first <= place && place <= candidate.last;
        });
        if (bar == m_bars.end()) {
            list += "<li class=\"gap\" aria-hidden=\"true\"></li>";
            continue;
        }
        const CDayNote& note = *bar->note;
        list += "<li class=\"bar";
        if (place == note.firstDay) {
            list += " bar-start";
        }
        if (place == note.lastDay) {
            list += " bar-end";
        }
        list += "\">";
        const long long rowDays = bar->last - place + 1;
        if ((place == note.firstDay || rowStart) && rowDays > 1) {
            // The text runs over the bar's days in this row (the style sheet's `bar-days-N`).
            list += "<span class=\"bar-text bar-days-";
            list += static_cast<char>('0' + rowDays);
            list += "\">";
            appendText(note);
            list += "</span>";
        } else if (place == note.firstDay || rowStart) {
            appendText(note);
        } else {
            list += "<span class=\"sr-only\">";
            appendText(note);
            list += "</span>";
        }
        list += "</li>";
    }
    for (const CDayNote& note : notes) {
        if (note.SpansDays()) {
            continue;
        }
        list += "<li>";
        appendText(note);
        list += "</li>";
    }
    list += "</ul>";
    out.Append(list);
}

std::size_t CModernWriter::PrintedNoteSize(long long firstPlace, const CMonthShape& shape) const {
    // Six and twelve a sheet print every month's notes as marks.
    if (m_monthsPerSheet >= 6) {
        return 0;
    }
    const CPrintRoom& room = m_printRoom;
    for (std::size_t size = 0; size < room.sizes.size(); ++size) {
        const CNoteSize& notesSize = room.sizes[size];
        const double lineChars = room.notesWidth / (notesSize.font * kCharWidth);
        double height = 0;
        int day = 1 - shape.leadingBlanks;
        for (int row = 0; row < shape.Rows(); ++row, day += kDaysInWeek) {
            double rowHeight = room.row + notesSize.inset;
            for (int cell = std::max(day, 1); cell < day + kDaysInWeek && cell <= shape.days;
                 ++cell) {
                const std::span<const CDayNote> notes = NotesOf(firstPlace + cell - 1);
                if (notes.empty()) {
                    continue;
                }
                double notesHeight = static_cast<double>(notes.size() - 1) * notesSize.gap;
                for (const CDayNote& note : notes) {
                    // Bars keep to one line; other notes wrap.
                    notesHeight +=
                        note.SpansDays()
                            ? notesSize.line + kBarLines
                            : WrappedLines(note.time, note.summary, lineChars) * notesSize.line;
                }
                rowHeight = std::max(rowHeight, notesSize.inset + notesSize.above + notesHeight);
            }
            height += rowHeight;
        }
        if (height <= room.rows) {
            return size;
        }
    }
    return room.marks ? kMarksSize : room.sizes.size() - 1;
}

void CModernWriter::AppendNav(std::string& out, CMonth month, const CMonthLinks& links) const {
    if (links.pages == nullptr || (!links.previous && !links.next && !links.index)) {
        return;
    }
    out += "<nav>";
    if (links.previous) {
        AppendLink(out, *links.pages, month.Previous(), "prev");
    }
    if (m_yearPages || links.index) {
        m_yearText.clear();
        AppendYearTitle(m_yearText, month.Year());
        if (m_yearPages) {
            // The year field's name is heard unless the year as the language writes it has
            // words of its own ("2026年").
            AppendUpLink(out, *links.pages, month.Year(), m_yearText, m_yearNamed);
        } else {
            AppendIndexYearLink(out, *links.pages, month.Year(), m_yearText);
        }
    }
    if (links.next) {
        AppendLink(out, *links.pages, month.Next(), "next");
    }
    out += "</nav>\n";
}

// The year leads up to its page, which leads on to the index: an arrow and the year are seen,
// the year field's name (where `named`) and the year heard.
void CModernWriter::AppendUpLink(std::string& out, const CChosenPath& pages, int year,
                                 std::string_view title, bool named) const {
    out += "<a rel=\"up\" href=\"";
    std::string target;
    pages.AppendYearLinkTarget(target, year);
    out += UrlSafeTarget(target);
    out += "\"><span aria-hidden=\"true\">\xE2\x86\x91 </span>";
    if (named) {
        out += "<span class=\"sr-only\">";
        out += m_yearName;
        out += " </span>";
    }
    out += title;
    out += "</a>";
}

// A year's place in the index.
void CModernWriter::AppendIndexYearLink(std::string& out, const CChosenPath& pages, int year,
                                        std::string_view title) const {
    out += "<a href=\"";
    out += UrlSafeTarget(CChosenPath::EscapeLinkTarget(pages.FileName()));
    out += "#y";
    AppendPadded(out, year, 4);
    out += "\">";
    out += title;
    out += "</a>";
}

// A year page's link to a neighbouring year's page.
void CModernWriter::AppendYearLink(std::string& out, const CChosenPath& pages, int year,
                                   std::string_view title, std::string_view rel) const {
    out += "<a rel=\"";
    out += rel;
    out += "\" href=\"";
    std::string target;
    pages.AppendYearLinkTarget(target, year);
    out += UrlSafeTarget(target);
    out += "\">";
    out += title;
    out += "</a>";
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

// The feed's name is a format's ("iCalendar", "webcal"), the same in every language.
void CModernWriter::AppendFeedOffer(std::string& out, const CChosenPath& pages) const {
    const std::string feed =
        UrlSafeTarget(CChosenPath::EscapeLinkTarget(pages.BaseName() + ".ics"));
    out += "<p class=\"index feed\"><a type=\"text/calendar\" href=\"";
    if (m_siteUrl.empty()) {
        out += feed;
        out += "\">iCalendar</a></p>\n";
        return;
    }
    std::string absolute = m_siteUrl;
    if (!absolute.ends_with('/')) {
        absolute += '/';
    }
    absolute += feed;
    AppendEscapedHtml(out, absolute);
    out += "\">iCalendar</a> <a type=\"text/calendar\" href=\"";
    const std::size_t scheme = absolute.find("://");
    AppendEscapedHtml(
        out, "webcal" + (scheme == std::string::npos ? "://" + absolute : absolute.substr(scheme)));
    out += "\">webcal</a></p>\n";
}

void CModernWriter::WriteIndex(COutputFile& out, CMonth first, CMonth last,
                               const CChosenPath& pages) const {
    std::string& page = m_buffer;
    page.clear();
    std::string title;
    AppendRangeTitle(title, first, last);
    AppendIndexTop(page, title, {});
    out.Append(page);
    for (CMonth month = first; month <= last;) {
        const int year = month.Year();
        page.clear();
        title.clear();
        AppendYearTitle(title, year);
        AppendIndexYear(page, pages, year, title);
        for (; month <= last && month.Year() == year; month = month.Next()) {
            AppendIndexMonth(page, pages, month.Year(), month.Number(),
                             m_monthNames[static_cast<std::size_t>(month.Number() - 1)]);
        }
        page += kIndexYearEnd;
        out.Append(page);
    }
    WriteIndexEnd(out, pages);
}

// The index's top: the page's head, or a fragment's opening, and the range as its heading.
void CModernWriter::AppendIndexTop(std::string& page, std::string_view range,
                                   std::string_view extraStyle) const {
    if (m_fragment) {
        AppendFragmentOpen(page);
    } else {
        AppendHeadStart(page);
        page += range;
        AppendHeadEnd(page, m_style, extraStyle);
    }
    page += m_fragment ? "<h2>" : "<h1>";
    page += range;
    page += m_fragment ? "</h2>\n" : "</h1>\n";
}

// A year's section of the index up to its list of months; its heading leads to the year's
// page where there is one.
void CModernWriter::AppendIndexYear(std::string& page, const CChosenPath& pages, int year,
                                    std::string_view title) const {
    const std::string_view yearTitle = m_fragment ? "h3" : "h2";
    page += "<section class=\"index\" aria-labelledby=\"y";
    AppendPadded(page, year, 4);
    page += "\">\n<";
    page += yearTitle;
    page += " id=\"y";
    AppendPadded(page, year, 4);
    page += "\">";
    if (m_yearPages) {
        page += "<a href=\"";
        std::string target;
        pages.AppendYearLinkTarget(target, year);
        page += UrlSafeTarget(target);
        page += "\">";
        page += title;
        page += "</a>";
    } else {
        page += title;
    }
    page += "</";
    page += yearTitle;
    page += ">\n<ul>\n";
}

void CModernWriter::AppendIndexMonth(std::string& page, const CChosenPath& pages, int year,
                                     int number, std::string_view name) const {
    page += "<li><a href=\"";
    page += UrlSafeTarget(pages.LinkTarget(year, number));
    page += "\">";
    page += name;
    page += "</a></li>\n";
}

void CModernWriter::WriteIndexEnd(COutputFile& out, const CChosenPath& pages) const {
    if (m_offersFeed) {
        m_buffer.clear();
        AppendFeedOffer(m_buffer, pages);
        out.Append(m_buffer);
    }
    // The index has no days for the today script to mark.
    out.Append(m_fragment ? "</div>\n" : "</main>\n</body>\n</html>\n");
}

void CModernWriter::WriteYearPage(COutputFile& out, CMonth first, CMonth last, CMonth runFirst,
                                  CMonth runLast, const CChosenPath& pages) const {
    const int year = first.Year();
    CYearNav nav;
    nav.year = year;
    AppendYearTitle(nav.title, year);
    AppendRangeTitle(nav.range, runFirst, runLast);
    // Without links between pages, as on the month pages, no year leads to its neighbours.
    if (m_addLinks && year > runFirst.Year()) {
        nav.previous = CYearStep{year - 1, {}};
        AppendYearTitle(nav.previous->title, year - 1);
    }
    if (m_addLinks && year < runLast.Year()) {
        nav.next = CYearStep{year + 1, {}};
        AppendYearTitle(nav.next->title, year + 1);
    }
    WriteYearPageTop(out, pages, nav, m_yearStyle);
    for (CMonth month = first; month <= last; month = month.Next()) {
        WriteMini(out, month, pages);
    }
    out.Append(kYearPageEnd);
}

// A year page up to its months: its head, its heading and its links to the neighbouring
// years' pages and to the year's place in the index.
void CModernWriter::WriteYearPageTop(COutputFile& out, const CChosenPath& pages,
                                     const CYearNav& nav, std::string_view style) const {
    std::string& page = m_buffer;
    page.clear();
    AppendHeadStart(page);
    page += nav.title;
    AppendHeadEnd(page, style);
    page += "<div class=\"year\">\n<div class=\"heading\">\n<h1>";
    page += nav.title;
    page += "</h1>\n<nav>";
    if (nav.previous) {
        AppendYearLink(page, pages, nav.previous->year, nav.previous->title, "prev");
    }
    AppendIndexYearLink(page, pages, nav.year, nav.range);
    if (nav.next) {
        AppendYearLink(page, pages, nav.next->year, nav.next->title, "next");
    }
    page += "</nav>\n</div>\n<div class=\"months\">\n";
    out.Append(page);
}

void CModernWriter::WriteMini(COutputFile& out, CMonth month, const CChosenPath& pages) const {
    const CMonthShape shape =
        MonthShape(month, m_showDayOfWeek ? m_firstDayOfWeek : month.FirstWeekday());
    const CMonthMarkup* markup = &m_noted;
    if (HasNotes(month)) {
        m_noted.Clear();
        BuildMini(m_noted, shape, month.Number(), &month);
    } else {
        markup = &MiniMarkup(shape, month.Number());
    }
    std::string target;
    pages.AppendLinkTarget(target, month.Year(), month.Number());
    m_monthPage = UrlSafeTarget(target);
    m_dayLink = m_monthPage;
    m_dayLink += '#';
    AppendPadded(m_dayLink, month.Year(), 4);
    FillHoles(out, *markup, month, shape, nullptr, m_monthPage);
}

// The holes of a month's markup: its year as the page writes it, each row's week number, the
// links of a month page (`links` null on a year page) and the month page a year page leads to.
void CModernWriter::FillHoles(COutputFile& out, const CMonthMarkup& markup, CMonth month,
                              const CMonthShape& shape, const CMonthLinks* links,
                              std::string_view monthPage) const {
    m_isoYear.clear();
    AppendPadded(m_isoYear, month.Year(), 4);
    m_shownYear.clear();
    AppendNumber(m_shownYear, month.Year());
    m_paddedYear.clear();
    AppendNumber(m_paddedYear, month.Year(), 4);
    markup.WriteTo(out, [&](COutputFile& file, Hole hole, int row) {
        switch (hole) {
            case Hole::IsoYear:
                file.Append(m_isoYear);
                break;
            case Hole::Year:
                file.Append(m_shownYear);
                break;
            case Hole::PaddedYear:
                file.Append(m_paddedYear);
                break;
            case Hole::WeekNumber:
                m_number.clear();
                AppendWeeks(m_number, RowIsoWeeks(month, shape, row));
                file.Append(m_number);
                break;
            case Hole::Links:
                if (links != nullptr) {
                    m_buffer.clear();
                    AppendNav(m_buffer, month, *links);
                    file.Append(m_buffer);
                }
                break;
            case Hole::MonthPage:
                file.Append(monthPage);
                break;
            case Hole::DayLink:
                file.Append(m_dayLink);
                break;
            // Only another calendar's months have these.
            case Hole::SpanId:
            case Hole::SpanHeading:
            case Hole::IsoDate:
            case Hole::IsoDateId:
            case Hole::SpanSaid:
            case Hole::SecondDate:
                break;
        }
    });
}

const CMonthMarkup& CModernWriter::MiniMarkup(const CMonthShape& shape, int number) const {
    const std::size_t index = ShapeIndex(shape, number);
    if (m_minis.empty()) {
        m_minis.resize(m_shapes.size());
    }
    std::unique_ptr<CMonthMarkup>& markup = m_minis[index];
    if (!markup) {
        markup = std::make_unique<CMonthMarkup>();
        BuildMini(*markup, shape, number, nullptr);
    }
    return *markup;
}

namespace {

// What a small day cell's link says of the day's notes to screen readers: their titles.
void AppendNotesSaid(std::string& out, std::span<const CDayNote> notes) {
    out += "<span class=\"sr-only\">";
    for (const CDayNote& note : notes) {
        out += ' ';
        AppendEscapedHtml(out, note.summary);
        out += ';';
    }
    out.back() = '<';
    out += "/span>";
}

// A small month's opening up to its table: `id(out)` writes the month's id ("2026-03"),
// `page(out)` the link to its page and `heading(out)` its heading.
template <typename Id, typename Page, typename Heading>
void BuildMiniOpen(CMonthMarkup& out, Id&& id, Page&& page, Heading&& heading) {
    out.Append("<section class=\"mini\" aria-labelledby=\"m");
    id(out);
    out.Append("\">\n<h2 id=\"m");
    id(out);
    out.Append("\"><a href=\"");
    page(out);
    out.Append("\">");
    heading(out);
    out.Append("</a></h2>\n<table>\n");
}

// A small month's week rows to its end: `week(out, row, day)` writes the number of a row
// whose first column is `day` (0 or less in the blanks before day 1) where the rows have one,
// and `cell(out, day)` a day's cell.
template <typename Week, typename Cell>
void BuildMiniRows(CMonthMarkup& out, const CMonthShape& shape, bool weekNumbers, Week&& week,
                   Cell&& cell) {
    int day = 1 - shape.leadingBlanks;
    for (int row = 0; row < shape.Rows(); ++row) {
        out.Append("<tr>");
        if (weekNumbers) {
            out.Append("<th scope=\"row\" class=\"week\">");
            week(out, row, day);
            out.Append("</th>");
        }
        for (int column = 0; column < kDaysInWeek; ++column, ++day) {
            if (day < 1 || day > shape.days) {
                out.Append("<td class=\"blank\"></td>");
                continue;
            }
            cell(out, day);
        }
        out.Append("</tr>\n");
    }
    out.Append("</tbody>\n</table>\n</section>\n");
}

// A small day cell, its link's target written by `target(out)`: a day with notes carries
// `noted` (and `holiday`) and says its notes to screen readers.
template <typename Target>
void BuildMiniDay(CMonthMarkup& out, std::span<const CDayNote> notes, Target&& target,
                  std::string_view number) {
    if (notes.empty()) {
        out.Append("<td><a href=\"");
    } else {
        out.Append(notes.front().holiday ? "<td class=\"noted holiday\"><a href=\""
                                         : "<td class=\"noted\"><a href=\"");
    }
    target(out);
    out.Append("\">");
    out.Append(number);
    if (!notes.empty()) {
        std::string said;
        AppendNotesSaid(said, notes);
        out.Append(said);
    }
    out.Append("</a></td>");
}

}  // namespace

// The month's heading and days link to its page; a day with notes carries `noted` (and
// `holiday`) and says its notes to screen readers.
void CModernWriter::BuildMini(CMonthMarkup& out, const CMonthShape& shape, int number,
                              const CMonth* month) const {
    const Hole headingYear = m_monthHeading.yearDigits >= 4 ? Hole::PaddedYear : Hole::Year;
    std::string suffix;
    AppendMonthSuffix(suffix, number);
    BuildMiniOpen(
        out,
        [&suffix](CMonthMarkup& at) {
            at.AppendHole(Hole::IsoYear);
            at.Append(suffix);
        },
        [](CMonthMarkup& at) { at.AppendHole(Hole::MonthPage); },
        [&](CMonthMarkup& at) {
            AppendDate(at, m_monthHeading, number, 1, shape.firstColumn,
                       [headingYear](CMonthMarkup& in) { in.AppendHole(headingYear); });
        });
    BuildMiniHeader(out, shape);
    std::string date;
    BuildMiniRows(
        out, shape, m_weekNumbers,
        [](CMonthMarkup& at, int row, int) { at.AppendHole(Hole::WeekNumber, row); },
        [&](CMonthMarkup& at, int day) {
            const std::span<const CDayNote> notes = month != nullptr
                                                        ? NotesOf(month->FirstPlace() + day - 1)
                                                        : std::span<const CDayNote>();
            // One hole for what stands between the month page's name and the day, so that a
            // year's 365 links cost one copy each.
            date = suffix;
            AppendMonthSuffix(date, day);
            BuildMiniDay(
                at, notes,
                [&date](CMonthMarkup& in) {
                    in.AppendHole(Hole::DayLink);
                    in.Append(date);
                },
                m_dayNumbers[static_cast<std::size_t>(day - 1)]);
        });
}

// A small month's columns and weekday headers, from its first column.
void CModernWriter::BuildMiniHeader(CMonthMarkup& out, const CMonthShape& shape) const {
    // The columns carry the weekday classes, so that a small cell need not: a year page is
    // twelve months of days, and its bytes are most of its cost.
    out.Append(m_weekNumbers ? "<colgroup><col>" : "<colgroup>");
    for (int column = 0; column < kDaysInWeek; ++column) {
        out.Append("<col class=\"");
        out.Append(m_dayClasses[static_cast<std::size_t>(
            WeekdayIndex(WeekdayAfter(shape.firstColumn, column)))]);
        out.Append("\">");
    }
    out.Append("</colgroup>\n<thead>\n");
    if (m_showDayOfWeek) {
        out.Append("<tr>");
        if (m_weekNumbers) {
            out.Append("<th scope=\"col\" class=\"week\">");
            BuildWeekHeader(out);
            out.Append("</th>");
        }
        for (int column = 0; column < kDaysInWeek; ++column) {
            const auto weekday =
                static_cast<std::size_t>(WeekdayIndex(WeekdayAfter(shape.firstColumn, column)));
            out.Append("<th scope=\"col\">");
            if (m_miniDayNames[weekday].empty()) {
                out.Append("<abbr title=\"");
                out.Append(m_dayNames[weekday]);
                out.Append("\">");
                out.Append(m_shortDayNames[weekday].empty() ? m_dayNames[weekday]
                                                            : m_shortDayNames[weekday]);
                out.Append("</abbr>");
            } else {
                BuildHeaderText(out, m_miniDayNames[weekday], {}, m_dayNames[weekday]);
            }
            out.Append("</th>");
        }
        out.Append("</tr>\n");
    } else {
        BuildHeaderRow(out, shape);
    }
    out.Append("</thead>\n<tbody>\n");
}

namespace {

// The second calendar's date under a day's number. It goes into the pages of the spans alone,
// so that the Gregorian pages keep their sheet as it is.
constexpr std::string_view kSecondDateRule =
    "<style>\n.second{display:block;font-size:.7rem;font-weight:normal}\n</style>\n";

// The ISO date of a day: "2024-03-20".
void AppendIsoDate(std::string& out, const CCivilDate& civil) {
    AppendPadded(out, civil.year, 4);
    AppendMonthSuffix(out, civil.month);
    AppendMonthSuffix(out, civil.day);
}

// The day after: a month's days are written in their order, so that a day costs no
// conversion of its own.
void StepDay(CCivilDate& civil) {
    if (++civil.day <= DaysInCivilMonth(civil.year, civil.month)) {
        return;
    }
    civil.day = 1;
    if (++civil.month > 12) {
        civil.month = 1;
        ++civil.year;
    }
}

// "1403-01": a month of its own calendar as ids and page names write it.
void AppendSpanId(std::string& out, const CMonthSpan& month) {
    AppendPadded(out, month.year, 4);
    AppendMonthSuffix(out, month.number);
}

}  // namespace

void CModernWriter::AppendSpanRangeTitle(std::string& out, const CMonthSpan& first,
                                         const CMonthSpan& last) const {
    AppendEscapedHtml(out, first.heading);
    if (last.firstPlace != first.firstPlace) {
        out += " \xE2\x80\x93 ";  // an en dash between the ends
        AppendEscapedHtml(out, last.heading);
    }
}

void CModernWriter::AppendSpanHead(std::string& out, const CMonthSpan& first,
                                   const CMonthSpan& last) const {
    AppendHeadStart(out);
    AppendSpanRangeTitle(out, first, last);
    AppendHeadEnd(out, m_style, m_second != nullptr ? kSecondDateRule : std::string_view());
}

void CModernWriter::WriteSpanHead(COutputFile& out, const CMonthSpan& first,
                                  const CMonthSpan& last) const {
    m_monthsWritten = 0;
    m_buffer.clear();
    if (m_fragment) {
        AppendFragmentOpen(m_buffer);
    } else {
        AppendSpanHead(m_buffer, first, last);
    }
    out.Append(m_buffer);
}

void CModernWriter::WriteSpanMonth(COutputFile& out, const CMonthSpan& month,
                                   const CSpanLinks& links) const {
    OpenSheet(out);
    const Weekday firstWeekday = WeekdayOfPlace(month.firstPlace);
    const Weekday firstColumn = m_showDayOfWeek ? m_firstDayOfWeek : firstWeekday;
    const CMonthShape shape{firstColumn, ColumnOf(firstWeekday, firstColumn), month.days};
    const CMonthMarkup* markup = &m_noted;
    if (month.days > kLongestSpan || HasNotesIn(month.firstPlace, month.days)) {
        m_noted.Clear();
        BuildSpanMonth(m_noted, shape, month.firstPlace, &month);
    } else {
        // As for the Gregorian months: the blanks before day 1, or the first column without
        // the weekday row, and the length.
        const int variant = m_showDayOfWeek ? shape.leadingBlanks : WeekdayIndex(firstColumn);
        std::unique_ptr<CMonthMarkup>& shaped =
            m_spanShapes[static_cast<std::size_t>(variant * (kLongestSpan + 1) + month.days)];
        if (!shaped) {
            shaped = std::make_unique<CMonthMarkup>();
            // Without notes its printed size depends on its shape alone.
            BuildSpanMonth(*shaped, shape, month.firstPlace, nullptr);
        }
        markup = shaped.get();
    }
    FillSpanHoles(out, *markup, month, shape, links);
}

void CModernWriter::BuildSpanMonth(CMonthMarkup& out, const CMonthShape& shape,
                                   long long firstPlace, const CMonthSpan* month) const {
    out.Append(kSectionOpen[PrintedNoteSize(firstPlace, shape)]);
    out.AppendHole(Hole::SpanId);
    out.Append(m_fragment ? "\">\n<div class=\"heading\">\n<h2 id=\"m"
                          : "\">\n<div class=\"heading\">\n<h1 id=\"m");
    out.AppendHole(Hole::SpanId);
    out.Append("\">");
    out.AppendHole(Hole::SpanHeading);
    out.Append(m_fragment ? "</h2>\n" : "</h1>\n");
    out.AppendHole(Hole::Links);
    out.Append("</div>\n<table>\n<thead>\n<tr class=\"again\"><td colspan=\"");
    out.Append(m_weekNumbers ? "8\">" : "7\">");
    out.AppendHole(Hole::SpanHeading);
    out.Append("</td></tr>\n");
    BuildHeaderRow(out, shape);
    out.Append("</thead>\n<tbody>\n");
    int day = 1 - shape.leadingBlanks;
    for (int row = 0; row < shape.Rows(); ++row) {
        out.Append("<tr>");
        if (m_weekNumbers) {
            out.Append("<th scope=\"row\" class=\"week\">");
            out.AppendHole(Hole::WeekNumber, row);
            out.Append("</th>");
        }
        m_bars.clear();
        if (month != nullptr) {
            PlaceBars(month->firstPlace + std::max(day, 1) - 1,
                      month->firstPlace + std::min(day + kDaysInWeek - 1, shape.days) - 1);
        }
        const int rowStart = std::max(day, 1);
        for (int column = 0; column < kDaysInWeek; ++column, ++day) {
            if (day < 1 || day > shape.days) {
                out.Append("<td class=\"blank\"></td>");
                continue;
            }
            BuildSpanDay(out, day, WeekdayAfter(shape.firstColumn, column), month, day == rowStart);
        }
        out.Append("</tr>\n");
    }
    out.Append("</tbody>\n</table>\n</section>\n");
}

void CModernWriter::BuildSpanDay(CMonthMarkup& out, int day, Weekday weekday,
                                 const CMonthSpan* month, bool rowStart) const {
    const long long place = month != nullptr ? month->firstPlace + day - 1 : 0;
    const std::span<const CDayNote> notes =
        month != nullptr ? NotesOf(place) : std::span<const CDayNote>();
    const bool holiday = !notes.empty() && notes.front().holiday;
    std::string& cell = m_buffer;
    if (m_yearPages) {
        // As on the Gregorian month pages, the cell's id is its ISO date, which the year
        // page's days link to.
        out.Append("<td id=\"");
        out.AppendHole(Hole::IsoDateId, day);
        cell = "\" class=\"";
    } else {
        cell = "<td class=\"";
    }
    cell += m_dayClasses[static_cast<std::size_t>(WeekdayIndex(weekday))];
    cell += holiday ? " holiday\"><time datetime=\"" : "\"><time datetime=\"";
    out.Append(cell);
    out.AppendHole(Hole::IsoDate, day);
    // The number is seen, the number with its month and year is heard.
    cell = "\"><span aria-hidden=\"true\">";
    AppendNumber(cell, day);
    cell += "</span><span class=\"sr-only\">";
    AppendNumber(cell, day);
    out.Append(cell);
    out.AppendHole(Hole::SpanSaid);
    out.Append("</span></time>");
    if (m_second != nullptr) {
        out.AppendHole(Hole::SecondDate, day);
    }
    if (!notes.empty()) {
        BuildNotes(out, notes, place, rowStart);
    }
    out.Append("</td>");
}

void CModernWriter::FillSpanHoles(COutputFile& out, const CMonthMarkup& markup,
                                  const CMonthSpan& month, const CMonthShape& shape,
                                  const CSpanLinks& links) const {
    m_spanId.clear();
    AppendSpanId(m_spanId, month);
    m_spanHeading.clear();
    AppendEscapedHtml(m_spanHeading, month.heading);
    m_spanSaid = " ";
    AppendEscapedHtml(m_spanSaid, month.name);
    m_spanSaid += ' ';
    AppendEscapedHtml(m_spanSaid, month.yearHeading);
    m_isoDay = CivilFromDays(month.firstPlace);
    m_isoDayOf = 1;
    markup.WriteTo(out, [&](COutputFile& file, Hole hole, int row) {
        switch (hole) {
            case Hole::SpanId:
                file.Append(m_spanId);
                break;
            case Hole::SpanHeading:
                file.Append(m_spanHeading);
                break;
            case Hole::Links:
                m_number.clear();
                AppendSpanNav(m_number, month, links);
                file.Append(m_number);
                break;
            case Hole::WeekNumber: {
                const int first = std::max(1, row * kDaysInWeek + 1 - shape.leadingBlanks);
                const int last =
                    std::min(shape.days, (row + 1) * kDaysInWeek - shape.leadingBlanks);
                m_number.clear();
                AppendWeeks(m_number,
                            IsoWeeksOf(month.firstPlace + first - 1, month.firstPlace + last - 1));
                file.Append(m_number);
                break;
            }
            case Hole::IsoDate:
                // The days come in their order, so that a day costs no conversion of its own.
                if (row != m_isoDayOf) {
                    m_isoDay = CivilFromDays(month.firstPlace + row - 1);
                }
                m_number.clear();
                AppendIsoDate(m_number, m_isoDay);
                file.Append(m_number);
                StepDay(m_isoDay);
                m_isoDayOf = row + 1;
                break;
            case Hole::IsoDateId:
                // The same day's datetime follows, and steps on from it.
                if (row != m_isoDayOf) {
                    m_isoDay = CivilFromDays(month.firstPlace + row - 1);
                    m_isoDayOf = row;
                }
                m_number.clear();
                AppendIsoDate(m_number, m_isoDay);
                file.Append(m_number);
                break;
            case Hole::SpanSaid:
                file.Append(m_spanSaid);
                break;
            case Hole::SecondDate:
                m_number.clear();
                AppendSecondDate(m_number, month.firstPlace + row - 1, row == 1);
                file.Append(m_number);
                break;
            // A Gregorian month's own.
            case Hole::IsoYear:
            case Hole::Year:
            case Hole::PaddedYear:
            case Hole::MonthPage:
            case Hole::DayLink:
                break;
        }
    });
}

void CModernWriter::AppendSpanNav(std::string& out, const CMonthSpan& month,
                                  const CSpanLinks& links) const {
    if (links.pages == nullptr || (!links.previous && !links.next && !links.index)) {
        return;
    }
    out += "<nav>";
    if (links.previous != nullptr) {
        AppendSpanLink(out, *links.pages, *links.previous, "prev");
    }
    if (m_yearPages || links.index) {
        m_yearText.clear();
        AppendEscapedHtml(m_yearText, month.yearHeading);
        if (m_yearPages) {
            // The year field's name is heard unless the calendar's year as written has words
            // of its own ("1403 AP").
            AppendUpLink(out, *links.pages, month.year, m_yearText,
                         !m_yearName.empty() && !HasWords(month.yearHeading));
        } else {
            AppendIndexYearLink(out, *links.pages, month.year, m_yearText);
        }
    }
    if (links.next != nullptr) {
        AppendSpanLink(out, *links.pages, *links.next, "next");
    }
    out += "</nav>\n";
}

void CModernWriter::AppendSecondDate(std::string& out, long long place, bool monthStart) const {
    if (m_secondMonth.days == 0 || place < m_secondMonth.firstPlace ||
        place > m_secondMonth.LastPlace()) {
        m_secondMonth = m_second->MonthAt(place);
        if (m_secondMonth.days < 1) {
            return;
        }
    }
    const long long day = place - m_secondMonth.firstPlace + 1;
    out += "<small class=\"second\">";
    AppendNumber(out, day);
    if (day == 1 || monthStart) {
        out += ' ';
        AppendEscapedHtml(out, m_secondMonth.name);
    }
    out += "</small>";
}

void CModernWriter::AppendSpanLink(std::string& out, const CChosenPath& pages,
                                   const CMonthSpan& month, std::string_view rel) const {
    out += "<a rel=\"";
    out += rel;
    out += "\" href=\"";
    out += UrlSafeTarget(pages.LinkTarget(month.year, month.number));
    out += "\">";
    AppendEscapedHtml(out, month.heading);
    out += "</a>";
}

void CModernWriter::WriteSpanIndex(COutputFile& out, const IMonthSource& months,
                                   const CMonthSpan& first, const CMonthSpan& last,
                                   const CChosenPath& pages) const {
    std::string& page = m_buffer;
    page.clear();
    std::string text;
    AppendSpanRangeTitle(text, first, last);
    AppendIndexTop(page, text, m_second != nullptr ? kSecondDateRule : std::string_view());
    out.Append(page);
    CMonthSpan month = first;
    bool done = false;
    while (!done) {
        const int year = month.year;
        page.clear();
        text.clear();
        AppendEscapedHtml(text, month.yearHeading);
        AppendIndexYear(page, pages, year, text);
        while (!done && month.year == year) {
            text.clear();
            AppendEscapedHtml(text, month.name);
            AppendIndexMonth(page, pages, month.year, month.number, text);
            // The month after the last may lie past the engine's days: it is not asked for.
            done = month.firstPlace >= last.firstPlace;
            if (!done) {
                month = months.MonthAt(month.NextPlace());
                done = month.days < 1;
            }
        }
        page += kIndexYearEnd;
        out.Append(page);
    }
    WriteIndexEnd(out, pages);
}

// A year of digits, the language's own or ASCII ones, with spaces and dots has no words.
bool CModernWriter::HasWords(std::string_view text) const {
    while (!text.empty()) {
        const char c = text.front();
        if ((c >= '0' && c <= '9') || c == ' ' || c == '.') {
            text.remove_prefix(1);
            continue;
        }
        const auto digit =
            std::find_if(m_digits.begin(), m_digits.end(),
                         [text](const std::string& d) { return text.starts_with(d); });
        if (digit == m_digits.end()) {
            return true;
        }
        text.remove_prefix(digit->size());
    }
    return false;
}

void CModernWriter::WriteSpanYearPage(COutputFile& out, std::span<const CMonthSpan> months,
                                      const CSpanYearLinks& links) const {
    const CMonthSpan& first = months.front();
    CYearNav nav;
    nav.year = first.year;
    AppendEscapedHtml(nav.title, first.yearHeading);
    AppendSpanRangeTitle(nav.range, *links.runFirst, *links.runLast);
    if (links.previous != nullptr) {
        nav.previous = CYearStep{links.previous->year, {}};
        AppendEscapedHtml(nav.previous->title, links.previous->yearHeading);
    }
    if (links.next != nullptr) {
        nav.next = CYearStep{links.next->year, {}};
        AppendEscapedHtml(nav.next->title, links.next->yearHeading);
    }
    WriteYearPageTop(out, *links.pages, nav,
                     months.size() > kMonthsInYear ? m_longYearStyle : m_yearStyle);
    for (const CMonthSpan& month : months) {
        m_noted.Clear();
        BuildSpanMini(m_noted, month, *links.pages);
        m_noted.WriteTo(out, [](COutputFile&, Hole, int) {});
    }
    out.Append(kYearPageEnd);
}

// A year page's month of another calendar, formatted as it is written: its heading links to
// its page and each day to its cell there, by the day's ISO date.
void CModernWriter::BuildSpanMini(CMonthMarkup& out, const CMonthSpan& month,
                                  const CChosenPath& pages) const {
    const Weekday firstWeekday = WeekdayOfPlace(month.firstPlace);
    const Weekday firstColumn = m_showDayOfWeek ? m_firstDayOfWeek : firstWeekday;
    const CMonthShape shape{firstColumn, ColumnOf(firstWeekday, firstColumn), month.days};
    std::string id;
    AppendSpanId(id, month);
    const std::string monthPage = UrlSafeTarget(pages.LinkTarget(month.year, month.number));
    std::string text;
    BuildMiniOpen(
        out, [&id](CMonthMarkup& at) { at.Append(id); },
        [&monthPage](CMonthMarkup& at) { at.Append(monthPage); },
        [&](CMonthMarkup& at) {
            AppendEscapedHtml(text, month.heading);
            at.Append(text);
        });
    BuildMiniHeader(out, shape);
    CCivilDate iso = CivilFromDays(month.firstPlace);
    BuildMiniRows(
        out, shape, m_weekNumbers,
        [&](CMonthMarkup& at, int, int day) {
            text.clear();
            AppendWeeks(text, IsoWeeksOf(month.firstPlace + std::max(day, 1) - 1,
                                         month.firstPlace +
                                             std::min(day + kDaysInWeek - 1, shape.days) - 1));
            at.Append(text);
        },
        [&](CMonthMarkup& at, int day) {
            text.clear();
            AppendNumber(text, day);
            BuildMiniDay(
                at, NotesOf(month.firstPlace + day - 1),
                [&](CMonthMarkup& in) {
                    in.Append(monthPage);
                    in.Append('#');
                    std::string date;
                    AppendIsoDate(date, iso);
                    in.Append(date);
                    StepDay(iso);
                },
                text);
        });
}

std::vector<CCompanionFile> CModernWriter::CompanionFiles() const {
    if (!m_fragment) {
        return {};
    }
    std::string sheet = ScopedSheet(m_style);
    if (m_second != nullptr) {
        sheet += ScopedSheet(kSecondDateRule);
    }
    return {{"css", std::move(sheet)}};
}

}  // namespace quarnel
