#pragma once

#include "ChosenPath.h"
#include "ColorSet.h"
#include "CompanionFile.h"
#include "DayNotes.h"
#include "FileSystem.h"
#include "GenerationOptions.h"
#include "GenerationOutcome.h"
#include "LocaleNames.h"
#include "Month.h"
#include "MonthSource.h"
#include "OutputFile.h"
#include "PageStyle.h"
#include "RunObserver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

// One generation: judges the range, then writes the whole range into the chosen file, or one
// page per month beside it, through the chosen page style. It streams: memory does not grow
// with the number of months.
class CGenerationRun {
public:
    CGenerationRun(const CGenerationOptions& options, const CColorSet& colors);
    ~CGenerationRun();

    // Years below 0 or above 9999 cannot be placed on the calendar; the from year is judged
    // before the to year, and both before the order of the range.
    CRangeVerdict JudgeRange() const;

    // The number of months from the first to the last; 0 when the range does not pass.
    long MonthCount() const;

    // The names of a style that takes any language, taken as a copy; without them it writes
    // the built-in English or French ones of `m_language`.
    void SetLocaleNames(const CLocaleNames& names) { m_localeNames = names; }
    // What the day cells show besides their numbers, in both styles. The notes are read, not
    // copied, and must outlive Write.
    void SetDayNotes(const CDayNotes& notes) { m_notes = &notes; }

    // The months of another calendar system, for a style whose descriptor says it lays them
    // out: from the month that holds serial day `first` to the one that holds `last`, both in
    // the engine's days and in that order. They take the place of the options' range. The
    // months are read, not copied, and must outlive Write; so must the second calendar's,
    // whose date each day shows under its number.
    void SetMonthSource(const IMonthSource& months, long long first, long long last);
    void SetSecondCalendar(const IMonthSource& months) { m_second = &months; }
    // Files written beside the pages once they are all written, named after the chosen file.
    void SetCompanionFiles(std::vector<CCompanionFile> companionFiles) {
        m_companionFiles = std::move(companionFiles);
    }

    // The companion files alone, after pages another writer wrote (a PDF file) to `chosen`.
    CGenerationOutcome WriteCompanionFiles(CGenerationOutcome outcome, const CChosenPath& chosen,
                                           IFileSystem& files);

    // `chosen`: the file the user chose, as UTF-8 text.
    CGenerationOutcome Write(const std::string& chosen, IFileSystem& files,
                             IRunObserver* observer = nullptr);

    // The first and last months of a range that passes the range test.
    CMonth FirstMonth() const { return CMonth::Of(m_start); }
    CMonth LastMonth() const { return CMonth::Of(m_end); }

private:
    bool AttachChosen(const CChosenPath& chosen, IFileSystem& files, CGenerationOutcome& outcome);
    CGenerationOutcome WriteOneFile(const CChosenPath& chosen, IFileSystem& files,
                                    IRunObserver* observer);
    CGenerationOutcome FinishOneFile(CGenerationOutcome outcome, const CChosenPath& chosen,
                                     bool cancelled);
    CGenerationOutcome WritePerMonth(const CChosenPath& chosen, IFileSystem& files,
                                     IRunObserver* observer);
    CGenerationOutcome WriteSpansOneFile(const CChosenPath& chosen, IFileSystem& files,
                                         IRunObserver* observer);
    CGenerationOutcome WriteSpansPerMonth(const CChosenPath& chosen, IFileSystem& files,
                                          IRunObserver* observer);
    // After the month pages: a page for each of the calendar's years from `first`'s to
    // `last`'s, with those of its months that lie in the range.
    CGenerationOutcome WriteSpanYearPages(CGenerationOutcome outcome, const CChosenPath& chosen,
                                          IFileSystem& files, const CMonthSpan& first,
                                          const CMonthSpan& last);
    long SpanCount() const;

    CGenerationOptions m_options;
    CColorSet m_colors;
    std::optional<CLocaleNames> m_localeNames;
    const CDayNotes* m_notes = nullptr;
    const IMonthSource* m_months = nullptr;
    const IMonthSource* m_second = nullptr;
    long long m_firstPlace = 0;
    long long m_lastPlace = 0;
    std::vector<CCompanionFile> m_companionFiles;
    mutable long m_spanCount = 0;  // 0 until counted
    std::unique_ptr<IPageStyle> m_style;
    bool m_writesIndex = false;
    bool m_writesYearPages = false;
    CDate m_start;
    CDate m_end;
    COutputFile m_out;
};

}  // namespace quarnel
