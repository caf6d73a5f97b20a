#pragma once

#include "CalendarWriter.h"
#include "ChosenPath.h"
#include "ColorSource.h"
#include "FileSystem.h"
#include "GenerationOptions.h"
#include "GenerationOutcome.h"
#include "OutputFile.h"
#include "RunObserver.h"

#include <filesystem>

namespace quarnel {

// One generation: judges the range, then writes the whole range into the chosen file, or one
// page per month beside it. It streams: memory does not grow with the number of months.
class CGenerationRun {
public:
    CGenerationRun(const CGenerationOptions& options, const IColorSource& colors);

    // Years below 0 or above 9999 cannot be placed on the calendar; the from year is judged
    // before the to year, and both before the order of the range.
    CRangeVerdict JudgeRange() const;

    // The number of months from the first to the last; 0 when the range does not pass.
    long MonthCount() const;

    CGenerationOutcome Write(const std::filesystem::path& chosen, IFileSystem& files,
                             IRunObserver* observer = nullptr);

    const CDate& RangeStart() const { return m_start; }
    const CDate& RangeEnd() const { return m_end; }

private:
    CGenerationOutcome WriteOneFile(const CChosenPath& chosen, IFileSystem& files,
                                    IRunObserver* observer);
    CGenerationOutcome WritePerMonth(const CChosenPath& chosen, IFileSystem& files,
                                     IRunObserver* observer);
    void AppendMonthLink(std::string& out, const CChosenPath& chosen, const CDate& month) const;

    CGenerationOptions m_options;
    CCalendarWriter m_writer;
    CDate m_start;
    CDate m_end;
    COutputFile m_out;
};

}  // namespace quarnel
