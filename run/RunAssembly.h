#pragma once

#include "RequestProblem.h"
#include "RunRequest.h"

#include "calendar/ColorSet.h"
#include "calendar/DayNotes.h"
#include "calendar/FileSystem.h"
#include "calendar/GenerationOptions.h"
#include "calendar/GenerationOutcome.h"
#include "calendar/GenerationRun.h"
#include "calendar/LocaleNames.h"
#include "calendar/MonthSource.h"
#include "calendar/RunObserver.h"
#include "events/BlockedNotes.h"
#include "events/EventFileError.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

class CCalendarMonths;
class CPdfCalendar;

// How the front end guards the reading of the calendar files; no choice of the user's.
struct CReadingGuard {
    // A stored path that is not a regular file is refused rather than opened, so that a
    // pipe or a device never holds up a dialog.
    bool regularFilesOnly = false;
    // Set from another thread or a signal handler to stop the reading: the run then
    // stops as Cancelled.
    const std::atomic<bool>* cancel = nullptr;
    // The signals whose handlers set `cancel`.
    std::vector<int> stopSignals = {};
};

// One request turned into everything the engine needs, the same way for the dialog and for
// quarnel-gen: the request judged, then the range; the locale names of the language, the
// week start (the chosen day or the locale's), the colours, and the calendar files read into
// day notes in the language's time format. Nothing is shown and nothing is written until
// Write; what stops the run is returned as data for the front end to word. A PDF is drawn by
// Qt's graphical part, so with that format the front end starts a QGuiApplication first.
class CRunAssembly {
public:
    enum class Stop {
        None,       // ready to write
        Problem,    // a choice the style or the system cannot serve: see Problem()
        Refused,    // the range: see Verdict()
        EventFile,  // a calendar file that cannot be used: see EventError()
        Cancelled,  // the guard's cancel flag stopped the reading of the calendar files
    };

    // The colours are taken as they stand now.
    CRunAssembly(const CRunRequest& request, const IColorSource& colors,
                 const CReadingGuard& guard = {});
    CRunAssembly(const CRunRequest& request, const CColorSet& colors,
                 const CReadingGuard& guard = {});
    ~CRunAssembly();
    CRunAssembly(const CRunAssembly&) = delete;
    CRunAssembly& operator=(const CRunAssembly&) = delete;

    Stop StoppedBy() const;
    const std::optional<CRequestProblem>& Problem() const { return m_problem; }
    const CRangeVerdict& Verdict() const { return m_verdict; }
    const std::optional<CEventFileError>& EventError() const { return m_eventError; }
    // The warnings of the calendar files read, each naming its file; a run with warnings
    // still writes. Those of events in years the run reaches later are the outcome's.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    // As resolved: the engine's options with the week's first day worked out, and the names
    // of the pages' language.
    const CGenerationOptions& Options() const { return m_options; }
    const CLocaleNames& Names() const { return m_names; }

    // Only a range that passes the range test has months.
    CMonth FirstMonth() const { return m_run.FirstMonth(); }
    long MonthCount() const { return m_run.MonthCount(); }

    // The front ends say what stops the run before they write; should they write all the
    // same, a problem, an unusable calendar file or a cancelled reading writes nothing and
    // ends as Refused. The outcome's warnings are those that came up while writing.
    CGenerationOutcome Write(const std::string& outputPath, IFileSystem& files,
                             IRunObserver* observer = nullptr);

private:
    static CGenerationOptions Resolve(const CRunRequest& request, const CLocaleNames& names);
    void ReadNotes(const CRunRequest& request, const CReadingGuard& guard);
    void ResolveCalendars(const CRunRequest& request);
    CGenerationOutcome WithLaterWarnings(CGenerationOutcome outcome);
    CGenerationOutcome WriteMonths(const std::string& outputPath, IFileSystem& files,
                                   IRunObserver* observer);

    std::optional<CRequestProblem> m_problem;
    CLocaleNames m_names;
    CGenerationOptions m_options;
    // Another calendar's months and the second calendar's, both held for the run; null for
    // the Gregorian months and no second date.
    std::unique_ptr<CCalendarMonths> m_months;
    std::unique_ptr<CCalendarMonths> m_second;
    // The first and last days of another calendar's range, as the run and the sheets take it.
    long long m_firstPlace = 0;
    long long m_lastPlace = 0;
    CColorSet m_colors;
    CGenerationRun m_run;
    CRangeVerdict m_verdict;
    std::optional<CDayNotes> m_notes;
    std::optional<CEventFileError> m_eventError;
    bool m_cancelled = false;
    std::vector<std::string> m_warnings;
    // The notes' blocks, and how many of their warnings have been told.
    std::shared_ptr<const CBlockedNotes> m_blocks;
    std::size_t m_blockWarningsTold = 0;
    std::unique_ptr<CPdfCalendar> m_pdf;  // with the PDF format: its writer
};

}  // namespace quarnel
