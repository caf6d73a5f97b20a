/*
 * Turns a chosen path and a range of months into pages on disk, by way of a page style and one
 * reused output file. Write judges the range, builds the style, splits the path and hands over to
 * one of four writers: Gregorian months or another calendar's, in one file or a page per month. In
 * those writers a page goes through the same steps: create, attach to m_out, write through
 * m_style, close, count. Year pages, the index and companion files follow the months, in that
 * order. SetMonthSource must come before Write, since it replaces the range given to the
 * constructor.
 */
#include "GenerationRun.h"

#include "CivilDays.h"
#include "NameTables.h"
#include "PageStyleTraits.h"

#include <algorithm>
#include <utility>

namespace quarnel {

namespace {

// Takes the outcome by value and changes only the result, file and reason, so the counts and paths
// gathered before the failure still reach the caller.
CGenerationOutcome Failure(CGenerationOutcome outcome, CGenerationOutcome::Result result,
                           const std::string& file, const std::string& reason) {
    outcome.result = result;
    outcome.file = file;
    outcome.reason = reason;
    return outcome;
}

// A file whose close failed: a page that stood there and could not be replaced at all is
// told apart from bytes the disk did not take.
CGenerationOutcome CloseFailure(CGenerationOutcome outcome, const COutputFile& out,
                                const std::string& file) {
    // Meant for right after a Close that returned false, while `out` still holds the state of that
    // file: the next Attach starts another one.
    return Failure(std::move(outcome),
                   out.NotReplaced() ? CGenerationOutcome::Result::CannotReplace
                                     : CGenerationOutcome::Result::CannotWrite,
                   file, out.Error());
}

// Counts a file closed whole.
void CountClosed(CGenerationOutcome& outcome, const COutputFile& out, const std::string& file) {
    // The observer's progress in the per-month writers is this count, so it goes up only after a
    // successful close. Companion files do not pass through here; they have counters of their own.
    ++outcome.filesWritten;
    outcome.filesUnchanged += out.Unchanged() ? 1 : 0;
    // The post-increment sits behind the emptiness test, so it runs only for a page that lost its
    // owner. With three such pages the count ends at 3, while the name and reason stay those of
    // the first.
    if (!out.OwnerNotKept().empty() && outcome.ownerNotKept++ == 0) {
        outcome.ownerNotKeptFile = file;
        outcome.ownerNotKeptReason = out.OwnerNotKept();
    }
}

}  // namespace

// Both ends are set to day 1, so comparing them compares months: a range from March to March of
// one year is not backward and counts one month.
CGenerationRun::CGenerationRun(const CGenerationOptions& options, const CColorSet& colors)
    : m_options(options), m_colors(colors) {
    // A month outside 1 to 12 leaves its end invalid, which the range test refuses.
    m_start.SetDate(options.m_fromYear, options.m_fromMonth, 1);
    m_end.SetDate(options.m_toYear, options.m_toMonth, 1);
}

CGenerationRun::~CGenerationRun() = default;

// The year tests come first so that the verdict can name the offending year. With both years
// outside, the from year is the one told.
CRangeVerdict CGenerationRun::JudgeRange() const {
    if (!CDate::YearCanBePlaced(m_options.m_fromYear)) {
        return {CRangeVerdict::Kind::YearOutside, m_options.m_fromYear};
    }
    if (!CDate::YearCanBePlaced(m_options.m_toYear)) {
        return {CRangeVerdict::Kind::YearOutside, m_options.m_toYear};
    }
    // An end left invalid by its month, such as 13, has no kind of its own and is reported as
    // Backward, with year 0.
    if (!m_start.IsValid() || !m_end.IsValid() || m_start > m_end) {
        return {CRangeVerdict::Kind::Backward, 0};
    }
    return {};
}

long CGenerationRun::MonthCount() const {
    if (JudgeRange().kind != CRangeVerdict::Kind::Valid) {
        return 0;
    }
    // With a month source the Gregorian difference would be the wrong total, because the other
    // calendar's months do not line up with Gregorian ones.
    if (m_months != nullptr) {
        return SpanCount();
    }
    // The difference leaves out one end, hence the 1: December 1998 to January 2000 is 13 months
    // apart and counts 14.
    return static_cast<long>(CMonth::Of(m_end).Since(CMonth::Of(m_start))) + 1;
}

// The range is judged before anything is created, so a refused run touches no file. The later
// steps rely on a valid range and do not test it again.
CGenerationOutcome CGenerationRun::Write(const std::string& chosen, IFileSystem& files,
                                         IRunObserver* observer) {
    CGenerationOutcome outcome;
    outcome.verdict = JudgeRange();
    if (outcome.verdict.kind != CRangeVerdict::Kind::Valid) {
        outcome.result = CGenerationOutcome::Result::Refused;
        return outcome;
    }
    const CPageStyleTraits& traits = StyleTraits(m_options.m_style);
    // Fills in the built-in names only where SetLocaleNames gave none. They stay in the member, so
    // a second Write on this object uses the same ones.
    if (!m_localeNames) {
        m_localeNames = BuiltInLocaleNames(m_options.m_language);
    }
    // The style is built here and not in the constructor, because the setters may change the
    // options' range, the names and the notes until Write is called. A style whose traits take no
    // day notes gets null even when notes were set.
    m_style =
        traits.makeWriter(m_options, *m_localeNames, m_colors, traits.dayNotes ? m_notes : nullptr);
    const CChosenPath split(chosen, traits.pageYearFill);
    // Both flags are read by the per-month writers only; the one-file writers never look at them.
    m_writesIndex = traits.indexPage;
    m_writesYearPages = traits.yearPages && m_options.m_yearPages;
    // Both conditions are needed: a style that cannot lay out other calendars goes to the
    // Gregorian writers. The second calendar is handed to the style in this branch alone.
    if (m_months != nullptr && traits.otherCalendars) {
        if (m_second != nullptr) {
            m_style->SetSecondCalendar(m_second);
        }
        outcome = m_options.m_layout == Layout::FilePerMonth
                      ? WriteSpansPerMonth(split, files, observer)
                      : WriteSpansOneFile(split, files, observer);
    } else {
        outcome = m_options.m_layout == Layout::FilePerMonth ? WritePerMonth(split, files, observer)
                                                             : WriteOneFile(split, files, observer);
    }
    // A cancelled or failed run gets no companion files. A failure among them turns Written into a
    // failure, with the page counts kept.
    if (outcome.result == CGenerationOutcome::Result::Written) {
        outcome = WriteCompanionFiles(std::move(outcome), split, files);
    }
    // Set last, because the writers above return an outcome of their own that replaces the one
    // begun here.
    outcome.layout = m_options.m_layout;
    return outcome;
}

// After the pages, so that a feed never announces a page that is not there.
CGenerationOutcome CGenerationRun::WriteCompanionFiles(CGenerationOutcome outcome,
                                                       const CChosenPath& chosen,
                                                       IFileSystem& files) {
    // m_style is null when this is called without a Write before it, as after pages from another
    // writer; then only the files given to SetCompanionFiles are written. Otherwise the style's
    // own files come first.
    std::vector<CCompanionFile> written =
        m_style ? m_style->CompanionFiles() : std::vector<CCompanionFile>();
    written.insert(written.end(), m_companionFiles.begin(), m_companionFiles.end());
    for (const CCompanionFile& feed : written) {
        // The extension is expected without its dot, which is added here: base name "cal" and
        // extension "ics" give "cal.ics" in the chosen folder.
        const std::string path = chosen.Directory() + chosen.BaseName() + '.' + feed.extension;
        std::string error;
        auto file = files.Create(path, error);
        if (!file) {
            return Failure(std::move(outcome), CGenerationOutcome::Result::CannotCreate, path,
                           error);
        }
        m_out.Attach(std::move(file));
        m_out.Append(feed.bytes);
        if (!m_out.Close()) {
            return CloseFailure(std::move(outcome), m_out, path);
        }
        ++outcome.companionFilesWritten;
        outcome.companionFilesUnchanged += m_out.Unchanged() ? 1 : 0;
    }
    return outcome;
}

// The chosen file created and its writing begun: the one file or the index. False, with
// `outcome` the failure to create it, when it cannot be.
bool CGenerationRun::AttachChosen(const CChosenPath& chosen, IFileSystem& files,
                                  CGenerationOutcome& outcome) {
    std::string error;
    // CreateChosen and not Create, because the user named this path: a symbolic link there is
    // followed, whereas the pages and companion files go through the stricter Create.
    auto file = files.CreateChosen(chosen.FullPath(), error);
    if (!file) {
        outcome = Failure(std::move(outcome), CGenerationOutcome::Result::CannotCreate,
                          chosen.FullPath(), error);
        return false;
    }
    m_out.Attach(std::move(file));
    return true;
}

CGenerationOutcome CGenerationRun::WriteOneFile(const CChosenPath& chosen, IFileSystem& files,
                                                IRunObserver* observer) {
    CGenerationOutcome outcome;
    outcome.chosenPath = chosen.FullPath();
    outcome.filesPlanned = 1;
    if (!AttachChosen(chosen, files, outcome)) {
        return outcome;
    }
    const CMonth first = CMonth::Of(m_start);
    const CMonth last = CMonth::Of(m_end);
    m_style->WritePageHead(m_out, first, last);
    const long total = MonthCount();
    long done = 0;
    bool cancelled = false;
    // Cancelling and a failed write both stop the loop before the next month, but only cancelling
    // sets the flag that FinishOneFile gets. An observer that returns false after the last month
    // still cancels the run.
    for (CMonth month = first; month <= last && !cancelled && !m_out.Failed();
         month = month.Next()) {
        m_style->WriteMonth(m_out, month, {});
        ++done;
        cancelled = observer != nullptr && !observer->MonthWritten(month, done, total);
    }
    return FinishOneFile(std::move(outcome), chosen, cancelled);
}

// The one file after its months: dropped when the run was cancelled, else ended and closed.
CGenerationOutcome CGenerationRun::FinishOneFile(CGenerationOutcome outcome,
                                                 const CChosenPath& chosen, bool cancelled) {
    if (cancelled) {
        // Discarded and not closed, since a close would put the incomplete file in the place of
        // the one that stood there.
        m_out.Discard();
        outcome.result = CGenerationOutcome::Result::Cancelled;
        return outcome;
    }
    // A write failure that ended the month loop comes through here too, as it is not a
    // cancellation; the result of Close then decides what is reported.
    m_style->WritePageEnd(m_out);
    if (!m_out.Close()) {
        return CloseFailure(outcome, m_out, chosen.FullPath());
    }
    CountClosed(outcome, m_out, chosen.FullPath());
    outcome.firstPage = chosen.FullPath();
    outcome.result = CGenerationOutcome::Result::Written;
    return outcome;
}

// Writes the month pages first, then the year pages, then the index into the chosen file itself. A
// failure or a cancellation returns at once and leaves the pages already closed where they are.
CGenerationOutcome CGenerationRun::WritePerMonth(const CChosenPath& chosen, IFileSystem& files,
                                                 IRunObserver* observer) {
    CGenerationOutcome outcome;
    outcome.chosenPath = chosen.FullPath();
    outcome.baseName = chosen.BaseName();
    outcome.directory = chosen.Directory();
    const CMonth first = CMonth::Of(m_start);
    const CMonth last = CMonth::Of(m_end);
    // Both end years count, however few of their months are in the range: December 1998 to January
    // 2000 plans 14 month pages, 3 year pages and, with an index, 18 files in all.
    const long years = m_writesYearPages ? last.Year() - first.Year() + 1 : 0;
    outcome.filesPlanned = MonthCount() + years + (m_writesIndex ? 1 : 0);
    // A folder, or a name ending in a separator, has no file name to build the pages from.
    if (chosen.BaseName().empty() && chosen.Extension().empty()) {
        return Failure(outcome, CGenerationOutcome::Result::CannotCreate, chosen.FullPath(), {});
    }
    // Tested before the first page is created, so that a folder chosen by mistake is not
    // surrounded by pages. There is no system error to quote, hence the empty reason.
    if (files.IsDirectory(chosen.FullPath())) {
        return Failure(outcome, CGenerationOutcome::Result::CannotCreate, chosen.FullPath(), {});
    }
    const long total = MonthCount();
    // Reused from page to page, so that a page costs no allocation of its own.
    std::string pageName;
    for (CMonth month = first; month <= last; month = month.Next()) {
        pageName.clear();
        chosen.AppendMonthPage(pageName, month.Year(), month.Number());
        std::string error;
        auto file = files.Create(pageName, error);
        if (!file) {
            return Failure(outcome, CGenerationOutcome::Result::CannotCreate, pageName, error);
        }
        m_out.Attach(std::move(file));
        m_style->WritePageHead(m_out, month, month);
        // The first page gets no link back and the last none forward, as no page of this run lies
        // there; a range of one month has neither.
        const CMonthLinks links{&chosen, m_options.m_addLinks && month > first,
                                m_options.m_addLinks && month < last, m_writesIndex};
        m_style->WriteMonth(m_out, month, links);
        m_style->WritePageEnd(m_out);
        if (!m_out.Close()) {
            return CloseFailure(outcome, m_out, pageName);
        }
        CountClosed(outcome, m_out, pageName);
        if (outcome.filesWritten == 1) {
            outcome.firstPage = pageName;
        }
        // filesWritten equals the months done at this point because year pages and the index are
        // counted later. Moving them ahead of this loop would spoil the progress told to the
        // observer.
        if (observer != nullptr && !observer->MonthWritten(month, outcome.filesWritten, total)) {
            outcome.result = CGenerationOutcome::Result::Cancelled;
            return outcome;
        }
    }
    // The observer is not asked from here on, so a run can no longer be cancelled once its last
    // month page is accepted.
    for (int year = first.Year(); m_writesYearPages && year <= last.Year(); ++year) {
        pageName.clear();
        chosen.AppendYearPage(pageName, year);
        std::string error;
        auto file = files.Create(pageName, error);
        if (!file) {
            return Failure(outcome, CGenerationOutcome::Result::CannotCreate, pageName, error);
        }
        m_out.Attach(std::move(file));
        // Clips the year to the range: for December 1998 to January 2000, the 1998 page runs from
        // December to December, the 1999 page from January to December and the 2000 page holds
        // January alone.
        m_style->WriteYearPage(m_out, std::max(first, CMonth(year, 1)),
                               std::min(last, CMonth(year, 12)), first, last, chosen);
        if (!m_out.Close()) {
            return CloseFailure(outcome, m_out, pageName);
        }
        CountClosed(outcome, m_out, pageName);
    }
    if (m_writesIndex) {
        if (!AttachChosen(chosen, files, outcome)) {
            return outcome;
        }
        m_style->WriteIndex(m_out, first, last, chosen);
        if (!m_out.Close()) {
            return CloseFailure(outcome, m_out, chosen.FullPath());
        }
        CountClosed(outcome, m_out, chosen.FullPath());
        // Replaces the first month's page set above: with an index, readers start there.
        outcome.firstPage = chosen.FullPath();
    }
    outcome.result = CGenerationOutcome::Result::Written;
    return outcome;
}

void CGenerationRun::SetMonthSource(const IMonthSource& months, long long first, long long last) {
    m_months = &months;
    m_firstPlace = first;
    m_lastPlace = last;
    // A count kept from an earlier source would be wrong for this one; 0 makes SpanCount ask
    // again.
    m_spanCount = 0;
    // The range test then judges the Gregorian days the months lie on.
    const CCivilDate from = CivilFromDays(first);
    const CCivilDate to = CivilFromDays(last);
    // The options are changed along with the two dates, because JudgeRange reads the years from
    // the options and the order from the dates. FirstMonth and LastMonth give these Gregorian
    // months from now on.
    m_options.m_fromYear = from.year;
    m_options.m_fromMonth = from.month;
    m_options.m_toYear = to.year;
    m_options.m_toMonth = to.month;
    m_start.SetDate(from.year, from.month, 1);
    m_end.SetDate(to.year, to.month, 1);
}

// Counted by the source once: a calendar's months have no fixed count per year.
long CGenerationRun::SpanCount() const {
    // Needs a month source: callers reach this only with m_months set. The count is kept because
    // MonthCount may be called several times in a run.
    if (m_spanCount == 0) {
        m_spanCount = m_months->MonthsBetween(m_firstPlace, m_lastPlace);
    }
    return m_spanCount;
}

namespace {

// The Gregorian month a month of another calendar begins in, as observers are told.
CMonth GregorianMonthOf(const CMonthSpan& month) {
    // Two months in a row can give the same answer: one of 29 days beginning on 1 January is
    // followed by one beginning on 30 January. Progress is therefore told by the count passed
    // beside it, not by this month.
    const CCivilDate civil = CivilFromDays(month.firstPlace);
    return {civil.year, civil.month};
}

}  // namespace

CGenerationOutcome CGenerationRun::WriteSpansOneFile(const CChosenPath& chosen, IFileSystem& files,
                                                     IRunObserver* observer) {
    CGenerationOutcome outcome;
    outcome.chosenPath = chosen.FullPath();
    outcome.filesPlanned = 1;
    if (!AttachChosen(chosen, files, outcome)) {
        return outcome;
    }
    const CMonthSpan first = m_months->MonthAt(m_firstPlace);
    // The last day may fall anywhere in its month, so the loop below compares the first days of
    // whole months and not m_lastPlace.
    const CMonthSpan last = m_months->MonthAt(m_lastPlace);
    m_style->WriteSpanHead(m_out, first, last);
    const long total = MonthCount();
    long done = 0;
    bool cancelled = false;
    CMonthSpan month = first;
    while (!cancelled && !m_out.Failed()) {
        m_style->WriteSpanMonth(m_out, month, {});
        ++done;
        cancelled =
            observer != nullptr && !observer->MonthWritten(GregorianMonthOf(month), done, total);
        // The source is not asked beyond the last month. The empty span stands for the end, which
        // relies on a default CMonthSpan having fewer than 1 day; a source that has no further
        // month ends the loop by the same test.
        month = month.firstPlace < last.firstPlace ? m_months->MonthAt(month.NextPlace())
                                                   : CMonthSpan{};
        if (month.days < 1) {
            break;
        }
    }
    return FinishOneFile(std::move(outcome), chosen, cancelled);
}

// The counterpart of WritePerMonth for another calendar, with the same order of pages. Months
// cannot be stepped by arithmetic here, so the loop walks from one span to the next through the
// source.
CGenerationOutcome CGenerationRun::WriteSpansPerMonth(const CChosenPath& chosen, IFileSystem& files,
                                                      IRunObserver* observer) {
    CGenerationOutcome outcome;
    outcome.chosenPath = chosen.FullPath();
    outcome.baseName = chosen.BaseName();
    outcome.directory = chosen.Directory();
    const long total = MonthCount();
    const CMonthSpan first = m_months->MonthAt(m_firstPlace);
    const CMonthSpan last = m_months->MonthAt(m_lastPlace);
    // A calendar's years follow one another: each year from the first to the last has months.
    const long years = m_writesYearPages ? last.year - first.year + 1 : 0;
    outcome.filesPlanned = total + years + (m_writesIndex ? 1 : 0);
    if ((chosen.BaseName().empty() && chosen.Extension().empty()) ||
        files.IsDirectory(chosen.FullPath())) {
        return Failure(outcome, CGenerationOutcome::Result::CannotCreate, chosen.FullPath(), {});
    }
    // The month before is kept and the month after asked for ahead, for the links.
    std::optional<CMonthSpan> previous;
    CMonthSpan month = first;
    std::string pageName;
    for (;;) {
        std::optional<CMonthSpan> next;
        // `next` stays empty at the end of the range or when the source has no further month. That
        // one value decides both the forward link and the end of the loop.
        if (month.firstPlace < last.firstPlace) {
            next = m_months->MonthAt(month.NextPlace());
            if (next->days < 1) {
                next.reset();
            }
        }
        const bool isLast = !next;
        pageName.clear();
        chosen.AppendMonthPage(pageName, month.year, month.number);
        std::string error;
        auto file = files.Create(pageName, error);
        if (!file) {
            return Failure(outcome, CGenerationOutcome::Result::CannotCreate, pageName, error);
        }
        m_out.Attach(std::move(file));
        m_style->WriteSpanHead(m_out, month, month);
        // The links point into the local `previous` and `next`, so those must keep their values
        // until the page is written; they are shifted only at the bottom of the loop.
        const CSpanLinks links{&chosen, m_options.m_addLinks && previous ? &*previous : nullptr,
                               m_options.m_addLinks && next ? &*next : nullptr, m_writesIndex};
        m_style->WriteSpanMonth(m_out, month, links);
        m_style->WritePageEnd(m_out);
        if (!m_out.Close()) {
            return CloseFailure(outcome, m_out, pageName);
        }
        CountClosed(outcome, m_out, pageName);
        if (outcome.filesWritten == 1) {
            outcome.firstPage = pageName;
        }
        if (observer != nullptr &&
            !observer->MonthWritten(GregorianMonthOf(month), outcome.filesWritten, total)) {
            outcome.result = CGenerationOutcome::Result::Cancelled;
            return outcome;
        }
        if (isLast) {
            break;
        }
        // The order matters: the current month has to be moved into `previous` before `next`
        // overwrites it.
        previous = std::move(month);
        month = std::move(*next);
    }
    if (m_writesYearPages) {
        outcome = WriteSpanYearPages(std::move(outcome), chosen, files, first, last);
        // The outcome passed in still has its default result, Written, so anything else here comes
        // from a year page that failed.
        if (outcome.result != CGenerationOutcome::Result::Written) {
            return outcome;
        }
    }
    if (m_writesIndex) {
        if (!AttachChosen(chosen, files, outcome)) {
            return outcome;
        }
        // The source is passed along with the two ends because they alone do not tell which months
        // lie between them.
        m_style->WriteSpanIndex(m_out, *m_months, first, last, chosen);
        if (!m_out.Close()) {
            return CloseFailure(outcome, m_out, chosen.FullPath());
        }
        CountClosed(outcome, m_out, chosen.FullPath());
        outcome.firstPage = chosen.FullPath();
    }
    outcome.result = CGenerationOutcome::Result::Written;
    return outcome;
}

// The months are asked for again, a year at a time, so that the run holds no more than one
// year's months (13 at most) and the month pages' count stays that of the months.
CGenerationOutcome CGenerationRun::WriteSpanYearPages(CGenerationOutcome outcome,
                                                      const CChosenPath& chosen, IFileSystem& files,
                                                      const CMonthSpan& first,
                                                      const CMonthSpan& last) {
    std::vector<CMonthSpan> year;
    std::optional<CMonthSpan> before;
    std::optional<CMonthSpan> month = first;
    std::string pageName;
    // On entering, `month` is the first month of a year not yet written. The inner loop gathers
    // that year and stops with `month` holding the next year's first month, or empty at the end of
    // the range.
    while (month) {
        year.clear();
        const int number = month->year;
        while (month && month->year == number) {
            year.push_back(std::move(*month));
            // Moving from the value leaves the optional engaged, so without the reset the loop
            // would go on with a moved-from month after the last one.
            month.reset();
            // The month after the last may lie past the engine's days: it is not asked for.
            if (year.back().firstPlace < last.firstPlace) {
                month = m_months->MonthAt(year.back().NextPlace());
                if (month->days < 1) {
                    month.reset();
                }
            }
        }
        pageName.clear();
        chosen.AppendYearPage(pageName, number);
        std::string error;
        auto file = files.Create(pageName, error);
        if (!file) {
            return Failure(std::move(outcome), CGenerationOutcome::Result::CannotCreate, pageName,
                           error);
        }
        m_out.Attach(std::move(file));
        // After the inner loop `month` already lies in the following year, so it serves as the
        // forward link, and `before` is the last month of the year written previously. The first
        // page has no `before` and the last no `month`.
        const CSpanYearLinks links{&chosen, m_options.m_addLinks && before ? &*before : nullptr,
                                   m_options.m_addLinks && month ? &*month : nullptr, &first,
                                   &last};
        m_style->WriteSpanYearPage(m_out, year, links);
        if (!m_out.Close()) {
            return CloseFailure(std::move(outcome), m_out, pageName);
        }
        CountClosed(outcome, m_out, pageName);
        // Taken only once the page is closed, since the style reads `year` while writing. The
        // moved-from element is dropped by the clear at the top of the loop.
        before = std::move(year.back());
    }
    outcome.result = CGenerationOutcome::Result::Written;
    return outcome;
}

}  // namespace quarnel
