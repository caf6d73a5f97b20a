#pragma once

#include "CivilDays.h"

#include <compare>

namespace quarnel {

// A day of the proleptic Gregorian calendar from 1 January 100 to 31 December 9999, with a
// status. Every value, valid or not, has a place on the line of days (a serial day number,
// 0 being 30 December 1899), and comparisons look at that place alone, never at the status.
class CDate {
public:
    enum class Status { Valid, Invalid };

    // A new date stands at 30 December 1899 and is valid.
    constexpr CDate() = default;

    // Years 0 to 99 mean 1900 to 1999. A day that does not exist or lies outside the range
    // makes the date invalid and leaves its place where it was.
    Status SetDate(int year, int month, int day);

    bool IsValid() const { return m_status == Status::Valid; }

    // Year, month and day in one conversion; -1 each for an invalid date.
    CCivilDate GetCivilDate() const;

    long long Place() const { return m_place; }

    friend bool operator==(const CDate& a, const CDate& b) { return a.m_place == b.m_place; }
    friend std::strong_ordering operator<=>(const CDate& a, const CDate& b) {
        return a.m_place <=> b.m_place;
    }

    static constexpr int kFirstYear = 100;
    static constexpr int kLastYear = 9999;

    // The years that SetDate accepts as given, before 0 to 99 are moved into the 1900s.
    static constexpr bool YearCanBePlaced(int year) { return year >= 0 && year <= kLastYear; }

private:
    long long m_place = 0;
    Status m_status = Status::Valid;
};

}  // namespace quarnel
