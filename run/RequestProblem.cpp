/*
 * Checks a run request against what its drawn style, the locale data, the time zones and the
 * calendars can serve, and reports the first mismatch as data. JudgeRequest runs the tests in a
 * fixed order, and later ones rely on earlier ones having passed. The calendar helpers work from
 * the request alone, so they can also be called on one that has not been judged.
 */
#include "RequestProblem.h"

#include "calendar/BuiltInLanguage.h"
#include "calendar/PageStyleTraits.h"
#include "events/TimeZone.h"
#include "locales/CalendarMonths.h"
#include "locales/LocaleTag.h"

#include <algorithm>

namespace quarnel {

// The built-in languages are tried first, so their spellings yield the table's own tag and never
// reach the locale parser.
std::optional<std::string> RequestLanguageTag(std::string_view given) {
    if (const std::optional<Language> language = BuiltInLanguageOf(given)) {
        return std::string(TagOfLanguage(*language));
    }
    if (const std::optional<CLocaleTag> tag = CLocaleTag::Parse(given)) {
        return tag->Text();
    }
    return std::nullopt;
}

const std::vector<std::string>& CalendarNames() {
    // Built once, on the first call, and shared by later callers through the reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = CCalendarMonths::Names();
        list.emplace_back("locale");
        return list;
    }();
    return names;
}

std::string RequestCalendar(const CRunRequest& request) {
    if (request.calendar != "locale") {
        // An explicit name is passed on unchecked; JudgeRequest tests it against CalendarNames
        // before calling here.
        return request.calendar;
    }
    const std::optional<CLocaleTag> tag = CLocaleTag::Parse(request.languageTag);
    return tag ? CCalendarMonths::LocaleDefault(*tag) : std::string("gregorian");
}

int RequestMonthsInYear(const CRunRequest& request, int year) {
    const std::string calendar = RequestCalendar(request);
    if (calendar == "gregorian") {
        return 12;
    }
    const std::optional<CLocaleTag> tag = CLocaleTag::Parse(request.languageTag);
    const auto months = tag ? CCalendarMonths::Make(*tag, calendar) : nullptr;
    return months ? months->MonthsInYear(year) : 0;
}

namespace {

bool KnownCalendar(const std::string& name) {
    const std::vector<std::string>& names = CalendarNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A month number past the last of its year, judged in the calendar's own years; a year the
// engine cannot place is left to the range test.
std::optional<CRequestProblem> MonthPastYear(const CRunRequest& request,
                                             const std::string& calendar) {
    const std::optional<CLocaleTag> tag = CLocaleTag::Parse(request.languageTag);
    const auto months = tag ? CCalendarMonths::Make(*tag, calendar) : nullptr;
    if (!months) {
        return std::nullopt;
    }
    // The range's first month is tried before its last, so when both are too high the first is
    // reported. Month 13 is a problem in a year of 12 months but passes in a year of 13.
    for (const bool last : {false, true}) {
        const int year = last ? request.toYear : request.fromYear;
        const int month = last ? request.toMonth : request.fromMonth;
        const int count = months->MonthsInYear(year);
        if (count > 0 && month > count) {
            return CRequestProblem{
                CRequestProblem::Kind::MonthPastYear, calendar, year, month, count, last};
        }
    }
    return std::nullopt;
}

// An address the index can link to and a webcal:// link can be made of: http or https, a
// host after it, and no character that a URL must not hold as it is (spaces, quotes, angle
// brackets, controls), which would also end the link's attribute.
bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') {
        return false;
    }
    for (const char c : url) {
        // Without the cast, bytes of 0x80 and above would be negative where char is signed and
        // would be refused as controls; as it is, they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' ||
            c == '\\' || c == '`') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<CRequestProblem> JudgeRequest(const CRunRequest& request) {
    using Kind = CRequestProblem::Kind;
    const CPageStyleTraits& traits = StyleTraits(DrawnStyle(request));
    if (!traits.anyLanguage && !BuiltInLanguageOf(request.languageTag)) {
        return CRequestProblem{Kind::LanguageNotWritten, request.languageTag};
    }
    // Only an explicit choice of the locale's day is refused; with no week start chosen, the
    // style's default applies.
    if (!traits.localeWeekStart && request.weekStart && request.weekStart->fromLocale) {
        return CRequestProblem{Kind::LocaleWeekStartNotWritten, {}};
    }
    // A style limited to the built-in languages has had its tag tested above, so only the others
    // need the locale data here.
    if (traits.anyLanguage && !CLocaleTag::Parse(request.languageTag)) {
        return CRequestProblem{Kind::UnknownLanguage, request.languageTag};
    }
    // An empty name stands for the system's local zone and needs no lookup.
    if (!request.timeZone.empty() && !CTimeZone::Named(request.timeZone)) {
        return CRequestProblem{Kind::UnknownTimeZone, request.timeZone};
    }
    // Tested before the style's own limits, so a fragment asked for as PDF gets this answer
    // whatever the style or the year pages.
    if (request.fragment && request.format == OutputFormat::Pdf) {
        return CRequestProblem{Kind::FragmentInPdf, {}};
    }
    if (request.fragment && !traits.fragments) {
        return CRequestProblem{Kind::FragmentNotWritten, {}};
    }
    if (request.fragment && request.yearPages) {
        return CRequestProblem{Kind::FragmentYearPages, {}};
    }
    if (!request.siteUrl.empty() && !IsWebAddress(request.siteUrl)) {
        return CRequestProblem{Kind::SiteUrlNotWeb, request.siteUrl};
    }
    // Must come before RequestCalendar, which hands back an explicit name as it is; "locale"
    // counts as known here.
    if (!KnownCalendar(request.calendar)) {
        return CRequestProblem{Kind::UnknownCalendar, request.calendar};
    }
    if (!request.secondCalendar.empty() && !KnownCalendar(request.secondCalendar)) {
        return CRequestProblem{Kind::UnknownSecondCalendar, request.secondCalendar};
    }
    // From here on the resolved name is judged, so "locale" is refused too when the language's
    // default is not Gregorian and the style writes only Gregorian months; the problem then
    // carries the resolved name.
    const std::string calendar = RequestCalendar(request);
    if (!traits.otherCalendars && calendar != "gregorian") {
        return CRequestProblem{Kind::CalendarNotWritten, calendar};
    }
    if (!traits.otherCalendars && !request.secondCalendar.empty()) {
        return CRequestProblem{Kind::SecondCalendarNotWritten, request.secondCalendar};
    }
    // Gregorian month numbers are not tested here.
    if (calendar != "gregorian") {
        return MonthPastYear(request, calendar);
    }
    return std::nullopt;
}

}  // namespace quarnel
