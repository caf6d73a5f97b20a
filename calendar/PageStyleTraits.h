#pragma once

#include "ColorSet.h"
#include "DayNotes.h"
#include "GenerationOptions.h"
#include "LocaleNames.h"
#include "PageStyle.h"
#include "WeekStartText.h"

#include <memory>

namespace quarnel {

// What a page style can do, so that the run, the assembly and both front ends ask the style
// instead of naming it. A new style is one more writer and one more of these.
struct CPageStyleTraits {
    // Any language the locale data holds, by its tag; or only the built-in English and French
    // name tables.
    bool anyLanguage = false;
    // The week may begin on the language's own first day.
    bool localeWeekStart = false;
    // The first weekdays a chooser offers: every weekday, or Sunday and Monday, as the dialog
    // of 1998 did. The pages themselves can begin the week on any day in every style.
    bool everyWeekdayOffered = false;
    // Where the week begins when the user names no day.
    CWeekStart defaultWeekStart;
    // The day cells show the notes of calendar files.
    bool dayNotes = false;
    // With a page per month, the chosen file becomes an index of the month pages.
    bool indexPage = false;
    // What pads a year below 1000 to four places in the names of the month pages.
    char pageYearFill = ' ';
    // With a page per month, a page per year can be written beside them.
    bool yearPages = false;
    // The pages print several months on a sheet, on the chosen paper and orientation.
    bool printLayout = false;
    // The pages can carry the small script that marks the reader's own date.
    bool todayMark = false;
    // The months may be those of any calendar system, and each day may show a second one.
    bool otherCalendars = false;
    // The months can be written as fragments for a site's own template.
    bool fragments = false;

    // The style's writer. `names` is read by the styles that take any language; `names` and
    // `notes` must outlive the writer, and `notes` may be null.
    std::unique_ptr<IPageStyle> (*makeWriter)(const CGenerationOptions& options,
                                              const CLocaleNames& names, const CColorSet& colors,
                                              const CDayNotes* notes) = nullptr;
};

const CPageStyleTraits& StyleTraits(PageStyle style);

}  // namespace quarnel
