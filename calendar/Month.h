#pragma once

#include "CivilDays.h"
#include "Date.h"
#include "Weekday.h"

#include <compare>

namespace quarnel {

// A month counted as year × 12 + (month − 1): stepping is adding one, the distance between
// two months a subtraction. The calendar's own months are January 100 to December 9999;
// stepping past either end gives a month beyond every month of the calendar on that side,
// whose day-based queries must not be asked.
//
// The length and the weekday of day 1 come from the serial-day pair of CivilDays.h rather
// than from <chrono>'s year_month: it is the same arithmetic, and CDate already rests on it.
class CMonth {
public:
    constexpr CMonth(int year, int month) : m_count(year * 12LL + month - 1) {}

    // The month of a valid date.
    static CMonth Of(const CDate& date) {
        const CCivilDate civil = date.GetCivilDate();
        return {civil.year, civil.month};
    }
    static constexpr CMonth First() { return {CDate::kFirstYear, 1}; }
    static constexpr CMonth Last() { return {CDate::kLastYear, 12}; }

    constexpr int Year() const { return static_cast<int>(m_count / 12); }
    constexpr int Number() const { return static_cast<int>(m_count % 12) + 1; }  // 1 to 12

    constexpr CMonth Next() const { return CMonth(m_count + 1); }
    constexpr CMonth Previous() const { return CMonth(m_count - 1); }
    // Months from `from` to this one; 0 for the same month.
    constexpr long long Since(CMonth from) const { return m_count - from.m_count; }

    // For a month of the calendar only.
    constexpr long long FirstPlace() const { return DaysFromCivil(Year(), Number(), 1); }
    int Days() const { return DaysInCivilMonth(Year(), Number()); }
    constexpr Weekday FirstWeekday() const { return WeekdayOfPlace(FirstPlace()); }

    friend constexpr bool operator==(CMonth a, CMonth b) = default;
    friend constexpr auto operator<=>(CMonth a, CMonth b) = default;

private:
    explicit constexpr CMonth(long long count) : m_count(count) {}

    long long m_count;
};

static_assert(CMonth(1999, 12).Next() == CMonth(2000, 1));
static_assert(CMonth(2000, 1).Previous() == CMonth(1999, 12));
static_assert(CMonth(1999, 8).FirstWeekday() == Weekday::Sunday);

}  // namespace quarnel
