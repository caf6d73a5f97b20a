#include "CalendarMonths.h"

#include "calendar/CivilDays.h"
#include "calendar/Date.h"

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace quarnel {

namespace {

constexpr double kMillisPerDay = 86400000.0;
constexpr long long kFirstPlace = DaysFromCivil(CDate::kFirstYear, 1, 1);
constexpr long long kLastPlace = DaysFromCivil(CDate::kLastYear, 12, 31);

// ICU counts milliseconds from 1 January 1970 in the zone of its calendar, which is GMT
// here, so a day's midnight is a whole number of days.
UDate MillisOf(long long place) {
    return static_cast<double>(place + detail::kEpochShift) * kMillisPerDay;
}

long long PlaceOf(UDate millis) {
    return static_cast<long long>(std::floor(millis / kMillisPerDay)) - detail::kEpochShift;
}

bool InRange(long long place) {
    return place >= kFirstPlace && place <= kLastPlace;
}

std::string Utf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

}  // namespace

// ICU's calendar of that system in GMT, its formats for the month's texts, and the first
// days of the months of the last year asked about: a run asks for the months in their
// order, so a year's months are found once.
struct CCalendarMonths::CIcu {
    icu::Locale locale;
    std::unique_ptr<icu::Calendar> calendar;
    std::unique_ptr<icu::SimpleDateFormat> nameFormat;
    std::unique_ptr<icu::SimpleDateFormat> headingFormat;
    std::unique_ptr<icu::SimpleDateFormat> yearFormat;
    int year = std::numeric_limits<int>::min();
    std::vector<long long> starts;  // of the year's months, then of the next year
    std::string yearHeading;        // of that year, formatted once
    // The day the calendar stands at, so that a month asked for by its first day costs one
    // working out of ICU's fields, not two; none after a year's months were stepped through.
    std::optional<long long> standsAt;
    // The months' names by ICU's month, whether it is a leap month, and the months of its
    // year: a name depends on nothing else ("Adar" of a common Hebrew year, "Adar II" of a
    // leap one), so each is formatted once.
    std::map<std::tuple<int, bool, std::size_t>, std::string> names;

    // Moves the calendar to `place` and gives its extended year; nothing where ICU fails.
    std::optional<int> YearAt(long long place) {
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(MillisOf(place), status);
        standsAt = place;
        const int extended = calendar->get(UCAL_EXTENDED_YEAR, status);
        return U_SUCCESS(status) ? std::optional<int>(extended) : std::nullopt;
    }

    // The months of the year holding `place`, which the calendar stands at, into `starts`.
    // Stepping a month is ICU's own: it skips Adar I in a common Hebrew year and takes a
    // Chinese leap month in its place.
    void TakeYear(int extended, long long place) {
        if (extended == year) {
            return;
        }
        UErrorCode status = U_ZERO_ERROR;
        const long long first = place - calendar->get(UCAL_DAY_OF_YEAR, status) + 1;
        starts.clear();
        starts.push_back(first);
        standsAt.reset();
        calendar->setTime(MillisOf(first), status);
        // No calendar of ICU has more than 13 months; the bound only stops a failing ICU.
        for (int month = 0; month < 14 && U_SUCCESS(status); ++month) {
            calendar->add(UCAL_MONTH, 1, status);
            starts.push_back(PlaceOf(calendar->getTime(status)));
            if (calendar->get(UCAL_EXTENDED_YEAR, status) != extended) {
                break;
            }
        }
        year = U_SUCCESS(status) ? extended : std::numeric_limits<int>::min();
        if (U_FAILURE(status)) {
            starts.clear();
        }
        yearHeading.clear();
    }

    // The day the calendar stands at in `format`; the calendar's fields are worked out once
    // for all the formats of one day, which is most of their cost in the lunisolar calendars.
    std::string Format(icu::SimpleDateFormat* format) {
        if (format == nullptr) {
            return {};
        }
        icu::UnicodeString text;
        icu::FieldPosition position;
        format->format(*calendar, text, position);
        return Utf8(text);
    }
};

namespace {

std::unique_ptr<icu::SimpleDateFormat> FormatOf(const icu::Locale& locale,
                                                const icu::UnicodeString& pattern, bool heading) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (heading) {
        format->setContext(UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
    }
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

std::unique_ptr<icu::SimpleDateFormat> FormatOfSkeleton(const icu::Locale& locale,
                                                        icu::DateTimePatternGenerator* generator,
                                                        const char16_t* skeleton) {
    if (generator == nullptr) {
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
    return U_SUCCESS(status) ? FormatOf(locale, pattern, true) : nullptr;
}

}  // namespace

const std::vector<std::string>& CCalendarMonths::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::StringEnumeration> values(
            icu::Calendar::getKeywordValuesForLocale("calendar", icu::Locale::getRoot(), false,
                                                     status));
        while (U_SUCCESS(status) && values) {
            const char* name = values->next(nullptr, status);
            if (name == nullptr) {
                break;
            }
            list.emplace_back(name);
        }
        return list;
    }();
    return names;
}

std::string CCalendarMonths::LocaleDefault(const CLocaleTag& tag) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag.Text(), status);
    const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    if (U_FAILURE(status) || !calendar) {
        return "gregorian";
    }
    return calendar->getType();
}

std::unique_ptr<CCalendarMonths> CCalendarMonths::Make(const CLocaleTag& tag,
                                                       std::string_view calendar) {
    const std::string type = calendar == "locale" ? LocaleDefault(tag) : std::string(calendar);
    const std::vector<std::string>& names = Names();
    if (std::find(names.begin(), names.end(), type) == names.end()) {
        return nullptr;
    }
    auto icu = std::make_unique<CIcu>();
    UErrorCode status = U_ZERO_ERROR;
    icu->locale = icu::Locale::forLanguageTag(tag.Text(), status);
    icu->locale.setKeywordValue("calendar", type.c_str(), status);
    icu->calendar.reset(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu->locale, status));
    if (U_FAILURE(status) || !icu->calendar) {
        return nullptr;
    }
    // The engine's days are proleptic Gregorian; so are the Gregorian-based calendars' here.
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(icu->calendar.get())) {
        gregorian->setGregorianChange(-std::numeric_limits<double>::max(), status);
    }
    icu->nameFormat = FormatOf(icu->locale, u"LLLL", false);
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu->locale, status));
    if (U_SUCCESS(status)) {
        icu->headingFormat = FormatOfSkeleton(icu->locale, generator.get(), u"yMMMM");
        icu->yearFormat = FormatOfSkeleton(icu->locale, generator.get(), u"y");
    }
    return std::unique_ptr<CCalendarMonths>(new CCalendarMonths(std::move(icu), type));
}

CCalendarMonths::CCalendarMonths(std::unique_ptr<CIcu> icu, std::string type)
    : m_icu(std::move(icu)), m_type(std::move(type)) {}

CCalendarMonths::~CCalendarMonths() = default;

CMonthSpan CCalendarMonths::MonthAt(long long place) const {
    CMonthSpan span;
    const std::optional<int> year = m_icu->YearAt(place);
    if (!year) {
        return span;
    }
    m_icu->TakeYear(*year, place);
    const std::vector<long long>& starts = m_icu->starts;
    const auto next = std::upper_bound(starts.begin(), starts.end(), place);
    if (next == starts.begin() || next == starts.end()) {
        return span;
    }
    span.firstPlace = *(next - 1);
    span.days = static_cast<int>(*next - span.firstPlace);
    span.year = *year;
    span.number = static_cast<int>(next - starts.begin());
    if (m_icu->standsAt != span.firstPlace) {
        UErrorCode status = U_ZERO_ERROR;
        m_icu->calendar->setTime(MillisOf(span.firstPlace), status);
        m_icu->standsAt = span.firstPlace;
        if (U_FAILURE(status)) {
            return span;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::tuple key(m_icu->calendar->get(UCAL_MONTH, status),
                         m_icu->calendar->get(UCAL_IS_LEAP_MONTH, status) != 0, starts.size());
    if (U_FAILURE(status)) {
        return {};
    }
    auto name = m_icu->names.find(key);
    if (name == m_icu->names.end()) {
        name = m_icu->names.emplace(key, m_icu->Format(m_icu->nameFormat.get())).first;
    }
    span.name = name->second;
    span.heading = m_icu->Format(m_icu->headingFormat.get());
    if (m_icu->yearHeading.empty()) {
        m_icu->yearHeading = m_icu->Format(m_icu->yearFormat.get());
    }
    span.yearHeading = m_icu->yearHeading;
    return span;
}

// Year by year from the months' first days alone, with no text formatted.
long CCalendarMonths::MonthsBetween(long long first, long long last) const {
    long count = 0;
    long long place = first;
    while (place <= last) {
        const std::optional<int> year = m_icu->YearAt(place);
        if (!year) {
            break;
        }
        m_icu->TakeYear(*year, place);
        const std::vector<long long>& starts = m_icu->starts;
        if (starts.size() < 2) {
            break;
        }
        // The months of this year that begin after the one holding `place` and by `last`.
        const auto from = std::upper_bound(starts.begin(), starts.end(), place);
        const auto to = std::upper_bound(starts.begin(), starts.end() - 1, last);
        count += 1 + std::max<long>(0, static_cast<long>(to - from));
        place = starts.back();
    }
    return count;
}

int CCalendarMonths::MonthsInYear(int year) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::Calendar& calendar = *m_icu->calendar;
    m_icu->standsAt.reset();
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, year);
    calendar.set(UCAL_DAY_OF_YEAR, 1);
    const long long first = PlaceOf(calendar.getTime(status));
    if (U_FAILURE(status) || !InRange(first) || m_icu->YearAt(first) != year) {
        return 0;
    }
    m_icu->TakeYear(year, first);
    return m_icu->year == year ? static_cast<int>(m_icu->starts.size()) - 1 : 0;
}

std::optional<long long> CCalendarMonths::FirstPlace(int year, int number) const {
    if (number < 1 || number > MonthsInYear(year)) {
        return std::nullopt;
    }
    const auto month = static_cast<std::size_t>(number - 1);
    const long long first = m_icu->starts[month];
    if (!InRange(first) || !InRange(m_icu->starts[month + 1] - 1)) {
        return std::nullopt;
    }
    return first;
}

}  // namespace quarnel
