#pragma once

#include "calendar/DateTemplate.h"
#include "locales/LocaleTag.h"

#include <array>
#include <memory>
#include <string>

namespace quarnel {

// CLDR's calendar conventions of one locale where QLocale has no answer, through ICU and in
// the Gregorian calendar that the pages show, as the engine's plain UTF-8 data. ICU's objects
// for the locale are made once for all the answers. Where ICU cannot answer, a template comes
// back empty and a table false or empty, and the pages fall back to their plain forms.
class CCldrCalendar {
public:
    explicit CCldrCalendar(const CLocaleTag& tag);
    ~CCldrCalendar();

    // The month and its year as CLDR's year-and-month pattern writes them (the skeleton
    // yMMMM, whose patterns take the stand-alone month where a language has one), capitalised
    // as the beginning of a heading: "Juni 2026", "2026年6月", "2026. június", "Июнь 2026 г.".
    CDateTemplate MonthHeading() const;

    // A year alone (the skeleton y): "2026", "2026年", "2026.".
    CDateTemplate YearHeading() const;

    // CLDR's full date format, month and weekday in the format context: "Dienstag, 5. Mai
    // 2026", "wtorek, 5 maja 2026".
    CDateTemplate FullDate() const;

    // The weekend days of the locale's territory from CLDR's weekend data, 0 Sunday: Saturday
    // and Sunday in Germany, Friday and Saturday in Egypt, Friday in Iran, Sunday in India. A
    // day on which the weekend only begins or ends at some hour counts as a weekday.
    std::array<bool, 7> WeekendDays() const;

    // CLDR's display names of the week field: the abbreviated one ("wk.", "tydz.", "Woche"),
    // the wide one ("week", "tydzień") and the narrow one ("wk", "tydz.", "W").
    struct CFieldNames {
        std::string shortName;
        std::string name;
        std::string narrowName;
    };
    CFieldNames WeekFieldNames() const;
    // CLDR's stand-alone weekday names in its short or narrow width, 0 Sunday: "Su", "So.",
    // "di", "أحد"; "S", "M", "ح". Empty where ICU has none.
    std::array<std::string, 7> ShortWeekdayNames() const;
    std::array<std::string, 7> NarrowWeekdayNames() const;
    // CLDR's wide display name of the year field: "year", "Jahr", "année".
    std::string YearFieldName() const;

    // CLDR's list of two things, its places written "{0}" and "{1}": "{0} und {1}",
    // "{0} et {1}", "{0}、{1}".
    std::string ListOfTwo() const;

private:
    struct CIcu;  // keeps ICU's headers out of the locale layer's users
    std::unique_ptr<CIcu> m_icu;
};

}  // namespace quarnel
