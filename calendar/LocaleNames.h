#pragma once

#include "DateTemplate.h"
#include "Weekday.h"

#include <array>
#include <string>

namespace quarnel {

// The names and conventions of one language for the modern pages, as UTF-8 text that the
// pages carry unchanged. The front ends fill it from the locale data of their platform; the
// engine only reads it, so it stays free of any locale library.
struct CLocaleNames {
    std::string languageTag;  // BCP 47, as the page's lang attribute: "de", "pt-BR", "ar-EG"
    bool rightToLeft = false;
    Weekday firstWeekday = Weekday::Monday;    // the locale's own
    std::array<std::string, 12> monthNames;    // stand-alone, capitalised as a heading; 0 January
    std::array<std::string, 7> dayNames;       // full names; 0 Sunday
    std::array<std::string, 7> shortDayNames;  // abbreviated names; 0 Sunday
    // Shorter ones for narrow columns, stand-alone as headings, 0 Sunday: CLDR's short names
    // ("Su", "So.", "Di", "أحد") and its narrow ones ("S", "M", "ح"); empty where unknown.
    std::array<std::string, 7> shorterDayNames;
    std::array<std::string, 7> narrowDayNames;
    std::array<std::string, 10> digits;  // the locale's own digits for 0 to 9
    std::array<bool, 7> weekend{};       // the locale's weekend days; 0 Sunday
    // "Juni 2026", "2026年6月": a month as a heading, a title and a link name it.
    CDateTemplate monthHeading;
    // "2026", "2026年": a year as the index heads it.
    CDateTemplate yearHeading;
    // "Dienstag, 5. Mai 2026": a day as it is announced, the whole date.
    CDateTemplate fullDate;
    // "Jahr": the name of the year field, with which the link up to a year's page is announced.
    std::string yearName;
    std::string weekShortName;   // "Wk.": the header of the week numbers' column
    std::string weekName;        // "Week": that header announced
    std::string weekNarrowName;  // "Wk", "W": that header where the column is narrow
    // "{0} und {1}", "{0} et {1}": two things as the language lists them, for the two weeks
    // of a week row that runs over a Sunday, as they are announced.
    std::string listOfTwo;
};

}  // namespace quarnel
