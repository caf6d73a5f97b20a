#pragma once

#include "calendar/GenerationOptions.h"
#include "calendar/PrivateEvents.h"
#include "calendar/SheetLayout.h"
#include "calendar/WeekStartText.h"
#include "events/DayNotesReader.h"

#include <optional>
#include <string>
#include <vector>

namespace quarnel {

// HTML pages in the chosen style, or one PDF document of printed sheets in the modern look.
enum class OutputFormat { Html, Pdf };

// The user's choices for one run as the dialog or quarnel-gen took them, before anything is
// looked up: no locale names, no week start worked out, no file read. The defaults are the
// dialog's. Each choice is one field here, one row in each front end's mapping, and one step
// in the assembly that resolves it.
struct CRunRequest {
    // The range: months 1 January to 12 December, years as typed (0 to 99 stand for 1900 to
    // 1999); the assembly judges it. In another calendar, that calendar's years and its months
    // 1, 2, … in their order, leap months counted.
    int fromMonth = 12;
    int fromYear = 1998;
    int toMonth = 1;
    int toYear = 2000;
    PageStyle style = PageStyle::Classic;
    // "en" or "fr", the built-in tables; in a style that takes any language, any tag.
    std::string languageTag = "fr";
    // A weekday or the language's own first day; nothing for the style's default.
    std::optional<CWeekStart> weekStart;
    bool weekdayRow = true;
    bool weekNumbers = false;  // a first column with the ISO 8601 week of each row
    // The calendar system whose months the pages show, by ICU's name ("persian", "hebrew"),
    // or "locale" for the language's own; a style that takes only Gregorian months wants
    // "gregorian".
    std::string calendar = "gregorian";
    // Another calendar whose date each day shows small under its number; empty for none.
    std::string secondCalendar;
    Layout layout = Layout::FilePerMonth;
    bool links = true;  // between month pages
    // On paper: months on each printed sheet, 1, 2, 3, 4, 6 or 12; the sheet, nothing for the
    // paper of the language's region; and its orientation.
    int monthsPerSheet = 1;
    std::optional<Paper> paper;
    bool landscape = false;
    bool yearPages = false;  // with a page per month, a page per year beside them
    // The calendar files whose events the day cells show, in order, paths in UTF-8.
    std::vector<CEventSource> eventFiles;
    // Any line or event of a calendar file left out stops the run instead of being named
    // in a warning.
    bool strict = false;
    // What the pages show of the events their calendars mark private.
    PrivateEvents privateEvents = PrivateEvents::Hide;
    // The zone event times are shown in, by its name; empty for the system's own.
    std::string timeZone;
    // A small script on the page marks the reader's own date each time the page is read.
    bool markToday = false;
    // Beside the pages, the events of the calendar files as an iCalendar feed (STEM.ics) and
    // as data (STEM.json); the modern index page offers the feed.
    bool feed = false;
    // Where the pages are published ("https://example.org/cal/"): the index's feed link is
    // then absolute, with a webcal:// link beside it. Empty for a link beside the page.
    std::string siteUrl;
    // Modern pages only: the months as sections without the document around them, for a
    // site's own template.
    bool fragment = false;
    // Where the pages go, UTF-8; the dialog fills it from its save prompt.
    std::string outputPath;
    // A PDF takes any language and the locale's week start, as the modern style does, and
    // holds the whole range in the one file.
    OutputFormat format = OutputFormat::Html;

    friend bool operator==(const CRunRequest&, const CRunRequest&) = default;
};

// The style whose descriptor a request's choices are judged and resolved by: a PDF is drawn
// in the modern look whatever style the pages would have.
constexpr PageStyle DrawnStyle(const CRunRequest& request) {
    return request.format == OutputFormat::Pdf ? PageStyle::Modern : request.style;
}

}  // namespace quarnel
