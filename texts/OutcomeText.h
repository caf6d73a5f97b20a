/*
 * Turns the outcome of a run into translated sentences: one closing message and, separately, an
 * optional warning about page ownership. The result picks the format, and a refusal is worded from
 * its range verdict instead. Each format is translated before it is filled, since the translation
 * is looked up by the unfilled text.
 */
#pragma once

#include "ProgramLanguage.h"
#include "StringTable.h"
#include "calendar/GenerationOutcome.h"

#include <optional>
#include <string>

// How a run's ending is put to the user, the same words from the dialog and from quarnel-gen,
// in the user's language.
namespace quarnel::strings {

inline std::string RefusalText(const CRangeVerdict& verdict) {
    if (verdict.kind == CRangeVerdict::Kind::YearOutside && !verdict.calendar.empty()) {
        return Format(Translated(kYearOutsideCalendar),
                      {std::to_string(verdict.year), verdict.calendar,
                       std::to_string(verdict.firstYear), std::to_string(verdict.lastYear)});
    }
    // With no calendar named, the text carries its own limits, 100 to 9999, so only the year is
    // filled in.
    if (verdict.kind == CRangeVerdict::Kind::YearOutside) {
        return Format(Translated(kYearOutside), {std::to_string(verdict.year)});
    }
    // Any other kind ends here, so a new kind of refusal needs its own branch above.
    return Translated(kBackwardRange);
}

// The closing message of a run; a failure ends with the system's reason.
inline std::string OutcomeText(const CGenerationOutcome& outcome) {
    using Result = CGenerationOutcome::Result;
    switch (outcome.result) {
        case Result::Written:
            if (outcome.layout == Layout::FilePerMonth) {
                return Format(Translated(kMonthFilesWritten),
                              {outcome.baseName, outcome.directory});
            }
            return Format(Translated(kOneFileWritten), {outcome.chosenPath});
        case Result::Cancelled:
            // Arguments are filled by position: 3 written of 12 planned reads "3 of 12 pages
            // written".
            return Format(Translated(kCancelled), {std::to_string(outcome.filesWritten),
                                                   std::to_string(outcome.filesPlanned)});
        case Result::Refused:
            return RefusalText(outcome.verdict);
        case Result::CannotCreate:
            return WithReason(Format(Translated(kCannotCreate), {outcome.file}), outcome.reason);
        case Result::CannotWrite:
            return WithReason(Format(Translated(kCannotWrite), {outcome.file}), outcome.reason);
        case Result::CannotReplace:
            return WithReason(Format(Translated(kCannotReplace), {outcome.file}), outcome.reason);
    }
    // Reached only by a value outside the cases; with no default, compilers can warn about an
    // unhandled result.
    return {};
}

// Said once for a run, however many pages it concerns.
inline std::optional<std::string> OwnerWarning(const CGenerationOutcome& outcome) {
    if (outcome.ownerNotKept == 0) {
        return std::nullopt;
    }
    if (outcome.ownerNotKept == 1) {
        return Format(Translated(kOwnerNotKept),
                      {outcome.ownerNotKeptFile, outcome.ownerNotKeptReason});
    }
    // One page is named and the rest are counted: 3 pages give "and of 2 other replaced pages". A
    // single page has its own text above, which avoids "0 other".
    return Format(Translated(kOwnersNotKept),
                  {outcome.ownerNotKeptFile, std::to_string(outcome.ownerNotKept - 1),
                   outcome.ownerNotKeptReason});
}

}  // namespace quarnel::strings
