/*
 * Finds the Gregorian month around a day's place and counts the months between two places. The
 * constructor copies the locale's templates and fills the empty ones, so MonthAt can write both
 * headings without a further test.
 */
#include "GregorianMonths.h"

#include "calendar/DateText.h"
#include "calendar/Month.h"

namespace quarnel {

CGregorianMonths::CGregorianMonths(const CLocaleNames& names)
    : m_names(names), m_monthHeading(names.monthHeading), m_yearHeading(names.yearHeading) {
    // Without the locale's patterns, the month's name and its year, and the year alone, as on
    // the modern pages.
    if (m_monthHeading.Empty()) {
        m_monthHeading.pieces = {{CDateTemplate::Field::Month, {}},
                                 {CDateTemplate::Field::Text, " "},
                                 {CDateTemplate::Field::Year, {}}};
        m_monthHeading.months = names.monthNames;
    }
    if (m_yearHeading.Empty()) {
        m_yearHeading.pieces = {{CDateTemplate::Field::Year, {}}};
    }
}

CMonthSpan CGregorianMonths::MonthAt(long long place) const {
    const CCivilDate civil = CivilFromDays(place);
    const CMonth month(civil.year, civil.month);
    CMonthSpan span;
    span.firstPlace = month.FirstPlace();
    span.days = month.Days();
    span.year = civil.year;
    span.number = civil.month;
    span.name = m_names.monthNames[static_cast<std::size_t>(civil.month - 1)];
    std::string year;
    AppendLocaleNumber(year, m_names.digits, civil.year, m_monthHeading.yearDigits);
    AppendTemplateDate(span.heading, m_monthHeading, civil.month, 1, month.FirstWeekday(), year);
    // The year is written again because the two templates may ask for different year digits; the
    // text must be emptied first, as the number is appended.
    year.clear();
    AppendLocaleNumber(year, m_names.digits, civil.year, m_yearHeading.yearDigits);
    // A year alone needs no month, day or weekday; these values only fill the parameters.
    AppendTemplateDate(span.yearHeading, m_yearHeading, 1, 1, Weekday::Sunday, year);
    return span;
}

long CGregorianMonths::MonthsBetween(long long first, long long last) const {
    const CCivilDate from = CivilFromDays(first);
    const CCivilDate to = CivilFromDays(last);
    // Both end months count: two days of one month give 1, January to March gives 3.
    return static_cast<long>(CMonth(to.year, to.month).Since(CMonth(from.year, from.month))) + 1;
}

}  // namespace quarnel
