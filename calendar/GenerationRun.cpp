#include "GenerationRun.h"

#include "Months.h"

#include <charconv>

namespace quarnel {

namespace {

CGenerationOutcome Failure(CGenerationOutcome outcome, CGenerationOutcome::Result result,
                           const std::string& file, const std::string& reason) {
    outcome.result = result;
    outcome.file = file;
    outcome.reason = reason;
    return outcome;
}

}  // namespace

CGenerationRun::CGenerationRun(const CGenerationOptions& options, const IColorSource& colors)
    : m_options(options),
      m_writer(options.m_showDayOfWeek, options.m_firstDayOfWeek,
               NamesForLanguage(options.m_language), colors) {
    // Month fields come from list selections; anything else cannot name a month.
    m_start.SetDate(options.m_fromYear, options.m_fromMonth + 1, 1);
    m_end.SetDate(options.m_toYear, options.m_toMonth + 1, 1);
}

CRangeVerdict CGenerationRun::JudgeRange() const {
    if (!CDate::YearCanBePlaced(m_options.m_fromYear)) {
        return {CRangeVerdict::Kind::YearOutside, m_options.m_fromYear};
    }
    if (!CDate::YearCanBePlaced(m_options.m_toYear)) {
        return {CRangeVerdict::Kind::YearOutside, m_options.m_toYear};
    }
    if (!m_start.IsValid() || !m_end.IsValid() || m_start > m_end) {
        return {CRangeVerdict::Kind::Backward, 0};
    }
    return {};
}

long CGenerationRun::MonthCount() const {
    if (JudgeRange().kind != CRangeVerdict::Kind::Valid) {
        return 0;
    }
    const long first = m_start.GetYear() * 12L + m_start.GetMonth();
    const long last = m_end.GetYear() * 12L + m_end.GetMonth();
    return last - first + 1;
}

CGenerationOutcome CGenerationRun::Write(const std::filesystem::path& chosen, IFileSystem& files,
                                         IRunObserver* observer) {
    CGenerationOutcome outcome;
    outcome.verdict = JudgeRange();
    if (outcome.verdict.kind != CRangeVerdict::Kind::Valid) {
        outcome.result = CGenerationOutcome::Result::Refused;
        return outcome;
    }
    const CChosenPath split(chosen);
    return m_options.m_oneFilePerMonth != 0 ? WritePerMonth(split, files, observer)
                                            : WriteOneFile(split, files, observer);
}

CGenerationOutcome CGenerationRun::WriteOneFile(const CChosenPath& chosen, IFileSystem& files,
                                                IRunObserver* observer) {
    CGenerationOutcome outcome;
    outcome.chosenPath = chosen.FullPath();
    std::string error;
    auto file = files.CreateChosen(chosen.FullPath(), error);
    if (!file) {
        return Failure(outcome, CGenerationOutcome::Result::CannotCreate, chosen.FullPath(), error);
    }
    m_out.Attach(std::move(file));
    m_writer.WritePageHead(m_out);
    const long total = MonthCount();
    long done = 0;
    bool cancelled = false;
    for (CDate month = m_start; month <= m_end && !cancelled && !m_out.Failed();
         month = NextMonth(month)) {
        m_writer.WriteMonth(m_out, month, {}, {});
        ++done;
        cancelled = observer != nullptr && !observer->MonthWritten(month, done, total);
    }
    if (cancelled) {
        m_out.Discard();
        outcome.result = CGenerationOutcome::Result::Cancelled;
        return outcome;
    }
    m_writer.WritePageEnd(m_out);
    if (!m_out.Close()) {
        return Failure(outcome, CGenerationOutcome::Result::CannotWrite, chosen.FullPath(),
                       m_out.Error());
    }
    outcome.filesWritten = 1;
    outcome.filesUnchanged = m_out.Unchanged() ? 1 : 0;
    outcome.result = CGenerationOutcome::Result::Written;
    return outcome;
}

CGenerationOutcome CGenerationRun::WritePerMonth(const CChosenPath& chosen, IFileSystem& files,
                                                 IRunObserver* observer) {
    CGenerationOutcome outcome;
    outcome.chosenPath = chosen.FullPath();
    outcome.baseName = chosen.BaseName();
    outcome.directory = chosen.Directory();
    // A folder, or a name ending in a separator, has no file name to build the pages from.
    if (chosen.BaseName().empty() && chosen.Extension().empty()) {
        return Failure(outcome, CGenerationOutcome::Result::CannotCreate, chosen.FullPath(), {});
    }
    if (files.IsDirectory(chosen.FullPath())) {
        return Failure(outcome, CGenerationOutcome::Result::CannotCreate, chosen.FullPath(), {});
    }
    const long total = MonthCount();
    // Reused from page to page, so that a page costs no allocation of its own.
    std::string pageName;
    std::string previousLink;
    std::string nextLink;
    for (CDate month = m_start; month <= m_end; month = NextMonth(month)) {
        const CCivilDate civil = month.GetCivilDate();
        pageName.clear();
        chosen.AppendMonthPage(pageName, civil.year, civil.month);
        std::string error;
        auto file = files.Create(pageName, error);
        if (!file) {
            return Failure(outcome, CGenerationOutcome::Result::CannotCreate, pageName, error);
        }
        m_out.Attach(std::move(file));
        m_writer.WritePageHead(m_out);
        previousLink.clear();
        nextLink.clear();
        if (m_options.m_addLinks != 0) {
            const CDate previous = PrevMonth(month);
            if (previous >= m_start) {
                AppendMonthLink(previousLink, chosen, previous);
            }
            const CDate next = NextMonth(month);
            if (next <= m_end) {
                AppendMonthLink(nextLink, chosen, next);
            }
        }
        m_writer.WriteMonth(m_out, month, previousLink, nextLink);
        m_writer.WritePageEnd(m_out);
        if (!m_out.Close()) {
            return Failure(outcome, CGenerationOutcome::Result::CannotWrite, pageName,
                           m_out.Error());
        }
        ++outcome.filesWritten;
        outcome.filesUnchanged += m_out.Unchanged() ? 1 : 0;
        if (observer != nullptr && !observer->MonthWritten(month, outcome.filesWritten, total)) {
            outcome.result = CGenerationOutcome::Result::Cancelled;
            return outcome;
        }
    }
    outcome.result = CGenerationOutcome::Result::Written;
    return outcome;
}

void CGenerationRun::AppendMonthLink(std::string& out, const CChosenPath& chosen,
                                     const CDate& month) const {
    const CCivilDate civil = month.GetCivilDate();
    const int year = civil.year;
    const int number = civil.month;
    out += "<font size=-2><a href='";
    chosen.AppendLinkTarget(out, year, number);
    out += "'>";
    out += m_writer.Names().m_monthNames[number - 1];
    out += ' ';
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, year).ptr);
    out += "</a></font>";
}

}  // namespace quarnel
