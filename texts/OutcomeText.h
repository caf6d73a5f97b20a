#pragma once

#include "StringTable.h"
#include "calendar/GenerationOutcome.h"

#include <optional>
#include <string>

// How a run's ending is put to the user, the same words from the dialog and from quarnel-gen.
namespace quarnel::strings {

inline std::string RefusalText(const CRangeVerdict& verdict) {
    if (verdict.kind == CRangeVerdict::Kind::YearOutside) {
        return Format(kYearOutside, {std::to_string(verdict.year)});
    }
    return std::string(kBackwardRange);
}

// A run the user cancelled ends without a word.
inline std::optional<std::string> OutcomeText(const CGenerationOutcome& outcome) {
    using Result = CGenerationOutcome::Result;
    switch (outcome.result) {
        case Result::Written:
            if (outcome.layout == Layout::FilePerMonth) {
                return Format(kMonthFilesWritten, {outcome.baseName, outcome.directory});
            }
            return Format(kOneFileWritten, {outcome.chosenPath});
        case Result::Cancelled:
            return std::nullopt;
        case Result::Refused:
            return RefusalText(outcome.verdict);
        case Result::CannotCreate:
            return Format(kCannotCreate, {outcome.file});
        case Result::CannotWrite:
            return Format(kCannotWrite, {outcome.file});
    }
    return std::nullopt;
}

}  // namespace quarnel::strings
