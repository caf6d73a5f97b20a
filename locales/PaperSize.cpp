/*
 * Chooses between Letter and A4 by the size ICU gives for the tag's locale; a failure, or a size
 * other than exactly Letter's, gives A4.
 */
#include "PaperSize.h"

#include <unicode/locid.h>
#include <unicode/ulocdata.h>

namespace quarnel {

namespace {

// ICU answers in millimetres, height first: 279 by 216 for Letter.
constexpr int kLetterHeight = 279;
constexpr int kLetterWidth = 216;

}  // namespace

Paper LocalePaper(const CLocaleTag& tag) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag.Text(), status);
    if (U_FAILURE(status)) {
        return Paper::A4;
    }
    // ICU fills these in through pointers, so they count only once the status is checked.
    int32_t height = 0;
    int32_t width = 0;
    ulocdata_getPaperSize(locale.getName(), &height, &width, &status);
    if (U_FAILURE(status)) {
        return Paper::A4;
    }
    return height == kLetterHeight && width == kLetterWidth ? Paper::Letter : Paper::A4;
}

}  // namespace quarnel
