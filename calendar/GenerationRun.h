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

    // Files written beside the pages once they are all written, named after the chosen file.
    void SetCompanionFiles(std::vector<CCompanionFile> companionFiles) {
        m_companionFiles = std::move(companionFiles);
    }

    // `chosen`: the file the user chose, as UTF-8 text.
    CGenerationOutcome Write(const std::string& chosen, IFileSystem& files,
                             IRunObserver* observer = nullptr);

    // The first and last months of a range that passes the range test.
    CMonth FirstMonth() const { return CMonth::Of(m_start); }
    CMonth LastMonth() const { return CMonth::Of(m_end); }

private:
    CGenerationOutcome WriteOneFile(const CChosenPath& chosen, IFileSystem& files,
                                    IRunObserver* observer);
    CGenerationOutcome WritePerMonth(const CChosenPath& chosen, IFileSystem& files,
                                     IRunObserver* observer);
    CGenerationOutcome WriteCompanionFiles(CGenerationOutcome outcome, const CChosenPath& chosen,
                                           IFileSystem& files);

    CGenerationOptions m_options;
    CColorSet m_colors;
    std::optional<CLocaleNames> m_localeNames;
    const CDayNotes* m_notes = nullptr;
    std::vector<CCompanionFile> m_companionFiles;
    std::unique_ptr<IPageStyle> m_style;
    bool m_writesIndex = false;
    CDate m_start;
    CDate m_end;
    COutputFile m_out;
};

}  // namespace quarnel
