/*
 * Draws a range of months into one PDF and reports how that went. Qt's writer sends its bytes
 * through a stream into the output file, while the drawing loop notes on which sheet each month
 * and year landed; once Qt is done, those notes go to an update step that works on the same stream
 * before the file is closed. Months are walked by asking the source for the month at the place
 * after the previous one, and a month of no days ends the walk. The font check walks the same
 * range without drawing, to find characters the fonts lack.
 */
#include "PdfCalendar.h"

#include "PdfStream.h"
#include "PdfUpdate.h"

#include "calendar/CivilDays.h"
#include "calendar/OutputFile.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quarnel {

namespace {

// A point is 1/72 inch, so a centimetre is about 28.35 points. Write sets the writer to 72 units
// an inch, which lets these lengths be used as drawing coordinates unscaled.
constexpr double kPointsPerCm = 72 / 2.54;
// As the modern pages print: 1 cm round the sheet; 0.5 cm between its months.
constexpr double kMargin = 1 * kPointsPerCm;
constexpr double kGap = 0.5 * kPointsPerCm;

QPageSize::PageSizeId PageSizeOf(Paper paper) {
    switch (paper) {
        case Paper::Letter:
            return QPageSize::Letter;
        case Paper::A3:
            return QPageSize::A3;
        // Leaves the switch for the shared return, so a value outside the enumerators gives A4
        // too.
        case Paper::A4:
            break;
    }
    return QPageSize::A4;
}

// Qt's writer orders the glyphs of each embedded font by hashing; the process's random hash
// seed would give the same document different bytes from run to run. The random seed, which
// guards the process's other hashes against crafted keys, is back once the document is done.
class CDeterministicHashing {
public:
    CDeterministicHashing() { QHashSeed::setDeterministicGlobalSeed(); }
    ~CDeterministicHashing() { QHashSeed::resetRandomGlobalSeed(); }
    // A copy's destructor would bring the random seed back while the document is still being
    // written.
    CDeterministicHashing(const CDeterministicHashing&) = delete;
    CDeterministicHashing& operator=(const CDeterministicHashing&) = delete;
};

// Takes the outcome by value, so what the caller already filled in, such as the chosen path and
// the planned count, survives into the failure.
CGenerationOutcome Failed(CGenerationOutcome outcome, CGenerationOutcome::Result result,
                          const std::string& reason) {
    outcome.result = result;
    outcome.file = outcome.chosenPath;
    outcome.reason = reason;
    return outcome;
}

}  // namespace

// The painter keeps references to this object's own m_colors and m_fonts, not copies. Members are
// initialised in the order the class declares them, whatever the order of this list, so those two
// have to stay declared before m_painter.
CPdfCalendar::CPdfCalendar(const CGenerationOptions& options, const CLocaleNames& names,
                           const CColorSet& colors, const CDayNotes* notes,
                           const CSheetLayout& layout)
    : m_names(names),
      m_gregorian(names),
      m_layout(layout),
      m_colors(CSheetColors::From(colors)),
      m_fonts(names.languageTag),
      m_painter(options, names, m_colors, m_fonts, notes) {}

std::optional<std::string> CPdfCalendar::FontWarning(CMonth first, CMonth last) const {
    return FontWarning(m_gregorian, first.FirstPlace(), last.FirstPlace());
}

// Each month is asked for once more than Write asks, a small part of drawing its sheet; the
// characters are gathered first, so that each is looked up in the fonts once.
std::optional<std::string> CPdfCalendar::FontWarning(const IMonthSource& months, long long first,
                                                     long long last) const {
    // UTF-32 keeps a character beyond the 16-bit range as one element, where a QString would split
    // it into two surrogates.
    std::u32string characters;
    const auto gather = [&characters](const std::string& text) {
        for (const char32_t character : QString::fromStdString(text).toStdU32String()) {
            if (characters.find(character) == std::u32string::npos) {
                characters.push_back(character);
            }
        }
    };
    for (std::size_t day = 0; day < m_names.dayNames.size(); ++day) {
        // A weekday without a short name is gathered by its full name; the week's name below falls
        // back in the same way.
        gather(m_names.shortDayNames[day].empty() ? m_names.dayNames[day]
                                                  : m_names.shortDayNames[day]);
        gather(m_names.shorterDayNames[day]);
        gather(m_names.narrowDayNames[day]);
    }
    gather(m_names.weekShortName.empty() ? m_names.weekName : m_names.weekShortName);
    gather(m_names.weekNarrowName);
    gather("/");  // between the two weeks of a row
    for (const std::string& digit : m_names.digits) {
        gather(digit);
    }
    const CMonthSpan firstMonth = months.MonthAt(first);
    const CMonthSpan lastMonth = months.MonthAt(last);
    // Becomes the last day of the last month walked, which tells the second calendar's loop how
    // far to go.
    long long end = first;
    for (CMonthSpan month = firstMonth; month.days > 0; month = months.MonthAt(month.NextPlace())) {
        gather(month.heading);
        end = month.LastPlace();
        // Stopping here, before the loop's step, keeps the source from being asked for a month
        // past the range.
        if (month.firstPlace >= lastMonth.firstPlace) {
            break;
        }
    }
    if (m_second != nullptr) {
        // Starts from the second calendar's month at the range's first day, which may have begun
        // earlier, and goes on until a month reaches the range's last day.
        for (CMonthSpan month = m_second->MonthAt(firstMonth.firstPlace); month.days > 0;
             month = m_second->MonthAt(month.NextPlace())) {
            gather(month.name);
            if (month.LastPlace() >= end) {
                break;
            }
        }
    }
    return m_fonts.Uncovered(characters);
}

// Gives a PDF date in UTC, or an empty string when the variable is unset, empty or not a whole
// number of seconds in range. 90061 seconds are one day and 3661 seconds, which gives
// D:19700102010101Z.
std::string CPdfCalendar::CreationDate(const char* sourceDateEpoch) {
    if (sourceDateEpoch == nullptr || *sourceDateEpoch == '\0') {
        return {};
    }
    const char* end = sourceDateEpoch + std::strlen(sourceDateEpoch);
    long long seconds = -1;
    const auto [stop, error] = std::from_chars(sourceDateEpoch, end, seconds);
    // 31 December 9999, 23:59:59 is the last second a PDF date can hold.
    constexpr long long kLastSecond = 253402300799;
    // The comparison of stop with end refuses trailing characters: "12x" parses as 12 but stops
    // before the x. Refusing negative values also keeps the division and remainder below from
    // rounding towards zero on the wrong side of 1970.
    if (error != std::errc() || stop != end || seconds < 0 || seconds > kLastSecond) {
        return {};
    }
    constexpr long long kDay = 86400;
    const CCivilDate date = CivilFromDays(DaysFromCivil(1970, 1, 1) + seconds / kDay);
    const long long time = seconds % kDay;
    char text[32];
    std::snprintf(text, sizeof text, "D:%04d%02d%02d%02lld%02lld%02lldZ", date.year, date.month,
                  date.day, time / 3600, time / 60 % 60, time % 60);
    return text;
}

// The months of a sheet fill its grid row by row from the side where the language begins
// its lines.
QRectF CPdfCalendar::Slot(int columns, int rows, const QRectF& sheet, int slot) const {
    // Between n columns lie n - 1 gaps, so these are taken off before the width is shared out;
    // rows likewise. In a grid of 3 columns, slot 3 is row 1, column 0, which a right-to-left
    // language mirrors to column 2.
    const QRectF inside = sheet.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double width = (inside.width() - (columns - 1) * kGap) / columns;
    const double height = (inside.height() - (rows - 1) * kGap) / rows;
    int column = slot % columns;
    if (m_names.rightToLeft) {
        column = columns - 1 - column;
    }
    const int row = slot / columns;
    return {inside.left() + column * (width + kGap), inside.top() + row * (height + kGap), width,
            height};
}

CGenerationOutcome CPdfCalendar::Write(CMonth first, CMonth last, const std::string& path,
                                       IFileSystem& files, IRunObserver* observer) const {
    return Write(m_gregorian, first.FirstPlace(), last.FirstPlace(), path, files, observer);
}

CGenerationOutcome CPdfCalendar::Write(const IMonthSource& months, long long first, long long last,
                                       const std::string& path, IFileSystem& files,
                                       IRunObserver* observer) const {
    CGenerationOutcome outcome;
    outcome.layout = Layout::OneFile;
    outcome.chosenPath = path;
    outcome.filesPlanned = 1;
    // Drawing text needs a QGuiApplication; a plain QCoreApplication, or none, gives null here.
    // This and the check of the range come before the file is created, so either failure leaves
    // the path untouched.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return Failed(outcome, CGenerationOutcome::Result::CannotWrite,
                      "PDF sheets are drawn by Qt's graphical part, which was not started");
    }
    const CMonthSpan firstMonth = months.MonthAt(first);
    const CMonthSpan lastMonth = months.MonthAt(last);
    if (firstMonth.days < 1 || lastMonth.days < 1) {
        return Failed(outcome, CGenerationOutcome::Result::CannotWrite,
                      "the calendar could not name the months of the range");
    }
    std::string error;
    std::unique_ptr<IWritableFile> file = files.CreateChosen(path, error);
    if (!file) {
        return Failed(outcome, CGenerationOutcome::Result::CannotCreate, error);
    }
    COutputFile out;
    out.Attach(std::move(file));
    // The environment variable of reproducible builds, which a packager sets to the time of
    // the source; nothing else may put a time into the document.
    CPdfStream stream(out, CreationDate(std::getenv("SOURCE_DATE_EPOCH")));
    stream.open(QIODevice::WriteOnly);
    // Declared outside the writer's block, so the fixed seed still holds when the painter ends and
    // the writer is destroyed.
    const CDeterministicHashing sameGlyphOrder;

    // The month after `month` in the range; one of no days after the range's last, which
    // may lie past the engine's days and is not asked for.
    const auto next = [&](const CMonthSpan& month) {
        return month.firstPlace < lastMonth.firstPlace ? months.MonthAt(month.NextPlace())
                                                       : CMonthSpan{};
    };
    std::vector<CMonthPlace> places;
    std::vector<CYearSheet> years;
    std::vector<CMonthLink> links;
    const long total = months.MonthsBetween(first, last);
    places.reserve(static_cast<std::size_t>(total));
    bool cancelled = false;
    double sheetHeight = 0;
    {
        // The writer lives only in this block: it has to be gone before the stream is finished and
        // its document examined below.
        QPdfWriter writer(&stream);
        writer.setResolution(72);  // one unit a point, as the document's own coordinates
        // The page has no margins of its own because Slot already leaves them inside the sheet.
        writer.setPageLayout(
            QPageLayout(QPageSize(PageSizeOf(m_layout.paper.value_or(Paper::A4))),
                        m_layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(), QPageLayout::Point));
        std::string title = firstMonth.heading;
        if (lastMonth.firstPlace != firstMonth.firstPlace) {
            title += " \xE2\x80\x93 ";  // an en dash between the ends, as the modern pages have it
            title += lastMonth.heading;
        }
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator(QStringLiteral("Quarnel"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            out.Discard();
            return Failed(outcome, CGenerationOutcome::Result::CannotWrite,
                          "Qt's PDF writer could not begin the document");
        }
        const QRectF sheet(0, 0, writer.width(), writer.height());
        sheetHeight = sheet.height();
        std::uint32_t sheetIndex = 0;
        long done = 0;
        const CSheetLayout yearLayout{12, m_layout.paper, m_layout.landscape, false};
        // The writer starts with its first page open, so a new one is asked for only from the
        // second sheet on. The fill comes first, as it would cover anything drawn before it.
        const auto beginSheet = [&] {
            if (sheetIndex > 0) {
                writer.newPage();
            }
            painter.fillRect(sheet, m_colors.page);
        };
        std::vector<CMonthSpan> yearMonths;
        // The header has no step: the inner loop moves `month` on by as many months as the sheet
        // took.
        for (CMonthSpan month = firstMonth; month.days > 0 && !cancelled && !out.Failed();) {
            // A year sheet precedes the range's first month, even in mid-year, and each later
            // month numbered 1.
            if (m_layout.yearSheets &&
                (month.firstPlace == firstMonth.firstPlace || month.number == 1)) {
                beginSheet();
                years.push_back({month.year, sheetIndex});
                yearMonths.clear();
                int cells = yearLayout.monthsPerSheet;
                for (CMonthSpan shown = month; shown.days > 0 && shown.year == month.year;
                     shown = next(shown)) {
                    cells = std::max(cells, shown.number);
                    yearMonths.push_back(shown);
                }
                // A year of 13 months, the Hebrew leap year's or the Coptic one's, takes
                // another row of the same width.
                const int columns = yearLayout.Columns();
                // Rounds up: 13 cells in 3 columns give (13 + 2) / 3 = 5 rows, where 12 give 4.
                const int rows = (cells + columns - 1) / columns;
                for (std::size_t at = 0; at < yearMonths.size(); ++at) {
                    // The slot follows the month's number, not its index in the list, so a range
                    // that begins with month 3 leaves the first two cells blank.
                    const QRectF area = Slot(columns, rows, sheet, yearMonths[at].number - 1);
                    m_painter.Paint(painter, area, yearMonths[at]);
                    // The target is an index into `places` that is not filled yet. The year's
                    // months are added there next, in this same order, so with 10 places so far
                    // the year's first month will be number 10.
                    links.push_back(
                        {places.size() + at, sheetIndex, static_cast<float>(area.left()),
                         static_cast<float>(area.top()), static_cast<float>(area.right()),
                         static_cast<float>(area.bottom())});
                }
                ++sheetIndex;
            }
            beginSheet();
            for (int slot = 0; slot < m_layout.monthsPerSheet && month.days > 0 && !cancelled;
                 ++slot, month = next(month)) {
                // With year sheets, a year's months begin a sheet of their own.
                if (m_layout.yearSheets && slot > 0 && month.number == 1) {
                    // Leaving by break skips the loop's step, so `month` is still the new year's
                    // first and the outer loop draws its year sheet next.
                    break;
                }
                const QRectF area = Slot(m_layout.Columns(), m_layout.Rows(), sheet, slot);
                m_painter.Paint(painter, area, month);
                places.push_back(
                    {month.firstPlace, month.year, sheetIndex, static_cast<float>(area.top())});
                ++done;
                // The observer is told the civil year and month of the month's first day, whatever
                // calendar is being drawn. Its answer of false ends both loops.
                const CCivilDate civil = CivilFromDays(month.firstPlace);
                cancelled = observer != nullptr &&
                            !observer->MonthWritten({civil.year, civil.month}, done, total);
            }
            ++sheetIndex;
        }
        painter.end();
    }
    if (cancelled) {
        out.Discard();
        outcome.result = CGenerationOutcome::Result::Cancelled;
        return outcome;
    }
    // After a failed write the document is incomplete, so the check and the update are skipped and
    // the outcome is left to Close below.
    if (!out.Failed()) {
        const CPdfStream::CDocument& document = stream.Document();
        // Sheets are counted from 0, so the last month's sheet plus one must equal the pages
        // found. The loop has drawn at least one month by here, which back() relies on.
        if (!stream.Finish() || document.pages.size() != places.back().sheet + 1 ||
            document.annotations.size() != document.pages.size()) {
            out.Discard();
            return Failed(outcome, CGenerationOutcome::Result::CannotWrite,
                          "Qt's PDF writer gave a document in a form this program does not know");
        }
        // Has to come after Finish and before Close, while the stream can still add to the file.
        // The noted areas are measured from the top of the sheet, and its height goes with them.
        CPdfUpdate::Append(stream, {places, years, links, sheetHeight, months}, m_names.languageTag,
                           m_names.rightToLeft);
    }
    if (!out.Close()) {
        return Failed(outcome,
                      out.NotReplaced() ? CGenerationOutcome::Result::CannotReplace
                                        : CGenerationOutcome::Result::CannotWrite,
                      out.Error());
    }
    outcome.filesWritten = 1;
    outcome.filesUnchanged = out.Unchanged() ? 1 : 0;
    // An owner that could not be kept is reported beside the result and does not turn it into a
    // failure.
    if (!out.OwnerNotKept().empty()) {
        outcome.ownerNotKept = 1;
        outcome.ownerNotKeptFile = path;
        outcome.ownerNotKeptReason = out.OwnerNotKept();
    }
    outcome.firstPage = path;
    outcome.result = CGenerationOutcome::Result::Written;
    return outcome;
}

}  // namespace quarnel
