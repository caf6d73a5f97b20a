/*
 * Describes the two page styles as constant records, each holding what the style can do and a
 * function that makes its writer. StyleTraits picks the record, and callers create the writer
 * through its makeWriter pointer without knowing the class.
 */
#include "PageStyleTraits.h"

#include "CalendarWriter.h"
#include "ModernWriter.h"

namespace quarnel {

namespace {

// The locale names go unused here; the parameter stays so that both makers fit the same function
// pointer type.
std::unique_ptr<IPageStyle> MakeClassic(const CGenerationOptions& options, const CLocaleNames&,
                                        const CColorSet& colors, const CDayNotes* notes) {
    return std::make_unique<CCalendarWriter>(options, colors, notes);
}

std::unique_ptr<IPageStyle> MakeModern(const CGenerationOptions& options, const CLocaleNames& names,
                                       const CColorSet& colors, const CDayNotes* notes) {
    return std::make_unique<CModernWriter>(options, names, colors, notes);
}

// With a space as the fill, year 987 is padded to " 987", where the modern record gives "0987".
constexpr CPageStyleTraits kClassic{
    .anyLanguage = false,
    .localeWeekStart = false,
    .everyWeekdayOffered = false,
    .defaultWeekStart = {false, Weekday::Monday},
    .dayNotes = true,
    .indexPage = false,
    .pageYearFill = ' ',
    .yearPages = false,
    .printLayout = false,
    .todayMark = false,
    .otherCalendars = false,
    .fragments = false,
    .makeWriter = MakeClassic,
};

constexpr CPageStyleTraits kModern{
    .anyLanguage = true,
    .localeWeekStart = true,
    .everyWeekdayOffered = true,
    .defaultWeekStart = {true, Weekday::Monday},
    .dayNotes = true,
    .indexPage = true,
    .pageYearFill = '0',
    .yearPages = true,
    .printLayout = true,
    .todayMark = true,
    .otherCalendars = true,
    .fragments = true,
    .makeWriter = MakeModern,
};

}  // namespace

// Any value other than Modern gets the classic record.
const CPageStyleTraits& StyleTraits(PageStyle style) {
    return style == PageStyle::Modern ? kModern : kClassic;
}

}  // namespace quarnel
