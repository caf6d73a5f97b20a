#include "LocalePaper.h"

#include <unicode/uloc.h>
#include <unicode/ulocdata.h>

namespace quarnel {

Paper LocalePaper(const std::string& languageTag) {
    // ICU would take an empty name for the process's own locale, and the same choices would
    // give another sheet on another machine.
    if (languageTag.empty()) {
        return Paper::A4;
    }
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(languageTag.c_str(), locale, sizeof locale, nullptr, &status);
    if (U_FAILURE(status)) {
        return Paper::A4;
    }
    int32_t height = 0;
    int32_t width = 0;
    ulocdata_getPaperSize(locale, &height, &width, &status);
    // In millimetres: Letter is 279 by 216, A4 297 by 210.
    return U_SUCCESS(status) && height == 279 && width == 216 ? Paper::Letter : Paper::A4;
}

}  // namespace quarnel
