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
    if (verdict.kind == CRangeVerdict::Kind::YearOutside) {
        return Format(Translated(kYearOutside), {std::to_string(verdict.year)});
    }
    return Translated(kBackwardRange);
}

// A run the user cancelled ends without a word.
inline std::optional<std::string> OutcomeText(const CGenerationOutcome& outcome) {
    using Result = CGenerationOutcome::Result;
    switch (outcome.result) {
        case Result::Written:
            if (outcome.layout == Layout::FilePerMonth) {
                return Format(Translated(kMonthFilesWritten),
                              {outcome.baseName, outcome.directory});
            }
            return Format(Translated(kOneFileWritten), {outcome.chosenPath});
        case Result::Cancelled:
            return std::nullopt;
        case Result::Refused:
            return RefusalText(outcome.verdict);
        case Result::CannotCreate:
            return Format(Translated(kCannotCreate), {outcome.file});
        case Result::CannotWrite:
            return Format(Translated(kCannotWrite), {outcome.file});
    }
    return std::nullopt;
}

}  // namespace quarnel::strings
