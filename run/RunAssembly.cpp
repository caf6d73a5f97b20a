#include "RunAssembly.h"

#include "FeedData.h"

#include "calendar/BuiltInLanguage.h"
#include "calendar/NameTables.h"
#include "calendar/PageStyleTraits.h"
#include "events/TimeZone.h"
#include "locales/CalendarMonths.h"
#include "locales/LocalePaper.h"
#include "locales/LocaleTables.h"
#include "locales/LocaleTag.h"
#include "locales/ShortTime.h"
#include "pdf/PdfCalendar.h"

#include <tuple>
#include <utility>

namespace quarnel {

namespace {

// Anything but English is French in the built-in tables, as the dialog of 1998 had it.
Language BuiltInLanguage(const CRunRequest& request) {
    return BuiltInLanguageOf(request.languageTag).value_or(Language::French);
}

// The names of the pages' language: the locale's for a style that takes any language, else
// the built-in table's.
CLocaleNames NamesFor(const CRunRequest& request) {
    if (StyleTraits(DrawnStyle(request)).anyLanguage) {
        if (std::optional<CLocaleNames> names = LocaleNamesFor(request.languageTag)) {
            return std::move(*names);
        }
    }
    return BuiltInLocaleNames(BuiltInLanguage(request));
}

}  // namespace

CGenerationOptions CRunAssembly::Resolve(const CRunRequest& request, const CLocaleNames& names) {
    const CPageStyleTraits& traits = StyleTraits(DrawnStyle(request));
    const CWeekStart start = request.weekStart.value_or(traits.defaultWeekStart);
    CGenerationOptions options;
    options.m_showDayOfWeek = request.weekdayRow;
    options.m_firstDayOfWeek =
        start.fromLocale && traits.localeWeekStart ? names.firstWeekday : start.weekday;
    options.m_language = BuiltInLanguage(request);
    options.m_fromMonth = request.fromMonth;
    options.m_toMonth = request.toMonth;
    options.m_fromYear = request.fromYear;
    options.m_toYear = request.toYear;
    // A PDF is one document of the whole range.
    options.m_layout = request.format == OutputFormat::Pdf ? Layout::OneFile : request.layout;
    options.m_addLinks = request.links;
    options.m_style = DrawnStyle(request);
    options.m_weekNumbers = request.weekNumbers;
    options.m_monthsPerSheet = request.monthsPerSheet;
    options.m_paper = request.paper ? *request.paper : LocalePaper(names.languageTag);
    options.m_landscape = request.landscape;
    options.m_yearPages = request.yearPages;
    options.m_markToday = request.markToday;
    options.m_offersFeed = request.feed;
    options.m_siteUrl = request.siteUrl;
    options.m_fragment = request.fragment;
    return options;
}

CRunAssembly::CRunAssembly(const CRunRequest& request, const IColorSource& colors,
                           const CReadingGuard& guard)
    : CRunAssembly(request, CColorSet::From(colors), guard) {}

CRunAssembly::CRunAssembly(const CRunRequest& request, const CColorSet& colors,
                           const CReadingGuard& guard)
    : m_problem(JudgeRequest(request)),
      m_names(NamesFor(request)),
      m_options(Resolve(request, m_names)),
      m_colors(colors),
      m_run(m_options, m_colors),
      m_verdict(m_run.JudgeRange()) {
    if (!m_problem) {
        ResolveCalendars(request);
    }
    if (m_problem || m_verdict.kind != CRangeVerdict::Kind::Valid) {
        return;
    }
    m_run.SetLocaleNames(m_names);
    ReadNotes(request, guard);
    if (request.format == OutputFormat::Pdf && !m_eventError) {
        // The print choices of the pages lay out the sheets; year pages become year sheets.
        const CSheetLayout sheets{m_options.m_monthsPerSheet, m_options.m_paper,
                                  m_options.m_landscape, m_options.m_yearPages};
        m_pdf = std::make_unique<CPdfCalendar>(m_options, m_names, m_colors,
                                               m_notes ? &*m_notes : nullptr, sheets);
        m_pdf->SetSecondCalendar(m_second.get());
        std::optional<std::string> warning =
            m_months ? m_pdf->FontWarning(*m_months, m_firstPlace, m_lastPlace)
                     : m_pdf->FontWarning(m_run.FirstMonth(), m_run.LastMonth());
        if (warning) {
            m_warnings.push_back(std::move(*warning));
        }
    }
}

// The Gregorian months with no second date stay the run's own, so that their pages keep every
// byte; any other choice gives the run its months through ICU. The range is then judged in
// the calendar's own years: a month the engine's days do not hold is outside the calendar.
void CRunAssembly::ResolveCalendars(const CRunRequest& request) {
    const std::optional<CLocaleTag> tag = CLocaleTag::Parse(m_names.languageTag);
    const std::string calendar = RequestCalendar(request);
    if (!tag || !StyleTraits(DrawnStyle(request)).otherCalendars ||
        (calendar == "gregorian" && request.secondCalendar.empty())) {
        return;
    }
    // Both names have passed JudgeRequest.
    auto months = CCalendarMonths::Make(*tag, calendar);
    if (!request.secondCalendar.empty()) {
        m_second = CCalendarMonths::Make(*tag, request.secondCalendar);
    }
    if (!months) {
        return;
    }
    const std::optional<long long> first = months->FirstPlace(request.fromYear, request.fromMonth);
    const std::optional<long long> last = months->FirstPlace(request.toYear, request.toMonth);
    if (!first || !last) {
        // The Gregorian years keep the run's own words.
        m_verdict = {CRangeVerdict::Kind::YearOutside, first ? request.toYear : request.fromYear};
        if (months->Type() != "gregorian") {
            std::tie(m_verdict.firstYear, m_verdict.lastYear) = months->WholeYears();
            m_verdict.calendar = months->Type();
        }
    } else if (*first > *last) {
        m_verdict = {CRangeVerdict::Kind::Backward, 0};
    } else {
        m_firstPlace = *first;
        m_lastPlace = months->MonthAt(*last).LastPlace();
        m_run.SetMonthSource(*months, m_firstPlace, m_lastPlace);
        if (m_second) {
            m_run.SetSecondCalendar(*m_second);
        }
        m_verdict = m_run.JudgeRange();
    }
    m_months = std::move(months);
}

// Every file is read and checked before a page is written, so that a file that cannot be
// used is named before anything is asked or replaced.
void CRunAssembly::ReadNotes(const CRunRequest& request, const CReadingGuard& guard) {
    if (!request.feed &&
        (request.eventFiles.empty() || !StyleTraits(DrawnStyle(request)).dayNotes)) {
        return;
    }
    // The zone's name has passed JudgeRequest.
    const CTimeZone zone = request.timeZone.empty()
                               ? CTimeZone::SystemLocal()
                               : CTimeZone::Named(request.timeZone).value_or(CTimeZone::Utc());
    const std::optional<CLocaleTag> tag = CLocaleTag::Parse(m_names.languageTag);
    const auto [first, last] = CDayNotesReader::RunDays(m_run);
    const CEventReadingOptions options{.strict = request.strict,
                                       .privateEvents = request.privateEvents,
                                       .regularFilesOnly = guard.regularFilesOnly,
                                       .cancel = guard.cancel,
                                       .stopSignals = guard.stopSignals};
    std::optional<CEventFeed> feed;
    if (request.feed) {
        feed.emplace(options.privateEvents);
    }
    const CTimeFormatter formatter = [tag](int hour, int minute) {
        return tag ? FormatShortTime(*tag, hour, minute) : std::string();
    };
    // The feed lists every occurrence of the range, so it reads the range whole; the pages
    // alone take their notes a block of years at a time, as the run reaches them.
    CDayNotesReading reading = feed ? CDayNotesReader::Read(request.eventFiles, first, last, zone,
                                                            formatter, options, &*feed)
                                    : CDayNotesReader::ReadInBlocks(request.eventFiles, first, last,
                                                                    zone, formatter, options);
    m_warnings = std::move(reading.warnings);
    m_blocks = std::move(reading.blocks);
    m_blockWarningsTold = m_blocks ? m_blocks->Warnings().size() : 0;
    if (reading.cancelled) {
        m_cancelled = true;
        return;
    }
    if (reading.error) {
        m_eventError = std::move(reading.error);
        return;
    }
    if (feed) {
        m_run.SetCompanionFiles(
            {{"ics", feed->CalendarText()},
             {"json", CFeedData::Json(feed->Occurrences(), zone.Name(), first, last)}});
    }
    if (StyleTraits(DrawnStyle(request)).dayNotes) {
        m_notes = std::move(reading.notes);
    }
    if (m_notes) {
        m_run.SetDayNotes(*m_notes);
    }
}

CRunAssembly::~CRunAssembly() = default;

CRunAssembly::Stop CRunAssembly::StoppedBy() const {
    if (m_problem) {
        return Stop::Problem;
    }
    if (m_verdict.kind != CRangeVerdict::Kind::Valid) {
        return Stop::Refused;
    }
    if (m_cancelled) {
        return Stop::Cancelled;
    }
    return m_eventError ? Stop::EventFile : Stop::None;
}

CGenerationOutcome CRunAssembly::Write(const std::string& outputPath, IFileSystem& files,
                                       IRunObserver* observer) {
    // The verdict may be the assembly's own, of a range in another calendar's years.
    if (m_problem || m_eventError || m_cancelled || m_verdict.kind != CRangeVerdict::Kind::Valid) {
        CGenerationOutcome outcome;
        outcome.result = CGenerationOutcome::Result::Refused;
        outcome.verdict = m_verdict;
        return outcome;
    }
    // The calendars' months are worked out on threads of their own while the pages are
    // written, where that gives the same months.
    const bool apart = m_months && (!m_second || m_months->WorksBeside(*m_second));
    for (CCalendarMonths* months : {m_months.get(), m_second.get()}) {
        if (months != nullptr && apart) {
            months->ReadAhead(m_firstPlace, m_lastPlace);
        }
    }
    CGenerationOutcome outcome = WriteMonths(outputPath, files, observer);
    for (CCalendarMonths* months : {m_months.get(), m_second.get()}) {
        if (months != nullptr) {
            months->StopReadingAhead();
        }
    }
    return outcome;
}

CGenerationOutcome CRunAssembly::WriteMonths(const std::string& outputPath, IFileSystem& files,
                                             IRunObserver* observer) {
    if (m_pdf) {
        CGenerationOutcome outcome =
            m_months
                ? m_pdf->Write(*m_months, m_firstPlace, m_lastPlace, outputPath, files, observer)
                : m_pdf->Write(m_run.FirstMonth(), m_run.LastMonth(), outputPath, files, observer);
        if (outcome.result == CGenerationOutcome::Result::Written) {
            outcome = m_run.WriteCompanionFiles(std::move(outcome), CChosenPath(outputPath), files);
        }
        return WithLaterWarnings(std::move(outcome));
    }
    return WithLaterWarnings(m_run.Write(outputPath, files, observer));
}

CGenerationOutcome CRunAssembly::WithLaterWarnings(CGenerationOutcome outcome) {
    if (m_blocks) {
        const std::vector<std::string>& warnings = m_blocks->Warnings();
        outcome.warnings.insert(outcome.warnings.end(),
                                warnings.begin() + static_cast<std::ptrdiff_t>(m_blockWarningsTold),
                                warnings.end());
        m_blockWarningsTold = warnings.size();
    }
    return outcome;
}

}  // namespace quarnel
