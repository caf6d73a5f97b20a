#pragma once

#include "RunRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// A choice of a request that the chosen style or the system cannot serve; the front ends word
// it in their own terms (quarnel-gen names its options).
struct CRequestProblem {
    enum class Kind {
        LanguageNotWritten,         // the style writes only the built-in languages, not `given`
        LocaleWeekStartNotWritten,  // the style cannot begin the week on the locale's day
        UnknownLanguage,            // `given` is no tag the locale data holds
        UnknownTimeZone,            // `given` names no zone of the system's data
        FragmentInPdf,              // a PDF is one whole document, never months for a page
        FragmentNotWritten,         // the style cannot write its months as fragments
        FragmentYearPages,          // the pages of whole years are no fragments
        SiteUrlNotWeb,              // `given` is no http:// or https:// address a link can hold
        UnknownCalendar,            // `given` is no calendar ICU knows
        UnknownSecondCalendar,      // the same for the second calendar
        CalendarNotWritten,         // the style lays out Gregorian months only, not `given`'s
        SecondCalendarNotWritten,   // the style shows no second date, of `given` or any other
        // Month `month` of `year` of the calendar `given`, which has `monthsInYear` months; of
        // the range's last month when `lastMonth`.
        MonthPastYear,
    };
    Kind kind = Kind::UnknownLanguage;
    std::string given;
    int year = 0;
    int month = 0;
    int monthsInYear = 0;
    bool lastMonth = false;

    friend bool operator==(const CRequestProblem&, const CRequestProblem&) = default;
};

// A language as the user typed it, in the form a request carries: "en" or "fr" for the
// built-in tables in any case, else the tag in its normal form ("pt-BR" for "pt_br"); nothing
// when no locale data holds it.
std::optional<std::string> RequestLanguageTag(std::string_view given);

// The calendars a request may name, as ICU names them, and "locale".
const std::vector<std::string>& CalendarNames();

// The calendar whose months the request's pages show, "locale" resolved by the language;
// "gregorian" for a request whose language no locale data holds.
std::string RequestCalendar(const CRunRequest& request);

// The number of months of `year` in the request's calendar: 12 in the Gregorian one, 0 for a
// year outside the engine's days or a calendar no locale data can name.
int RequestMonthsInYear(const CRunRequest& request, int year);

// The first problem of the request, in the order of the kinds; nothing when the style and
// the system can serve every choice. The range is judged later, by the run.
std::optional<CRequestProblem> JudgeRequest(const CRunRequest& request);

}  // namespace quarnel
